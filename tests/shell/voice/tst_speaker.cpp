// The voice's engine when Speech Dispatcher cannot give one: not installed,
// hanging up, or never answering. Whatever the daemon does, switching on
// returns at once, the windows' thread never stops, the failure is reported
// and the program survives and can end. A fake daemon in this process
// (SPEECHD_ADDRESS points the client library at it) plays each part; the real
// daemon is heard in tests/speech/run.sh.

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
    enum class Manner { NeverAnswers, HangsUp };

    FakeDaemon(const QString &path, Manner manner)
    {
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::strncpy(address.sun_path, name.constData(), sizeof address.sun_path - 1);
        ::unlink(name.constData());
        m_listening = m_socket >= 0 && ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
            && ::listen(m_socket, 16) == 0;
        // Never answering: connections wait in the backlog for ever.
        if (m_listening && manner == Manner::HangsUp) {
            m_acceptor = std::thread([this] {
                for (;;) {
                    const int client = ::accept(m_socket, nullptr, nullptr);
                    if (client < 0)
                        return;
                    ::close(client);
                }
            });
        }
    }
    ~FakeDaemon()
    {
        // Unblocks accept() and resets the connections still waiting.
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        if (m_acceptor.joinable())
            m_acceptor.join();
    }
    bool listening() const { return m_listening; }

private:
    int m_socket = -1;
    bool m_listening = false;
    std::thread m_acceptor;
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

// Threads of this process named like the engine's (the names of the threads
// the client library starts from it too).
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

    // An engine left behind ends once its daemon has gone; the program must
    // not end with it still running.
    void cleanup()
    {
        QTRY_COMPARE_WITH_TIMEOUT(speechThreads(), 0, 60000);
    }

    void missingEngineIsRefusedAtOnce()
    {
        HungarianSpeaker speaker({u"no-such-engine"_s, 20s, 1s});
        QSignalSpy failed(&speaker, &HungarianSpeaker::failed);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"no-such-engine is not installed"_s));
        QVERIFY(!speaker.start());
        speaker.say(u"ti olvastok"_s);
        QVERIFY(!speaker.isReady());
        QCOMPARE(failed.size(), 0);
    }

    // The client library wrote to the closed socket and SIGPIPE ended the
    // program; now the engine reports an error and reading aloud fails.
    void daemonHangingUpFailsWithoutEndingTheProgram()
    {
        FakeDaemon daemon(address(), FakeDaemon::Manner::HangsUp);
        QVERIFY(daemon.listening());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Reading aloud: "_s));
        HungarianSpeaker speaker({u"speechd"_s, 60s, 1s});
        QSignalSpy failed(&speaker, &HungarianSpeaker::failed);
        QVERIFY(speaker.start());
        QVERIFY(failed.wait(60000));
        QVERIFY(!speaker.isReady());
    }

    // A daemon that takes the connection and never answers held the
    // engine's constructor for ever: the windows must go on, the failure must
    // come after the bound, and ending must not wait for the engine.
    void daemonNeverAnsweringFailsAfterTheBound()
    {
        auto daemon = std::make_unique<FakeDaemon>(address(), FakeDaemon::Manner::NeverAnswers);
        QVERIFY(daemon->listening());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"not ready after 500 ms"_s));
        auto speaker = std::make_unique<HungarianSpeaker>(HungarianSpeaker::Options{u"speechd"_s, 500ms, 200ms});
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

        // Trying again while the first engine is still stuck: a new one, and
        // the same bounded failure, not a wait on the old one.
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
