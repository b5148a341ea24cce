#pragma once
// The voice behind reading aloud: Speech Dispatcher's own client library
// (libspeechd) with eSpeak NG's plain Hungarian voice. Only the system
// desktop makes one, and only when reading aloud is first switched on:
// start-up never touches Speech Dispatcher.
//
// The connection lives in a thread of its own. Every call of the library
// writes to the daemon's socket and waits for its answer, and starting a
// daemon waits for it to come up, so a daemon that hangs would otherwise
// hang the windows. The UI thread only posts to that thread and never waits
// for it, except for a bounded moment when the program ends, so that the
// last phrase is cut off instead of going on after the windows have gone.
//
// Phrases go at Speech Dispatcher's MESSAGE priority: a screen reader
// speaking through the same daemon at that priority is queued with them,
// first come first heard, and neither cuts the other off. A new phrase
// cancels only this connection's own.
//
// A daemon this program started is watched after the program has ended:
// Speech Dispatcher 0.11 hangs in its own shutdown when it was given a
// phrase while it had no sound output, and would stay for ever (see
// speechdaemon.h).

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
        // Started (as Speech Dispatcher's client library would start it) when
        // nothing listens at the daemon's address.
        QString daemon = QStringLiteral("speech-dispatcher");
        // How long connecting may take before the daemon counts as not
        // answering. A daemon started for us brings up its modules first:
        // 4 to 5 s on a busy two-core machine. The wait is in the speech
        // thread, so a long bound holds up nothing but the first phrase.
        std::chrono::milliseconds readyBound{30000};
        // How long the end of the program waits for the voice to fall silent.
        std::chrono::milliseconds closeBound{1000};
        // How long a daemon that could not be started is waited for, in case
        // another client is starting one (it loads its modules first, 4 to
        // 5 s on a busy machine; more with its most detailed log).
        std::chrono::milliseconds othersStartBound{15000};
    };

    explicit HungarianSpeaker(QObject *parent = nullptr);
    explicit HungarianSpeaker(Options options, QObject *parent = nullptr);
    ~HungarianSpeaker() override;

    // False when Speech Dispatcher is not installed (known at once).
    // Otherwise connects in the speech thread, unless connected or
    // connecting already, and returns true; failed() follows if the daemon
    // cannot be reached or started, has no Hungarian voice, hangs up, or
    // does not answer within readyBound. After a failure, a new call
    // connects anew.
    bool start();
    // Speaks the text, cutting off this program's phrase still being spoken.
    // While connecting, the latest text waits for the connection.
    void say(const QString &text);
    // Silences the voice and drops a text waiting for the connection.
    void stop();
    // Silences the voice, closes the connection and ends the speech thread,
    // waiting at most closeBound; a thread stuck in a daemon that never
    // answers is left behind. Called by itself when the application's event
    // loop ends.
    void close();

    bool isReady() const { return m_state == State::Ready; }

Q_SIGNALS:
    // Connected, with the Hungarian voice set: said texts are heard from now on.
    void ready();
    // Reading aloud cannot go on; `reason` is for the maintainer's log.
    void failed(const QString &reason);
    // Speech Dispatcher has taken the text; `at` is the steady clock's time
    // of that moment (for measuring how long a phrase took to get there).
    void handedOver(const QString &text, std::chrono::steady_clock::time_point at);

private:
    enum class State { Closed, Opening, Ready };

    void opened(bool hungarian, const QString &reason);
    void fail(const QString &reason);
    // Lets go of the speech thread: it stops speaking, closes the
    // connection, ends, and deletes itself; with `wait`, waits up to
    // closeBound for that.
    void release(bool wait);

    Options m_options;
    State m_state = State::Closed;
    QThread *m_thread = nullptr;
    SpeechWorker *m_worker = nullptr; // lives in m_thread
    int m_generation = 0;             // counts the connections opened and released
    QString m_waiting;                // said while connecting
    QTimer m_readyBound;
};
