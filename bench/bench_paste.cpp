// A long paste into each kind of answer box and Enter after it, as a learner
// who pasted the wrong thing would: the processor time from the paste to the
// window having judged the answer and painted, and the resident memory it
// left behind. Message boxes go to a recorder, so nothing waits for a click.
//   QT_QPA_PLATFORM=offscreen bench_paste [MiB of text, default 1]

#include "benchsupport.h"

#include "app/mainmenu.h"
#include "app/windows.h"
#include "exercises/gaptext/gaptextwindow.h"
#include "exercises/pictures/picturewindow.h"
#include "exercises/suffix/suffixwindow.h"
#include "shell/frame/exerciseframe.h"
#include "tests/support/recordingdesktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

void key(QWidget *target, int key, Qt::KeyboardModifiers modifiers, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

struct Box
{
    const char *what;
    std::function<QAbstractButton *()> menuButton;
    ExerciseForm *window;
    const char *start; // objectName of Start
    const char *box;   // objectName of the box
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const double mib = argc > 1 ? std::atof(argv[1]) : 1.0;
    RecordingDesktop recorder;
    Windows &w = bench::startAtMainMenu();

    // Text as a learner might have copied it: words and spaces, so that a
    // wrapping box finds places to break its lines.
    const QString sentence = u"Péter a szobában lakik, én a konyhában főzök. "_s;
    QString text;
    const qsizetype length = qsizetype(mib * 1024 * 1024);
    text.reserve(length);
    while (text.size() < length)
        text += sentence;
    text.truncate(length);

    const Box boxes[] = {
        {"suffix answer box (z05d1 Text2)", [&] { return w.mainMenu->exerciseButton(1); }, w.suffix, "Command1", "Text2"},
        {"sentence box (z05d3 Text1)", [&] { return w.mainMenu->exerciseButton(3); }, w.pictures, "comenzar", "Text1"},
        {"gap (z05d5 Text1(1))", [&] { return w.mainMenu->exerciseButton(5); }, w.gapText, "Command1", "Text1(1)"},
    };
    std::printf("pasting %.1f MiB of text into a box, then Enter (processor time to the painted verdict, "
                "resident memory added):\n", mib);
    for (const Box &b : boxes) {
        {
            bench::FrameWatch frame(b.window);
            b.menuButton()->click();
            frame.wait();
        }
        bench::settle();
        b.window->findChild<QPushButton *>(QString::fromLatin1(b.start))->click();
        bench::settle();
        auto *box = b.window->findChild<QWidget *>(QString::fromLatin1(b.box));
        box->setFocus();
        bench::settle();
        QGuiApplication::clipboard()->setText(text);
        bench::settle();

        const long before = bench::residentKiB();
        bench::CpuTimer timer;
        key(box, Qt::Key_V, Qt::ControlModifier);
        bench::settle();
        key(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Return, Qt::NoModifier,
            u"\r"_s);
        bench::settle();
        const double ms = timer.ms();
        const long after = bench::residentKiB();
        const double addedMiB = (after - before) / 1024.0;
        std::printf("  %-34s %8.1f ms  %+7.1f MiB", b.what, ms, addedMiB);
        if (mib <= 1.0)
            std::printf("   goal <= 150 ms and <= 8 MiB %s\n", ms <= 150 && addedMiB <= 8 ? "met" : "MISSED");
        else
            std::printf("   goal: no freeze, <= 50 MiB %s\n", ms <= 1000 && addedMiB <= 50 ? "met" : "MISSED");

        QGuiApplication::clipboard()->clear();
        {
            bench::FrameWatch frame(w.mainMenu);
            b.window->frame().close->click();
            frame.wait();
        }
        bench::settle();
    }
    destroyWindows();
    return 0;
}
