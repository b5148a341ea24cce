// The gap-text window driven as a learner drives it: opened from the main
// menu, gaps entered with the mouse, endings typed into the real boxes and
// sent with Enter or Next, the person chosen from the "Ki?" list, with
// messages and beeps recorded.

#include "exercises/gaptext/gapcontent.h"
#include "exercises/gaptext/gaptextwindow.h"
#include "app/mainmenu.h"
#include "shell/frame/geometry.h"
#include "shell/frame/shared.h"
#include "app/windows.h"
#include "tests/support/messages.h"
#include "tests/support/freshprogram.h"
#include "tests/support/recordingdesktop.h"
#include "tests/support/typing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QWheelEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace gaptext;
using namespace expectedtext;

namespace {

const QString Title = title(5);

// What the learner sees behind the text: a label's area, a box's field.
QColor background(const QWidget *w)
{
    return w->palette().color(qobject_cast<const QLabel *>(w) ? QPalette::Window : QPalette::Base);
}

QColor textColour(const QWidget *w)
{
    return w->palette().color(QPalette::Text);
}

} // namespace

class TestGapWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void opening();
    void layoutFollowsTheText();
    void fullRunWithWrongAndRightAnswers();
    void nextGap_data();
    void nextGap();
    void personChangeMidRun();
    void solution_data();
    void solution();
    void accentSlipNamedAndAttemptBesideTheSolution_data();
    void accentSlipNamedAndAttemptBesideTheSolution();
    void inactiveWindowKeepsCurrentGap();
    void staleStateNeverJudgesClosedGap();
    void enterWhileNextDisabled();
    void enterInKiFieldPressesNext();
    void wheelOverKiBoxLeavesPerson();
    void typedPersonNameIsNoPick();
    void wordBoxCaretOnlyOnEntering();
    void accentKeys_data();
    void accentKeys();
    void decomposedLettersAreJudgedComposed_data();
    void decomposedLettersAreJudgedComposed();
    void reopeningStartsWithPeter();

private:
    GapTextWindow *window() const { return windows().gapText; }
    void clickInto(QPlainTextEdit *box);
    // Enters gap `gap` with the mouse, replaces its text and presses Enter.
    void answer(int gap, const QString &text);
    void chooseFromKi(int person);
    // Answers every gap in `gaps` right for the current person.
    void solve(std::initializer_list<int> gaps);
    void lengthenWordBoxes();

    std::unique_ptr<RecordingDesktop> rec;
};

void TestGapWindow::initTestCase()
{
    prepareProgramTests();
}

void TestGapWindow::init()
{
    rec = startFreshProgram();
    windows().mainMenu->open();
    windows().mainMenu->openExercise(5); // exercise 5
    QVERIFY(window()->isOpen());
    QVERIFY(!windows().mainMenu->isOpen());
    QVERIFY(QTest::qWaitForWindowActive(window()));
    rec->clear();
}

void TestGapWindow::cleanup()
{
    endProgram(rec);
}

void TestGapWindow::clickInto(QPlainTextEdit *box)
{
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
}

void TestGapWindow::answer(int gap, const QString &text)
{
    QPlainTextEdit *box = window()->gap(gap);
    clickInto(box);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    typeText(box, text);
    pressEnter(box);
}

