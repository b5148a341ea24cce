#pragma once
// What a screen reader would receive, recorded in the test process: the
// offscreen platform has no assistive technology listening, so widgets send
// no accessibility events until this switches the platform's accessibility
// on. While one exists, every event is recorded with the texts the control
// had at that moment (a reader reads them on arrival). One at a time.

#include <QAccessible>
#include <QList>
#include <QString>

class QObject;

struct HeardEvent
{
    QAccessible::Event type;
    QObject *object;
    QString name;
    QString description;
    bool windowShown = true; // the window of the control was shown (not yet opened: false)
};

class Heard
{
public:
    Heard();
    ~Heard();
    Heard(const Heard &) = delete;
    Heard &operator=(const Heard &) = delete;

    void clear() { events.clear(); }
    // Events of this type from `object` whose description holds `part`.
    qsizetype count(QAccessible::Event type, const QObject *object, const QString &part = {}) const;
    // Every event, one a line, for a failure message.
    QString dump() const;

    QList<HeardEvent> events;
};
