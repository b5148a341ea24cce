#pragma once
// Helpers of the in-process benchmarks: waiting for a window's first complete
// frame, letting the event loop's pending work (deferred deletes included)
// happen, processor time, the resident memory, and the median of a set of
// figures.

#include "app/mainmenu.h"
#include "shell/frame/geometry.h"
#include "shell/frame/shared.h"
#include "app/windows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <ctime>
#include <vector>

namespace bench {

using namespace Qt::Literals::StringLiterals;

// Runs the event loop until everything posted so far, deferred deletes
// included, has been handled.
inline void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Watches one top-level window for its next paint. The paint pass paints every
// dirty widget of the window and flushes the backing store before it returns
// to the event loop, so a call queued at its first paint event runs once the
// frame is complete.
class FrameWatch : public QObject
{
public:
    explicit FrameWatch(QWidget *window)
        : m_window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    // Runs the event loop until the frame is complete; false after `limitMs`
    // without one (a window that never paints must not hang the benchmark).
    bool wait(int limitMs = 60000) // generous: callgrind runs 50 times slower
    {
        QElapsedTimer timer;
        timer.start();
        while (!m_done) {
            if (timer.elapsed() > limitMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        return true;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_painted && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window) {
            m_painted = true;
            QTimer::singleShot(0, this, [this] { m_done = true; });
        }
        return false;
    }

private:
    QWidget *m_window;
    bool m_painted = false;
    bool m_done = false;
};

// Processor time spent by the calling thread, which does all the work of
// these benchmarks (the offscreen platform paints in it too). Unlike the
// clock it does not count the time other programs of a busy machine take.
class CpuTimer
{
public:
    CpuTimer() { start(); }
    void start() { m_start = now(); }
    double ms() const { return (now() - m_start) / 1e6; }

private:
    static long long now()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
    }
    long long m_start = 0;
};

// Resident set size from /proc/self/status, in KiB (0 if unreadable).
inline long residentKiB()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The program as the learner finds it after the splash: every window object
// made, the main menu open and painted, nothing left pending.
inline Windows &startAtMainMenu()
{
    installFontSubstitutions();
    Windows &w = createWindows();
    shared().aboutClosedOnce = true;
    FrameWatch frame(w.mainMenu);
    w.mainMenu->open();
    frame.wait();
    settle();
    return w;
}

} // namespace bench
