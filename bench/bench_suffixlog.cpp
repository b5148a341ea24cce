// How the suffix drill's extended variant keeps up as its log grows: answers
// 10,000 pairs right through the real window (offscreen unless a display is
// given) and prints the time per answer, with the window repainted after each,
// for every block of 1,000. Run: QT_QPA_PLATFORM=offscreen bench_suffixlog

#include "exercises/suffix/suffixcontent.h"
#include "exercises/suffix/z05d1.h"
#include "shell/geometry.h"
#include "shell/windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    installFontSubstitutions();
    createWindows();
    openSuffixWindow(1);
    z05d1 *w = windows().suffix;
    w->Command9->click();
    w->Command1->click();

    constexpr int Blocks = 10;
    constexpr int PerBlock = 1000;
    for (int block = 0; block < Blocks; ++block) {
        QElapsedTimer timer;
        timer.start();
        qint64 worst = 0;
        for (int i = 0; i < PerBlock; ++i) {
            QElapsedTimer one;
            one.start();
            w->Text1->clear();
            w->Text2->setText(suffix::extendedAnswer(w->CurrentItem, w->Label1->text(), w->CurrentEnding));
            w->Command2->click();
            QApplication::processEvents(); // layout and paint of the grown log
            worst = qMax(worst, one.nsecsElapsed());
        }
        std::printf("answers %5d..%5d: %7.3f ms per answer, worst %7.3f ms, log %7lld chars\n",
                    block * PerBlock + 1, (block + 1) * PerBlock, timer.nsecsElapsed() / 1e6 / PerBlock,
                    worst / 1e6, static_cast<long long>(w->logText().size()));
    }
    destroyWindows();
    return 0;
}
