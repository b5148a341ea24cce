// The run of the gap text as a table of learner actions and what the window
// is told to show: no window, no desktop, Qt Core only.

#include "exercises/gaptext/gaprun.h"
#include "tests/support/messages.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace gaptext;

using Verdict = GapRunStep::Verdict;
using Focus = GapRunStep::Focus;

namespace {

// The word box of a joined gap as a learner leaves it when answering right:
// its last vowel lengthened.
QString lengthenedWord(int gap)
{
    switch (gap) {
    case 3:
        return u"szobá"_s;
    case 8:
        return u", franciá"_s;
    case 11:
        return u"A szobá"_s;
    case 16:
        return u"és zené"_s;
    }
    return {};
}

// Gap `gap` answered right for the run's person.
GapRunStep answerRight(GapRun &run, int gap)
{
    return run.answer(gap, expectedAnswer(run.person(), gap), lengthenedWord(gap));
}

bool noGapOpen(const GapRun &run)
{
    for (int gap = 0; gap < GapCount; ++gap) {
        if (run.isOpen(gap))
            return false;
    }
    return true;
}

constexpr quint32 VerbRed = 0xFF0000;
constexpr quint32 AdverbSolved = 0xFFC080;
constexpr quint32 AdverbOpen = 0xFFE0C0;
constexpr quint32 ObjectSolved = 0xFFFF00;
constexpr quint32 White = 0xFFFFFF;

Notice solutionNotice(const QString &shown)
{
    return {MessageIcon::Exclamation, expectedtext::solutionMessage + shown, false};
}

} // namespace

class tst_GapRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshRun();
    void wholeRun_data();
    void wholeRun();
    void wrongAnswer_data();
    void wrongAnswer();
    void joinedGaps_data();
    void joinedGaps();
    void nextGap_data();
    void nextGap();
    void closedGapIsNotJudgedAgain();
    void start();
    void restartAfterTheEnd();
    void personChange();
    void notAPerson_data();
    void notAPerson();
    void solution_data();
    void solution();
    void wrongAnswerToldAndSetBesideTheSolution_data();
    void wrongAnswerToldAndSetBesideTheSolution();
    void attemptForgottenWhenTheLearnerMovesOn();
};

// An opening: Péter, every gap closed, nothing to judge.
void tst_GapRun::freshRun()
{
    GapRun run;
    QCOMPARE(run.state(), GapRun::State::Ready);
    QVERIFY(!run.restartOffered());
    QCOMPARE(run.person(), 0);
    QCOMPARE(run.currentGap(), 0);
    QCOMPARE(run.solvedCount(), 0);
    QVERIFY(run.gapSolution().isEmpty());
    QVERIFY(noGapOpen(run));
    QCOMPARE(run.colours(0).background, White);
    QCOMPARE(run.colours(1).background, AdverbOpen);
    QVERIFY(!run.colours(0).text);

    // Next before Start (with Next enabled by mistake) judges nothing.
    const GapRunStep step = run.answer(0, u"ik"_s);
    QCOMPARE(step.verdict, Verdict::NotJudged);
    QVERIFY(step.notices.isEmpty());
    QCOMPARE(step.focus, Focus::Stay);
    QCOMPARE(run.solvedCount(), 0);
}

