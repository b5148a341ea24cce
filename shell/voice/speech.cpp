#include "shell/voice/speech.h"

#include "shell/voice/speechdaemon.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <libspeechd.h>

#include <pthread.h>
#include <signal.h>

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// eSpeak NG's module and its Hungarian voice without a variant ("Hungarian",
// not "Hungarian+Anika"): the plain voice is the one a learner should copy.
// Named, not looked up: the module lists 13,000 voices, which takes 2 s and
// holds the daemon (and a screen reader's speech) meanwhile.
constexpr char voiceModule[] = "espeak-ng";
constexpr char plainHungarian[] = "Hungarian";

} // namespace

// The connection's side, in the speech thread: everything that may wait for
// the daemon happens here.
class SpeechWorker : public QObject
{
    Q_OBJECT
public:
    ~SpeechWorker() override { closeConnection(); }

    void open(const QString &daemon, std::chrono::milliseconds startBound)
    {
        // The client library writes to its socket without guarding against a
        // daemon that has hung up, and SIGPIPE would end the whole program.
        // Every call of the library is made from this thread, where SIGPIPE
        // is blocked: the write fails with EPIPE instead.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

        char *error = nullptr;
        std::unique_ptr<SPDConnectionAddress, void (*)(SPDConnectionAddress *)> address(
            spd_get_default_address(&error), SPDConnectionAddress__free);
        if (!address) {
            Q_EMIT opened(false, u"no address for Speech Dispatcher: %1"_s.arg(takeError(error)));
            return;
        }
        // The library can start the daemon itself, but would not say it did;
        // a daemon this program started is watched once the program ends.
        if (address->method == SPD_METHOD_UNIX_SOCKET && !speechdaemon::listening(address->unix_socket_name)) {
            const QString why = speechdaemon::start(daemon, address->unix_socket_name);
            if (why.isEmpty()) {
                speechdaemon::watchAfterProgram(speechdaemon::startedFor(address->unix_socket_name), address->unix_socket_name);
            } else if (!speechdaemon::listensWithin(address->unix_socket_name, startBound)) {
                // `--spawn` also fails while a daemon someone else started
                // (a screen reader, a moment ago) is still loading its
                // modules: that one is waited for.
                Q_EMIT opened(false, why);
                return;
            }
        }
        m_connection = spd_open2("zorvik", "readaloud", nullptr, SPD_MODE_SINGLE, address.get(), 0, &error);
        if (!m_connection) {
            Q_EMIT opened(false, u"Speech Dispatcher could not be reached: %1"_s.arg(takeError(error)));
            return;
        }

        char **modules = spd_list_modules(m_connection);
        if (!modules) {
            failConnection(u"Speech Dispatcher did not list its voice modules"_s);
            return;
        }
        bool haveModule = false;
        for (char **module = modules; *module; ++module)
            haveModule = haveModule || std::strcmp(*module, voiceModule) == 0;
        free_spd_modules(modules);
        if (!haveModule) {
            failConnection(u"Speech Dispatcher has no %1 module, the one with Hungarian"_s
                               .arg(QLatin1String(voiceModule)));
            return;
        }
        if (spd_set_output_module(m_connection, voiceModule) != 0 || spd_set_language(m_connection, "hu") != 0
            || spd_set_synthesis_voice(m_connection, plainHungarian) != 0) {
            failConnection(u"Speech Dispatcher refused the Hungarian voice"_s);
            return;
        }
        Q_EMIT opened(true, QString());
    }

    void say(const QString &text)
    {
        if (!m_connection)
            return;
        // A new phrase replaces the one still playing, never queues behind
        // it. Cancelling touches this connection's phrases only: a screen
        // reader's go on.
        if (spd_cancel(m_connection) != 0 || spd_say(m_connection, SPD_MESSAGE, text.toUtf8().constData()) < 0) {
            failConnection(u"Speech Dispatcher did not take the phrase (has it ended?)"_s);
            return;
        }
        Q_EMIT handedOver(text, std::chrono::steady_clock::now());
    }

    void stop()
    {
        if (m_connection && spd_cancel(m_connection) != 0)
            failConnection(u"Speech Dispatcher did not stop the phrase (has it ended?)"_s);
    }

Q_SIGNALS:
    void opened(bool hungarian, const QString &reason);
    void failed(const QString &reason);
    void handedOver(const QString &text, std::chrono::steady_clock::time_point at);

private:
    static QString takeError(char *error)
    {
        const QString text = error ? QString::fromLocal8Bit(error) : u"no reason given"_s;
        std::free(error);
        return text;
    }

    void failConnection(const QString &reason)
    {
        closeConnection();
        Q_EMIT failed(reason);
    }

    // Closing lets the daemon count this client gone at once: with its last
    // client gone, it leaves after its timeout.
    void closeConnection()
    {
        if (m_connection)
            spd_close(std::exchange(m_connection, nullptr));
    }

