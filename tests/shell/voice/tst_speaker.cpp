// The voice's connection to Speech Dispatcher, against fake daemons in this
// process (SPEECHD_ADDRESS points the client library at them): one that is
// missing, hangs up, never answers, cannot be started, or speaks the
// protocol and records what it was told. Whatever the daemon does,
// switching on returns at once, the windows' thread never stops, a failure
// is reported and the program survives and can end. The real daemon is
// heard in tests/speech/run.sh.

#include "shell/voice/speech.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A daemon's socket, made with the system's calls: Qt's own sockets would
// ignore SIGPIPE for the whole process and hide the fault the hang-up case
// is about.
class FakeDaemon
{
public:
    enum class Manner {
        NeverAnswers, // connections wait in the backlog for ever
        HangsUp,      // every connection is closed at once
        Answers,      // speaks the protocol, records each command
    };

    FakeDaemon(const QString &path, Manner manner, QStringList modules = {u"espeak-ng"_s, u"dummy"_s})
        : m_modules(std::move(modules))
    {
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::strncpy(address.sun_path, name.constData(), sizeof address.sun_path - 1);
        ::unlink(name.constData());
        m_listening = m_socket >= 0 && ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
            && ::listen(m_socket, 16) == 0;
        if (m_listening && manner != Manner::NeverAnswers) {
            m_acceptor = std::thread([this, manner] {
                for (;;) {
                    const int client = ::accept(m_socket, nullptr, nullptr);
                    if (client < 0)
                        return;
                    if (manner == Manner::Answers)
                        serve(client);
                    ::close(client);
                }
            });
        }
    }
    ~FakeDaemon()
    {
        // Unblocks accept() and resets the connections still waiting.
        hangUp();
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        if (m_acceptor.joinable())
            m_acceptor.join();
    }
    bool listening() const { return m_listening; }

    // What the client sent so far: one entry per command, "SPEAK <text>"
    // for a phrase.
    QStringList commands() const
    {
        std::lock_guard lock(m_mutex);
        return m_commands;
    }
    // The phrases taken, in order.
    QStringList phrases() const
    {
        QStringList said;
        for (const QString &command : commands())
            if (command.startsWith(u"SPEAK "_s))
                said << command.mid(6);
        return said;
    }
    // Whether a client is connected and being served.
    bool serving() const
    {
        std::lock_guard lock(m_mutex);
        return m_client >= 0;
    }
    // Ends the connection being served, as a daemon that has died.
    void hangUp()
    {
        std::lock_guard lock(m_mutex);
        if (m_client >= 0)
            ::shutdown(m_client, SHUT_RDWR);
    }

private:
    void serve(int client)
    {
        {
            std::lock_guard lock(m_mutex);
            m_client = client;
        }
        QByteArray pending;
        QByteArray phrase;
        bool receiving = false;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            pending.append(buffer, n);
            qsizetype end;
            while ((end = pending.indexOf("\r\n")) >= 0) {
                QByteArray line = pending.left(end);
                pending.remove(0, end + 2);
                // Commands are case-insensitive; their arguments are not.
                if (!receiving) {
                    const qsizetype space = line.indexOf(' ');
                    line = space < 0 ? line.toUpper() : line.left(space).toUpper() + line.mid(space);
                }
                QByteArray reply;
                if (receiving) {
                    if (line == ".") {
                        receiving = false;
                        record(u"SPEAK "_s + QString::fromUtf8(phrase));
                        reply = "225-1\r\n225 OK MESSAGE QUEUED\r\n";
                    } else {
                        phrase += (phrase.isEmpty() ? "" : "\n") + (line.startsWith("..") ? line.mid(1) : line);
                    }
                } else if (line == "SPEAK") {
                    receiving = true;
                    phrase.clear();
                    reply = "230 OK RECEIVING DATA\r\n";
                } else if (line == "LIST OUTPUT_MODULES") {
                    record(QString::fromUtf8(line));
                    for (const QString &module : m_modules)
                        reply += "250-" + module.toUtf8() + "\r\n";
                    reply += "250 OK MODULE LIST SENT\r\n";
                } else if (line == "QUIT") {
                    record(QString::fromUtf8(line));
                    reply = "231 HAPPY HACKING\r\n";
                } else {
                    record(QString::fromUtf8(line));
                    reply = "200 OK\r\n";
                }
                if (!reply.isEmpty() && ::send(client, reply.constData(), size_t(reply.size()), MSG_NOSIGNAL) < 0)
                    break;
            }
        }
        std::lock_guard lock(m_mutex);
        m_client = -1;
    }
    void record(const QString &command)
    {
        std::lock_guard lock(m_mutex);
        m_commands << command;
    }

    QStringList m_modules;
    int m_socket = -1;
    bool m_listening = false;
    std::thread m_acceptor;
    mutable std::mutex m_mutex;
    QStringList m_commands;
    int m_client = -1;
};