void tst_GapRun::wholeRun_data()
{
    QTest::addColumn<QString>("person");
    QTest::addColumn<QList<int>>("order"); // empty: follow the focus the run gives

    QList<int> backwards;
    for (int gap = GapCount - 1; gap >= 0; --gap)
        backwards << gap;
    QTest::newRow("peter_following_the_focus") << u"Péter"_s << QList<int>{};
    QTest::newRow("en_backwards") << u"én"_s << backwards;
    QTest::newRow("te_following_the_focus") << u"te"_s << QList<int>{};
    QTest::newRow("mi_from_the_middle")
        << u"mi"_s << QList<int>{9, 10, 11, 12, 13, 14, 15, 16, 17, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("ti_joined_gaps_last")
        << u"ti"_s << QList<int>{0, 1, 2, 4, 5, 6, 7, 9, 10, 12, 13, 14, 15, 17, 3, 8, 11, 16};
    QTest::newRow("ok_following_the_focus") << u"ők"_s << QList<int>{};
}

// Every gap answered right closes all 18 and ends the run with exactly one
// done notice, at the 18th answer and not before.
void tst_GapRun::wholeRun()
{
    QFETCH(QString, person);
    QFETCH(QList<int>, order);
    GapRun run;
    run.choosePerson(person);
    GapRunStep step = run.start();
    QCOMPARE(step.focusGap, 0);

    Notices told;
    QList<int> answered;
    for (int i = 0; i < GapCount; ++i) {
        const int gap = order.isEmpty() ? run.currentGap() : order.at(i);
        run.takeGap(gap);
        QVERIFY2(run.isOpen(gap), qPrintable(u"gap %1"_s.arg(gap)));
        step = answerRight(run, gap);
        QCOMPARE(step.verdict, Verdict::Right);
        QVERIFY(!run.isOpen(gap));
        QCOMPARE(run.solvedCount(), i + 1);
        told << step.notices;
        answered << gap;
        if (i < GapCount - 1) {
            QCOMPARE(run.state(), GapRun::State::Running);
            QCOMPARE(step.focus, Focus::Answer);
            QVERIFY(run.isOpen(step.focusGap));
            QCOMPARE(run.currentGap(), step.focusGap);
        }
    }
    QCOMPARE(told, Notices{doneNotice()});
    QCOMPARE(step.notices, Notices{doneNotice()});
    QCOMPARE(step.focus, Focus::Stay);
    QCOMPARE(run.state(), GapRun::State::Finished);
    QVERIFY(run.restartOffered());
    QVERIFY(noGapOpen(run));
    if (order.isEmpty()) {
        QList<int> readingOrder;
        for (int gap = 0; gap < GapCount; ++gap)
            readingOrder << gap;
        QCOMPARE(answered, readingOrder); // the focus runs upwards through the text
    }
    // Every gap shows its category's colours of a right answer.
    QCOMPARE(run.colours(0).text, std::optional<quint32>(VerbRed));
    QCOMPARE(run.colours(17).text, std::optional<quint32>(VerbRed));
    QCOMPARE(run.colours(9).background, AdverbSolved);
    QCOMPARE(run.colours(14).background, ObjectSolved);
    QVERIFY(!run.colours(14).text);
}

void tst_GapRun::wrongAnswer_data()
{
    QTest::addColumn<QString>("person");
    QTest::addColumn<int>("gap");
    QTest::addColumn<QString>("typed");

    QTest::newRow("en_gap0_ik_is_peters") << u"én"_s << 0 << u"ik"_s;
    QTest::newRow("peter_gap2_expects_nothing") << u"Péter"_s << 2 << u"ek"_s;
    QTest::newRow("te_gap15_ol_not_sz") << u"te"_s << 15 << u"sz"_s;
    QTest::newRow("capital_Ik") << u"Péter"_s << 0 << u"Ik"_s;
    QTest::newRow("en_gap12_o_without_umlaut") << u"én"_s << 12 << u"ok"_s;
    QTest::newRow("en_gap12_combining_double_acute") << u"én"_s << 12 << u"o\u030Bk"_s;
    QTest::newRow("ti_gap12_tek_is_past_tense") << u"ti"_s << 12 << u"tek"_s;
    QTest::newRow("line_break_not_trimmed") << u"mi"_s << 0 << u"unk\n"_s;
    QTest::newRow("adverb_gap_right_ending_of_other_gap") << u"ti"_s << 7 << u"ul"_s;
}

// A wrong answer beeps, says so and keeps the learner on the open gap;
// nothing is counted and nothing is repainted.
void tst_GapRun::wrongAnswer()
{
    QFETCH(QString, person);
    QFETCH(int, gap);
    QFETCH(QString, typed);
    GapRun run;
    run.choosePerson(person);
    run.start();
    answerRight(run, 5 == gap ? 6 : 5); // one right answer before
    const GapColours before = run.colours(gap);

    run.takeGap(gap);
    const GapRunStep step = run.answer(gap, typed);
    QCOMPARE(step.verdict, Verdict::Wrong);
    QCOMPARE(step.notices, Notices{wrongAnswerNotice()});
    QVERIFY(step.notices.first().beepFirst);
    QCOMPARE(step.focus, Focus::Answer);
    QCOMPARE(step.focusGap, gap);
    QVERIFY(!step.refillGaps);
    QVERIFY(run.isOpen(gap));
    QCOMPARE(run.currentGap(), gap);
    QCOMPARE(run.solvedCount(), 1);
    QCOMPARE(run.colours(gap).background, before.background);
    QCOMPARE(run.colours(gap).text, before.text);
    QCOMPARE(run.state(), GapRun::State::Running);
    // The learner may try again, without limit.
    QCOMPARE(answerRight(run, gap).verdict, Verdict::Right);
}

void tst_GapRun::joinedGaps_data()
{
    QTest::addColumn<int>("gap");
    QTest::addColumn<QString>("wordBox");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");

    QTest::newRow("gap3_word_lengthened") << 3 << u"szobá"_s << u"t"_s << true;
    QTest::newRow("gap3_word_left_as_is") << 3 << u"szoba"_s << u"t"_s << false;
    QTest::newRow("gap3_whole_word_in_the_gap") << 3 << QString() << u"szobát"_s << true;
    QTest::newRow("gap3_trimmed_apart") << 3 << u" szobá "_s << u" t"_s << true;
    QTest::newRow("gap8_lengthened") << 8 << u", franciá"_s << u"ul"_s << true;
    QTest::newRow("gap8_default_word") << 8 << u", francia"_s << u"ul"_s << false;
    QTest::newRow("gap11_decomposed_accent_in_word") << 11 << u"A szoba\u0301"_s << u"ban"_s << true;
    QTest::newRow("gap16_grave_is_no_acute") << 16 << u"és zene\u0300"_s << u"t"_s << false;
    QTest::newRow("ordinary_gap_ignores_word_box") << 0 << u"junk"_s << u"ik"_s << true;
}

// A joined gap is judged on its word box followed by the gap; an ordinary gap
// on the gap alone.
void tst_GapRun::joinedGaps()
{
    QFETCH(int, gap);
    QFETCH(QString, wordBox);
    QFETCH(QString, typed);
    QFETCH(bool, right);
    GapRun run;
    run.start();
    const GapRunStep step = run.answer(gap, typed, wordBox);
    QCOMPARE(step.verdict, right ? Verdict::Right : Verdict::Wrong);
    QCOMPARE(run.isOpen(gap), !right);
    QCOMPARE(run.gapSolution(), expectedAnswer(0, gap)); // the ending alone
}

void tst_GapRun::nextGap_data()
{
    QTest::addColumn<QList<int>>("solvedFirst");
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("next");

    QTest::newRow("upwards_to_the_next") << QList<int>{} << 4 << 5;
    QTest::newRow("skips_closed_gaps") << QList<int>{6, 7} << 5 << 8;
    QTest::newRow("wraps_from_17_to_0") << QList<int>{} << 17 << 0;
    QTest::newRow("wraps_to_lowest_open") << QList<int>{11, 12, 13, 14, 15, 16, 17, 0, 1} << 10 << 2;
    QTest::newRow("last_open_gap_below") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}
                                         << 17 << 0;
}

