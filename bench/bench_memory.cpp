// Resident memory after many window cycles against after a few. One cycle
// opens and closes every window the learner can reach from the main menu:
// the four exercise choices (drills 1 and 2, pictures, gap text), each left
// through its Close button, and the about box, left through OK; every window
// is painted before it is left. What a cycle leaves behind shows as growth.
// A window name as second argument cycles that window alone, to find which
// one leaves something behind.
//   QT_QPA_PLATFORM=offscreen bench_memory [cycles] [z05d1|z05d3|z05d5|sobre]

#include "benchsupport.h"

#include "exercises/gaptext/gaptextwindow.h"
#include "exercises/pictures/picturewindow.h"
#include "exercises/suffix/suffixwindow.h"
#include "app/mainmenu.h"
#include "shell/frame/geometry.h"
#include "shell/frame/shared.h"
#include "app/aboutwindow.h"
#include "shell/controls/widgets.h"
#include "app/windows.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>

namespace {

// Presses `button` and waits for `shown` to paint its first frame.
void pressAndWait(QAbstractButton *button, QWidget *shown)
{
    bench::FrameWatch frame(shown);
    button->click();
    frame.wait();
    bench::settle();
}

void cycle(Windows &w, const QString &only)
{
    auto wanted = [&only](const char *name) { return only.isEmpty() || only == QLatin1String(name); };
    if (wanted("z05d1")) {
        pressAndWait(w.mainMenu->exerciseButton(1), w.suffix);
        pressAndWait(w.suffix->frame().close, w.mainMenu);
        pressAndWait(w.mainMenu->exerciseButton(2), w.suffix);
        pressAndWait(w.suffix->frame().close, w.mainMenu);
    }
    if (wanted("z05d3")) {
        pressAndWait(w.mainMenu->exerciseButton(3), w.pictures);
        pressAndWait(w.pictures->frame().close, w.mainMenu);
    }
    if (wanted("z05d5")) {
        pressAndWait(w.mainMenu->exerciseButton(5), w.gapText);
        pressAndWait(w.gapText->frame().close, w.mainMenu);
    }
    if (wanted("sobre")) {
        {
            bench::FrameWatch frame(w.about);
            w.mainMenu->aboutItem()->trigger();
            frame.wait();
            bench::settle();
        }
        w.about->okButton()->click();
        bench::settle();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int cycles = argc > 1 ? qMax(20, std::atoi(argv[1])) : 1000;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    constexpr int Few = 10;
    Windows &w = bench::startAtMainMenu();

    QElapsedTimer timer;
    timer.start();
    long afterFew = 0;
    for (int i = 1; i <= cycles; ++i) {
        cycle(w, only);
        if (i == Few)
            afterFew = bench::residentKiB();
    }
    const long afterMany = bench::residentKiB();
    const double growthMiB = (afterMany - afterFew) / 1024.0;
    std::printf("resident memory (VmRSS) after window cycles (%.1f ms per cycle of 5 windows):\n",
                timer.nsecsElapsed() / 1e6 / cycles);
    std::printf("  after %d: %.1f MiB   after %d: %.1f MiB   growth %+.2f MiB   goal <= 1 MiB %s\n", cycles,
                afterMany / 1024.0, Few, afterFew / 1024.0, growthMiB, growthMiB <= 1.0 ? "met" : "MISSED");
    destroyWindows();
    return 0;
}
