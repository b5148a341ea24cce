// Instruction counts of the learner's moves between windows, for callgrind
// (bench/run.sh runs it with --collect-atstart=no): each phase switches
// counting on, does the move up to the first complete frame of the window it
// leads to, switches counting off and writes the count under the phase's
// name. Each window's phases are held against a bare copy of the window it
// leads to (the same standard controls, captions and places; barecopy.h),
// measured in the same run. Outside valgrind it runs the same moves and only
// the marks do nothing.
//   QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --collect-atstart=no bench_phases

#include "barecopy.h"
#include "benchsupport.h"

#include "app/mainmenu.h"
#include "app/windows.h"
#include "exercises/gaptext/gaptextwindow.h"
#include "exercises/pictures/picturewindow.h"
#include "exercises/suffix/suffixwindow.h"

#include <QApplication>

#include <valgrind/callgrind.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Counts `move` up to the first complete frame of `target` and the work it
// left pending (the deferred deletion of the window it closed), as one phase.
void countPhase(const char *name, QWidget *target, const std::function<void()> &move)
{
    bench::FrameWatch frame(target);
    CALLGRIND_TOGGLE_COLLECT;
    move();
    frame.wait();
    bench::settle();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(name);
}

void countBareCopy(const char *name, const bench::WindowCopy &copy)
{
    QMainWindow window;
    window.setObjectName(u"bare_copy"_s);
    // Once uncounted, so the bare copy pays no more first-time costs than
    // the program's windows, which the start-up has paid already.
    bench::showCopy(window, copy);
    CALLGRIND_TOGGLE_COLLECT;
    bench::showCopy(window, copy);
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(name);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Windows &w = bench::startAtMainMenu();
    const bench::WindowCopy menuCopy = bench::copyOf(w.mainMenu);

    struct Exercise
    {
        const char *name;
        std::function<QAbstractButton *()> menuButton;
        Form *window;
        std::function<QAbstractButton *()> closeButton;
    };
    const Exercise exercises[] = {
        {"z05d1", [&] { return w.mainMenu->exerciseButton(1); }, w.suffix, [&] { return w.suffix->frame().close; }},
        {"z05d3", [&] { return w.mainMenu->exerciseButton(3); }, w.pictures, [&] { return w.pictures->frame().close; }},
        {"z05d5", [&] { return w.mainMenu->exerciseButton(5); }, w.gapText, [&] { return w.gapText->frame().close; }},
    };
    for (const Exercise &e : exercises) {
        const QByteArray open = QByteArray("open ") + e.name;
        const QByteArray back = QByteArray("return ") + e.name;
        countPhase(open.constData(), e.window, [&] { e.menuButton()->click(); });
        const bench::WindowCopy copy = bench::copyOf(e.window);
        countPhase(back.constData(), w.mainMenu, [&] { e.closeButton()->click(); });
        countBareCopy((QByteArray("bare copy ") + e.name).constData(), copy);
    }
    countBareCopy("bare copy alap", menuCopy);
    destroyWindows();
    return 0;
}