void TestGapWindow::chooseFromKi(int person)
{
    QComboBox *combo = window()->personBox();
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    const QRect item = list->visualRect(list->model()->index(person, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
}

void TestGapWindow::solve(std::initializer_list<int> gaps)
{
    GapTextWindow *w = window();
    for (int gap : gaps) {
        answer(gap, expectedAnswer(w->run().person(), gap));
        QVERIFY2(!w->gap(gap)->isEnabled(), qPrintable(u"gap %1 not accepted"_s.arg(gap)));
    }
}

// The learner lengthens the last vowel of each word box by its accent key.
void TestGapWindow::lengthenWordBoxes()
{
    GapTextWindow *w = window();
    for (QPlainTextEdit *box : {w->wordBox(3), w->wordBox(8), w->wordBox(11)}) {
        clickInto(box);
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_Backspace);
        typeText(box, u"'"_s);
    }
    clickInto(w->wordBox(16));
    QTest::keyClick(w->wordBox(16), Qt::Key_End);
    QTest::keyClick(w->wordBox(16), Qt::Key_Backspace);
    typeText(w->wordBox(16), u";"_s);
    QCOMPARE(GapTextWindow::boxText(w->wordBox(3)), u"szobá"_s);
    QCOMPARE(GapTextWindow::boxText(w->wordBox(8)), u", franciá"_s);
    QCOMPARE(GapTextWindow::boxText(w->wordBox(11)), u"A szobá"_s);
    QCOMPARE(GapTextWindow::boxText(w->wordBox(16)), u"és zené"_s);
}

void TestGapWindow::opening()
{
    GapTextWindow *w = window();
    QCOMPARE(w->windowTitle(), Title);
    QVERIFY(w->frame().onTop->isChecked());
    QCOMPARE(w->personBox()->currentText(), u"Ki?"_s);
    QStringList items;
    for (int i = 0; i < w->personBox()->count(); ++i)
        items << w->personBox()->itemText(i);
    QCOMPARE(items, (QStringList{u"Péter"_s, u"én"_s, u"te"_s, u"mi"_s, u"ti"_s, u"ők"_s}));
    QCOMPARE(w->personLabel()->text(), u"Péter"_s);
    QCOMPARE(w->instructionLabel()->text(), u"5. Put in the right suffixes."_s);
    QCOMPARE(GapTextWindow::boxText(w->wordBox(3)), u"szoba"_s);
    QCOMPARE(GapTextWindow::boxText(w->wordBox(8)), u", francia"_s);
    QCOMPARE(GapTextWindow::boxText(w->wordBox(11)), u"A szoba"_s);
    QCOMPARE(GapTextWindow::boxText(w->wordBox(16)), u"és zene"_s);
    for (int i = 0; i < GapCount; ++i) {
        QVERIFY(!w->gap(i)->isEnabled());
        QVERIFY(GapTextWindow::boxText(w->gap(i)).isEmpty());
    }
    QCOMPARE(w->startButton()->text(), u"&Start"_s);
    QVERIFY(w->startButton()->isEnabled());
    QVERIFY(!w->nextButton()->isEnabled());
    QVERIFY(!w->solutionButton()->isEnabled());
    QCOMPARE(w->run().person(), 0);
    QCOMPARE(w->run().solvedCount(), 0);
    QCOMPARE(w->run().currentGap(), 0);
    QVERIFY(w->run().gapSolution().isEmpty());
    QCOMPARE(QApplication::focusWidget(), w->wordBox(3));
    QCOMPARE(w->wordBox(3)->textCursor().position(), 5); // after "szoba"
    QCOMPARE(background(w->personBox()), QColor(0x00FF00));
    QCOMPARE(background(w->personLabel()), QColor(0x00FF00));
    QCOMPARE(background(w->gap(1)), QColor(0xFFE0C0));
    QCOMPARE(background(w->gap(14)), QColor(0xFFFFC0));
    QCOMPARE(background(w->gap(17)), QColor(0xFFFFFF));
    QCOMPARE(w->gap(5)->property("Tag").toString(), u"5"_s);
    QVERIFY(rec->events.isEmpty());
}

// Every element of the text stands on its line, left of the next one and not
// overlapping it; each carries its design name and its caption.
void TestGapWindow::layoutFollowsTheText()
{
    GapTextWindow *w = window();
    const int lineTops[] = {0, 1320, 2040, 2760, 3480, 4200};
    const QWidget *previous = nullptr;
    int previousLine = 0;
    for (const TextElement &e : textElements()) {
        QString name;
        switch (e.kind) {
        case ElementKind::PersonLabel:
        case ElementKind::Label:
            name = u"Label1(%1)"_s.arg(e.index);
            break;
        case ElementKind::Gap:
            name = u"Text1(%1)"_s.arg(e.index);
            break;
        case ElementKind::WordBox:
        case ElementKind::FixedBox:
            name = u"Text%1"_s.arg(e.index);
            break;
        }
        const QWidget *control = w->findChild<QWidget *>(name);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(control->y(), twips(lineTops[e.line]));
        if (auto *label = qobject_cast<const QLabel *>(control))
            QCOMPARE(label->text(), QString::fromUtf16(e.text));
        else if (e.kind == ElementKind::FixedBox)
            QCOMPARE(GapTextWindow::boxText(static_cast<const QPlainTextEdit *>(control)),
                     QString::fromUtf16(e.text).remove(u'\r'));
        if (previous && previousLine == e.line)
            QVERIFY2(previous->geometry().right() <= control->x() + 1, qPrintable(name));
        previous = control;
        previousLine = e.line;
    }
    QCOMPARE(w->gap(0)->geometry(), designRect(3840, 1320, 615, 405));
    QCOMPARE(w->textLabel(9)->geometry(), designRect(5760, 2760, 2055, 375));
    QCOMPARE(w->nextButton()->geometry(), designRect(3840, 4680, 1095, 495));
    QCOMPARE(w->personBox()->geometry(), designRect(4200, 600, 1335, 360));
}

void TestGapWindow::fullRunWithWrongAndRightAnswers()
{
    GapTextWindow *w = window();
    chooseFromKi(1); // én
    QCOMPARE(w->personLabel()->text(), u"(Én)"_s);
    rec->clear();

    w->startButton()->click();
    QCOMPARE(GapTextWindow::boxText(w->gap(0)), u"ik"_s);
    QCOMPARE(QApplication::focusWidget(), w->gap(0));
    QVERIFY(w->nextButton()->isEnabled() && w->solutionButton()->isEnabled());

    // "ik" is Péter's ending: Enter judges it wrong for én.
    pressEnter(w->gap(0));
    QCOMPARE(rec->events, wrongAnswer());
    QCOMPARE(rec->messages.last().title, Title);
    QCOMPARE(rec->messages.last().icon, MessageIcon::Exclamation);
    QVERIFY(w->gap(0)->isEnabled());
    QCOMPARE(GapTextWindow::boxText(w->gap(0)), u"ik"_s);
    QCOMPARE(QApplication::focusWidget(), w->gap(0));
    QCOMPARE(w->run().solvedCount(), 0);

    rec->clear();
    answer(0, u" om "_s); // spaces around are trimmed
    QVERIFY(!w->gap(0)->isEnabled());
    QCOMPARE(textColour(w->gap(0)), QColor(0xFF0000));
    QCOMPARE(background(w->gap(0)), QColor(0xFFFFFF));
    QCOMPARE(w->run().currentGap(), 1);
    QCOMPARE(QApplication::focusWidget(), w->gap(1));
    QVERIFY(rec->events.isEmpty());

    // Gap 12 in any order: "ok" lacks the umlaut.
    answer(12, u"ok"_s);
    QCOMPARE(rec->events, wrongAnswer());
    QCOMPARE(w->run().currentGap(), 12);
    answer(12, u"0k"_s); // 0 is the key for ö
    QVERIFY(!w->gap(12)->isEnabled());
    QCOMPARE(GapTextWindow::boxText(w->gap(12)), u"ök"_s);
    QCOMPARE(w->run().currentGap(), 13);

    // Joined gap 3: the ending alone is wrong while the word is not lengthened.
    rec->clear();
    answer(3, u"t"_s);
    QCOMPARE(rec->events, wrongAnswer());
    QVERIFY(w->gap(3)->isEnabled());
    // The learner goes back into the word (its caret goes to the end) and
    // lengthens it; Next with the word box focused judges gap 3.
    QTest::keyClick(w->gap(3), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), w->wordBox(3));
    QTest::keyClick(w->wordBox(3), Qt::Key_Backspace);
    typeText(w->wordBox(3), u"'"_s);
    QCOMPARE(GapTextWindow::boxText(w->wordBox(3)), u"szobá"_s);
    QCOMPARE(w->run().currentGap(), 3);
    pressEnter(w->wordBox(3));
    QVERIFY(!w->gap(3)->isEnabled());
    QCOMPARE(background(w->gap(3)), QColor(0xFFFF00));
    QCOMPARE(w->run().currentGap(), 4);

    // Any text is judged: an emoji or a pasted page is wrong, nothing breaks.
    rec->clear();
    clickInto(w->gap(4));
    w->gap(4)->insertPlainText(u"en\U0001F600"_s + QString(5000, u'x'));
    w->nextButton()->click();
    QCOMPARE(rec->beeps, 1);
    QVERIFY(w->gap(4)->isEnabled());

    lengthenWordBoxes();
    rec->clear();
    solve({4, 1, 2, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16});
    QCOMPARE(background(w->gap(1)), QColor(0xFFC080));
    QCOMPARE(background(w->gap(8)), QColor(0xFFC080));
    QCOMPARE(textColour(w->gap(15)), QColor(0xFF0000));
    QCOMPARE(w->run().solvedCount(), 17);
    QVERIFY(rec->events.isEmpty());
    QCOMPARE(w->run().currentGap(), 17); // the only open gap is reached upwards

    QCOMPARE(QApplication::focusWidget(), w->gap(17));
    typeText(w->gap(17), u"ok"_s);
    w->nextButton()->click();
    QCOMPARE(rec->events, QStringList{msg(doneMessage)});
    QCOMPARE(w->run().solvedCount(), 18);
    QCOMPARE(w->startButton()->text(), u"&Restart"_s);
    QVERIFY(!w->nextButton()->isEnabled());
    QVERIFY(!w->solutionButton()->isEnabled());
    for (int i = 0; i < GapCount; ++i)
        QVERIFY(!w->gap(i)->isEnabled());
    clickInto(w->wordBox(16));
    pressEnter(w->wordBox(16)); // Next is disabled: nothing happens
    QCOMPARE(rec->events, QStringList{msg(doneMessage)});
    QCOMPARE(GapTextWindow::boxText(w->wordBox(16)), u"és zené"_s);

    // Restart: all open and empty, gap 0 back to "ik" in the normal colour;
    // solved colours and the lengthened words stay.
    w->startButton()->click();
    QCOMPARE(w->startButton()->text(), u"&Restart"_s);
    QCOMPARE(w->run().solvedCount(), 0);
    for (int i = 0; i < GapCount; ++i) {
        QVERIFY(w->gap(i)->isEnabled());
        QCOMPARE(GapTextWindow::boxText(w->gap(i)), i == 0 ? u"ik"_s : QString());
    }
    QCOMPARE(textColour(w->gap(0)), QApplication::palette().color(QPalette::Text));
    QCOMPARE(textColour(w->gap(2)), QColor(0xFF0000));
    QCOMPARE(background(w->gap(9)), QColor(0xFFC080));
    QCOMPARE(background(w->gap(16)), QColor(0xFFFF00));
    QCOMPARE(GapTextWindow::boxText(w->wordBox(3)), u"szobá"_s);
    QCOMPARE(GapTextWindow::boxText(w->wordBox(16)), u"és zené"_s);
    QCOMPARE(w->run().currentGap(), 0);
    QVERIFY(w->nextButton()->isEnabled());
    QCOMPARE(w->run().person(), 1);
}

