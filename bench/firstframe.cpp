// Linked into the start-up benchmark's copies of the program and of the bare
// program, never into zorvik itself: as soon as the application object exists
// it watches for the first paint of a window, and once that paint and the
// flush of the backing store that follows it in the same pass are done, it
// prints the monotonic clock and the window's name and ends the process. The
// launcher (startup.cpp) compares that time with its own before the fork.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

using namespace Qt::Literals::StringLiterals;

namespace {

class FirstFrameProbe : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()) {
            m_seen = true;
            const QString window = static_cast<QWidget *>(watched)->window()->objectName();
            // A queued call runs only when the current pass (paint of every
            // dirty widget, then the flush) has returned to the event loop.
            QTimer::singleShot(0, this, [window] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("frame %lld %s\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                            qPrintable(window.isEmpty() ? u"-"_s : window));
                std::fflush(stdout);
                std::_Exit(0); // tearing down is not part of starting up
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

void installFirstFrameProbe()
{
    QCoreApplication::instance()->installEventFilter(new FirstFrameProbe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstFrameProbe)