void tst_GapRun::nextGap()
{
    QFETCH(QList<int>, solvedFirst);
    QFETCH(int, gap);
    QFETCH(int, next);
    GapRun run;
    run.start();
    for (int g : solvedFirst)
        QCOMPARE(answerRight(run, g).verdict, Verdict::Right);
    const GapRunStep step = answerRight(run, gap);
    QCOMPARE(step.focus, Focus::Answer);
    QCOMPARE(step.focusGap, next);
    QCOMPARE(run.currentGap(), next);
}

// A closed gap has been counted: Next on it only moves on to the next open
// gap, whatever it holds.
void tst_GapRun::closedGapIsNotJudgedAgain()
{
    GapRun run;
    run.start();
    answerRight(run, 0);
    answerRight(run, 1);
    for (const QString &typed : {u"ik"_s, u"xx"_s}) {
        const GapRunStep step = run.answer(0, typed);
        QCOMPARE(step.verdict, Verdict::NotJudged);
        QVERIFY(step.notices.isEmpty());
        QCOMPARE(step.focus, Focus::Answer);
        QCOMPARE(step.focusGap, 2);
        QCOMPARE(run.currentGap(), 2);
        QCOMPARE(run.solvedCount(), 2);
        QVERIFY(!run.isOpen(0));
    }
    // With no gap open at all (after a person change) nothing moves.
    run.takeGap(7);
    run.choosePerson(u"te"_s);
    const GapRunStep step = run.answer(7, u"ül"_s);
    QCOMPARE(step.verdict, Verdict::NotJudged);
    QCOMPARE(step.focus, Focus::Stay);
    QCOMPARE(run.currentGap(), 7);
    QCOMPARE(run.solvedCount(), 0);
}

