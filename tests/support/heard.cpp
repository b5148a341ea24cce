/*
 * Switches the platform's accessibility on and records the events Qt then reports. Qt's update
 * handler is a plain function, so it finds the recorder through a global pointer, which is set
 * before the handler is installed and cleared after it is removed. The handler reads the control's
 * texts at once and appends them to the list that is later counted or dumped.
 */
#include "heard.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QObject>
#include <QWidget>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

Heard *g_listening = nullptr;

// What a reader says of the control: its name; a notification without one
// is spoken (and brailled) as its labels.
QString spokenName(QAccessibleInterface *iface)
{
    if (!iface)
        return {};
    QString name = iface->text(QAccessible::Name);
    // Two labels named "Wrong" and "Try again" give "Wrong Try again"; children without a name are
    // skipped.
    if (name.isEmpty() && iface->role() == QAccessible::Notification) {
        QStringList labels;
        for (int i = 0; i < iface->childCount(); ++i) {
            if (QAccessibleInterface *child = iface->child(i); child && !child->text(QAccessible::Name).isEmpty())
                labels << child->text(QAccessible::Name);
        }
        name = labels.join(u' ');
    }
    return name;
}

void record(QAccessibleEvent *event)
{
    if (!g_listening)
        return;
    QAccessibleInterface *iface = event->accessibleInterface();
    const auto *control = qobject_cast<QWidget *>(event->object());
    // An object that is no widget has no window to ask, so it counts as shown.
    g_listening->events.append({event->type(), event->object(), spokenName(iface),
                                iface ? iface->text(QAccessible::Description) : QString(),
                                !control || control->window()->isVisible()});
}

QPlatformAccessibility *platformAccessibility()
{
    QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
    return integration ? integration->accessibility() : nullptr;
}

} // namespace

Heard::Heard()
{
    g_listening = this;
    if (QPlatformAccessibility *platform = platformAccessibility())
        platform->setActive(true);
    QAccessible::installUpdateHandler(&record);
}

Heard::~Heard()
{
    QAccessible::installUpdateHandler(nullptr);
    if (QPlatformAccessibility *platform = platformAccessibility())
        platform->setActive(false);
    g_listening = nullptr;
}

qsizetype Heard::count(QAccessible::Event type, const QObject *object, const QString &part) const
{
    qsizetype n = 0;
    for (const HeardEvent &e : events) {
        // An empty part is contained in every description, so type and object alone decide.
        if (e.type == type && e.object == object && e.description.contains(part))
            ++n;
    }
    return n;
}

QString Heard::dump() const
{
    QStringList lines;
    for (const HeardEvent &e : events) {
        // The type is printed in hexadecimal. The object's name is read now, so the object must
        // still exist.
        lines << u"%1 %2 \"%3\" \"%4\""_s
                     .arg(int(e.type), 0, 16)
                     .arg(e.object ? e.object->objectName() : QString(), e.name, e.description);
    }
    return lines.join(u'\n');
}
