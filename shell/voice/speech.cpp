#include "shell/voice/speech.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>

#include <pthread.h>
#include <csignal>

// The engine's side, in the speech thread: everything that may wait for the
// daemon happens here.
class SpeechWorker : public QObject
{
    Q_OBJECT
public:
    void open(const QString &engine)
    {
        // Speech Dispatcher's client library writes to its socket without
        // guarding against a daemon that has hung up, and SIGPIPE would end
        // the whole program. Blocked in this thread only (and in the threads
        // the library starts from it), the write fails instead.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

        m_engine = new QTextToSpeech(engine, this);
        if (m_engine->state() == QTextToSpeech::Error) {
            Q_EMIT opened(false, QStringLiteral("the engine %1 failed to start: %2").arg(engine, m_engine->errorString()));
            return;
        }
        // The Hungarian locale the engine offers, Hungary's if there are several.
        QLocale hungarian;
        bool found = false;
        for (const QLocale &locale : m_engine->availableLocales()) {
            if (locale.language() != QLocale::Hungarian)
                continue;
            if (!found || locale.territory() == QLocale::Hungary)
                hungarian = locale;
            found = true;
        }
        if (!found) {
            Q_EMIT opened(false, QStringLiteral("the engine %1 offers no Hungarian").arg(engine));
            return;
        }
        m_engine->setLocale(hungarian);
        const QList<QVoice> voices = m_engine->availableVoices();
        if (voices.isEmpty()) {
            Q_EMIT opened(false, QStringLiteral("the engine %1 has no Hungarian voice").arg(engine));
            return;
        }
        // eSpeak NG names its variants "Hungarian+Anika" and so on: the plain
        // voice is the one a learner should copy.
        for (const QVoice &voice : voices) {
            if (!voice.name().contains(QLatin1Char('+'))) {
                m_engine->setVoice(voice);
                break;
            }
        }
        connect(m_engine, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
            if (state == QTextToSpeech::Error)
                Q_EMIT failed(QStringLiteral("the engine reported: %1").arg(m_engine->errorString()));
        });
        Q_EMIT opened(true, QString());
    }

    void say(const QString &text)
    {
        if (!m_engine)
            return;
        // A new phrase replaces the one still playing, never queues behind it.
        if (m_engine->state() == QTextToSpeech::Speaking || m_engine->state() == QTextToSpeech::Paused)
            m_engine->stop(QTextToSpeech::BoundaryHint::Immediate);
        m_engine->say(text);
    }

    void stop()
    {
        if (m_engine && m_engine->state() != QTextToSpeech::Error)
            m_engine->stop(QTextToSpeech::BoundaryHint::Immediate);
    }

Q_SIGNALS:
    void opened(bool hungarian, const QString &reason);
    void failed(const QString &reason);

private:
    QTextToSpeech *m_engine = nullptr;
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
        fail(QStringLiteral("the engine %1 was not ready after %2 ms")
                 .arg(m_options.engine)
                 .arg(m_options.readyBound.count()));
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
    // Reads the plugins' metadata only: no engine is made.
    if (!QTextToSpeech::availableEngines().contains(m_options.engine)) {
        qWarning("Reading aloud: the text-to-speech engine %s is not installed", qPrintable(m_options.engine));
        return false;
    }
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("speech"));
    m_worker = new SpeechWorker;
    m_worker->moveToThread(m_thread);
    // A released engine's last reports may still be on their way: only the
    // current one's count.
    const int generation = ++m_generation;
    connect(m_worker, &SpeechWorker::opened, this, [this, generation](bool hungarian, const QString &reason) {
        if (generation == m_generation)
            opened(hungarian, reason);
    });
    connect(m_worker, &SpeechWorker::failed, this, [this, generation](const QString &reason) {
        if (generation == m_generation)
            fail(reason);
    });
    m_thread->start();
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, engine = m_options.engine] { worker->open(engine); },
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
    // The thread deletes its worker (and with it the engine) as it ends.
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
        qWarning("Reading aloud: the speech engine did not answer; leaving it behind");
}

#include "speech.moc"