// Start opens and empties every gap but gap 0, which gets Péter's "ik" in
// the normal colour whatever the person, and throws away the count; the
// person, the word boxes and the solution shown stay.
void tst_GapRun::start()
{
    GapRun run;
    run.choosePerson(u"én"_s);
    GapRunStep step = run.start();
    QCOMPARE(step.focus, Focus::Answer);
    QCOMPARE(step.focusGap, 0);
    QVERIFY(step.refillGaps);
    QVERIFY(!step.refillWordBoxes);
    QVERIFY(step.notices.isEmpty());
    QCOMPARE(GapRun::prefilledGapText(0), u"ik"_s);
    for (int gap = 1; gap < GapCount; ++gap)
        QVERIFY(GapRun::prefilledGapText(gap).isEmpty());
    QCOMPARE(run.state(), GapRun::State::Running);
    QVERIFY(!run.restartOffered());
    for (int gap = 0; gap < GapCount; ++gap)
        QVERIFY(run.isOpen(gap));

    // Start in the middle of a run.
    answerRight(run, 0);
    answerRight(run, 4);
    run.answer(9, u"xx"_s);
    run.takeGap(12);
    step = run.start();
    QCOMPARE(run.solvedCount(), 0);
    QCOMPARE(run.currentGap(), 0);
    QCOMPARE(run.person(), 1);
    QCOMPARE(run.gapSolution(), u"ul"_s); // what Next looked up last
    QVERIFY(run.isOpen(0) && run.isOpen(4));
    QVERIFY(!run.colours(0).text); // gap 0 back to the normal colour
    QCOMPARE(run.colours(4).background, AdverbSolved); // other colours stay
    QVERIFY(!step.refillWordBoxes);
}

void tst_GapRun::restartAfterTheEnd()
{
    GapRun run;
    run.start();
    for (int gap = 0; gap < GapCount; ++gap)
        answerRight(run, gap);
    QCOMPARE(run.state(), GapRun::State::Finished);

    const GapRunStep step = run.start();
    QCOMPARE(run.state(), GapRun::State::Running);
    QVERIFY(run.restartOffered()); // Start keeps reading Restart
    QCOMPARE(run.solvedCount(), 0);
    QCOMPARE(step.focusGap, 0);
    for (int gap = 0; gap < GapCount; ++gap)
        QVERIFY(run.isOpen(gap));
    QVERIFY(!run.colours(0).text);
    QCOMPARE(run.colours(2).text, std::optional<quint32>(VerbRed));
    QCOMPARE(run.colours(9).background, AdverbSolved);
    QCOMPARE(run.colours(16).background, ObjectSolved);
    // A new run ends again, once.
    Notices told;
    for (int gap = 0; gap < GapCount; ++gap)
        told << answerRight(run, gap).notices;
    QCOMPARE(told, Notices{doneNotice()});
}

// A person from "Ki?" resets the run for that person: every gap closed and
// refilled, the word boxes back to their defaults, the count 0, the focus on
// Start; answered colours, the current gap and the solution shown stay.
void tst_GapRun::personChange()
{
    GapRun run;
    run.start();
    answerRight(run, 0);
    answerRight(run, 1);
    answerRight(run, 3);
    run.answer(4, u"xx"_s);
    QCOMPARE(run.gapSolution(), u"en"_s);
    run.takeGap(12);

    GapRunStep step = run.choosePerson(u"ők"_s);
    QCOMPARE(run.person(), 5);
    QCOMPARE(run.state(), GapRun::State::Ready);
    QVERIFY(noGapOpen(run));
    QVERIFY(step.refillGaps);
    QVERIFY(step.refillWordBoxes);
    QVERIFY(step.notices.isEmpty());
    QCOMPARE(step.focus, Focus::StartButton);
    QCOMPARE(run.solvedCount(), 0);
    QCOMPARE(run.currentGap(), 12);
    QCOMPARE(run.gapSolution(), u"en"_s);
    QVERIFY(!run.colours(0).text);
    QCOMPARE(run.colours(1).background, AdverbSolved);
    QCOMPARE(run.colours(3).background, ObjectSolved);

    // The new person's answers count from Start on.
    run.start();
    QCOMPARE(answerRight(run, 0).verdict, Verdict::Right); // "nak"
    QCOMPARE(run.answer(2, QString()).verdict, Verdict::Wrong);
    QCOMPARE(run.answer(2, u"nek"_s).verdict, Verdict::Right);
    QCOMPARE(run.solvedCount(), 2);

    // After the end a person change goes back to Ready; Restart stays offered.
    for (int gap = 0; gap < GapCount; ++gap)
        answerRight(run, gap);
    QCOMPARE(run.state(), GapRun::State::Finished);
    step = run.choosePerson(u"Péter"_s);
    QCOMPARE(run.state(), GapRun::State::Ready);
    QVERIFY(run.restartOffered());
    QCOMPARE(run.person(), 0);
}

