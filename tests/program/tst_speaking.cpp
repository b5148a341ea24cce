// Reading aloud in the exercise windows, driven as a learner drives them: the
// Options menu's items, then for each exercise a table of learner actions and
// the Hungarian said after them, in order, as the recorder hears it through
// the desktop. Only the speech events are compared here ("speech:start",
// "say:...", "speech:stop"); the windows' own tests keep their messages and
// beeps.

#include "app/mainmenu.h"
#include "app/windows.h"
#include "exercises/gaptext/gaptextwindow.h"
#include "exercises/pictures/picturewindow.h"
#include "exercises/suffix/suffixcontent.h"
#include "exercises/suffix/suffixwindow.h"
#include "shell/voice/readaloud.h"
#include "tests/support/freshprogram.h"
#include "tests/support/recordingdesktop.h"
#include "tests/support/typing.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Filters by prefix and keeps the order, so a table can list its expected speech without the
// messages and other events recorded in between. A list with no speech in it gives an empty list,
// which is what the "off" rows compare with.
QStringList speechEvents(const QStringList &events)
{
    QStringList speech;
    for (const QString &e : events)
        if (e.startsWith(u"say:") || e.startsWith(u"speech:"))
            speech << e;
    return speech;
}

// Adds the "say:" prefix, so the tables can hold bare Hungarian: said({"mi állunk"}) gives the
// single event "say:mi állunk", ready to be appended to a list that begins with "speech:start".
QStringList said(std::initializer_list<QString> phrases)
{
    QStringList events;
    for (const QString &p : phrases)
        events << u"say:"_s + p;
    return events;
}

} // namespace

// Table rows are small scripts. Each driver opens its window, offers an action to commonAction()
// first and then to its own branches, and compares the recorded speech once the whole script has
// run. A new action word therefore needs a branch in the driver as well as a place in the table.
class TestSpeaking : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test runs init() and cleanup() around every data row, not just around every test
    // function, so a row starts with a newly started program and its own recorder.
    void init();
    void cleanup();

    void menuItemsFollowTheOneState_data();
    void menuItemsFollowTheOneState();
    void noVoiceTellsOnceAndLeavesItOff_data();
    void noVoiceTellsOnceAndLeavesItOff();
    void closingTheWindowSilencesIt();

    void suffixDrills_data();
    void suffixDrills();
    void pictures_data();
    void pictures();
    void gapText_data();
    void gapText();
    void wholeTextIsSaidBeforeTheDoneMessage();

private:
    // Gives null when the window did not open or did not become active, so callers check the
    // result before they touch the window.
    ExerciseForm *open(int exercise);
    // The learner's actions shared by every table: "on" and "off" through the
    // menu item, "again" with Ctrl+R, "solution" with the Solution button,
    // "close".
    bool commonAction(ExerciseForm *w, const QString &action);
    void lengthenWordBoxes();

    std::unique_ptr<RecordingDesktop> rec;
};

void TestSpeaking::initTestCase()
{
    prepareProgramTests();
}

void TestSpeaking::init()
{
    rec = startFreshProgram();
}

void TestSpeaking::cleanup()
{
    endProgram(rec);
}

// Takes the learner's way in, through the main menu. Exercises 1 and 2 share the suffix window, 3
// is the pictures, and any other number is taken as the gap text.
ExerciseForm *TestSpeaking::open(int exercise)
{
    windows().mainMenu->open();
    windows().mainMenu->openExercise(exercise);
    ExerciseForm *w = exercise <= 2 ? static_cast<ExerciseForm *>(windows().suffix)
                      : exercise == 3 ? static_cast<ExerciseForm *>(windows().pictures)
                                      : static_cast<ExerciseForm *>(windows().gapText);
    // The wait matters for the keyboard actions: Qt delivers a shortcut such as Ctrl+R only in the
    // active window.
    if (!w->isOpen() || !QTest::qWaitForWindowActive(w))
        return nullptr;
    // Drops what opening the windows recorded, so the expected lists begin with the learner's
    // first action. Anything a test wants to see from the opening itself must be read before this.
    rec->clear();
    return w;
}

