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

namespace {

QObject *g_changingQuietly = nullptr;
QAccessible::UpdateHandler g_handlerBefore = nullptr;

// Passes every event on but a name or description change of the control
// being changed quietly.
void dropChangeEvents(QAccessibleEvent *event)
{
    if (event->object() == g_changingQuietly
        && (event->type() == QAccessible::NameChanged || event->type() == QAccessible::DescriptionChanged))
        return;
    if (g_handlerBefore) {
        g_handlerBefore(event);
        return;
    }
    // With no handler installed, Qt hands an event to the platform's bridge.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&dropChangeEvents);
}

} // namespace

void changeQuietly(QWidget *control, const std::function<void()> &change)
{
    if (g_changingQuietly) { // already inside a quiet change
        change();
        return;
    }
    g_changingQuietly = control;
    g_handlerBefore = QAccessible::installUpdateHandler(&dropChangeEvents);
    change();
    QAccessible::installUpdateHandler(g_handlerBefore);
    g_handlerBefore = nullptr;
    g_changingQuietly = nullptr;
}

namespace {

QWidget *g_unseenWindow = nullptr;
QAccessible::UpdateHandler g_handlerBeforeFill = nullptr;

// Passes every event on but a caret move in a control of the window being
// filled while that window is hidden.
void dropUnseenCaretMoves(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::TextCaretMoved && g_unseenWindow && !g_unseenWindow->isVisible()) {
        const auto *control = qobject_cast<QWidget *>(event->object());
        if (control && control->window() == g_unseenWindow)
            return;
    }
    if (g_handlerBeforeFill) {
        g_handlerBeforeFill(event);
        return;
    }
    // With no handler installed, Qt hands an event to the platform's bridge;
    // the handler in force (this one, or a quiet change's) is put back after.
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(current);
}

} // namespace

void fillUnseen(QWidget *window, const std::function<void()> &fill)
{
    if (g_unseenWindow || window->isVisible()) {
        fill();
        return;
    }
    g_unseenWindow = window;
    g_handlerBeforeFill = QAccessible::installUpdateHandler(&dropUnseenCaretMoves);
    fill();
    QAccessible::installUpdateHandler(g_handlerBeforeFill);
    g_handlerBeforeFill = nullptr;
    g_unseenWindow = nullptr;
}