void tst_GapRun::notAPerson_data()
{
    QTest::addColumn<QString>("comboText");
    QTest::newRow("placeholder_Ki") << u"Ki?"_s;
    QTest::newRow("lower_case_name") << u"péter"_s;
    QTest::newRow("label_not_item") << u"(Te)"_s;
    QTest::newRow("space_before") << u" mi"_s;
    QTest::newRow("empty") << QString();
}

// A text that is none of the six changes nothing: not the person, not the run.
void tst_GapRun::notAPerson()
{
    QFETCH(QString, comboText);
    GapRun run;
    run.choosePerson(u"ti"_s);
    run.start();
    answerRight(run, 0);
    const GapRunStep step = run.choosePerson(comboText);
    QVERIFY(!step.refillGaps && !step.refillWordBoxes);
    QCOMPARE(step.focus, Focus::Stay);
    QCOMPARE(run.person(), 4);
    QCOMPARE(run.state(), GapRun::State::Running);
    QCOMPARE(run.solvedCount(), 1);
    QVERIFY(run.isOpen(1));
}

void tst_GapRun::solution_data()
{
    QTest::addColumn<QString>("person");
    QTest::addColumn<int>("wrongGap"); // -1: no Next before Solution
    QTest::addColumn<int>("takenGap"); // -1: stay where Next left the learner
    QTest::addColumn<int>("shownGap");
    QTest::addColumn<QString>("shown");

    QTest::newRow("after_wrong_gap12_en_no_space") << u"én"_s << 12 << -1 << 12 << u"-ök"_s;
    QTest::newRow("empty_answer_ends_with_dash") << u"Péter"_s << 2 << -1 << 2 << u"-"_s;
    QTest::newRow("joined_gap_shows_ending_alone") << u"mi"_s << 8 << -1 << 8 << u"-ul"_s;
    QTest::newRow("before_any_next_current_gap") << u"te"_s << -1 << -1 << 0 << u"-sz"_s;
    QTest::newRow("after_entering_another_gap") << u"ti"_s << 12 << 15 << 15 << u"-tok"_s;
    QTest::newRow("after_wrong_gap12_ti_rounded") << u"ti"_s << 12 << -1 << 12 << u"-tök"_s;
}

// Solution tells the expected answer of the gap the learner is on and takes
// the learner back into it; nothing is judged.
void tst_GapRun::solution()
{
    QFETCH(QString, person);
    QFETCH(int, wrongGap);
    QFETCH(int, takenGap);
    QFETCH(int, shownGap);
    QFETCH(QString, shown);
    GapRun run;
    run.choosePerson(person);
    run.start();
    if (wrongGap >= 0)
        run.answer(wrongGap, u"xx"_s);
    if (takenGap >= 0)
        run.takeGap(takenGap);
    const GapRunStep step = run.solution();
    QCOMPARE(step.notices, Notices{solutionNotice(shown)});
    QCOMPARE(step.verdict, Verdict::NotJudged);
    QCOMPARE(step.focus, Focus::Answer);
    QCOMPARE(step.focusGap, shownGap);
    QCOMPARE(run.currentGap(), shownGap);
    QCOMPARE(run.gapSolution(), shown.mid(1));
    QVERIFY(run.isOpen(shownGap));
    QCOMPARE(run.solvedCount(), 0);
}