// True means the action was recognised, even if it had nothing to do; false passes it on to the
// caller's own branches.
bool TestSpeaking::commonAction(ExerciseForm *w, const QString &action)
{
    if (action == u"on" || action == u"off") {
        QAction *item = w->frame().readAloud;
        // The menu item is a toggle, so it is triggered only when its state differs from the one
        // wanted. A second "on" in a row leaves reading on instead of switching it off.
        if (item->isChecked() != (action == u"on"))
            item->trigger();
    } else if (action == u"again") {
        // Goes through the real shortcut and not the action's trigger(), so the key binding is
        // tested too, and a disabled Say it again stays silent as it would for a learner.
        QTest::keyClick(w, Qt::Key_R, Qt::ControlModifier);
    } else if (action == u"solution") {
        w->frame().solution->click();
    } else if (action == u"close") {
        w->frame().close->click();
    } else {
        return false;
    }
    return true;
}

// One row for each window class; exercise 2 is left out because it opens the same window as
// exercise 1.
void TestSpeaking::menuItemsFollowTheOneState_data()
{
    QTest::addColumn<int>("exercise");
    QTest::newRow("suffix_window") << 1;
    QTest::newRow("picture_window") << 3;
    QTest::newRow("gap_text_window") << 5;
}

// The switch is the program's, not a window's: a window opened later shows it,
// --speak shows in the first window, and Say it again is there only while on.
void TestSpeaking::menuItemsFollowTheOneState()
{
    QFETCH(int, exercise);
    // Comes before open(), so that the window has to pick up a state that was set before it was
    // shown.
    readAloud().switchOnAtStart(); // zorvik --speak
    ExerciseForm *w = open(exercise);
    QVERIFY(w);
    QVERIFY(w->frame().readAloud->isChecked());
    QVERIFY(w->frame().sayAgain->isEnabled());
    QCOMPARE(w->frame().sayAgain->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));

    w->frame().readAloud->trigger();
    QVERIFY(!readAloud().isOn());
    QVERIFY(!w->frame().readAloud->isChecked());
    QVERIFY(!w->frame().sayAgain->isEnabled());

    // Switched on in this window, then another window is opened from it.
    w->frame().readAloud->trigger();
    QVERIFY(readAloud().isOn());
    // Picks an exercise in a different window: 1 and 5 lead to 3, and 3 leads to 5. The buttons
    // count from zero, so exercise 5 is numbers[4].
    const int other = exercise == 3 ? 5 : 3;
    w->frame().numbers[other - 1]->click();
    ExerciseForm *next = other == 3 ? static_cast<ExerciseForm *>(windows().pictures)
                                    : static_cast<ExerciseForm *>(windows().gapText);
    QVERIFY(next->isOpen());
    QVERIFY(next->frame().readAloud->isChecked());
    QVERIFY(next->frame().sayAgain->isEnabled());
    // Only the one engine was asked for.
    QCOMPARE(rec->events.count(u"speech:start"_s), 1);
}

void TestSpeaking::noVoiceTellsOnceAndLeavesItOff_data()
{
    // Shares the rows above; the column name "exercise" must therefore stay the same in both
    // tests.
    menuItemsFollowTheOneState_data();
}

void TestSpeaking::noVoiceTellsOnceAndLeavesItOff()
{
    QFETCH(int, exercise);
    ExerciseForm *w = open(exercise);
    QVERIFY(w);
    // Set before the trigger, since switching on is what asks for the engine.
    rec->speechResult = SpeechStart::Unavailable;
    w->frame().readAloud->trigger();
    // Compares the full event list, not just the speech, because the message is the point here:
    // one request, one message after it, and nothing else.
    QCOMPARE(rec->events, QStringList({u"speech:start"_s, u"message:"_s + ReadAloud::noVoiceMessage()}));
    QVERIFY(!readAloud().isOn());
    QVERIFY(!w->frame().readAloud->isChecked());
    QVERIFY(!w->frame().sayAgain->isEnabled());
    QVERIFY(w->isOpen());
}

