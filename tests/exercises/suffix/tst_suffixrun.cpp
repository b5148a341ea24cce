// The suffix drill's run model on its own, without a window: the learner's
// actions in, what the window would show and tell out. Draws come from a
// script; where a test lets them run free it uses a seeded generator, so a
// failure repeats.

#include "exercises/suffix/suffixrun.h"
#include "tests/exercises/suffix/extendedforms.h"
#include "tests/support/messages.h"

#include <QSet>
#include <QTest>

#include <deque>
#include <memory>
#include <random>

using namespace Qt::Literals::StringLiterals;

namespace {

// Scripted draws first, then a seeded generator.
class Script
{
public:
    // The default seed is fixed, so draws beyond the script come in the same order in every run of
    // the tests.
    explicit Script(quint64 seed = 20240611)
        : m_state(std::make_shared<State>(seed))
    {
    }

    // The returned function holds its own share of the state, not a copy of it. Draws scripted
    // after the run was built are therefore still seen by it, which the tests need: they create
    // the run first and script later. The state also stays alive as long as either side holds it.
    RandomSource source() const
    {
        return [state = m_state] {
            if (state->queue.empty())
                return state->uniform(state->generator);
            // Read before it is popped, since the reference from front() dies with the element.
            const double r = state->queue.front();
            state->queue.pop_front();
            return r;
        };
    }

    // The next draw among n gives `index`.
    void index(int n, int index) { m_state->queue.push_back((index + 0.5) / n); }
    // The next extended draw offers this pair (person 0 én .. 4 ők).
    void pair(int person, int stem)
    {
        // Person first, then stem: the queue is first in, first out, so this order must match the
        // order in which the extended draw takes its two numbers. Person 3 of 5 becomes (3 + 0.5)
        // / 5 = 0.7, the middle of its fifth, where rounding cannot tip it into a neighbour.
        index(5, person);
        // The range is the size of the forms table, so a row added there moves the scripted value
        // along with it.
        index(int(std::size(forms::ExtendedRows)), stem);
    }
    // Scripted draws not yet taken. Zero after a step shows that the model drew as often as the
    // test foresaw; a refused extended pair uses up two draws as well.
    qsizetype left() const { return qsizetype(m_state->queue.size()); }

private:
    // Kept on the heap behind a shared pointer because the source function handed to the run and
    // the Script must work on one queue and one generator.
    struct State
    {
        explicit State(quint64 seed)
            : generator(seed)
        {
        }
        std::deque<double> queue;
        std::mt19937_64 generator;
        // Yields values from 0.0 up to but not including 1.0, the same range the scripted
        // midpoints fall in.
        std::uniform_real_distribution<double> uniform{0.0, 1.0};
    };
    std::shared_ptr<State> m_state;
};

// The window opened for a drill, as every opener does it.
void openOn(SuffixRun &run, int drill)
{
    run.open(drill);
}

// Everything a learner could see change, for "nothing changed" checks.
QStringList snapshot(const SuffixRun &run)
{
    // The last attempt is left out on purpose of the comparison: a wrong answer does replace it,
    // and the tests that compare snapshots around a wrong answer would otherwise fail. A new
    // observable property of the run has to be added here to be covered by those checks.
    return {u"drill=%1"_s.arg(run.drill()),
            u"extended=%1"_s.arg(run.extended()),
            u"running=%1 ended=%2"_s.arg(run.running()).arg(run.ended()),
            u"item=%1 right=%2 of %3"_s.arg(run.currentItem()).arg(run.rightCount()).arg(run.runLength()),
            u"pending=%1"_s.arg(run.pendingCount()),
            u"ending=%1"_s.arg(run.currentEnding()),
            u"log=%1"_s.arg(run.logText()),
            u"stem=%1 editable=%2 start=%3"_s.arg(run.stem()).arg(run.stemEditable()).arg(run.answerStart()),
            u"person=%1 picture=%2 view=%3"_s.arg(run.personWord()).arg(run.personPicture()).arg(int(run.personView())),
            u"Start=%1 %2 Plus=%3"_s.arg(run.startEnabled()).arg(run.restartOffered()).arg(run.plusEnabled())};
}

// The pair on screen in the extended variant, found through what is shown.
struct Pair
{
    // Minus one stands for no match, so a pair left unset cannot be mistaken for person 0 or stem
    // 0.
    int stem = -1;
    int person = -1;
};

// Looks the pair up from the displayed words rather than from currentItem(), so the tests judge by
// the forms table what a learner would really see.
Pair shownPair(const SuffixRun &run)
{
    return {forms::stemIndex(run.stem()), forms::personIndex(run.personWord())};
}

} // namespace