void TestGapWindow::nextGap_data()
{
    QTest::addColumn<QList<int>>("solvedFirst");
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("next");

    QTest::newRow("upwards_to_the_next") << QList<int>{} << 4 << 5;
    QTest::newRow("skips_closed_gaps") << QList<int>{6, 7} << 5 << 8;
    QTest::newRow("wraps_from_17_to_0") << QList<int>{} << 17 << 0;
    QTest::newRow("wraps_to_lowest_open")
        << QList<int>{11, 12, 13, 14, 15, 16, 17, 0, 1} << 10 << 2;
    QTest::newRow("not_where_the_focus_fell") << QList<int>{} << 2 << 3;
}

void TestGapWindow::nextGap()
{
    QFETCH(QList<int>, solvedFirst);
    QFETCH(int, gap);
    QFETCH(int, next);
    GapTextWindow *w = window();
    w->startButton()->click();
    lengthenWordBoxes();
    for (int g : solvedFirst)
        solve({g});
    solve({gap});
    QCOMPARE(w->run().currentGap(), next);
    QCOMPARE(w->focusWidget(), w->gap(next));
    QCOMPARE(w->run().solvedCount(), solvedFirst.size() + 1);
}

void TestGapWindow::personChangeMidRun()
{
    GapTextWindow *w = window();
    w->startButton()->click();
    lengthenWordBoxes();
    solve({0, 1, 3});
    answer(2, u"ek"_s); // wrong for Péter; stays typed
    rec->clear();

    chooseFromKi(5); // ők
    QCOMPARE(w->personLabel()->text(), u"Ők"_s);
    QCOMPARE(w->run().person(), 5);
    QCOMPARE(w->personBox()->currentText(), u"ők"_s);
    for (int i = 0; i < GapCount; ++i) {
        QVERIFY(!w->gap(i)->isEnabled());
        QCOMPARE(GapTextWindow::boxText(w->gap(i)), i == 0 ? u"ik"_s : QString());
    }
    QCOMPARE(textColour(w->gap(0)), QApplication::palette().color(QPalette::Text));
    QCOMPARE(background(w->gap(1)), QColor(0xFFC080)); // solved colours stay
    QCOMPARE(GapTextWindow::boxText(w->wordBox(3)), u"szoba"_s);
    QCOMPARE(GapTextWindow::boxText(w->wordBox(8)), u", francia"_s);
    QCOMPARE(GapTextWindow::boxText(w->wordBox(11)), u"A szoba"_s);
    QCOMPARE(GapTextWindow::boxText(w->wordBox(16)), u"és zene"_s);
    QCOMPARE(w->run().solvedCount(), 0);
    QVERIFY(!w->nextButton()->isEnabled());
    QVERIFY(!w->solutionButton()->isEnabled());
    QCOMPARE(QApplication::focusWidget(), w->startButton());
    QVERIFY(rec->events.isEmpty());

    // The new person's answers count from Start on.
    w->startButton()->click();
    answer(0, u"nak"_s);
    QVERIFY(!w->gap(0)->isEnabled());
    answer(2, u""_s);
    QCOMPARE(rec->events, wrongAnswer());
    answer(2, u"nek"_s);
    QCOMPARE(w->run().solvedCount(), 2);
}