void TestSpeaking::closingTheWindowSilencesIt()
{
    ExerciseForm *w = open(1);
    QVERIFY(w);
    w->frame().readAloud->trigger();
    // The draw has to be scripted before the click on Start, because Start makes it. Index 0 is
    // the item whose form is "mi állunk".
    rec->scriptIndex(suffix::Drill1Length, 0);
    w->frame().start->click();
    w->frame().solution->click();
    w->frame().close->click();
    QCOMPARE(speechEvents(rec->events),
             QStringList({u"speech:start"_s, u"say:mi állunk"_s, u"speech:stop"_s}));
    // The closed window's phrase is not said again in the next one.
    QVERIFY(readAloud().lastPhrase().isEmpty());
}

// Indexes count among the items still pending, so they shift as items are answered. "mi sietünk"
// is index 1 while 46 are pending, but index 0 of the 45 left once "mi állunk" is done. A draw
// stands before the answer that causes it, as in "draw:45,0" ahead of "type:unk".
void TestSpeaking::suffixDrills_data()
{
    QTest::addColumn<int>("drill");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("events");

    // draw:<pending>,<index> scripts the next item's draw among the pending
    // items (Start and each right answer draw one); start; stem:<text> and
    // type:<suffix> fill the boxes, the latter with Enter.
    const QStringList on{u"on"_s};
    QTest::newRow("drill1_right_answers_say_person_and_form")
        << 1 << on + QStringList{u"draw:46,0"_s, u"start"_s, u"draw:45,0"_s, u"type:unk"_s, u"type:ünk"_s}
        << QStringList{u"speech:start"_s} + said({u"mi állunk"_s, u"mi sietünk"_s});
    QTest::newRow("drill1_solution_says_the_expected_form")
        << 1 << on + QStringList{u"draw:46,1"_s, u"start"_s, u"solution"_s}
        << QStringList{u"speech:start"_s} + said({u"mi sietünk"_s});
    // Two wrong answers: the suffix with the wrong vowel, then an empty box with Enter.
    QTest::newRow("wrong_answer_says_nothing")
        << 1 << on + QStringList{u"draw:46,0"_s, u"start"_s, u"type:ünk"_s, u"type:"_s}
        << QStringList{u"speech:start"_s};
    // The phrase follows the stem box and not the drawn item: "vagy" typed over the stem, with
    // "unk", is said as "mi vagyunk". The stem comes first because "type:" ends with Enter.
    QTest::newRow("changed_stem_is_said_as_the_form")
        << 1 << on + QStringList{u"draw:46,2"_s, u"start"_s, u"stem:vagy"_s, u"type:unk"_s}
        << QStringList{u"speech:start"_s} + said({u"mi vagyunk"_s});
    // "te beszélsz" is expected twice: once for the Solution button, and again for the right
    // answer typed afterwards, since showing the solution does not use up the item.
    QTest::newRow("drill2_picture_person_is_said_as_its_word")
        << 2 << on + QStringList{u"draw:18,0"_s, u"start"_s, u"draw:17,4"_s, u"type:ok"_s, u"solution"_s, u"type:sz"_s}
        << QStringList{u"speech:start"_s} + said({u"én várok"_s, u"te beszélsz"_s, u"te beszélsz"_s});
    QTest::newRow("say_again_repeats_the_last_phrase")
        << 1 << on + QStringList{u"draw:46,0"_s, u"start"_s, u"solution"_s, u"again"_s, u"again"_s}
        << QStringList{u"speech:start"_s} + said({u"mi állunk"_s, u"mi állunk"_s, u"mi állunk"_s});
    // "pair:4,0" gives "ti" with the first stem. The right answer "tok" then draws "pair:1,0",
    // which is "én" with the same stem, and the solution says it.
    QTest::newRow("extended_variant_says_the_drawn_person")
        << 1 << on + QStringList{u"plus"_s, u"pair:4,0"_s, u"start"_s, u"pair:1,0"_s, u"type:tok"_s, u"solution"_s}
        << QStringList{u"speech:start"_s} + said({u"ti álltok"_s, u"én állok"_s});
    // Not even "speech:start" is expected: with reading off, neither answers nor Ctrl+R may ask
    // for an engine.
    QTest::newRow("off_says_nothing_and_makes_no_engine")
        << 1 << QStringList{u"draw:46,0"_s, u"start"_s, u"draw:45,0"_s, u"type:unk"_s, u"solution"_s, u"again"_s}
        << QStringList{};
    QTest::newRow("switched_off_midway_says_no_more")
        << 1 << on + QStringList{u"draw:46,0"_s, u"start"_s, u"draw:45,0"_s, u"type:unk"_s, u"off"_s,
                                 u"solution"_s, u"again"_s}
        << QStringList{u"speech:start"_s, u"say:mi állunk"_s, u"speech:stop"_s};
}