// An accent slip adds where to look to the usual message; Solution then
// sets the answer beside the right form (a joined gap as the whole word).
void tst_GapRun::wrongAnswerToldAndSetBesideTheSolution_data()
{
    QTest::addColumn<QString>("person");
    QTest::addColumn<int>("gap");
    QTest::addColumn<QString>("wordBox");
    QTest::addColumn<QString>("gapText");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("wrongDetail");
    QTest::addColumn<QString>("solutionDetail");

    QTest::newRow("en_gap12_accent_slip")
        << u"én"_s << 12 << QString() << u" ok "_s << u"-ök"_s
        << u"Only an accent is wrong: look again at the 1st vowel of the ending."_s
        << u"Right form: <b><u>ö</u></b>k<br>Your answer: <b><u>o</u></b>k<br>"
           u"You wrote ok: ö with two dots, not o, in the 1st letter of the ending."_s;
    QTest::newRow("joined_gap_word_not_lengthened")
        << u"Péter"_s << 3 << u"szoba"_s << u"t"_s << u"-t"_s
        << u"Only an accent is wrong: look again at the 2nd vowel of the stem."_s
        << u"Right form: szob<b><u>á</u></b>t<br>Your answer: szob<b><u>a</u></b>t<br>"
           u"You wrote szobat: á with acute, not a, in the 5th letter of the stem."_s;
    QTest::newRow("joined_gap_two_words_in_the_box")
        << u"Péter"_s << 11 << u"A szoba"_s << u"ban"_s << u"-ban"_s
        << u"Only an accent is wrong: look again at the 2nd vowel of the stem."_s
        << u"Right form: A szob<b><u>á</u></b>ban<br>Your answer: A szob<b><u>a</u></b>ban<br>"
           u"You wrote A szobaban: á with acute, not a, in the 5th letter of the stem."_s;
    QTest::newRow("peter_verb_gap_stays_empty")
        << u"Péter"_s << 2 << QString() << u"ek"_s << u"-"_s << QString()
        << u"Right form: (empty)<br>Your answer: <b><u>ek</u></b><br>"
           u"You wrote ek: extra ek from the 1st letter of the ending."_s;
}

void tst_GapRun::wrongAnswerToldAndSetBesideTheSolution()
{
    QFETCH(QString, person);
    QFETCH(int, gap);
    QFETCH(QString, wordBox);
    QFETCH(QString, gapText);
    QFETCH(QString, shown);
    QFETCH(QString, wrongDetail);
    QFETCH(QString, solutionDetail);
    GapRun run;
    run.choosePerson(person);
    run.start();
    run.takeGap(gap);
    const GapRunStep wrong = run.answer(gap, gapText, wordBox);
    QCOMPARE(wrong.verdict, Verdict::Wrong);
    QCOMPARE(wrong.notices, Notices{wrongAnswerNotice()});
    QCOMPARE(wrong.notices.value(0).detail, wrongDetail);
    const GapRunStep solution = run.solution();
    QCOMPARE(solution.notices, Notices{solutionNotice(shown)});
    QCOMPARE(solution.notices.value(0).detail, solutionDetail);
}

void tst_GapRun::attemptForgottenWhenTheLearnerMovesOn()
{
    GapRun run;
    run.choosePerson(u"én"_s);
    run.start();
    run.takeGap(12);
    run.answer(12, u"ok"_s);
    QCOMPARE(run.lastAttempt(), std::optional<QString>(u"ok"_s));
    run.takeGap(12); // back into the same gap: still that attempt
    QCOMPARE(run.lastAttempt(), std::optional<QString>(u"ok"_s));

    run.takeGap(13);
    QVERIFY(!run.lastAttempt());
    QCOMPARE(run.solution().notices.value(0).detail, QString());
    run.takeGap(12);
    QVERIFY(!run.lastAttempt());

    run.answer(12, u"ok"_s);
    QVERIFY(run.lastAttempt());
    answerRight(run, 12);
    QVERIFY(!run.lastAttempt());

    run.takeGap(13);
    run.answer(13, u"xx"_s);
    QVERIFY(run.lastAttempt());
    run.start();
    QVERIFY(!run.lastAttempt());

    run.answer(0, u"xx"_s);
    QVERIFY(run.lastAttempt());
    run.choosePerson(u"te"_s);
    QVERIFY(!run.lastAttempt());
    QCOMPARE(run.solution().notices.value(0).detail, QString());
}

QTEST_APPLESS_MAIN(tst_GapRun)
#include "tst_gaprun.moc"
