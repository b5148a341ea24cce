// How soon Speech Dispatcher has the phrase, with a real daemon (run.sh gives
// it a private runtime folder and a null sink): the daemon is brought up
// first, unmeasured, as a screen reader or an earlier phrase would have.
// Then, each round with a new connection:
//   switch-on to first phrase: reading aloud switched on from the menu and a
//     phrase asked for at once, until the daemon has taken it (connecting,
//     choosing the voice, handing over);
//   right answer to phrase: a right answer given in exercise 1 (the window
//     as the learner has it, reading aloud on and connected), from the click
//     of Next until the daemon has taken the phrase.
// Prints the median and the worst of each, wall-clock and this process's
// processor time. A missed goal is printed, never a failure.
//   QT_QPA_PLATFORM=offscreen bench_speech [rounds]

#include "benchsupport.h"

#include "app/windows.h"
#include "exercises/suffix/suffixwindow.h"
#include "shell/frame/geometry.h"
#include "shell/voice/readaloud.h"
#include "shell/voice/speech.h"
#include "tests/support/recordingdesktop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

using Clock = std::chrono::steady_clock;

// The desktop with the system's voice: message boxes and draws recorded as
// in the tests, phrases to Speech Dispatcher through the program's speaker.
class SpeakingDesktop : public RecordingDesktop
{
public:
    SpeechStart startSpeaking(std::function<void()> failedLater) override
    {
        RecordingDesktop::startSpeaking(failedLater);
        if (!speaker) {
            speaker = std::make_unique<HungarianSpeaker>();
            QObject::connect(speaker.get(), &HungarianSpeaker::failed, speaker.get(), [](const QString &reason) {
                std::fprintf(stderr, "no voice: %s\n", qPrintable(reason));
                std::exit(1);
            });
            QObject::connect(speaker.get(), &HungarianSpeaker::handedOver, speaker.get(),
                             [this](const QString &, Clock::time_point at) { taken = at; });
        }
        return speaker->start() ? SpeechStart::Started : SpeechStart::Unavailable;
    }
    void say(const QString &hungarian) override
    {
        RecordingDesktop::say(hungarian);
        if (speaker)
            speaker->say(hungarian);
    }
    void stopSpeaking() override
    {
        if (speaker)
            speaker->stop();
    }

    // Waits until the daemon has taken a phrase; when it took it.
    Clock::time_point waitTaken(int limitMs = 60000)
    {
        QElapsedTimer waited;
        waited.start();
        while (taken == Clock::time_point{} && waited.elapsed() < limitMs)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (taken == Clock::time_point{}) {
            std::fprintf(stderr, "Speech Dispatcher took no phrase in %d ms\n", limitMs);
            std::exit(1);
        }
        return std::exchange(taken, Clock::time_point{});
    }
    // A new connection for the next round, as in a program just started.
    void forget()
    {
        speaker.reset();
        readAloud().reset();
    }

    std::unique_ptr<HungarianSpeaker> speaker;
    Clock::time_point taken{};
};

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void print(const char *what, const std::vector<double> &wall, const std::vector<double> &cpu, double goal)
{
    const double median = bench::median(wall);
    std::printf("  %-30s median %6.1f ms, worst %6.1f ms; processor time median %5.1f ms   goal < %.0f ms %s\n", what,
                median, *std::max_element(wall.begin(), wall.end()), bench::median(cpu), goal,
                median < goal ? "met" : "MISSED");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
    installFontSubstitutions();
    SpeakingDesktop desktop;

    // The daemon up, as a learner's session has it.
    QElapsedTimer first;
    first.start();
    readAloud().switchOn();
    readAloud().say(u"szia"_s);
    desktop.waitTaken();
    std::printf("reading aloud, Speech Dispatcher (%d rounds, a new connection each):\n", rounds);
    std::printf("  first phrase with the daemon started for it: %lld ms (unmeasured below)\n",
                static_cast<long long>(first.elapsed()));
    desktop.forget();

    std::vector<double> switchWall, switchCpu;
    for (int i = 0; i < rounds; ++i) {
        bench::CpuTimer cpu;
        const Clock::time_point on = Clock::now();
        readAloud().switchOn();
        readAloud().say(u"ti olvastok"_s);
        switchWall.push_back(msBetween(on, desktop.waitTaken()));
        switchCpu.push_back(cpu.ms());
        desktop.forget();
    }

    createWindows();
    windows().suffix->openDrill(1);
    SuffixWindow *w = windows().suffix;
    bench::settle();
    w->plusButton()->click(); // the endless variant: items never run out
    w->startButton()->click();
    std::vector<double> answerWall, answerCpu;
    for (int i = 0; i < rounds; ++i) {
        // Switched on and connected before the answer, as after the first phrase.
        readAloud().switchOn();
        readAloud().say(u"szia"_s);
        desktop.waitTaken();
        bench::settle();
        w->stemBox()->clear();
        w->answerBox()->setText(w->run().expectedAnswer());
        bench::CpuTimer cpu;
        const Clock::time_point answered = Clock::now();
        w->nextButton()->click();
        answerWall.push_back(msBetween(answered, desktop.waitTaken()));
        answerCpu.push_back(cpu.ms());
        desktop.forget();
    }
    print("switch-on to first phrase:", switchWall, switchCpu, 100);
    print("right answer to phrase:", answerWall, answerCpu, 100);
    destroyWindows();
    return 0;
}
