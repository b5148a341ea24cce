#include "shell/frame/geometry.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// The free family each Windows family the windows ask for stands for. A font asked for by a name
// that is not installed is found only after a fallback search through the
// font database (millions of instructions each, for every new size and
// style); the installed name is found at once.
QString installedFamily(const QString &family)
{
    if (family == QLatin1String("MS Sans Serif") || family == QLatin1String("Arial"))
        return u"Liberation Sans"_s;
    if (family == QLatin1String("MS Serif") || family == QLatin1String("Times New Roman"))
        return u"Liberation Serif"_s;
    return family;
}

} // namespace

QFont designFont(const QString &family, double points, FontStyle style)
{
    QFont font(installedFamily(family));
    font.setPointSizeF(points);
    font.setBold(style == FontStyle::Bold || style == FontStyle::BoldItalic);
    font.setItalic(style == FontStyle::Italic || style == FontStyle::BoldItalic);
    return font;
}

void installFontSubstitutions()
{
    QFont::insertSubstitution(u"MS Sans Serif"_s, u"Liberation Sans"_s);
    QFont::insertSubstitution(u"Arial"_s, u"Liberation Sans"_s);
    QFont::insertSubstitution(u"MS Serif"_s, u"Liberation Serif"_s);
    QFont::insertSubstitution(u"Times New Roman"_s, u"Liberation Serif"_s);
}

void setBackground(QWidget *widget, const QColor &colour)
{
    // Each kind of control paints its background from its own palette role.
    // Setting only that role keeps a window's colour from spreading to the
    // boxes and buttons on it, which keep the desktop's colours.
    QPalette palette = widget->palette();
    if (qobject_cast<QAbstractButton *>(widget)) {
        palette.setColor(QPalette::Button, colour);
    } else if (qobject_cast<QLineEdit *>(widget) || qobject_cast<QAbstractScrollArea *>(widget)) {
        palette.setColor(QPalette::Base, colour);
    } else if (qobject_cast<QComboBox *>(widget)) {
        palette.setColor(QPalette::Base, colour);
        palette.setColor(QPalette::Button, colour);
    } else {
        palette.setColor(QPalette::Window, colour);
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

void setSingleBorder(QLabel *label)
{
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setIndent(0);
}
