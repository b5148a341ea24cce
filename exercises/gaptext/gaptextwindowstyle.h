#pragma once
// The gap-text window's colours and fonts, shared by the code that builds its
// controls and the code that shows the run.

#include "shell/frame/geometry.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPlainTextEdit>

namespace gaptextstyle {

inline QColor rgb(quint32 colour)
{
    return QColor::fromRgb(QRgb(colour));
}

inline QColor systemWindowText()
{
    return QApplication::palette().color(QPalette::Text);
}

inline QColor systemWindowBackground()
{
    return QApplication::palette().color(QPalette::Base);
}

inline QFont textFont()
{
    return designFont(QStringLiteral("MS Serif"), 12, FontStyle::Bold);
}

inline QFont buttonFont()
{
    return designFont(QStringLiteral("MS Sans Serif"), 9.75, FontStyle::Bold);
}

// A text box's own colour fills only its text area: the sunken frame keeps
// the shades of the window colour, so it stays visible on white boxes.
// The text colour, when given, goes into the same palette: each palette set
// on a box is passed on to its viewport and scroll bars.
inline void setBoxBackground(QPlainTextEdit *box, const QColor &colour, const QColor &text = QColor())
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    if (text.isValid()) {
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::ButtonText, text);
    }
    box->setPalette(palette);
}

} // namespace gaptextstyle