// Qt Test calls each private slot by itself, and a slot ending in _data fills the table for the
// test of the same name. Every test builds its own run, so none depends on what another left
// behind or on their order. Q_OBJECT in a source file is why the generated moc file is included at
// the very end.
class TestSuffixRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeRunAsksEachItemOnceThenEnds_data();
    void wholeRunAsksEachItemOnceThenEnds();
    void nothingToCheckWithoutARun();
    void wrongAnswerChangesNothing_data();
    void wrongAnswerChangesNothing();
    void answerIsJudgedExactly_data();
    void answerIsJudgedExactly();
    void resetAbandonsTheRun_data();
    void resetAbandonsTheRun();
    void solutionTellsTheExpectedAnswer_data();
    void solutionTellsTheExpectedAnswer();
    void wrongAnswerToldAndSetBesideTheSolution_data();
    void wrongAnswerToldAndSetBesideTheSolution();
    void attemptForgottenWhenAnotherItemComes();
    void extendedPairsKeptOutByTheLog_data();
    void extendedPairsKeptOutByTheLog();
    void extendedLongStretchNeverOffersALoggedPair();
    void extendedDrawCannotHangOnAStuckSource();
};

void TestSuffixRun::wholeRunAsksEachItemOnceThenEnds_data()
{
    // The column types must be exactly those named in the QFETCH lines of the test, or the fetch
    // fails at run time.
    QTest::addColumn<int>("drill");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("view");
    // Both drills share one numbering of 64 items: drill 1 has 0 to 45 and drill 2 follows with 46
    // to 63.
    QTest::newRow("drill1_46_items_person_as_word") << 1 << 0 << 46 << int(SuffixRun::PersonView::Word);
    QTest::newRow("drill2_18_items_person_as_picture") << 2 << 46 << 18 << int(SuffixRun::PersonView::Picture);
}

void TestSuffixRun::wholeRunAsksEachItemOnceThenEnds()
{
    QFETCH(int, drill);
    QFETCH(int, first);
    QFETCH(int, length);
    QFETCH(int, view);

    // Nothing is scripted here, so the seeded generator picks the items. It runs on into the
    // second round, which therefore need not repeat the order of the first.
    Script script;
    SuffixRun run(script.source());
    openOn(run, drill);
    // A run and its Restart: the count starts again from nothing.
    for (int round = 0; round < 2; ++round) {
        // Start also draws the first item, so the loop below finds one on screen before any answer
        // is given.
        QVERIFY(run.start().nextItem);
        QVERIFY(run.running() && run.nextEnabled());
        QVERIFY(!run.startEnabled() && !run.plusEnabled());
        QCOMPARE(int(run.personView()), view);
        QCOMPARE(run.runLength(), length);
        QVERIFY(run.logText().isEmpty());
        // False in the first round and true in the second: completing a run turns Start into
        // Restart, and that stays so while the next run is going.
        QCOMPARE(run.restartOffered(), round != 0);

        QSet<int> asked;
        QStringList logged;
        for (int step = 0; step < length; ++step) {
            const int item = run.currentItem();
            // For drill 2 the accepted range is 46 to 63. Together with the check for repeats
            // below, as many steps as the range has items means that each was asked exactly once.
            QVERIFY2(item >= first && item < first + length, qPrintable(u"item %1"_s.arg(item)));
            QVERIFY2(!asked.contains(item), qPrintable(u"item %1 asked twice"_s.arg(item)));
            asked.insert(item);
            QVERIFY(!run.stem().isEmpty() && !run.personWord().isEmpty() && run.personPicture() != 0);

            // Must be read before answering, because a right answer brings the next item and with
            // it another expected form.
            const QString expected = run.expectedAnswer();
            // An empty stem box with the whole word in the answer box is accepted, since the two
            // boxes are judged as one joined word.
            const SuffixStep verdict = run.answer(QString(), expected);
            QVERIFY(verdict.right());
            QCOMPARE(verdict.logged, expected);
            logged << expected;
            // True at step 45 of drill 1 and step 17 of drill 2. That answer ends the run and
            // brings the done notice in place of a next item.
            const bool last = step + 1 == length;
            QCOMPARE(verdict.ended, last);
            QCOMPARE(verdict.nextItem, !last);
            QCOMPARE(verdict.notices, last ? Notices{doneNotice()} : Notices{});
            // Skipped for the last answer, because ending the run sets the count back to 0, as
            // checked after the loop.
            if (!last)
                QCOMPARE(run.rightCount(), step + 1);
        }
        QCOMPARE(asked.size(), length);
        // Every entry is followed by the separator, the last one too: two answers give "állunk;
        // várnak; ". join() puts it between entries, hence the extra one at the end.
        QCOMPARE(run.logText(), logged.join(u"; "_s) + u"; "_s);

        // Done: Next off, Restart on, Plus back, every item pending again.
        QVERIFY(run.ended() && !run.running() && !run.nextEnabled());
        QVERIFY(run.startEnabled());
        QVERIFY(run.restartOffered());
        QVERIFY(run.plusEnabled());
        QCOMPARE(run.rightCount(), 0);
        // All 64 items are pending again, those of both drills, even when the finished run had
        // just 18.
        QCOMPARE(run.pendingCount(), 64);
        QVERIFY(run.personWord().isEmpty());
        QCOMPARE(run.personPicture(), 0);
        QCOMPARE(int(run.personView()), view);
        // Another Next has nothing to check.
        QCOMPARE(run.answer(QString(), logged.last()).verdict, RunStep::Verdict::NotJudged);
    }
}