// Plays the row's script on the suffix window, which serves both drills.
void TestSpeaking::suffixDrills()
{
    QFETCH(int, drill);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, events);

    QVERIFY(open(drill));
    SuffixWindow *w = windows().suffix;
    for (const QString &action : actions) {
        // Everything after the first colon, or empty for a plain word such as "start". "draw:46,0"
        // gives "46,0", which is split again at the comma.
        const QString arg = action.section(u':', 1);
        if (commonAction(w, action)) {
        } else if (action.startsWith(u"draw:")) {
            rec->scriptIndex(arg.section(u',', 0, 0).toInt(), arg.section(u',', 1).toInt());
        } else if (action.startsWith(u"pair:")) {
            // One pair scripts two draws, the person among five and then the stem. The table
            // counts persons from one and the recorder from zero, so "pair:4,0" scripts index 3 of
            // 5 and stem 0.
            rec->scriptIndex(5, arg.section(u',', 0, 0).toInt() - 1);
            rec->scriptIndex(suffix::ExtendedStemCount, arg.section(u',', 1).toInt());
        } else if (action == u"start") {
            w->frame().start->click();
        } else if (action == u"plus") {
            w->plusButton()->click();
        } else if (action.startsWith(u"stem:")) {
            w->stemBox()->selectAll();
            typeText(w->stemBox(), arg);
        } else if (action.startsWith(u"type:")) {
            w->answerBox()->selectAll();
            // Typing replaces a selection, but an empty "type:" types nothing, so the old answer
            // has to be deleted explicitly or Enter would submit it again.
            QTest::keyClick(w->answerBox(), Qt::Key_Delete);
            typeText(w->answerBox(), arg);
            pressEnter(w->answerBox());
        } else {
            // QFAIL leaves the function, so a misspelt action fails its row at once instead of
            // being skipped.
            QFAIL(qPrintable(u"unknown action "_s + action));
        }
    }
    QCOMPARE(speechEvents(rec->events), events);
}

void TestSpeaking::pictures_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("events");

    // draw:<pending>,<index> scripts the next picture; type:<sentence> with Enter.
    const QStringList on{u"on"_s};
    // Typed without capital or full stop, and said with both: the phrase is the tidied sentence,
    // not the raw input.
    QTest::newRow("accepted_sentence_is_said_as_tidied")
        << on + QStringList{u"draw:6,0"_s, u"start"_s, u"draw:5,2"_s, u"type:a moziba mentek"_s}
        << QStringList{u"speech:start"_s} + said({u"A moziba mentek."_s});
    // The same picture as in the next row, whose solution is "Autót bérelsz.". Hearing "Egy autót
    // bérelsz." shows that an accepted variant is said as typed and not replaced by the solution.
    QTest::newRow("second_sentence_is_said_as_typed")
        << on + QStringList{u"draw:6,3"_s, u"start"_s, u"draw:5,0"_s, u"type:Egy autót bérelsz."_s}
        << QStringList{u"speech:start"_s} + said({u"Egy autót bérelsz."_s});
    QTest::newRow("solution_says_the_solution_sentence")
        << on + QStringList{u"draw:6,3"_s, u"start"_s, u"solution"_s}
        << QStringList{u"speech:start"_s} + said({u"Autót bérelsz."_s});
    QTest::newRow("wrong_sentence_says_nothing")
        << on + QStringList{u"draw:6,0"_s, u"start"_s, u"type:Mentek moziba."_s}
        << QStringList{u"speech:start"_s};
    // No Start is needed: the example speaks on its own, and Ctrl+R repeats it like any other
    // phrase.
    QTest::newRow("example_says_its_sentence")
        << on + QStringList{u"example"_s, u"again"_s}
        << QStringList{u"speech:start"_s} + said({u"Moziba mentek."_s, u"Moziba mentek."_s});
    QTest::newRow("off_says_nothing")
        << QStringList{u"example"_s, u"draw:6,0"_s, u"start"_s, u"solution"_s, u"draw:5,0"_s,
                       u"type:A moziba mentek."_s, u"again"_s}
        << QStringList{};
}

