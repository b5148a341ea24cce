// How the suffix drill's extended variant keeps up as its log grows: answers
// pairs right through the real window (offscreen unless a display is given),
// each answer followed by the layout and paint of the grown log, until 10,500
// answers stand in the log. Prints the time per answer for every block of
// 1,000, and the cost of one right answer with 10,000 answers in the log
// against the same with 100 (mean over the next 500 answers at each point,
// so that the occasional costlier answer counts too). Times are processor
// time, so that other work on the machine does not count.
//   QT_QPA_PLATFORM=offscreen bench_suffixlog

#include "benchsupport.h"

#include "exercises/suffix/suffixcontent.h"
#include "exercises/suffix/suffixwindow.h"
#include "shell/frame/geometry.h"
#include "app/windows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <numeric>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutions();
    createWindows();
    windows().suffix->openDrill(1);
    SuffixWindow *w = windows().suffix;
    bench::settle();
    w->plusButton()->click();
    w->startButton()->click();

    constexpr int Small = 100;
    constexpr int Large = 10000;
    constexpr int Sample = 500;
    constexpr int Total = Large + Sample;
    std::vector<double> ms; // ms[i]: the answer given with i answers in the log
    ms.reserve(Total);
    for (int i = 0; i < Total; ++i) {
        bench::CpuTimer one;
        w->stemBox()->clear();
        w->answerBox()->setText(w->run().expectedAnswer());
        w->nextButton()->click();
        QApplication::processEvents(); // layout and paint of the grown log
        ms.push_back(one.ms());
    }

    std::printf("suffix drill, extended variant: one right answer as the log grows, processor time (log now %lld chars):\n",
                static_cast<long long>(w->run().logText().size()));
    for (int block = 0; block < Total / 1000; ++block) {
        const auto first = ms.begin() + block * 1000;
        const double mean = std::accumulate(first, first + 1000, 0.0) / 1000;
        std::printf("  answers %5d..%5d: %7.3f ms per answer, worst %7.3f ms\n", block * 1000 + 1,
                    (block + 1) * 1000, mean, *std::max_element(first, first + 1000));
    }
    auto sample = [&ms](int logSize, double *medianMs) {
        const std::vector<double> part(ms.begin() + logSize, ms.begin() + logSize + Sample);
        *medianMs = bench::median(part);
        return std::accumulate(part.begin(), part.end(), 0.0) / Sample;
    };
    double smallMedian = 0, largeMedian = 0;
    const double small = sample(Small, &smallMedian);
    const double large = sample(Large, &largeMedian);
    std::printf("  with %d in the log %.3f ms (median %.3f)   with %d %.3f ms (median %.3f)   ratio %.2f   "
                "goal <= 1.50 %s\n",
                Large, large, largeMedian, Small, small, smallMedian, large / small,
                large / small <= 1.5 ? "met" : "MISSED");
    destroyWindows();
    return 0;
}