void TestSuffixRun::nothingToCheckWithoutARun()
{
    Script script;
    SuffixRun run(script.source());
    openOn(run, 1);
    QVERIFY(!run.nextEnabled());
    // Taken after opening and before the idle answer, so that it can show the answer left no
    // trace.
    const QStringList before = snapshot(run);
    const SuffixStep idle = run.answer(QString(), u"unk"_s); // right for item 0
    QCOMPARE(idle.verdict, RunStep::Verdict::NotJudged);
    QVERIFY(idle.notices.isEmpty());
    QCOMPARE(snapshot(run), before);

    // Opened without an opener no drill is chosen: Start finds nothing to
    // draw and leaves nothing to check, but has taken Plus away all the same.
    run.open();
    // No drill is chosen, so neither button is disabled as the current one.
    QVERIFY(run.drillButtonEnabled(1) && run.drillButtonEnabled(2));
    QVERIFY(!run.start().nextItem);
    QVERIFY(!run.running() && run.startEnabled() && !run.plusEnabled());
    // With no drill chosen, Start still sets a length and a way of showing the person, and they
    // are the ones drill 2 has.
    QCOMPARE(run.runLength(), 18);
    QCOMPARE(run.personView(), SuffixRun::PersonView::Picture);
    QCOMPARE(run.answer(QString(), u"unk"_s).verdict, RunStep::Verdict::NotJudged);
    QCOMPARE(script.left(), 0);
}

void TestSuffixRun::wrongAnswerChangesNothing_data()
{
    QTest::addColumn<bool>("extended");
    // In a basic row this is an item number from 0 to 45; in an extended row it is a row of the
    // forms table, and the person column then completes the pair.
    QTest::addColumn<int>("drawn"); // item, or stem of the pair
    QTest::addColumn<int>("person"); // extended only
    QTest::addColumn<QString>("stemBox");
    QTest::addColumn<QString>("answerBox");

    // The boxes join to "állUnk", which differs from "állunk" in case alone and is still refused.
    QTest::newRow("capital_letter") << false << 0 << 0 << u"áll"_s << u"Unk"_s;
    QTest::newRow("van_stem_left_unchanged") << false << 19 << 0 << u"van"_s << u"tok"_s;
    // Joined, this reads "megymentek". A whole word in the answer box counts as right when the
    // stem box is emptied first.
    QTest::newRow("megy_stem_kept_before_whole_word") << false << 20 << 0 << u"megy"_s << u"mentek"_s;
    QTest::newRow("ik_kept_before_suffix") << false << 3 << 0 << u"lak"_s << u"ikunk"_s;
    // Empty text is a wrong answer while a run is going, unlike an answer without a run, which is
    // not judged at all.
    QTest::newRow("empty_boxes") << false << 7 << 0 << u""_s << u""_s;
    // The regular pattern would give "megysz", but te megy is "mész", with no part of the stem box
    // text usable.
    QTest::newRow("extended_te_megy_regular_form") << true << 25 << 1 << u"megy"_s << u"sz"_s;
    QTest::newRow("extended_ok_van_as_vagy") << true << 26 << 4 << u"vagy"_s << u"nak"_s;
    QTest::newRow("extended_right_form_of_another_person") << true << 24 << 3 << u"főz"_s << u"tek"_s;
}

void TestSuffixRun::wrongAnswerChangesNothing()
{
    QFETCH(bool, extended);
    QFETCH(int, drawn);
    QFETCH(int, person);
    QFETCH(QString, stemBox);
    QFETCH(QString, answerBox);

    Script script;
    SuffixRun run(script.source());
    openOn(run, 1);
    if (extended) {
        // The variant has to be entered before Start, since Start draws for whichever mode is set
        // at that moment.
        run.plus();
        script.pair(person, drawn);
    } else {
        // A range of 46 fits just the first draw of a drill 1 run, when all its items are pending.
        // After each right answer the choice is among one fewer.
        script.index(46, drawn);
    }
    QVERIFY(run.start().nextItem);
    // In the variant the current item is the stem's row in the table, so one comparison serves
    // both modes.
    QCOMPARE(run.currentItem(), drawn);

    // Taken after Start, so the later comparison covers the wrong answer alone: same item, count,
    // log and button states.
    const QStringList before = snapshot(run);
    const SuffixStep verdict = run.answer(stemBox, answerBox);
    QCOMPARE(verdict.verdict, RunStep::Verdict::Wrong);
    QCOMPARE(verdict.notices, Notices{wrongAnswerNotice()});
    QVERIFY(verdict.notices.first().beepFirst);
    QCOMPARE(verdict.notices.first().text, expectedtext::wrongMessage);
    QVERIFY(verdict.logged.isEmpty());
    QCOMPARE(snapshot(run), before);
    QCOMPARE(script.left(), 0); // nothing drawn
}

