#pragma once
// Units and fonts of the window layouts. Positions and sizes are given in
// twips (15 to a pixel at 96 dpi); the Windows fonts the layouts name are
// mapped to metric-compatible free ones once at start-up.

#include <QFont>
#include <QRect>
#include <QString>

constexpr int twips(int t)
{
    return (t * 2 + 15) / 30; // rounded to the nearest pixel
}

inline QRect designRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

enum class FontStyle { Regular, Bold, Italic, BoldItalic };

// A window's font by its Windows name and point size, asking for the free
// family that stands for it (see installFontSubstitutions) by its own name.
QFont designFont(const QString &family, double points, FontStyle style = FontStyle::Regular);

// Maps "MS Sans Serif" and "Arial" to Liberation Sans, "MS Serif" and
// "Times New Roman" to Liberation Serif, for any font asked for by its Windows name.
void installFontSubstitutions();

// A layout's colour (#RRGGBB) as a control's background (a button's face, a
// box's field, a label's or window's area) or as its text colour.
class QWidget;
void setBackground(QWidget *widget, const QColor &colour);
void setTextColour(QWidget *widget, const QColor &colour);

// The designed single border of a label: a one-pixel box with the text right
// inside it. Qt would push top-aligned text half an "x" further down, which
// overflows labels designed to hold their text exactly.
class QLabel;
void setSingleBorder(QLabel *label);