void TestGapWindow::solution_data()
{
    QTest::addColumn<int>("person");
    QTest::addColumn<int>("wrongGap"); // -1: no Next before Solution
    QTest::addColumn<int>("clickedGap"); // -1: stay where Next left the focus
    QTest::addColumn<int>("shownGap");
    QTest::addColumn<QString>("shown");

    QTest::newRow("after_wrong_gap12_en_no_space") << 1 << 12 << -1 << 12 << u"-ök"_s;
    QTest::newRow("empty_answer_ends_with_dash") << 0 << 2 << -1 << 2 << u"-"_s;
    QTest::newRow("joined_gap_shows_ending_alone") << 3 << 8 << -1 << 8 << u"-ul"_s;
    QTest::newRow("before_any_next_current_gap") << 2 << -1 << -1 << 0 << u"-sz"_s;
    QTest::newRow("after_clicking_another_gap") << 4 << 12 << 15 << 15 << u"-tok"_s;
    QTest::newRow("after_wrong_gap12_ti_rounded") << 4 << 12 << -1 << 12 << u"-tök"_s;
}

void TestGapWindow::solution()
{
    QFETCH(int, person);
    QFETCH(int, wrongGap);
    QFETCH(int, clickedGap);
    QFETCH(int, shownGap);
    QFETCH(QString, shown);
    GapTextWindow *w = window();
    chooseFromKi(person);
    w->startButton()->click();
    if (wrongGap >= 0)
        answer(wrongGap, u"xx"_s);
    if (clickedGap >= 0)
        clickInto(w->gap(clickedGap));
    rec->clear();
    QTest::mouseClick(w->solutionButton(), Qt::LeftButton);
    QCOMPARE(rec->events, QStringList{msg(solutionMessage + shown)});
    QCOMPARE(rec->messages.last().icon, MessageIcon::Exclamation);
    QCOMPARE(rec->messages.last().title, Title);
    QCOMPARE(w->run().currentGap(), shownGap);
    QCOMPARE(QApplication::focusWidget(), w->gap(shownGap));
    QVERIFY(w->gap(shownGap)->isEnabled()); // nothing judged
}