void TestSuffixRun::answerIsJudgedExactly_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("stemBox");
    QTest::addColumn<QString>("answerBox");
    QTest::addColumn<bool>("accepted");

    // Plain spaces at either end of a box are dropped before the boxes are joined. The rows that
    // follow show where this stops: an inner space, a tab and a no-break space all count as part
    // of the answer.
    QTest::newRow("spaces_around_the_suffix") << 0 << u"áll"_s << u"  unk "_s << true;
    QTest::newRow("spaces_around_the_stem") << 0 << u" áll  "_s << u"unk"_s << true;
    QTest::newRow("inner_space_counts") << 0 << u"áll"_s << u"u nk"_s << false;
    QTest::newRow("tab_is_not_a_space") << 0 << u"áll"_s << u"unk\t"_s << false;
    QTest::newRow("no_break_space_is_not_a_space") << 0 << u"áll"_s << u"\u00A0unk"_s << false;
    // The letter u followed by U+0308 is the same text as the single letter ü, so both spellings
    // must be accepted. Composing does not loosen the check: u with U+0303 becomes ũ, which a
    // later row refuses.
    QTest::newRow("decomposed_u_umlaut_is_the_letter") << 1 << u"siet"_s << u"u\u0308nk"_s << true;
    QTest::newRow("decomposed_a_acute_in_the_stem_box") << 0 << u"a\u0301ll"_s << u"unk"_s << true;
    QTest::newRow("decomposed_o_double_acute_is_the_letter") << 4 << u"fo\u030Bz"_s << u"ünk"_s << true;
    QTest::newRow("missing_accent_refused") << 1 << u"siet"_s << u"unk"_s << false;
    QTest::newRow("u_double_acute_for_u_umlaut_refused") << 1 << u"siet"_s << u"űnk"_s << false;
    QTest::newRow("u_grave_for_u_umlaut_refused") << 1 << u"siet"_s << u"ùnk"_s << false;
    QTest::newRow("decomposed_u_tilde_refused") << 1 << u"siet"_s << u"u\u0303nk"_s << false;
    QTest::newRow("o_tilde_for_o_double_acute_refused") << 4 << u"fõz"_s << u"ünk"_s << false;
    QTest::newRow("whole_word_in_the_stem_box") << 2 << u"vagyunk"_s << u""_s << true;
    // Where the word is divided does not matter: "megyü" and "nk" join to "megyünk".
    QTest::newRow("word_split_across_the_boxes") << 6 << u"megyü"_s << u"nk"_s << true;
    QTest::newRow("men_stem_mended") << 20 << u"men"_s << u"tek"_s << true;
    QTest::newRow("ik_replaced_by_the_suffix") << 3 << u"lak"_s << u"unk"_s << true;
}

void TestSuffixRun::answerIsJudgedExactly()
{
    QFETCH(int, item);
    QFETCH(QString, stemBox);
    QFETCH(QString, answerBox);
    QFETCH(bool, accepted);

    Script script;
    SuffixRun run(script.source());
    openOn(run, 1);
    // Has to come before Start, which draws at once.
    script.index(46, item);
    QVERIFY(run.start().nextItem);
    QCOMPARE(run.currentItem(), item);
    const SuffixStep verdict = run.answer(stemBox, answerBox);
    QCOMPARE(verdict.right(), accepted);
    QCOMPARE(run.rightCount(), accepted ? 1 : 0);
    // A right answer takes the item out of the pending set, so it cannot be drawn again in this
    // run. A wrong one leaves it there.
    QCOMPARE(run.isPending(item), !accepted);
    if (accepted)
        QCOMPARE(run.logText(), verdict.logged + u"; "_s); // the form as expected, not as typed
    else
        QVERIFY(run.logText().isEmpty());
}

namespace {
// The state a run is brought into before the reset under test. The table carries it as an int and
// the test casts it back.
enum class Before { Drill1MidRun, Drill2Done, VariantRunning };
}

