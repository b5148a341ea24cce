// Opening an exercise window from the main menu, as the learner does: the
// click, the window's load step and its first complete frame (the main menu
// closing on the way). Held against showing a bare window of the same size
// holding as many plain widgets, built afresh at each showing as the exercise
// windows build their controls. Median of the openings of each window, in
// processor time, so that other work on the machine does not count.
// A second figure holds the opening against a bare copy of the window: the
// same kinds of standard control with the same captions, places and
// visibility and the same menus, without the window's fonts, colours, content
// or load step. It shows what the program adds to what Qt itself spends on
// such controls.
//   QT_QPA_PLATFORM=offscreen bench_windows [openings] [window name, e.g. z05d5]

#include "barecopy.h"
#include "benchsupport.h"

#include "exercises/gaptext/gaptextwindow.h"
#include "exercises/pictures/picturewindow.h"
#include "exercises/suffix/suffixwindow.h"
#include "app/mainmenu.h"
#include "shell/frame/geometry.h"
#include "shell/frame/shared.h"
#include "shell/controls/widgets.h"
#include "app/windows.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Exercise
{
    const char *name;
    std::function<QAbstractButton *()> menuButton; // on the open main menu
    std::function<Form *()> window;
    std::function<QPushButton *()> closeButton;    // on the open exercise window
};

// Clicks the main menu's button and waits for the window's first frame.
// (Not inlined, so that a profiler can be told to count this alone.)
[[gnu::noinline]] double openFromMenu(QAbstractButton *menuButton, Form *form, const char *name)
{
    bench::CpuTimer timer;
    bench::FrameWatch frame(form);
    menuButton->click();
    if (!frame.wait())
        std::fprintf(stderr, "%s: no frame\n", name);
    return timer.ms();
}

// Shows the bare window with `count` plain widgets and waits for its frame.
[[gnu::noinline]] double showBare(QWidget &bare, const QSize &size, int count)
{
    bench::CpuTimer timer;
    bare.setFixedSize(size);
    auto *client = new QWidget(&bare);
    client->setGeometry(QRect(QPoint(0, 0), size));
    const int columns = int(std::ceil(std::sqrt(double(count))));
    const int w = qMax(1, size.width() / columns);
    const int h = qMax(1, size.height() / columns);
    for (int i = 0; i < count; ++i) {
        auto *plain = new QWidget(client);
        plain->setGeometry((i % columns) * w, (i / columns) * h, w - 2, h - 2);
    }
    client->show();
    bench::FrameWatch frame(&bare);
    bare.show();
    frame.wait();
    const double ms = timer.ms();
    bare.hide();
    client->deleteLater();
    bench::settle();
    return ms;
}

} // namespace

using bench::WindowCopy;
using bench::copyOf;
using bench::showCopy;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int openings = argc > 1 ? qMax(1, std::atoi(argv[1])) : 40;
    Windows &w = bench::startAtMainMenu();

    const Exercise exercises[] = {
        {"z05d1 (exercise 1)", [&] { return w.mainMenu->exerciseButton(1); }, [&] { return w.suffix; },
         [&] { return w.suffix->frame().close; }},
        {"z05d3 (exercise 3)", [&] { return w.mainMenu->exerciseButton(3); }, [&] { return w.pictures; },
         [&] { return w.pictures->frame().close; }},
        {"z05d5 (exercise 5)", [&] { return w.mainMenu->exerciseButton(5); }, [&] { return w.gapText; },
         [&] { return w.gapText->frame().close; }},
    };

    QWidget bare;
    bare.setObjectName(u"bare"_s);
    QMainWindow bareCopy;
    bareCopy.setObjectName(u"bare_copy"_s);

    std::printf("opening an exercise window from the main menu, to its first complete frame\n"
                "(processor time, median of %d):\n",
                openings);
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    for (const Exercise &e : exercises) {
        if (!only.isEmpty() && !QString::fromLatin1(e.name).startsWith(only))
            continue;
        std::vector<double> windowMs, bareMs, copyMs;
        QSize size;
        int widgets = 0;
        WindowCopy copy;
        for (int i = 0; i < openings; ++i) {
            Form *form = e.window();
            windowMs.push_back(openFromMenu(e.menuButton(), form, e.name));
            size = form->size();
            widgets = int(form->findChildren<QWidget *>().size());
            if (i == 0)
                copy = copyOf(form);
            {
                bench::FrameWatch frame(w.mainMenu);
                e.closeButton()->click();
                frame.wait();
            }
            bench::settle();

            bareMs.push_back(showBare(bare, size, widgets));
            copyMs.push_back(showCopy(bareCopy, copy));
        }
        const double m = bench::median(windowMs);
        const double b = bench::median(bareMs);
        const double c = bench::median(copyMs);
        std::printf("  %-20s %6.2f ms   bare %dx%d with %d plain widgets %6.2f ms   ratio %.2f   goal <= 2.50 %s\n",
                    e.name, m, size.width(), size.height(), widgets, b, m / b, m / b <= 2.5 ? "met" : "MISSED");
        std::printf("  %-20s            bare copy of its controls %6.2f ms   ratio %.2f\n", "", c, m / c);
    }
    destroyWindows();
    return 0;
}