void TestSpeaking::pictures()
{
    QFETCH(QStringList, actions);
    QFETCH(QStringList, events);

    QVERIFY(open(3));
    PictureWindow *w = windows().pictures;
    for (const QString &action : actions) {
        const QString arg = action.section(u':', 1);
        if (commonAction(w, action)) {
        } else if (action.startsWith(u"draw:")) {
            rec->scriptIndex(arg.section(u',', 0, 0).toInt(), arg.section(u',', 1).toInt());
        } else if (action == u"start") {
            w->frame().start->click();
        } else if (action == u"example") {
            w->exampleButton()->click();
        } else if (action.startsWith(u"type:")) {
            w->sentenceBox()->selectAll();
            QTest::keyClick(w->sentenceBox(), Qt::Key_Delete);
            typeText(w->sentenceBox(), arg);
            pressEnter(w->sentenceBox());
        } else {
            QFAIL(qPrintable(u"unknown action "_s + action));
        }
    }
    QCOMPARE(speechEvents(rec->events), events);
}

// Gives these stems the long final vowel they take before an ending: "szoba" loses its "a" and
// gets "á", so that "ban" in gap 11 completes "szobában". The tests call it before they type the
// endings of these four gaps.
void TestSpeaking::lengthenWordBoxes()
{
    GapTextWindow *w = windows().gapText;
    for (int gap : {3, 8, 11, 16}) {
        QPlainTextEdit *box = w->wordBox(gap);
        QTest::mouseClick(box->viewport(), Qt::LeftButton);
        // The click gives the box the focus but may leave the cursor inside the word; End makes
        // Backspace remove the last letter.
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_Backspace);
        typeText(box, gap == 16 ? u";"_s : u"'"_s); // é, á
    }
}

void TestSpeaking::gapText_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("events");

    // person:<n> picks from "Ki?"; long: the word boxes' last vowels
    // lengthened; gap:<n>:<ending> types into gap n with Enter.
    const QStringList on{u"on"_s};
    // Gap 2 is right when left empty, so Enter alone completes "bérel" and has it said.
    QTest::newRow("right_gaps_say_the_completed_words")
        << on + QStringList{u"start"_s, u"gap:0:ik"_s, u"gap:1:ön"_s, u"gap:2:"_s}
        << QStringList{u"speech:start"_s} + said({u"lakik"_s, u"Kelenföldön"_s, u"bérel"_s});
    QTest::newRow("joined_gaps_say_the_lengthened_word")
        << on + QStringList{u"start"_s, u"long"_s, u"gap:3:t"_s, u"gap:8:ul"_s, u"gap:11:ban"_s, u"gap:16:t"_s}
        << QStringList{u"speech:start"_s} + said({u"szobát"_s, u"franciául"_s, u"szobában"_s, u"zenét"_s});
    QTest::newRow("chosen_person_is_in_the_word")
        << on + QStringList{u"person:4"_s, u"start"_s, u"gap:0:tok"_s, u"gap:15:tok"_s, u"again"_s}
        << QStringList{u"speech:start"_s} + said({u"laktok"_s, u"olvastok"_s, u"olvastok"_s});
    // Unlike in the suffix and picture exercises, the Solution button is expected to say nothing
    // here.
    QTest::newRow("wrong_gap_and_solution_say_nothing")
        << on + QStringList{u"start"_s, u"gap:1:en"_s, u"solution"_s}
        << QStringList{u"speech:start"_s};
    QTest::newRow("off_says_nothing")
        << QStringList{u"start"_s, u"gap:0:ik"_s, u"gap:1:ön"_s, u"again"_s} << QStringList{};
}