void TestSuffixRun::resetAbandonsTheRun_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("plus"); // the action: Plus, or the other drill button
    QTest::addColumn<int>("drill");
    QTest::addColumn<bool>("plusEnabled");

    // Plus stays as the run left it: disabled until a drill is completed.
    QTest::newRow("switch_mid_run_keeps_plus_disabled") << int(Before::Drill1MidRun) << false << 2 << false;
    QTest::newRow("plus_mid_run_state_is_reset") << int(Before::Drill1MidRun) << true << 1 << false;
    // Enabled and hidden at once: entering the variant hides Plus but does not disable it, so it
    // is usable as soon as a drill button leads back.
    QTest::newRow("plus_after_done") << int(Before::Drill2Done) << true << 2 << true;
    QTest::newRow("switch_after_done") << int(Before::Drill2Done) << false << 1 << true;
    // Plus reads enabled although a run was under way, in contrast to a switch in the middle of a
    // basic run.
    QTest::newRow("switch_leaves_the_variant") << int(Before::VariantRunning) << false << 2 << true;
}

void TestSuffixRun::resetAbandonsTheRun()
{
    QFETCH(int, before);
    QFETCH(bool, plus);
    QFETCH(int, drill);
    QFETCH(bool, plusEnabled);

    Script script;
    SuffixRun run(script.source());
    switch (Before(before)) {
    case Before::Drill1MidRun:
        openOn(run, 1);
        script.index(46, 2); // van: the stem box unlocked
        QVERIFY(run.start().nextItem);
        // The stem is mended from "van" to "vagy", so the boxes join to "vagyunk".
        QVERIFY(run.answer(u"vagy"_s, u"unk"_s).right());
        // The second item comes from the generator, so its answer is asked from the model instead
        // of being written out here.
        QVERIFY(run.answer(QString(), run.expectedAnswer()).right());
        QCOMPARE(run.rightCount(), 2);
        break;
    case Before::Drill2Done:
        openOn(run, 2);
        QVERIFY(run.start().nextItem);
        // Ends by itself, since each right answer uses up one of the 18 items and the last one
        // stops the run. A wrong answer would fail the check and leave the test rather than loop.
        while (run.running())
            QVERIFY(run.answer(QString(), run.expectedAnswer()).right());
        QVERIFY(run.ended());
        break;
    case Before::VariantRunning:
        openOn(run, 1);
        run.plus();
        script.pair(3, 26); // ti, van: the stem box unlocked
        QVERIFY(run.start().nextItem);
        QVERIFY(run.answer(u"vagy"_s, u"tok"_s).right());
        break;
    }
    // These four values are read before the reset, because they are what it must leave untouched.
    const SuffixRun::PersonView view = run.personView();
    const int runLength = run.runLength();
    const QString ending = run.currentEnding();
    const bool editable = run.stemEditable();

    if (plus)
        run.plus();
    else
        run.switchDrill(drill);

    QCOMPARE(run.drill(), drill);
    // 3 - drill is the other drill: 2 for 1 and 1 for 2.
    QVERIFY(!run.drillButtonEnabled(drill) && run.drillButtonEnabled(3 - drill));
    QCOMPARE(run.extended(), plus);
    QCOMPARE(run.plusVisible(), !plus);
    QCOMPARE(run.plusEnabled(), plusEnabled);
    QVERIFY(run.logText().isEmpty());
    QVERIFY(!run.running() && !run.nextEnabled() && !run.ended());
    QVERIFY(run.startEnabled());
    QVERIFY(!run.restartOffered());
    QCOMPARE(run.currentItem(), 0);
    QCOMPARE(run.rightCount(), 0);
    // Items answered in the abandoned run are pending again, together with those of the other
    // drill.
    QCOMPARE(run.pendingCount(), 64);
    QVERIFY(run.stem().isEmpty() && run.personWord().isEmpty());
    QCOMPARE(run.personPicture(), 0);
    // Left alone by a reset: how the person is shown, the stem box's lock,
    // the last run length and the stored ending.
    QCOMPARE(run.personView(), view);
    QCOMPARE(run.stemEditable(), editable);
    QCOMPARE(run.runLength(), runLength);
    QCOMPARE(run.currentEnding(), ending);

    // The next Start runs the new mode from a fresh state.
    if (plus)
        script.pair(0, 10); // én, lak
    // Shows that the leftovers kept by the reset do no harm: Start writes its own lock, answer
    // text and run length over them.
    QVERIFY(run.start().nextItem);
    if (plus) {
        QCOMPARE(run.stem(), u"lak"_s);
        // The answer box starts with "ik" for lak. The learner has to replace it, here to form
        // "lakom".
        QCOMPARE(run.answerStart(), u"ik"_s);
        QVERIFY(!run.stemEditable());
    } else {
        QCOMPARE(run.runLength(), drill == 1 ? 46 : 18);
        // Start narrows the 64 pending items to those of the drill, so 46 or 18 remain with the
        // first one already on screen and still unanswered.
        QCOMPARE(run.pendingItems().size(), run.runLength());
    }
}

