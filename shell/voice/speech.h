#pragma once
// The voice behind reading aloud: Qt's text to speech with Speech Dispatcher's
// engine and a Hungarian voice. Only the system desktop makes one, and only
// when reading aloud is first switched on: start-up never touches the engine.
//
// The engine lives in a thread of its own. Opening it lists every voice
// Speech Dispatcher has (some seconds the first time), and every call into it
// waits for the daemon's answer, so a daemon that hangs would otherwise hang
// the windows. The UI thread only posts to that thread and never waits for
// it, except for a bounded moment when the program ends, so that the last
// phrase is cut off instead of going on after the windows have gone.

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

class QThread;
class SpeechWorker;

class HungarianSpeaker : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        QString engine = QStringLiteral("speechd");
        // How long opening may take before the engine counts as not
        // answering. Listing Speech Dispatcher's voices the first time took
        // 8 s on a busy two-core machine, and over 20 s there under the
        // address sanitizer; the wait is in the engine's own thread, so a
        // long bound holds up nothing but the first phrase.
        std::chrono::milliseconds readyBound{60000};
        // How long the end of the program waits for the engine to fall silent.
        std::chrono::milliseconds closeBound{1000};
    };

    explicit HungarianSpeaker(QObject *parent = nullptr);
    explicit HungarianSpeaker(Options options, QObject *parent = nullptr);
    ~HungarianSpeaker() override;

    // False when the engine's plugin is not installed (known at once).
    // Otherwise opens the engine in its thread, unless it is open or opening
    // already, and returns true; failed() follows if the engine has no
    // Hungarian voice, reports an error, or is not ready within readyBound.
    // After a failure, a new call tries a new engine.
    bool start();
    // Speaks the text, cutting off what is still being spoken. While the
    // engine is opening, the latest text waits for it.
    void say(const QString &text);
    // Silences the voice and drops a text waiting for the engine.
    void stop();
    // Silences the voice and ends the engine's thread, waiting at most
    // closeBound; a thread stuck in a daemon that never answers is left
    // behind. Called by itself when the application's event loop ends.
    void close();

    bool isReady() const { return m_state == State::Ready; }

Q_SIGNALS:
    // The engine can speak Hungarian: said texts are heard from now on.
    void ready();
    // Reading aloud cannot go on; `reason` is for the maintainer's log.
    void failed(const QString &reason);

private:
    enum class State { Closed, Opening, Ready };

    void opened(bool hungarian, const QString &reason);
    void fail(const QString &reason);
    // Lets go of the engine's thread: it stops speaking, ends, and deletes
    // itself and its engine; with `wait`, waits up to closeBound for that.
    void release(bool wait);

    Options m_options;
    State m_state = State::Closed;
    QThread *m_thread = nullptr;
    SpeechWorker *m_worker = nullptr; // lives in m_thread
    int m_generation = 0;             // counts the engines opened and released
    QString m_waiting;                // said while the engine was opening
    QTimer m_readyBound;
};
