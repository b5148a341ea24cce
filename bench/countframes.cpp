// Linked into the copies of the program and of the bare program that
// callgrind counts (bench/run.sh), never into zorvik itself. At the first
// complete frame of each top-level window it asks callgrind to write the
// instructions counted since the last such mark (the process start for the
// first), named "frame <window>"; at the frame of the window named by
// BENCH_LAST_WINDOW (any window when unset) it ends the process, so tearing
// down is not counted. Outside valgrind the marks cost nothing.
// Under callgrind the program runs some fifty times slower while its timers
// keep wall-clock time: the splash's 800 ms timer would fire before the
// splash ever painted, and its 700 ms emblem turn at a random point. So, to
// count the same sequence every time and as it happens at full speed, timer
// ticks wait until the first frame is complete, and the emblem's turn (one
// picture swap, the same at any speed) is left out.

#include <QCoreApplication>
#include <QEvent>
#include <QSet>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>

namespace {

class FrameCounter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer && qobject_cast<QTimer *>(watched))
            return !m_firstFrame || watched->objectName() == QLatin1String("Timer2");
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        const QString window = static_cast<QWidget *>(watched)->window()->objectName();
        if (m_seen.contains(window))
            return false;
        m_seen.insert(window);
        // Queued: it runs once the whole pass (every dirty widget painted,
        // then the flush) is back in the event loop.
        QTimer::singleShot(0, this, [this, window] {
            m_firstFrame = true;
            const QByteArray mark = "frame " + window.toUtf8();
            CALLGRIND_DUMP_STATS_AT(mark.constData());
            const QByteArray last = qgetenv("BENCH_LAST_WINDOW");
            if (last.isEmpty() || last == window.toUtf8()) {
                std::fflush(stdout);
                std::_Exit(0);
            }
        });
        return false;
    }

private:
    QSet<QString> m_seen;
    bool m_firstFrame = false;
};

void installFrameCounter()
{
    QCoreApplication::instance()->installEventFilter(new FrameCounter);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFrameCounter)
