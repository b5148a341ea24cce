#include "shell/voice/speech.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <libspeechd.h>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

extern char **environ;

namespace {

// eSpeak NG's module and its Hungarian voice without a variant ("Hungarian",
// not "Hungarian+Anika"): the plain voice is the one a learner should copy.
// Named, not looked up: the module lists 13,000 voices, which takes 2 s and
// holds the daemon (and a screen reader's speech) meanwhile.
constexpr char voiceModule[] = "espeak-ng";
constexpr char plainHungarian[] = "Hungarian";

bool unixAddress(const char *path, sockaddr_un &address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (!path || std::strlen(path) >= sizeof address.sun_path)
        return false;
    std::strcpy(address.sun_path, path);
    return true;
}

// Whether anything listens at the socket: only then is a daemon started, as
// the client library would. One that accepts and never answers counts as
// listening (and fails by the ready bound), and is not replaced.
bool listening(const char *path)
{
    sockaddr_un address;
    if (!unixAddress(path, address))
        return false;
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    const bool connected = ::connect(probe, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(probe);
    return connected;
}

// Waits up to `bound` for something to listen at the socket.
bool listensWithin(const char *path, std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        if (listening(path))
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        QThread::msleep(100);
    }
}

// Starts a daemon at the socket the way the client library does, and waits
// for it: `--spawn` returns once the daemon listens, or fails at once where
// the configuration forbids starting it. Empty on success, else the reason.
QString startDaemon(const QString &daemon, const char *socketPath)
{
    const QByteArray program = QFile::encodeName(daemon);
    const char *argv[] = {program.constData(), "--spawn", "--communication-method", "unix_socket",
                          "--socket-path", socketPath, nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    for (int fd = 0; fd <= 2; ++fd)
        posix_spawn_file_actions_addopen(&files, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    // The daemon gets none of this thread's blocked signals: SIGPIPE is
    // blocked here.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &pipe);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t starter = 0;
    const int spawned = posix_spawnp(&starter, program.constData(), &files, &attributes,
                                     const_cast<char **>(argv), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0)
        return QStringLiteral("%1 could not be started: %2").arg(daemon, QString::fromLocal8Bit(std::strerror(spawned)));
    int status = 0;
    while (::waitpid(starter, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("%1 --spawn failed (status %2; is starting it disabled in its configuration?)")
            .arg(daemon)
            .arg(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return {};
}

// The daemon started for the socket: `--spawn` forks it off and returns, so
// it is found by its command line (the connection's peer credentials name
// the process that made the listening socket, which has ended).
pid_t startedDaemon(const char *socketPath)
{
    const QDir processes(QStringLiteral("/proc"));
    for (const QString &entry : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const pid_t pid = pid_t(entry.toInt(&number));
        if (!number)
            continue;
        QFile commandLine(processes.filePath(entry + QStringLiteral("/cmdline")));
        if (!commandLine.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> arguments = commandLine.readAll().split('\0');
        if (arguments.contains("--spawn") && arguments.contains(QByteArray(socketPath)))
            return pid;
    }
    return 0;
}

// --- The watch over a daemon this program started -------------------------
// Speech Dispatcher leaves by itself some seconds (5 by default) after its
// last client has gone. But 0.11 hangs in that shutdown, for ever, when it
// was given a phrase while it could open no sound output (no sound server,
// as on a virtual display): its main thread waits for a reply from a module
// that has already ended. A process forked from this one waits for the
// program to end, however it ends (even killed: the kernel closes the pipe),
// gives the daemon its timeout, and if it is still there and no longer
// answers, kills it and what is left of its modules. A daemon that keeps
// answering serves someone else now and is left alone. The watcher runs only
// async-signal-safe calls: it is a fork of a threaded process.

constexpr int daemonGrace = 6000; // ms after the program's end: the default timeout and a margin
constexpr int answerBound = 3000; // ms a daemon in good health takes at most to answer, busy

void pause(int milliseconds)
{
    timespec wait{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}

// Reads a small /proc file into `buffer`, terminated; the length, or -1.
ssize_t readSmall(const char *path, char *buffer, size_t size)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    ssize_t length = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer + length, size - 1 - size_t(length));
        if (n > 0 && size_t(length + n) < size - 1) {
            length += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n > 0)
            length += n;
        break;
    }
    ::close(fd);
    buffer[length] = '\0';
    return length;
}

bool running(pid_t pid, const char *statPath)
{
    if (::kill(pid, 0) != 0)
        return false;
    // "pid (name) S ...": an ended daemon not yet reaped by its parent is a zombie.
    char stat[512];
    if (readSmall(statPath, stat, sizeof stat) <= 0)
        return false;
    const char *close = std::strrchr(stat, ')');
    return close && close[1] == ' ' && close[2] != 'Z' && close[2] != 'X';
}

bool answers(const sockaddr_un &address)
{
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    bool answered = false;
    if (::connect(probe, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
        static const char hello[] = "SET SELF CLIENT_NAME zorvik:watch:probe\r\n";
        if (::send(probe, hello, sizeof hello - 1, MSG_NOSIGNAL) == ssize_t(sizeof hello - 1)) {
            pollfd wait{probe, POLLIN, 0};
            char reply[64];
            answered = ::poll(&wait, 1, answerBound) == 1 && ::recv(probe, reply, sizeof reply, 0) > 0;
        }
        if (answered) {
            static const char quit[] = "QUIT\r\n";
            ::send(probe, quit, sizeof quit - 1, MSG_NOSIGNAL);
        }
    }
    ::close(probe);
    return answered;
}

[[noreturn]] void watchDaemon(int programGone, pid_t daemon, const sockaddr_un &address, const char *statPath,
                              const char *childrenPath)
{
    // Out of the program's session (a signal to its group is not for us),
    // holding none of its descriptors (a test harness waits for its output
    // pipes to close).
    ::setsid();
    if (programGone > 3)
        ::close_range(3, unsigned(programGone) - 1, 0);
    ::close_range(unsigned(programGone) + 1, ~0U, 0);
    const int null = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2 && null >= 0; ++fd)
        ::dup2(null, fd);
    if (null > 2)
        ::close(null);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);

    char byte;
    for (;;) {
        const ssize_t n = ::read(programGone, &byte, 1);
        if (n == 0 || (n < 0 && errno != EINTR))
            break;
    }
    // A daemon that answers has not reached its timeout yet (the probe
    // starts the count again) or serves someone else: asked again after the
    // next grace, for a minute at most.
    for (int round = 0;; ++round) {
        for (int waited = 0; waited < daemonGrace; waited += 100) {
            if (!running(daemon, statPath))
                ::_exit(0);
            pause(100);
        }
        if (!answers(address))
            break;
        if (round * (daemonGrace + answerBound) > 60000)
            ::_exit(0);
    }
    // Hung in its shutdown: its modules first (they would be orphaned), then itself.
    char children[1024];
    if (readSmall(childrenPath, children, sizeof children) > 0) {
        const char *at = children;
        while (*at) {
            char *end = nullptr;
            const long child = std::strtol(at, &end, 10);
            if (end == at)
                break;
            if (child > 0)
                ::kill(pid_t(child), SIGKILL);
            at = end;
        }
    }
    ::kill(daemon, SIGKILL);
    ::_exit(0);
}

void startDaemonWatch(pid_t daemon, const char *socketPath)
{
    sockaddr_un address;
    if (daemon <= 0 || !unixAddress(socketPath, address))
        return;
    // Everything the watcher needs is made before the fork.
    char statPath[64];
    char childrenPath[64];
    std::snprintf(statPath, sizeof statPath, "/proc/%d/stat", int(daemon));
    std::snprintf(childrenPath, sizeof childrenPath, "/proc/%d/task/%d/children", int(daemon), int(daemon));
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return;
    const pid_t watcher = ::fork();
    if (watcher == 0)
        watchDaemon(ends[0], daemon, address, statPath, childrenPath);
    ::close(ends[0]);
    if (watcher < 0) {
        qWarning("Reading aloud: no watch over the speech daemon: %s", std::strerror(errno));
        ::close(ends[1]);
    }
    // The writing end stays open, unused, for the rest of the program: its
    // closing at the program's end is the watcher's signal.
}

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
            Q_EMIT opened(false, QStringLiteral("no address for Speech Dispatcher: %1").arg(takeError(error)));
            return;
        }
        // The library can start the daemon itself, but would not say it did;
        // a daemon this program started is watched once the program ends.
        if (address->method == SPD_METHOD_UNIX_SOCKET && !listening(address->unix_socket_name)) {
            const QString why = startDaemon(daemon, address->unix_socket_name);
            if (why.isEmpty()) {
                startDaemonWatch(startedDaemon(address->unix_socket_name), address->unix_socket_name);
            } else if (!listensWithin(address->unix_socket_name, startBound)) {
                // `--spawn` also fails while a daemon someone else started
                // (a screen reader, a moment ago) is still loading its
                // modules: that one is waited for.
                Q_EMIT opened(false, why);
                return;
            }
        }
        m_connection = spd_open2("zorvik", "readaloud", nullptr, SPD_MODE_SINGLE, address.get(), 0, &error);
        if (!m_connection) {
            Q_EMIT opened(false, QStringLiteral("Speech Dispatcher could not be reached: %1").arg(takeError(error)));
            return;
        }

        char **modules = spd_list_modules(m_connection);
        if (!modules) {
            failConnection(QStringLiteral("Speech Dispatcher did not list its voice modules"));
            return;
        }
        bool haveModule = false;
        for (char **module = modules; *module; ++module)
            haveModule = haveModule || std::strcmp(*module, voiceModule) == 0;
        free_spd_modules(modules);
        if (!haveModule) {
            failConnection(QStringLiteral("Speech Dispatcher has no %1 module, the one with Hungarian")
                               .arg(QLatin1String(voiceModule)));
            return;
        }
        if (spd_set_output_module(m_connection, voiceModule) != 0 || spd_set_language(m_connection, "hu") != 0
            || spd_set_synthesis_voice(m_connection, plainHungarian) != 0) {
            failConnection(QStringLiteral("Speech Dispatcher refused the Hungarian voice"));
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
            failConnection(QStringLiteral("Speech Dispatcher did not take the phrase (has it ended?)"));
            return;
        }
        Q_EMIT handedOver(text, std::chrono::steady_clock::now());
    }

    void stop()
    {
        if (m_connection && spd_cancel(m_connection) != 0)
            failConnection(QStringLiteral("Speech Dispatcher did not stop the phrase (has it ended?)"));
    }

Q_SIGNALS:
    void opened(bool hungarian, const QString &reason);
    void failed(const QString &reason);
    void handedOver(const QString &text, std::chrono::steady_clock::time_point at);

private:
    static QString takeError(char *error)
    {
        const QString text = error ? QString::fromLocal8Bit(error) : QStringLiteral("no reason given");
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
        fail(QStringLiteral("Speech Dispatcher was not ready after %1 ms").arg(m_options.readyBound.count()));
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
    m_thread->setObjectName(QStringLiteral("speech"));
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