// An accent slip in a gap (a joined gap judged as the whole word) keeps the
// usual message and adds where to look; another slip gets the usual
// message alone. Solution keeps its usual text and sets the attempt
// beside the right form; another gap has no attempt to show.
void TestGapWindow::accentSlipNamedAndAttemptBesideTheSolution_data()
{
    QTest::addColumn<int>("person");
    QTest::addColumn<int>("gap");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("wrongDetail");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("solutionDetail");

    QTest::newRow("en_gap12_accent_slip")
        << 1 << 12 << u"ok"_s << u"Only an accent is wrong: look again at the 1st vowel of the ending."_s << u"-ök"_s
        << u"Right form: <b><u>ö</u></b>k<br>Your answer: <b><u>o</u></b>k<br>"
           u"You wrote ok: ö with two dots, not o, in the 1st letter of the ending."_s;
    QTest::newRow("joined_gap3_word_box_left_short")
        << 0 << 3 << u"t"_s << u"Only an accent is wrong: look again at the 2nd vowel of the stem."_s << u"-t"_s
        << u"Right form: szob<b><u>á</u></b>t<br>Your answer: szob<b><u>a</u></b>t<br>"
           u"You wrote szobat: á with acute, not a, in the 5th letter of the stem."_s;
    QTest::newRow("en_gap12_other_slip")
        << 1 << 12 << u"xyz"_s << QString() << u"-ök"_s
        << u"Right form: <b><u>ök</u></b><br>Your answer: <b><u>xyz</u></b><br>"
           u"You wrote xyz: ök, not xyz, from the 1st letter of the ending."_s;
}

