// Micro-benchmarks (Google Benchmark) of the answer checks and the random
// draws, the work each answer or draw repeats:
//   answer checks: the suffix drill's expected-answer compare, the picture
//   exercise's sentence tidying with its accept check, the gap text's verdict;
//   draws: drawIndex, and the three draws as the windows make them (the suffix
//   drill's pending-item draw at Start, the extended pair draw after a right
//   answer with a full log, the picture draw after a right sentence), each
//   with the updating of the controls that goes with it.
// The message boxes the windows ask for go to a silent desktop.
//   QT_QPA_PLATFORM=offscreen bench_micro [--benchmark_min_time=0.2]

#include "exercises/gaptext/gapcontent.h"
#include "exercises/pictures/picturecontent.h"
#include "exercises/pictures/picturewindow.h"
#include "exercises/suffix/suffixcontent.h"
#include "exercises/suffix/suffixwindow.h"
#include "shell/voice/desktop.h"
#include "shell/frame/geometry.h"
#include "shell/frame/shared.h"
#include "app/windows.h"
#include "text/tidy.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <random>

using namespace Qt::Literals::StringLiterals;

namespace {

// The system desktop's generator, without dialogs, beeps, window flags or speech.
class SilentDesktop final : public Desktop
{
public:
    void message(QWidget *, MessageIcon, const QString &, const QString &, const QString & = {}) override {}
    void beep() override {}
    bool keepOnTop(QWidget *, bool) override { return true; }
    void endProgram() override {}
    double random() override { return m_uniform(m_generator); }
    SpeechStart startSpeaking(std::function<void()>) override { return SpeechStart::Unavailable; }
    void say(const QString &) override {}
    void stopSpeaking() override {}

private:
    std::mt19937_64 m_generator{20261213};
    std::uniform_real_distribution<double> m_uniform{0.0, 1.0};
};

// ---------------------------------------------------------------- answer checks

// The suffix drill's Next: stem box and answer box trimmed and joined, then
// compared with the expected answer (basic item 0, extended van with "ti").
void BM_SuffixCheck(benchmark::State &state)
{
    const bool extended = state.range(0) != 0;
    const int item = extended ? suffix::ExtendedVan : 0;
    const QString person = extended ? u"ti"_s : u"mi"_s;
    const QString ending = suffix::extendedEnding(person, item, QString());
    const QString expected = suffix::expectedAnswer(extended, item, person, ending);
    const QString stemBox = u" "_s + expected.left(2);
    const QString answerBox = expected.mid(2) + u"  "_s;
    for (auto _ : state) {
        const QString learner = suffix::learnerAnswer(stemBox, answerBox);
        const bool right = learner == suffix::expectedAnswer(extended, item, person, ending);
        benchmark::DoNotOptimize(right);
    }
}
BENCHMARK(BM_SuffixCheck)->ArgName("extended")->Arg(0)->Arg(1);

// The picture exercise's Next: the whole tidying, then the two accepted
// sentences. `messy` needs every repair (two notices).
QString tidied(const QString &typed)
{
    return tidySentence(typed).sentence;
}

void BM_PictureCheck(benchmark::State &state)
{
    const bool messy = state.range(0) != 0;
    const int picture = 4;
    const pictures::PersonChoice person = pictures::basicPerson(picture);
    const QString ending = pictures::verbEnding(picture, person.code);
    const pictures::TargetSentences targets =
        pictures::targetSentences(picture, person.code, person.subject, ending);
    QString typed = targets.b;
    if (messy) {
        typed.chop(1);
        typed = u"   "_s + typed.left(1).toLower() + typed.mid(1).replace(u' ', u"    "_s)
                + u"  "_s;
    }
    if (!pictures::isAccepted(targets, tidied(typed))) {
        state.SkipWithError("the tidied sentence is not accepted");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(pictures::isAccepted(targets, tidied(typed)));
}
BENCHMARK(BM_PictureCheck)->ArgName("messy")->Arg(0)->Arg(1);

// The gap text's verdict on one gap for one person: an ordinary gap, and a
// joined gap judged together with the word box in front of it.
void BM_GapVerdict(benchmark::State &state)
{
    const bool joined = state.range(0) != 0;
    const int person = 3;
    const gaptext::JoinedGap &j = gaptext::joinedGaps()[0];
    const int gap = joined ? j.gap : 0;
    const QString typed = gaptext::expectedAnswer(person, gap) + u" "_s;
    const QString wordBox = joined ? QString::fromUtf16(j.defaultText) : QString();
    for (auto _ : state)
        benchmark::DoNotOptimize(gaptext::isRightAnswer(person, gap, typed, wordBox));
}
BENCHMARK(BM_GapVerdict)->ArgName("joined")->Arg(0)->Arg(1);

// ---------------------------------------------------------------- draws

void BM_DrawIndex(benchmark::State &state)
{
    const int n = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(drawIndex(n));
}
BENCHMARK(BM_DrawIndex)->ArgName("n")->Arg(5)->Arg(46);

// Start on drill 1 with `pending` of its 46 items still to answer: the draw
// among the pending items and the showing of the drawn one.
void BM_SuffixPendingDraw(benchmark::State &state)
{
    const int pending = int(state.range(0));
    SuffixWindow *w = windows().suffix;
    windows().suffix->openDrill(1);
    // Answered into the run until `pending` items are left.
    w->startButton()->click();
    while (w->run().pendingItems().size() > pending) {
        w->stemBox()->clear();
        w->answerBox()->setText(w->run().expectedAnswer());
        w->nextButton()->click();
    }
    for (auto _ : state) {
        w->startButton()->setEnabled(true); // Start again as if it were offered
        w->startButton()->click();
    }
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_SuffixPendingDraw)->ArgName("pending")->Arg(46)->Arg(1);

// A right answer in the extended variant once every pair that can be kept out
// is in the log: the log append, then the draw of a pair not in the log and
// the showing of it. This is the draw at its hardest.
void BM_SuffixExtendedDraw(benchmark::State &state)
{
    SuffixWindow *w = windows().suffix;
    windows().suffix->openDrill(1);
    w->plusButton()->click();
    w->startButton()->click();
    auto answer = [w] {
        w->stemBox()->clear();
        w->answerBox()->setText(w->run().expectedAnswer());
        w->nextButton()->click();
    };
    for (int i = 0; i < 2000; ++i)
        answer();
    for (auto _ : state)
        answer();
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_SuffixExtendedDraw);

// A right sentence in the picture exercise's extended variant: tidying and
// the check, then the draw of the next picture and person and the showing of
// them (scenes come from the window's cache once rendered).
void BM_PictureDraw(benchmark::State &state)
{
    PictureWindow *w = windows().pictures;
    w->open();
    w->plusButton()->click();
    w->startButton()->click();
    for (auto _ : state) {
        w->sentenceBox()->setText(w->run().solution());
        w->nextButton()->click();
    }
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_PictureDraw);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutions();
    SilentDesktop silent;
    setDesktop(&silent);
    createWindows();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    destroyWindows();
    setDesktop(nullptr);
    return 0;
}