void TestSpeaking::gapText()
{
    QFETCH(QStringList, actions);
    QFETCH(QStringList, events);

    QVERIFY(open(5));
    GapTextWindow *w = windows().gapText;
    for (const QString &action : actions) {
        if (commonAction(w, action)) {
        } else if (action == u"start") {
            w->frame().start->click();
        } else if (action == u"long") {
            lengthenWordBoxes();
        } else if (action.startsWith(u"person:")) {
            w->personBox()->setCurrentIndex(action.section(u':', 1).toInt());
            // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(),
            // so the signal is sent by hand to imitate one.
            w->personBox()->activated(w->personBox()->currentIndex());
        } else if (action.startsWith(u"gap:")) {
            QPlainTextEdit *box = w->gap(action.section(u':', 1, 1).toInt());
            QTest::mouseClick(box->viewport(), Qt::LeftButton);
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            // The number is the field between the two colons and the ending is everything after
            // the second: "gap:2:" means gap 2 with an empty ending.
            typeText(box, action.section(u':', 2));
            pressEnter(box);
        } else {
            QFAIL(qPrintable(u"unknown action "_s + action));
        }
    }
    QCOMPARE(speechEvents(rec->events), events);
}

// The whole text in the chosen person, as the learner reads it, while the
// done message is up: said before it, in place of the last word.
void TestSpeaking::wholeTextIsSaidBeforeTheDoneMessage()
{
    QVERIFY(open(5));
    GapTextWindow *w = windows().gapText;
    w->personBox()->setCurrentIndex(4); // ti
    w->personBox()->activated(4);
    w->frame().readAloud->trigger();
    w->frame().start->click();
    lengthenWordBoxes();
    // One ending for each gap, in gap order and all for "ti"; the loop indexes this list up to
    // GapCount, so it may not be shorter.
    const QStringList endings{u"tok"_s, u"ön"_s, u"tek"_s, u"t"_s, u"en"_s, u"tok"_s, u"tek"_s, u"ül"_s, u"ul"_s,
                              u"ul"_s, u"tok"_s, u"ban"_s, u"tök"_s, u"tek"_s, u"ot"_s, u"tok"_s, u"t"_s, u"tok"_s};
    for (int gap = 0; gap < gaptext::GapCount; ++gap) {
        QPlainTextEdit *box = w->gap(gap);
        QTest::mouseClick(box->viewport(), Qt::LeftButton);
        box->selectAll(); // gap 0 starts with "ik"
        QTest::keyClick(box, Qt::Key_Delete);
        typeText(box, endings[gap]);
        pressEnter(box);
    }
    // Confirms that all the answers were accepted, so a wrong ending shows up here and not as a
    // puzzling difference in the speech.
    QCOMPARE(w->run().state(), gaptext::GapRun::State::Finished);
    const QString whole = u"Ti Budapesten laktok. Kelenföldön béreltek egy szép szobát. Az egyetemen tanultok. "
                          u"Jól beszéltek németül, franciául és magyarul. Most nem tanultok. A szobában ültök és "
                          u"pihentek. Újságot olvastok, és zenét hallgattok."_s;
    const qsizetype at = rec->events.indexOf(u"say:"_s + whole);
    // indexOf() gives -1 when the text was not said. Asking for more than 0 also makes sure that
    // there is an earlier event for at - 1 below.
    QVERIFY2(at > 0, qPrintable(rec->events.join(u" | ")));
    QCOMPARE(rec->events.count(u"say:"_s + whole), 1);
    QCOMPARE(rec->events.at(at - 1), u"say:zenét"_s); // gap 16; gap 17's word is not said first
    QVERIFY(rec->events.at(at + 1).startsWith(u"message:"));
    // The whole text and the message are the last two events, so nothing is said after the
    // message.
    QCOMPARE(rec->events.size(), at + 2);
}

QTEST_MAIN(TestSpeaking)
#include "tst_speaking.moc"