void TestGapWindow::accentSlipNamedAndAttemptBesideTheSolution()
{
    QFETCH(int, person);
    QFETCH(int, gap);
    QFETCH(QString, typed);
    QFETCH(QString, wrongDetail);
    QFETCH(QString, shown);
    QFETCH(QString, solutionDetail);
    GapTextWindow *w = window();
    chooseFromKi(person);
    w->startButton()->click();
    rec->clear();

    answer(gap, typed);
    QCOMPARE(rec->events, wrongAnswer());
    QCOMPARE(rec->messages.last().icon, MessageIcon::Exclamation);
    QCOMPARE(rec->messages.last().title, Title);
    QCOMPARE(rec->messages.last().detail, wrongDetail);
    QCOMPARE(QApplication::focusWidget(), w->gap(gap));
    rec->clear();

    QTest::mouseClick(w->solutionButton(), Qt::LeftButton);
    QCOMPARE(rec->events, QStringList{msg(solutionMessage + shown)});
    QCOMPARE(rec->messages.last().detail, solutionDetail);
    QCOMPARE(QApplication::focusWidget(), w->gap(gap));
    rec->clear();

    clickInto(w->gap(gap + 1));
    QTest::mouseClick(w->solutionButton(), Qt::LeftButton);
    QCOMPARE(rec->messages.size(), 1);
    QCOMPARE(rec->messages.last().detail, QString());
}

// With another window active, no focus event reaches the gap window: the
// program's own focus moves and the gap the learner is in still decide.
void TestGapWindow::inactiveWindowKeepsCurrentGap()
{
    GapTextWindow *w = window();
    // A stale current gap from before: the learner was in gap 9 when the
    // person changed.
    w->startButton()->click();
    clickInto(w->gap(9));
    chooseFromKi(0);
    QCOMPARE(w->run().currentGap(), 9);

    QWidget other;
    other.setWindowTitle(u"other"_s);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!w->isActiveWindow());

    w->startButton()->click();
    QCOMPARE(w->run().currentGap(), 0);
    QCOMPARE(w->focusWidget(), w->gap(0));

    w->nextButton()->click(); // "ik", Péter: right
    QVERIFY(!w->gap(0)->isEnabled());
    QCOMPARE(w->run().currentGap(), 1);
    QCOMPARE(w->focusWidget(), w->gap(1));

    // The learner goes to gap 5 and types; no GotFocus arrives.
    w->gap(5)->setFocus();
    typeText(w->gap(5), u"  "_s); // spaces only: right for Péter
    w->nextButton()->click();
    QVERIFY(!w->gap(5)->isEnabled());
    QVERIFY(w->gap(1)->isEnabled()); // gap 1 was not judged
    QCOMPARE(w->run().solvedCount(), 2);
    QCOMPARE(w->run().currentGap(), 6);
    QCOMPARE(w->focusWidget(), w->gap(6));

    // A wrong answer keeps the gap.
    typeText(w->gap(6), u"ek"_s);
    rec->clear();
    w->nextButton()->click();
    QCOMPARE(rec->events, wrongAnswer());
    QCOMPARE(w->run().currentGap(), 6);
    QCOMPARE(w->focusWidget(), w->gap(6));

    // Coming back, the window's focus is where the program put it.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(QApplication::focusWidget(), w->gap(6));
    QCOMPARE(w->run().currentGap(), 6);
}

