// The built program itself, started as a learner starts it: it must still be
// running once the splash has handed over to the main menu. Everything else
// tests the windows inside a test process; this is the one place where the
// real main() runs.

#include <QFileInfo>
#include <QProcess>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void staysUpAfterTheSplash();
};

void TestStartup::staysUpAfterTheSplash()
{
    const QString program = QString::fromUtf8(ZORVIK_BINARY);
    QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program + u" is not built"_s));

    QProcess zorvik;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    zorvik.setProcessEnvironment(env);
    zorvik.setProcessChannelMode(QProcess::SeparateChannels);
    zorvik.start(program, {});
    QVERIFY2(zorvik.waitForStarted(10000), qPrintable(zorvik.errorString()));

    // The splash closes after 800 ms and opens the main menu; a program that
    // returns, or crashes while building its windows, ends within this time.
    // The margin leaves room for a slow sanitizer build.
    const bool ended = zorvik.waitForFinished(3000);
    QVERIFY2(!ended,
             qPrintable(u"the program ended by itself (exit code %1, %2) after starting; its errors:\n%3"_s
                            .arg(zorvik.exitCode())
                            .arg(zorvik.exitStatus() == QProcess::NormalExit ? u"normal exit"_s : u"crash"_s)
                            .arg(QString::fromLocal8Bit(zorvik.readAllStandardError()))));
    QCOMPARE(zorvik.state(), QProcess::Running);

    zorvik.terminate();
    if (!zorvik.waitForFinished(5000)) {
        zorvik.kill();
        QVERIFY(zorvik.waitForFinished(5000));
    }
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