void TestSuffixRun::solutionTellsTheExpectedAnswer_data()
{
    QTest::addColumn<int>("mode"); // 0 before Start, 1 basic item, 2 variant before Start, 3 variant pair
    QTest::addColumn<int>("drawn");
    QTest::addColumn<int>("person");
    QTest::addColumn<QString>("answer");

    // Item 0 is current even before the first draw, so Solution has a form to tell at any time.
    QTest::newRow("before_start_item_0") << 0 << 0 << 0 << u"állunk"_s;
    QTest::newRow("irregular_item_20") << 1 << 20 << 0 << u"mentek"_s;
    // Before the first pair the variant joins stem 0 with the stored ending. That is still empty
    // in a new run, which leaves the bare "áll".
    QTest::newRow("variant_before_start_stem_0_with_stored_ending") << 2 << 0 << 0 << u"áll"_s;
    QTest::newRow("variant_te_fooz") << 3 << 24 << 1 << u"főzöl"_s;
    QTest::newRow("variant_te_megy_has_no_ending") << 3 << 25 << 1 << u"mész"_s;
}

void TestSuffixRun::solutionTellsTheExpectedAnswer()
{
    QFETCH(int, mode);
    QFETCH(int, drawn);
    QFETCH(int, person);
    QFETCH(QString, answer);

    Script script;
    SuffixRun run(script.source());
    openOn(run, 1);
    if (mode >= 2)
        run.plus();
    if (mode == 1)
        script.index(46, drawn);
    if (mode == 3)
        script.pair(person, drawn);
    if (mode == 1 || mode == 3)
        QVERIFY(run.start().nextItem);

    // Asking for the solution must not count, log or move on, so everything visible is compared
    // before and after.
    const QStringList before = snapshot(run);
    const Notices told = run.solution().notices;
    QCOMPARE(told, Notices({{MessageIcon::Exclamation, expectedtext::solutionMessage + answer, false}}));
    QCOMPARE(snapshot(run), before);
}

// A wrong answer keeps its usual message; an accent slip adds where to
// look (never the letter), and Solution then sets the answer beside the
// right form.
void TestSuffixRun::wrongAnswerToldAndSetBesideTheSolution_data()
{
    QTest::addColumn<QString>("stemBox");
    QTest::addColumn<QString>("answerBox");
    QTest::addColumn<QString>("wrongDetail");
    QTest::addColumn<QString>("solutionDetail");

    // "ültok" differs from "ültök" in one accent. The hint after the wrong answer counts vowels
    // and names no letter, while the text with the solution counts letters and names both: the 1st
    // vowel of "tok" is its 2nd letter.
    QTest::newRow("accent_slip_in_the_ending")
        << u"ül"_s << u"tok"_s << u"Only an accent is wrong: look again at the 1st vowel of the ending."_s
        << u"Right form: ült<b><u>ö</u></b>k<br>Your answer: ült<b><u>o</u></b>k<br>"
           u"You wrote ültok: ö with two dots, not o, in the 2nd letter of the ending."_s;
    QTest::newRow("accent_slip_in_a_changed_stem")
        << u" ul "_s << u"tök"_s << u"Only an accent is wrong: look again at the 1st vowel of the stem."_s
        << u"Right form: <b><u>ü</u></b>ltök<br>Your answer: <b><u>u</u></b>ltök<br>"
           u"You wrote ultök: ü with two dots, not u, in the 1st letter of the stem."_s;
    // The differing letters are marked as one block, "tök" against "xyz". As this is more than an
    // accent slip, the wrong answer brings no hint.
    QTest::newRow("other_slip_gets_no_line")
        << u"ül"_s << u"xyz"_s << QString()
        << u"Right form: ül<b><u>tök</u></b><br>Your answer: ül<b><u>xyz</u></b><br>"
           u"You wrote ülxyz: tök, not xyz, from the 1st letter of the ending."_s;
    // With the stem box empty there is no border between stem and ending, so positions are counted
    // through the whole word: ö is the 2nd vowel and the 4th letter of "ültök".
    QTest::newRow("whole_form_with_the_stem_box_emptied")
        << u""_s << u"ültok"_s << u"Only an accent is wrong: look again at the 2nd vowel."_s
        << u"Right form: ült<b><u>ö</u></b>k<br>Your answer: ült<b><u>o</u></b>k<br>"
           u"You wrote ültok: ö with two dots, not o, in the 4th letter."_s;
    // An empty solution detail marks the row whose answer is right.
    QTest::newRow("decomposed_accent_is_right") << u"ül"_s << u"to\u0308k"_s << QString() << QString();
}