void TestGapWindow::staleStateNeverJudgesClosedGap()
{
    GapTextWindow *w = window();
    w->startButton()->click();
    solve({0, 1});
    // The current gap pointing at a closed gap (a stray focus event from it,
    // the focus since lost somewhere): Next moves on without judging or
    // counting it again.
    w->startButton()->setFocus();
    QFocusEvent stray(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(w->gap(0), &stray);
    QCOMPARE(w->run().currentGap(), 0);
    rec->clear();
    w->nextButton()->click();
    QCOMPARE(w->run().solvedCount(), 2);
    QVERIFY(rec->events.isEmpty());
    QCOMPARE(w->run().currentGap(), 2);
    QCOMPARE(w->focusWidget(), w->gap(2));

    // No gap open at all: Next returns at once.
    chooseFromKi(0);
    w->nextButton()->setEnabled(true);
    w->nextButton()->click();
    QCOMPARE(w->run().solvedCount(), 0);
    QVERIFY(rec->events.isEmpty());
}

// Before Start, after the end and after a person change, Enter does nothing
// and puts no line break into the box.
void TestGapWindow::enterWhileNextDisabled()
{
    GapTextWindow *w = window();
    pressEnter(w->wordBox(3));
    QCOMPARE(GapTextWindow::boxText(w->wordBox(3)), u"szoba"_s);
    QVERIFY(rec->events.isEmpty());

    w->startButton()->click();
    solve({0});
    chooseFromKi(3);
    rec->clear();
    clickInto(w->wordBox(8));
    pressEnter(w->wordBox(8));
    QCOMPARE(GapTextWindow::boxText(w->wordBox(8)), u", francia"_s);
    QVERIFY(rec->events.isEmpty());
    QCOMPARE(w->run().solvedCount(), 0);
}

// Next is the default button, so Enter in the "Ki?" field judges the gap too;
// the person stays.
void TestGapWindow::enterInKiFieldPressesNext()
{
    GapTextWindow *w = window();
    w->startButton()->click(); // gap 0 holds "ik", right for Péter
    QTest::mouseClick(w->personBox()->lineEdit(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), w->personBox());
    pressEnter(w->personBox());
    QVERIFY(!w->gap(0)->isEnabled());
    QCOMPARE(w->run().solvedCount(), 1);
    QCOMPARE(w->run().person(), 0);
    QCOMPARE(w->personLabel()->text(), u"Péter"_s);
    QVERIFY(rec->events.isEmpty());
}

// Typing a person's name into the "Ki?" field and leaving it (by Enter,
// which presses Next, or by a click elsewhere) keeps the person and the run.
void TestGapWindow::typedPersonNameIsNoPick()
{
    GapTextWindow *w = window();
    w->startButton()->click();
    QTest::mouseClick(w->personBox()->lineEdit(), Qt::LeftButton);
    w->personBox()->lineEdit()->selectAll();
    typeText(w->personBox()->lineEdit(), u"ti"_s);
    pressEnter(w->personBox()->lineEdit());
    QCOMPARE(w->run().person(), 0);
    QCOMPARE(w->run().solvedCount(), 1); // Enter pressed Next on gap 0 ("ik")
    QCOMPARE(w->personLabel()->text(), u"Péter"_s);

    QTest::mouseClick(w->personBox()->lineEdit(), Qt::LeftButton);
    w->personBox()->lineEdit()->selectAll();
    typeText(w->personBox()->lineEdit(), u"te"_s);
    w->gap(1)->setFocus();
    QCOMPARE(w->run().person(), 0);
    QCOMPARE(w->run().solvedCount(), 1);
}

// Scrolling past the "Ki?" box must not change the person (and wipe the
// answers); the wheel acts only on the box the learner is in.
void TestGapWindow::wheelOverKiBoxLeavesPerson()
{
    GapTextWindow *w = window();
    w->startButton()->click();
    w->gap(0)->setFocus();
    QVERIFY(!w->personBox()->hasFocus());
    const QPoint centre = w->personBox()->rect().center();
    QWheelEvent wheel(centre, w->personBox()->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w->personBox(), &wheel);
    QCOMPARE(w->run().person(), 0);
    QCOMPARE(w->personBox()->currentIndex(), -1);
    QCOMPARE(w->gap(0)->toPlainText(), u"ik"_s);
}

// The caret jumps to the end of a word box when the learner enters it, not
// when the window comes back to the front with the box still focused.
void TestGapWindow::wordBoxCaretOnlyOnEntering()
{
    GapTextWindow *w = window();
    clickInto(w->wordBox(11));
    QTextCursor cursor = w->wordBox(11)->textCursor();
    cursor.setPosition(2);
    w->wordBox(11)->setTextCursor(cursor);

    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(QApplication::focusWidget(), w->wordBox(11));
    QCOMPARE(w->wordBox(11)->textCursor().position(), 2);

    QTest::keyClick(w->wordBox(11), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), w->wordBox(11));
    // Once the focus has arrived, so a reader hears the focus move.
    QTRY_COMPARE(w->wordBox(11)->textCursor().position(), 7); // after "A szoba"
}