// The longest the event loop went without turning while `spy` was awaited.
std::chrono::milliseconds longestStall(QSignalSpy &spy, std::chrono::milliseconds limit)
{
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] {
        longest = std::max(longest, sinceTick.restart());
    });
    sinceTick.start();
    ticker.start();
    spy.wait(int(limit.count()));
    longest = std::max(longest, sinceTick.elapsed());
    return std::chrono::milliseconds(longest);
}

// Threads of this process named like the speaker's.
int speechThreads()
{
    int count = 0;
    const QDir tasks(u"/proc/self/task"_s);
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + u"/comm"_s));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "speech")
            ++count;
    }
    return count;
}

} // namespace

class TestSpeaker : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    QString address() const { return folder.filePath(u"speechd.sock"_s); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        qputenv("SPEECHD_ADDRESS", ("unix_socket:" + address()).toUtf8());
    }

    // A connection left behind ends once its daemon has gone; the program
    // must not end with it still running.
    void cleanup()
    {
        QTRY_COMPARE_WITH_TIMEOUT(speechThreads(), 0, 60000);
    }

    // Never started here: each fake daemon listens already, or the case is
    // about a daemon that cannot start.
    static HungarianSpeaker::Options options(std::chrono::milliseconds othersStartBound = 500ms)
    {
        return {u"/bin/false"_s, 20s, 1s, othersStartBound};
    }

    void missingDaemonIsRefusedAtOnce()
    {
        HungarianSpeaker speaker({u"no-such-speech-daemon"_s, 20s, 1s});
        QSignalSpy failed(&speaker, &HungarianSpeaker::failed);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"no-such-speech-daemon\\) is not installed"_s));
        QVERIFY(!speaker.start());
        speaker.say(u"ti olvastok"_s);
        QVERIFY(!speaker.isReady());
        QCOMPARE(failed.size(), 0);
    }

    // Nothing listens, the daemon refuses to start (its configuration
    // forbids it, or it breaks) and none comes up: one failure, soon.
    void daemonNotStartingFails()
    {
        QFile::remove(address());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"--spawn failed"_s));
        HungarianSpeaker speaker(options());
        QSignalSpy failed(&speaker, &HungarianSpeaker::failed);
        QVERIFY(speaker.start());
        speaker.say(u"ti olvastok"_s);
        QVERIFY(failed.wait(20000));
        QCOMPARE(failed.size(), 1);
        QVERIFY(!speaker.isReady());
    }

    // Starting fails while another client's daemon is still loading its
    // modules: that daemon is waited for, and the phrase said there.
    void daemonStartedBySomeoneElseIsWaitedFor()
    {
        QFile::remove(address());
        HungarianSpeaker speaker(options(10s));
        QSignalSpy handedOver(&speaker, &HungarianSpeaker::handedOver);
        QVERIFY(speaker.start());
        speaker.say(u"ti olvastok"_s);
        QTest::qWait(500);
        QCOMPARE(handedOver.size(), 0);
        FakeDaemon daemon(address(), FakeDaemon::Manner::Answers);
        QVERIFY(daemon.listening());
        QTRY_COMPARE_WITH_TIMEOUT(handedOver.size(), 1, 20000);
        QCOMPARE(daemon.phrases(), QStringList{u"ti olvastok"_s});
    }

    // The client library wrote to the closed socket and SIGPIPE ended the
    // program; now connecting fails and reading aloud with it.
    void daemonHangingUpFailsWithoutEndingTheProgram()
    {
        FakeDaemon daemon(address(), FakeDaemon::Manner::HangsUp);
        QVERIFY(daemon.listening());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Reading aloud: "_s));
        HungarianSpeaker speaker(options());
        QSignalSpy failed(&speaker, &HungarianSpeaker::failed);
        QVERIFY(speaker.start());
        QVERIFY(failed.wait(20000));
        QVERIFY(!speaker.isReady());
    }

    // What reaches the daemon: eSpeak NG's plain Hungarian voice, each
    // phrase at the priority a screen reader's speech queues with, our own
    // phrase cancelled before the next, and a phrase asked for while
    // connecting handed over once, when the connection is up.
    void phrasesReachTheDaemonInHungarian()
    {
        FakeDaemon daemon(address(), FakeDaemon::Manner::Answers);
        QVERIFY(daemon.listening());
        HungarianSpeaker speaker(options());
        QSignalSpy ready(&speaker, &HungarianSpeaker::ready);
        QSignalSpy handedOver(&speaker, &HungarianSpeaker::handedOver);
        QVERIFY(speaker.start());
        speaker.say(u"mi olvasunk"_s); // replaced while connecting: never said
        speaker.say(u"ti olvastok"_s);
        QVERIFY(ready.wait(20000));
        QTRY_VERIFY2_WITH_TIMEOUT(handedOver.size() == 1, qPrintable(daemon.commands().join(u" | "_s)), 20000);
        QCOMPARE(handedOver.at(0).at(0).toString(), u"ti olvastok"_s);

        speaker.say(u"ők írnak"_s);
        QTRY_COMPARE_WITH_TIMEOUT(handedOver.size(), 2, 20000);
        speaker.stop();
        // Closing ends the connection at once: the daemon's time to leave
        // runs from its last client's going.
        QVERIFY(daemon.serving());
        speaker.close();
        QTRY_VERIFY_WITH_TIMEOUT(!daemon.serving(), 5000);

        QCOMPARE(daemon.phrases(), (QStringList{u"ti olvastok"_s, u"ők írnak"_s}));
        const QStringList commands = daemon.commands();
        const auto at = [&](const QString &command) { return commands.indexOf(command); };
        for (const QString &setting : {u"SET SELF OUTPUT_MODULE espeak-ng"_s, u"SET SELF LANGUAGE hu"_s,
                                       u"SET SELF SYNTHESIS_VOICE Hungarian"_s})
            QVERIFY2(at(setting) >= 0 && at(setting) < at(u"SPEAK ti olvastok"_s),
                     qPrintable(setting + u" not before the first phrase: "_s + commands.join(u" | "_s)));
        // Before every phrase: our own cancelled, the priority set.
        for (const QString &phrase : {u"SPEAK ti olvastok"_s, u"SPEAK ők írnak"_s}) {
            const int said = at(phrase);
            QVERIFY2(said >= 2 && commands.at(said - 1) == u"SET SELF PRIORITY MESSAGE"_s
                         && commands.lastIndexOf(u"CANCEL SELF"_s, said) > commands.lastIndexOf(u"SPEAK"_s, said - 1),
                     qPrintable(commands.join(u" | "_s)));
        }
        // Stopping cancels this connection's phrases only, never all clients'.
        QVERIFY(commands.lastIndexOf(u"CANCEL SELF"_s) > at(u"SPEAK ők írnak"_s));
        QVERIFY2(!commands.contains(u"CANCEL ALL"_s), qPrintable(commands.join(u" | "_s)));
    }

    // A daemon without eSpeak NG has no Hungarian voice: the learner must be
    // told, not left with silence.
    void daemonWithoutHungarianFails()
    {
        FakeDaemon daemon(address(), FakeDaemon::Manner::Answers, {u"dummy"_s});
        QVERIFY(daemon.listening());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"no espeak-ng module"_s));
        HungarianSpeaker speaker(options());
        QSignalSpy failed(&speaker, &HungarianSpeaker::failed);
        QVERIFY(speaker.start());
        speaker.say(u"ti olvastok"_s);
        QVERIFY(failed.wait(20000));
        QVERIFY(daemon.phrases().isEmpty());
    }

    // The daemon dies while connected: the next phrase fails once, without
    // SIGPIPE ending the program, and switching on again connects anew.
    void daemonEndingWhileConnectedFailsThePhrase()
    {
        auto daemon = std::make_unique<FakeDaemon>(address(), FakeDaemon::Manner::Answers);
        QVERIFY(daemon->listening());
        HungarianSpeaker speaker(options());
        QSignalSpy ready(&speaker, &HungarianSpeaker::ready);
        QSignalSpy failed(&speaker, &HungarianSpeaker::failed);
        QVERIFY(speaker.start());
        QVERIFY(ready.wait(20000));
        daemon->hangUp();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"did not take the phrase"_s));
        speaker.say(u"ti olvastok"_s);
        QVERIFY(failed.wait(20000));
        // A second phrase after the failure is dropped without a second report.
        speaker.say(u"mi olvasunk"_s);
        QTest::qWait(100);
        QCOMPARE(failed.size(), 1);

        daemon = std::make_unique<FakeDaemon>(address(), FakeDaemon::Manner::Answers);
        QSignalSpy handedOver(&speaker, &HungarianSpeaker::handedOver);
        QVERIFY(speaker.start());
        speaker.say(u"ti olvastok"_s);
        QTRY_COMPARE_WITH_TIMEOUT(handedOver.size(), 1, 20000);
        QCOMPARE(daemon->phrases(), QStringList{u"ti olvastok"_s});
    }

    // A daemon that takes the connection and never answers holds every call
    // of the client library for ever: the windows must go on, the failure
    // must come after the bound, and ending must not wait for the call.
    void daemonNeverAnsweringFailsAfterTheBound()
    {
        auto daemon = std::make_unique<FakeDaemon>(address(), FakeDaemon::Manner::NeverAnswers);
        QVERIFY(daemon->listening());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"not ready after 500 ms"_s));
        auto speaker = std::make_unique<HungarianSpeaker>(HungarianSpeaker::Options{u"/bin/false"_s, 500ms, 200ms, 500ms});
        QSignalSpy failed(speaker.get(), &HungarianSpeaker::failed);

        QElapsedTimer clock;
        clock.start();
        QVERIFY(speaker->start());
        speaker->say(u"ti olvastok"_s);
        QVERIFY2(clock.elapsed() < 2000, qPrintable(u"switching on took %1 ms"_s.arg(clock.elapsed())));

        const auto stall = longestStall(failed, 20s);
        QCOMPARE(failed.size(), 1);
        // A coarse timer may fire up to 5 % early.
        QVERIFY2(clock.elapsed() >= 475, qPrintable(u"failed before the bound: "_s + failed.at(0).at(0).toString()));
        QVERIFY2(stall < 1s, qPrintable(u"the event loop stood still for %1 ms"_s.arg(stall.count())));
        QVERIFY(!speaker->isReady());

        // Trying again while the first connection is still stuck: a new one,
        // and the same bounded failure, not a wait on the old one.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"not ready after 500 ms"_s));
        clock.restart();
        QVERIFY(speaker->start());
        QVERIFY(failed.wait(20000));
        QVERIFY(speaker->isReady() == false);

        clock.restart();
        speaker.reset();
        QVERIFY2(clock.elapsed() < 1000, qPrintable(u"ending took %1 ms"_s.arg(clock.elapsed())));
        // The stuck threads see the socket close and end by themselves.
        daemon.reset();
    }
};

QTEST_GUILESS_MAIN(TestSpeaker)
#include "tst_speaker.moc"