void TestSuffixRun::wrongAnswerToldAndSetBesideTheSolution()
{
    QFETCH(QString, stemBox);
    QFETCH(QString, answerBox);
    QFETCH(QString, wrongDetail);
    QFETCH(QString, solutionDetail);

    Script script;
    SuffixRun run(script.source());
    openOn(run, 1);
    script.index(46, 14); // ül, "ti": ültök
    QVERIFY(run.start().nextItem);
    QCOMPARE(run.expectedAnswer(), u"ültök"_s);
    QCOMPARE(run.solution().notices.value(0).detail, QString()); // nothing tried yet

    const SuffixStep verdict = run.answer(stemBox, answerBox);
    // The solution detail decides, not the hint, because a wrong answer that is no accent slip has
    // an empty hint too.
    if (solutionDetail.isEmpty()) {
        QVERIFY(verdict.right());
        return;
    }
    // Comparing notices does not take in the detail: rows with different hints all equal the same
    // notice here. The detail therefore needs a check of its own on the next line, and again for
    // Solution.
    QCOMPARE(verdict.notices, Notices{wrongAnswerNotice()});
    QCOMPARE(verdict.notices.value(0).detail, wrongDetail);
    const Notices told = run.solution().notices;
    QCOMPARE(told, Notices({{MessageIcon::Exclamation, expectedtext::solutionMessage + u"ültök"_s, false}}));
    QCOMPARE(told.value(0).detail, solutionDetail);
}

void TestSuffixRun::attemptForgottenWhenAnotherItemComes()
{
    Script script;
    SuffixRun run(script.source());
    openOn(run, 1);
    script.index(46, 14);
    QVERIFY(run.start().nextItem);
    run.answer(u"ül"_s, u"tek"_s);
    // The attempt is remembered as the joined word, not as two boxes.
    QCOMPARE(run.lastAttempt(), std::optional<QString>(u"ültek"_s));

    // A second wrong answer replaces the first.
    run.answer(u"ül"_s, u"tok"_s);
    QCOMPARE(run.lastAttempt(), std::optional<QString>(u"ültok"_s));

    // The right answer brings the next item: nothing of the old one stays.
    QVERIFY(run.answer(u"ül"_s, u"tök"_s).right());
    QVERIFY(!run.lastAttempt());
    QCOMPARE(run.solution().notices.value(0).detail, QString());

    // Neither a new Start nor another drill keeps an attempt either.
    run.answer(u"x"_s, u"y"_s);
    // Makes sure that there is an attempt to forget; without it the checks after Start would pass
    // for nothing.
    QVERIFY(run.lastAttempt());
    // Called while a run is still going, when the button itself is disabled. The model starts
    // afresh all the same.
    QVERIFY(run.start().nextItem);
    QVERIFY(!run.lastAttempt());
    run.answer(u"x"_s, u"y"_s);
    run.switchDrill(2);
    QVERIFY(!run.lastAttempt());
    QCOMPARE(run.solution().notices.value(0).detail, QString());
}

void TestSuffixRun::extendedPairsKeptOutByTheLog_data()
{
    // Flat lists read two at a time, so {2, 9, 4, 9} is mi with stem 9, then ők with stem 9. In
    // each row the last drawn pair is the one that must be shown.
    QTest::addColumn<QList<int>>("answered"); // pairs answered first: person, stem, ...
    QTest::addColumn<QList<int>>("drawn");    // pairs the draw then offers, in order
    QTest::addColumn<int>("shownPerson");
    QTest::addColumn<int>("shownStem");

    // Persons 0 én, 1 te, 2 mi, 3 ti, 4 ők; stems by the table's order.
    QTest::newRow("ulok_stands_inside_orulok") << QList<int>{0, 20} << QList<int>{0, 19, 2, 0} << 2 << 0;
    QTest::newRow("answered_pair_not_offered_again") << QList<int>{2, 9} << QList<int>{2, 9, 4, 9} << 4 << 9;
    // The text searched for need not be the right form: te van is "vagy", but "van" is looked for
    // and stands inside "vannak". The pair is refused although it was never answered.
    QTest::newRow("te_van_searches_van_found_in_vannak") << QList<int>{4, 26} << QList<int>{1, 26, 3, 9} << 3 << 9;
    QTest::newRow("te_megy_searches_megy_found_in_megyunk") << QList<int>{2, 25} << QList<int>{1, 25, 0, 10} << 0 << 10;
    // The opposite case: "megytek" is looked for while "mentek" is logged, so the pair can come
    // again directly after it was answered.
    QTest::newRow("ti_megy_searches_megytek_never_logged") << QList<int>{3, 25} << QList<int>{3, 25} << 3 << 25;
    QTest::newRow("en_van_searches_vanok_never_logged") << QList<int>{0, 26} << QList<int>{0, 26} << 0 << 26;
    // Being kept out goes by the text in the log, not by the stem: "állok" does not block te with
    // the same stem.
    QTest::newRow("other_person_same_stem_is_open") << QList<int>{0, 0} << QList<int>{1, 0} << 1 << 0;
}

