// Reading aloud as the windows use it: switching on and off, what is said and
// when the voice is asked for, with the desktop's voice recorded. Each row is
// a list of learner and engine actions and everything that must follow, in
// order: the voice asked for, phrases said, silencing, messages, and the
// switched() signal that the windows' check marks follow.

#include "shell/voice/readaloud.h"
#include "shell/frame/shared.h"
#include "tests/support/recordingdesktop.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestReadAloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void actions_data()
    {
        QTest::addColumn<bool>("voice");            // whether the desktop finds one
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("onAtEnd");

        const QString noVoice = u"message:"_s + ReadAloud::noVoiceMessage();
        // on: the menu command; start: zorvik --speak; say:<phrase> a window;
        // again: Say it again; off; stop: a window closing; fail: the engine
        // failing after it started.
        QTest::newRow("off_says_nothing_and_makes_no_engine")
            << true << QStringList{u"say:ti olvastok"_s, u"again"_s} << QStringList{} << false;
        QTest::newRow("switching_on_asks_for_the_voice_once")
            << true << QStringList{u"on"_s, u"on"_s, u"say:ti olvastok"_s}
            << QStringList{u"speech:start"_s, u"switched:1"_s, u"switched:1"_s, u"say:ti olvastok"_s} << true;
        QTest::newRow("no_voice_keeps_it_off_with_one_message")
            << false << QStringList{u"on"_s, u"say:ti olvastok"_s, u"again"_s}
            << QStringList{u"speech:start"_s, u"switched:0"_s, noVoice} << false;
        QTest::newRow("speak_flag_makes_the_engine_with_the_first_phrase")
            << true << QStringList{u"start"_s, u"say:mi állunk"_s, u"say:ők állnak"_s}
            << QStringList{u"switched:1"_s, u"speech:start"_s, u"say:mi állunk"_s, u"say:ők állnak"_s} << true;
        QTest::newRow("speak_flag_without_voice_tells_at_the_first_phrase")
            << false << QStringList{u"start"_s, u"say:mi állunk"_s, u"say:ők állnak"_s}
            << QStringList{u"switched:1"_s, u"speech:start"_s, u"switched:0"_s, noVoice} << false;
        QTest::newRow("say_again_repeats_the_last_phrase")
            << true << QStringList{u"on"_s, u"say:a"_s, u"say:b"_s, u"again"_s, u"again"_s}
            << QStringList{u"speech:start"_s, u"switched:1"_s, u"say:a"_s, u"say:b"_s, u"say:b"_s, u"say:b"_s} << true;
        QTest::newRow("say_again_after_switching_on_says_what_came_while_off")
            << true << QStringList{u"say:a"_s, u"on"_s, u"again"_s}
            << QStringList{u"speech:start"_s, u"switched:1"_s, u"say:a"_s} << true;
        QTest::newRow("say_again_with_nothing_said_is_silent")
            << true << QStringList{u"on"_s, u"again"_s} << QStringList{u"speech:start"_s, u"switched:1"_s} << true;
        QTest::newRow("closing_a_window_silences_and_forgets")
            << true << QStringList{u"on"_s, u"say:a"_s, u"stop"_s, u"again"_s}
            << QStringList{u"speech:start"_s, u"switched:1"_s, u"say:a"_s, u"speech:stop"_s} << true;
        QTest::newRow("closing_a_window_before_any_voice_makes_no_engine")
            << true << QStringList{u"start"_s, u"stop"_s, u"off"_s} << QStringList{u"switched:1"_s, u"switched:0"_s}
            << false;
        QTest::newRow("switching_off_silences_and_says_no_more")
            << true << QStringList{u"on"_s, u"say:a"_s, u"off"_s, u"say:b"_s, u"again"_s}
            << QStringList{u"speech:start"_s, u"switched:1"_s, u"say:a"_s, u"speech:stop"_s, u"switched:0"_s}
            << false;
        QTest::newRow("engine_failing_later_switches_off_with_the_message")
            << true << QStringList{u"on"_s, u"say:a"_s, u"fail"_s, u"say:b"_s}
            << QStringList{u"speech:start"_s, u"switched:1"_s, u"say:a"_s, u"switched:0"_s, noVoice} << false;
        QTest::newRow("engine_failing_after_switching_off_is_not_told")
            << true << QStringList{u"on"_s, u"off"_s, u"fail"_s}
            << QStringList{u"speech:start"_s, u"switched:1"_s, u"speech:stop"_s, u"switched:0"_s} << false;
        QTest::newRow("switching_on_after_a_failure_asks_again")
            << true << QStringList{u"on"_s, u"fail"_s, u"on"_s, u"say:a"_s}
            << QStringList{u"speech:start"_s, u"switched:1"_s, u"switched:0"_s, noVoice, u"speech:start"_s,
                           u"switched:1"_s, u"say:a"_s}
            << true;
    }

    void actions()
    {
        QFETCH(bool, voice);
        QFETCH(QStringList, actions);
        QFETCH(QStringList, events);
        QFETCH(bool, onAtEnd);

        RecordingDesktop rec;
        rec.speechResult = voice ? SpeechStart::Started : SpeechStart::Unavailable;
        ReadAloud readAloud;
        connect(&readAloud, &ReadAloud::switched, this, [&rec](bool on) {
            rec.events << u"switched:%1"_s.arg(on ? 1 : 0);
        });
        for (const QString &action : actions) {
            if (action == u"on")
                readAloud.switchOn();
            else if (action == u"start")
                readAloud.switchOnAtStart();
            else if (action.startsWith(u"say:"))
                readAloud.say(action.mid(4));
            else if (action == u"again")
                readAloud.sayAgain();
            else if (action == u"off")
                readAloud.switchOff();
            else if (action == u"stop")
                readAloud.stop();
            else if (action == u"fail")
                rec.failSpeech();
            else
                QFAIL(qPrintable(u"unknown action "_s + action));
        }
        QCOMPARE(rec.events, events);
        QCOMPARE(readAloud.isOn(), onAtEnd);
    }

    // The learner is told what to install, over the exercise in use.
    void noVoiceMessageNamesThePackages()
    {
        RecordingDesktop rec;
        rec.speechResult = SpeechStart::Unavailable;
        shared().exerciseTitle = u"  Zorvik!  ---  5. lecke: 3."_s;
        ReadAloud readAloud;
        QVERIFY(!readAloud.switchOn());
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(rec.messages[0].icon, MessageIcon::Exclamation);
        QCOMPARE(rec.messages[0].title, shared().exerciseTitle);
        QCOMPARE(rec.messages[0].text, ReadAloud::noVoiceMessage());
        const QStringList packages = ReadAloud::voicePackages().split(u" and "_s);
        QCOMPARE(packages.size(), 2);
        for (const QString &package : packages)
            QVERIFY2(rec.messages[0].text.contains(package), qPrintable(package));
        shared() = SharedState{};
    }

    // Say it again must reach the window from an answer box: a key that a
    // line edit or the platform already binds would never get there.
    void sayAgainShortcutIsFree()
    {
        const QKeySequence again = ReadAloud::sayAgainShortcut();
        for (int key = QKeySequence::HelpContents; key <= QKeySequence::Cancel; ++key) {
            const auto bindings = QKeySequence::keyBindings(QKeySequence::StandardKey(key));
            QVERIFY2(!bindings.contains(again), qPrintable(u"bound to standard key %1"_s.arg(key)));
        }
        QVERIFY(!again.isEmpty());
    }
};

QTEST_MAIN(TestReadAloud)
#include "tst_readaloud.moc"