    SPDConnection *m_connection = nullptr;
};

HungarianSpeaker::HungarianSpeaker(QObject *parent)
    : HungarianSpeaker(Options{}, parent)
{
}

HungarianSpeaker::HungarianSpeaker(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
{
    m_readyBound.setSingleShot(true);
    // A coarse timer may end the wait early; the bound is a promise.
    m_readyBound.setTimerType(Qt::PreciseTimer);
    connect(&m_readyBound, &QTimer::timeout, this, [this] {
        fail(u"Speech Dispatcher was not ready after %1 ms"_s.arg(m_options.readyBound.count()));
    });
    // The windows are gone once the event loop has ended: so is the voice.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &HungarianSpeaker::close);
}

HungarianSpeaker::~HungarianSpeaker()
{
    close();
}

bool HungarianSpeaker::start()
{
    if (m_state != State::Closed)
        return true;
    // Looks for the program only: nothing is started or connected here.
    const bool installed = QFileInfo(m_options.daemon).isAbsolute()
        ? QFileInfo(m_options.daemon).isExecutable()
        : !QStandardPaths::findExecutable(m_options.daemon).isEmpty();
    if (!installed) {
        qWarning("Reading aloud: Speech Dispatcher (%s) is not installed", qPrintable(m_options.daemon));
        return false;
    }
    m_thread = new QThread;
    m_thread->setObjectName(u"speech"_s);
    m_worker = new SpeechWorker;
    m_worker->moveToThread(m_thread);
    // A released connection's last reports may still be on their way: only
    // the current one's count.
    const int generation = ++m_generation;
    connect(m_worker, &SpeechWorker::opened, this, [this, generation](bool hungarian, const QString &reason) {
        if (generation == m_generation)
            opened(hungarian, reason);
    });
    connect(m_worker, &SpeechWorker::failed, this, [this, generation](const QString &reason) {
        if (generation == m_generation)
            fail(reason);
    });
    connect(m_worker, &SpeechWorker::handedOver, this,
            [this, generation](const QString &text, std::chrono::steady_clock::time_point at) {
                if (generation == m_generation)
                    Q_EMIT handedOver(text, at);
            });
    m_thread->start();
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker, daemon = m_options.daemon, bound = m_options.othersStartBound] { worker->open(daemon, bound); },
        Qt::QueuedConnection);
    m_state = State::Opening;
    m_readyBound.start(m_options.readyBound);
    return true;
}

void HungarianSpeaker::say(const QString &text)
{
    if (m_state == State::Opening)
        m_waiting = text;
    else if (m_state == State::Ready)
        QMetaObject::invokeMethod(m_worker, [worker = m_worker, text] { worker->say(text); }, Qt::QueuedConnection);
}

void HungarianSpeaker::stop()
{
    m_waiting.clear();
    if (m_state == State::Ready)
        QMetaObject::invokeMethod(m_worker, [worker = m_worker] { worker->stop(); }, Qt::QueuedConnection);
}

void HungarianSpeaker::close()
{
    release(true);
}

void HungarianSpeaker::opened(bool hungarian, const QString &reason)
{
    if (m_state != State::Opening)
        return;
    if (!hungarian) {
        fail(reason);
        return;
    }
    m_readyBound.stop();
    m_state = State::Ready;
    if (!m_waiting.isEmpty())
        say(std::exchange(m_waiting, QString()));
    Q_EMIT ready();
}

void HungarianSpeaker::fail(const QString &reason)
{
    if (m_state == State::Closed)
        return;
    qWarning("Reading aloud: %s", qPrintable(reason));
    // Not waiting here: a thread that does not answer must not freeze the
    // windows while the learner is told.
    release(false);
    Q_EMIT failed(reason);
}

void HungarianSpeaker::release(bool wait)
{
    m_readyBound.stop();
    m_waiting.clear();
    m_state = State::Closed;
    if (!m_thread)
        return;
    ++m_generation;
    QThread *thread = std::exchange(m_thread, nullptr);
    SpeechWorker *worker = std::exchange(m_worker, nullptr);
    disconnect(worker, nullptr, this, nullptr);
    // Deleting a running QThread aborts the program: one that does not end
    // now goes once it has ended, if it ever does.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // The thread deletes its worker (closing the connection) as it ends.
    QMetaObject::invokeMethod(worker, [worker] {
        worker->stop();
        worker->deleteLater();
        QThread::currentThread()->quit();
    }, Qt::QueuedConnection);
    if (!wait)
        return;
    if (thread->wait(QDeadlineTimer(m_options.closeBound)))
        delete thread;
    else
        qWarning("Reading aloud: Speech Dispatcher did not answer; leaving its connection behind");
}

#include "speech.moc"