void TestSuffixRun::extendedPairsKeptOutByTheLog()
{
    QFETCH(QList<int>, answered);
    QFETCH(QList<int>, drawn);
    QFETCH(int, shownPerson);
    QFETCH(int, shownStem);

    Script script;
    SuffixRun run(script.source());
    openOn(run, 2);
    run.plus();
    script.pair(answered[0], answered[1]);
    QVERIFY(run.start().nextItem);
    // The draws for the next pair are queued before each answer, because a right answer draws
    // within the call.
    for (qsizetype i = 0; i < answered.size(); i += 2) {
        if (i + 2 < answered.size())
            script.pair(answered[i + 2], answered[i + 3]);
        else
            for (qsizetype d = 0; d < drawn.size(); d += 2)
                script.pair(drawn[d], drawn[d + 1]);
        QCOMPARE(shownPair(run).person, answered[i]);
        QCOMPARE(shownPair(run).stem, answered[i + 1]);
        // The forms table takes the stem first and the person second, the reverse of the lists
        // above.
        const SuffixStep verdict = run.answer(QString(), forms::answer(answered[i + 1], answered[i]));
        QVERIFY(verdict.right() && verdict.nextItem && !verdict.ended);
        QVERIFY(verdict.notices.isEmpty());
    }
    // Every offered pair was taken from the queue, so the refused ones were really drawn and
    // passed over. Two offers use four draws.
    QCOMPARE(script.left(), 0);
    QCOMPARE(shownPair(run).person, shownPerson);
    QCOMPARE(shownPair(run).stem, shownStem);
}

// A long stretch of the endless variant, every pair answered right: each
// pair shown expects the book's form, carries its person's picture and the
// lak and megy/van box settings, and is never one whose searched text already
// stands in the log.
void TestSuffixRun::extendedLongStretchNeverOffersALoggedPair()
{
    Script script(7);
    SuffixRun run(script.source());
    openOn(run, 1);
    run.plus();
    QVERIFY(run.start().nextItem);
    QCOMPARE(run.personView(), SuffixRun::PersonView::Word);

    QSet<QString> given;
    int repeats = 0;
    for (int i = 0; i < 1500; ++i) {
        const Pair pair = shownPair(run);
        QVERIFY2(pair.stem >= 0 && pair.person >= 0, qPrintable(run.stem() + u' ' + run.personWord()));
        // The picture number is kept up to date even though drill 1 shows the person as a word.
        QCOMPARE(run.personPicture(), forms::PersonPictures[pair.person]);
        const QString stem = run.stem();
        QCOMPARE(run.stemEditable(), stem == u"megy" || stem == u"van");
        QCOMPARE(run.answerStart(), stem == u"lak" ? u"ik"_s : QString());
        // Checked before answering, as the answer itself may put this very text into the log.
        QVERIFY2(!run.logText().contains(forms::candidate(pair.stem, pair.person)),
                 qPrintable(forms::candidate(pair.stem, pair.person)));

        const QString form = forms::answer(pair.stem, pair.person);
        QCOMPARE(run.expectedAnswer(), form);
        // A form given before is allowed to return when its searched text differs from it, as with
        // "mentek". Such returns are counted to show that the stretch reached that case.
        if (given.contains(form))
            ++repeats;
        given.insert(form);
        QVERIFY(run.answer(QString(), form).right());
    }
    QVERIFY(run.running() && !run.ended() && !run.startEnabled());
    QCOMPARE(run.rightCount(), 0); // nothing is counted in the variant
    QVERIFY(repeats > 0); // the pairs that are never kept out keep coming
}

void TestSuffixRun::extendedDrawCannotHangOnAStuckSource()
{
    // A source stuck on 0 offers "én áll" for ever, which the log blocks as
    // soon as állok is in it; the run must still show an open pair.
    SuffixRun run([] { return 0.0; });
    openOn(run, 1);
    run.plus();
    // Both draws give 0, which is person 0 with stem 0.
    QVERIFY(run.start().nextItem);
    QCOMPARE(run.expectedAnswer(), u"állok"_s);
    const SuffixStep verdict = run.answer(QString(), u"állok"_s);
    // Reaching this line is already part of the test, since a draw that went on until an open pair
    // turned up would never return from answer().
    QVERIFY(verdict.right() && verdict.nextItem);
    QCOMPARE(run.personWord(), u"én"_s);
    QCOMPARE(run.stem(), u"csinál"_s); // the first open pair
}

// Runs with a core application and no GUI, which is enough because the model needs no window.
QTEST_GUILESS_MAIN(TestSuffixRun)
#include "tst_suffixrun.moc"
