#include "shell/reader/accessibletext.h"

#include <QAccessible>
#include <QLabel>

namespace {

constexpr char HungarianMark[] = "zorvikHungarian";
constexpr char QuietDescriptionMark[] = "zorvikQuietDescription";

// Whether the property was set at all, read from the few names set on the
// control rather than by a lookup by name, which first walks every property
// of its class.
bool isSetOn(const QWidget *widget, const char *name)
{
    return widget->dynamicPropertyNames().contains(name);
}

} // namespace

void markHungarian(QWidget *control)
{
    control->setProperty(HungarianMark, true);
    // A label asks for its interface as it is made, and Qt's has no text to
    // carry the language: that one is dropped, and the next asked for is
    // this file's. (A box's interface reads the mark as it answers.)
    if (qobject_cast<QLabel *>(control)) {
        QAccessibleInterface *made = QAccessible::queryAccessibleInterface(control);
        if (made && !made->textInterface())
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

bool isHungarian(const QWidget *control)
{
    return isSetOn(control, HungarianMark) && control->property(HungarianMark).toBool();
}

void setQuietDescription(QWidget *control, const QString &description)
{
    // A property, not the accessible description: setting that sends the change.
    control->setProperty(QuietDescriptionMark, description);
}

bool hasQuietDescription(const QWidget *control)
{
    return isSetOn(control, QuietDescriptionMark);
}

QString quietDescription(const QWidget *control)
{
    if (!isSetOn(control, QuietDescriptionMark))
        return {};
    return control->property(QuietDescriptionMark).toString();
}