void TestGapWindow::accentKeys_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("added");

    QTest::newRow("text4_equals_own_u_double_acute") << u"Text4"_s << u"="_s << u"ű"_s;
    QTest::newRow("text5_backslash_own_o_acute") << u"Text5"_s << u"\\"_s << u"ó"_s;
    QTest::newRow("text5_zero_passes") << u"Text5"_s << u"0"_s << u"0"_s;
    QTest::newRow("text4_no_capitals") << u"Text4"_s << u"\""_s << u"\""_s;
    QTest::newRow("text4_apostrophe_a") << u"Text4"_s << u"'"_s << u"á"_s;
    QTest::newRow("text7_equals_shared_o_acute") << u"Text7"_s << u"="_s << u"ó"_s;
    QTest::newRow("text6_zero_shared_o_umlaut") << u"Text6"_s << u"0"_s << u"ö"_s;
    QTest::newRow("text2_shifted_capital") << u"Text2"_s << u"\""_s << u"Á"_s;
    QTest::newRow("text3_not_mapped") << u"Text3"_s << u"'"_s << u"'"_s;
    QTest::newRow("gap_backslash_shared_u") << u"Text1(1)"_s << u"\\"_s << u"ű"_s;
}

void TestGapWindow::accentKeys()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, added);
    GapTextWindow *w = window();
    w->startButton()->click();
    auto *edit = w->findChild<QPlainTextEdit *>(box);
    QVERIFY(edit);
    clickInto(edit);
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    const QString before = GapTextWindow::boxText(edit);
    typeText(edit, typed);
    QCOMPARE(GapTextWindow::boxText(edit), before + added);
}

// Gap 12 of én expects "ök": spelt o + combining diaeresis it is right, with
// the double acute (ő) or a tilde (õ) it stays wrong. The word box of a
// joined gap is composed too.
void TestGapWindow::decomposedLettersAreJudgedComposed_data()
{
    QTest::addColumn<int>("gap");
    QTest::addColumn<QString>("wordBox"); // null: the gap has none
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("right");
    const QString none;
    QTest::newRow("o_combining_diaeresis_is_o_umlaut") << 12 << none << u"o\u0308k"_s << true;
    QTest::newRow("o_combining_double_acute_is_not_o_umlaut") << 12 << none << u"o\u030Bk"_s << false;
    QTest::newRow("o_combining_tilde_is_not_o_umlaut") << 12 << none << u"o\u0303k"_s << false;
    QTest::newRow("word_box_a_combining_acute") << 3 << u"szoba\u0301"_s << u"t"_s << true;
    QTest::newRow("word_box_a_combining_grave_is_wrong") << 3 << u"szoba\u0300"_s << u"t"_s << false;
}

void TestGapWindow::decomposedLettersAreJudgedComposed()
{
    QFETCH(int, gap);
    QFETCH(QString, wordBox);
    QFETCH(QString, pasted);
    QFETCH(bool, right);
    GapTextWindow *w = window();
    chooseFromKi(1); // én
    w->startButton()->click();
    if (!wordBox.isNull())
        w->wordBox(3)->setPlainText(wordBox);
    clickInto(w->gap(gap));
    w->gap(gap)->insertPlainText(pasted); // as pasted
    pressEnter(w->gap(gap));
    QCOMPARE(w->run().solvedCount(), right ? 1 : 0);
    QCOMPARE(rec->beeps, right ? 0 : 1);
}

void TestGapWindow::reopeningStartsWithPeter()
{
    GapTextWindow *w = window();
    chooseFromKi(2);
    w->startButton()->click();
    solve({0});
    w->frame().close->click(); // Close: back to the main menu
    QVERIFY(!w->isOpen());
    windows().mainMenu->openExercise(5);
    QVERIFY(w->isOpen());
    QCOMPARE(w->run().person(), 0);
    QCOMPARE(w->personLabel()->text(), u"Péter"_s);
    QCOMPARE(w->personBox()->currentText(), u"Ki?"_s);
    QCOMPARE(w->startButton()->text(), u"&Start"_s);
    QCOMPARE(w->run().solvedCount(), 0);
    QCOMPARE(background(w->gap(0)), QColor(0xFFFFFF));
    QCOMPARE(textColour(w->gap(0)), QApplication::palette().color(QPalette::Text));
}

QTEST_MAIN(TestGapWindow)
#include "tst_gaptextwindow.moc"
