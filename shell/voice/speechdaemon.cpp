#include "shell/voice/speechdaemon.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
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

using namespace Qt::Literals::StringLiterals;

extern char **environ;

namespace {

bool unixAddress(const char *path, sockaddr_un &address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (!path || std::strlen(path) >= sizeof address.sun_path)
        return false;
    std::strcpy(address.sun_path, path);
    return true;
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

} // namespace

namespace speechdaemon {

bool listening(const char *socketPath)
{
    sockaddr_un address;
    if (!unixAddress(socketPath, address))
        return false;
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    const bool connected = ::connect(probe, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(probe);
    return connected;
}

bool listensWithin(const char *socketPath, std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        if (listening(socketPath))
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        QThread::msleep(100);
    }
}

// Starts a daemon at the socket the way the client library does, and waits
// for it: `--spawn` returns once the daemon listens, or fails at once where
// the configuration forbids starting it. Empty on success, else the reason.
QString start(const QString &daemon, const char *socketPath)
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
        return u"%1 could not be started: %2"_s.arg(daemon, QString::fromLocal8Bit(std::strerror(spawned)));
    int status = 0;
    while (::waitpid(starter, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return u"%1 --spawn failed (status %2; is starting it disabled in its configuration?)"_s
            .arg(daemon)
            .arg(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return {};
}

// The daemon started for the socket: `--spawn` forks it off and returns, so
// it is found by its command line (the connection's peer credentials name
// the process that made the listening socket, which has ended).
pid_t startedFor(const char *socketPath)
{
    const QDir processes(u"/proc"_s);
    for (const QString &entry : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const pid_t pid = pid_t(entry.toInt(&number));
        if (!number)
            continue;
        QFile commandLine(processes.filePath(entry + u"/cmdline"_s));
        if (!commandLine.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> arguments = commandLine.readAll().split('\0');
        if (arguments.contains("--spawn") && arguments.contains(QByteArray(socketPath)))
            return pid;
    }
    return 0;
}

void watchAfterProgram(pid_t daemon, const char *socketPath)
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


} // namespace speechdaemon
