// The run of the picture exercise without its window: learner actions in,
// pictures, persons, sentences and notices out, with scripted draws. The
// expected sentences and notices are written out here, not computed by the
// program's own rules.

#include "exercises/pictures/picturerun.h"
#include "tests/support/messages.h"

#include <QTest>

#include <algorithm>
#include <deque>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Draws in the order the run asks for them; once the script is used up every
// draw gives 0 and counts as unexpected.
struct Script
{
    // Values are handed out from the front, in the order they were pushed. index pushes the middle
    // of a slot, so rounding cannot tip it into a neighbour: index(6, 4) pushes 4.5 / 6 = 0.75,
    // and 0.75 times 6 is 4.5, whose whole part is 4.
    std::deque<double> values;
    // Counts the draws made after the script ran out. Tests compare it with 0 to show that the run
    // drew no more often than planned.
    int unexpected = 0;

    // The value that makes a draw over n values give `index`.
    void index(int n, int index) { values.push_back((index + 0.5) / n); }
    double next()
    {
        // front() on an empty deque is undefined, so an unplanned draw is counted and answered
        // with 0. The test then goes on and fails at its own check instead of crashing.
        if (values.empty()) {
            ++unexpected;
            return 0.0;
        }
        const double r = values.front();
        values.pop_front();
        return r;
    }
};

const Notice Capital{MessageIcon::Exclamation, expectedtext::capitalMessage, true};
const Notice FullStop{MessageIcon::Exclamation, expectedtext::fullStopMessage, false};
const Notice Wrong{MessageIcon::Exclamation, expectedtext::wrongMessage, true};
const Notice Done{MessageIcon::Exclamation, expectedtext::doneMessage, true};

// The two accepted sentences of each basic picture in its fixed person.
struct BasicPicture
{
    const char16_t *caption;
    const char16_t *a;
    const char16_t *b;
};
// The place in the array is the picture number, so the rows must stay in the order 0 to 5. The
// texts are written out by hand so that an error in the program's tables cannot hide in the
// expectation.
const BasicPicture Basic[6] = {
    {u"(ti)", u"A moziba mentek.", u"Moziba mentek."},
    {u"(mi)", u"Az egyetem előtt állunk.", u"Az egyetem előtt állunk."},
    {u"önök", u"Önök újságot olvasnak.", u"Önök újságot olvasnak."},
    {u"(te)", u"Autót bérelsz.", u"Egy autót bérelsz."},
    {u"(én)", u"Szállodában lakom.", u"A szállodában lakom."},
    {u"(te)", u"A konyhában főzöl.", u"A konyhában főzöl."},
};

// The index is used unchecked, so only the basic pictures 0 to 5 may be asked for here and in
// basicB.
QString basicA(int picture)
{
    return QString::fromUtf16(Basic[picture].a);
}

QString basicB(int picture)
{
    return QString::fromUtf16(Basic[picture].b);
}

// Pending pictures among 0..5 other than the one shown: what the next basic
// draw chooses from, in order.
QList<int> pendingAfter(const PictureRun &run)
{
    QList<int> pending;
    for (int i = 0; i <= 5; ++i) {
        // The picture on show stays pending until its answer is accepted, yet it cannot be the
        // next one, so it has to be left out by hand. With picture 2 shown first the list is 0, 1,
        // 3, 4, 5.
        if (run.isPending(i) && i != run.pictureIndex())
            pending.append(i);
    }
    return pending;
}

} // namespace

class TestPictureRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot before each test function and again before each data row, so no row
    // sees the run or the script of another.
    void init();

    void basicRunShowsEachPictureOnceAndEnds();
    void wrongAnswerChangesNothing_data();
    void wrongAnswerChangesNothing();
    void repairsAreReportedInOrder_data();
    void repairsAreReportedInOrder();
    void extendedDrawsPersons_data();
    void extendedDrawsPersons();
    void extendedNeverEnds();
    void solutionAndMainWords();
    void wrongSentenceToldAndSetBesideTheSolution_data();
    void wrongSentenceToldAndSetBesideTheSolution();
    void attemptForgottenWithTheNextPicture();
    void startInMidRunKeepsCount();
    void plusAndLoadReset();

private:
    // Scripts the next basic draw so that `picture` comes next.
    void scriptNextBasic(int picture);

    // Points to the object that ownedScript holds. Both are set together in init, and tests fill
    // the script through this pointer.
    Script *script = nullptr;
    std::unique_ptr<Script> ownedScript;
    // Declared after ownedScript so that it is destroyed first: the run's draw function holds a
    // plain pointer to the script, which must live as long as the run does.
    std::unique_ptr<PictureRun> run;
};

void TestPictureRun::init()
{
    ownedScript = std::make_unique<Script>();
    script = ownedScript.get();
    // The lambda copies the pointer, so this run is tied to the script made just above. Whoever
    // replaces the script must build a new run as well.
    run = std::make_unique<PictureRun>([s = script] { return s->next(); });
    run->load();
}

// An accent slip against either accepted sentence adds where to look to the
// usual message; Solution's line marks the words of sentence A that the
// sentence got wrong and sets the sentence against it.
void TestPictureRun::wrongSentenceToldAndSetBesideTheSolution_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("wrongDetail");
    QTest::addColumn<QString>("markedSolution");
    // An empty text means that no exact line is expected. The test then checks only that the line
    // opens with "Your answer: " and the sentence.
    QTest::addColumn<QString>("beside");

    // The typed text lacks its capital and full stop. Both are mended first, so only the é is left
    // to report. The message counts vowels and the line beside the solution counts letters, which
    // is why the same é is the 1st vowel but the 2nd letter of the 3rd word.
    QTest::newRow("accent_slip_against_sentence_a")
        << u"a moziba méntek"_s << u"Only an accent is wrong: look again at the 1st vowel of the 3rd word."_s
        << u"A moziba <b><u>mentek.</u></b>"_s
        << u"Your answer: A moziba m<b><u>é</u></b>ntek.<br>Differs: e, not é with acute, in the "
           u"2nd letter of the 3rd word."_s;
    // Told against B, which it nearly is; the line shows A, all of whose
    // words but the last it misses.
    QTest::newRow("accent_slip_against_sentence_b")
        << u"Möziba mentek."_s << u"Only an accent is wrong: look again at the 1st vowel of the 1st word."_s
        << u"<b><u>A</u></b> <b><u>moziba</u></b> mentek."_s << QString();
    // No single accent explains this answer, so the detail is empty. Every word of sentence A is
    // marked, and the full stop belongs to the last word and lies inside its mark.
    QTest::newRow("words_in_wrong_order_no_line")
        << u"Mentek moziba."_s << QString() << u"<b><u>A</u></b> <b><u>moziba</u></b> <b><u>mentek.</u></b>"_s
        << QString();
}

void TestPictureRun::wrongSentenceToldAndSetBesideTheSolution()
{
    QFETCH(QString, typed);
    QFETCH(QString, wrongDetail);
    QFETCH(QString, markedSolution);
    QFETCH(QString, beside);
    script->index(6, 0);
    run->start();
    QCOMPARE(run->sentences().a, u"A moziba mentek."_s);
    QCOMPARE(run->sentences().b, u"Moziba mentek."_s);
    // Before the first answer there is nothing to compare with, so the solution carries no marks
    // and the line beside it is empty.
    QCOMPARE(richText(run->markedSolution()), u"A moziba mentek."_s);
    QCOMPARE(run->attemptBesideSolution().plain, QString());

    const PictureStep verdict = run->answer(typed);
    QCOMPARE(verdict.notices, Notices{Wrong});
    // The Wrong constant is built without a detail and the comparison above has to hold for every
    // row, so the detail needs a check of its own.
    QCOMPARE(verdict.notices.value(0).detail, wrongDetail);
    // Marks appear only in markedSolution. The plain solution stays as it was after a wrong
    // answer.
    QCOMPARE(run->solution(), u"A moziba mentek."_s);
    QCOMPARE(richText(run->markedSolution()), markedSolution);
    if (!beside.isEmpty())
        QCOMPARE(run->attemptBesideSolution().rich, beside);
    else
        QVERIFY(run->attemptBesideSolution().plain.startsWith(u"Your answer: "_s + verdict.sentence));
}

void TestPictureRun::attemptForgottenWithTheNextPicture()
{
    script->index(6, 0);
    run->start();
    run->answer(u"Moziba."_s);
    QCOMPARE(run->lastAttempt(), std::optional<QString>(u"Moziba."_s));
    // The next picture is drawn inside answer() as soon as a sentence is accepted, so its draw has
    // to be scripted before the right answer is given.
    scriptNextBasic(2);
    QVERIFY(run->answer(u"A moziba mentek."_s).right());
    QVERIFY(!run->lastAttempt());
    QCOMPARE(run->attemptBesideSolution().plain, QString());
    // Without an attempt the rich text is just the escaped solution, so no mark from the picture
    // before may remain.
    QCOMPARE(richText(run->markedSolution()), run->solution().toHtmlEscaped());

    // A right answer is one way to forget the attempt. Start in mid run and load are the other
    // two, and a new wrong answer is given before each so that there is something to forget.
    run->answer(u"Xyz."_s);
    QVERIFY(run->lastAttempt());
    // Start makes all six pictures pending again, so this draw is over 6 values and not over the 5
    // left after the first right answer.
    script->index(6, 1);
    run->start();
    QVERIFY(!run->lastAttempt());
    run->answer(u"Xyz."_s);
    run->load();
    QVERIFY(!run->lastAttempt());
}

void TestPictureRun::scriptNextBasic(int picture)
{
    // Has to be called while the picture before is still on show, directly ahead of the accepted
    // answer. With 2 shown and nothing accepted, picture 0 is the first of five and 0.5 / 5 = 0.1
    // is pushed. Once 2 is accepted and 0 is shown, picture 5 is the last of 1, 3, 4, 5 and gives
    // 3.5 / 4 = 0.875.
    const QList<int> pending = pendingAfter(*run);
    // A failure here returns from this helper only. The calling test goes on, and its next draw
    // then finds no value and is counted as unexpected.
    QVERIFY2(pending.contains(picture), "picture not pending");
    script->index(int(pending.size()), int(pending.indexOf(picture)));
}

void TestPictureRun::basicRunShowsEachPictureOnceAndEnds()
{
    // A mixed order, so that a run that merely counted upwards would not pass. Each number from 0
    // to 5 has to occur once, because every picture leaves the pending ones when it is answered.
    const QList<int> order = {2, 0, 5, 1, 4, 3};
    script->index(6, order[0]);
    run->start();
    QVERIFY(run->running());
    QVERIFY(!run->extended());

    QList<int> shown;
    for (int step = 0; step < 6; ++step) {
        const int picture = order[step];
        QCOMPARE(run->pictureIndex(), picture);
        QCOMPARE(run->person().caption, QString::fromUtf16(Basic[picture].caption));
        QCOMPARE(run->sentences().a, basicA(picture));
        QCOMPARE(run->sentences().b, basicB(picture));
        shown.append(picture);
        // Only five draws are scripted after the first. The sixth answer ends the run and must not
        // draw, which the check of unexpected further down confirms.
        if (step + 1 < 6)
            scriptNextBasic(order[step + 1]);
        // Sentence B on odd steps: either accepted sentence counts.
        const PictureStep verdict = run->answer(step % 2 ? basicB(picture) : basicA(picture));
        QVERIFY(verdict.right());
        QVERIFY(verdict.repairs.isEmpty());
        if (step + 1 < 6) {
            QVERIFY2(!verdict.ended, qPrintable(u"ended after %1 answers"_s.arg(step + 1)));
            QVERIFY(verdict.notices.isEmpty());
            QCOMPARE(run->acceptedCount(), step + 1);
            QVERIFY(!run->isPending(picture));
        } else {
            QVERIFY(verdict.ended);
            QCOMPARE(verdict.notices, Notices{Done});
        }
    }
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, QList<int>({0, 1, 2, 3, 4, 5}));
    // Together these two checks pin the number of draws: an empty script means that none was left
    // out, and 0 unexpected ones means that none was added.
    QVERIFY(script->values.empty());
    QCOMPARE(script->unexpected, 0);

    // Back to waiting in the basic mode, ready for a full new run.
    QVERIFY(run->ended());
    QVERIFY(!run->running());
    QCOMPARE(run->acceptedCount(), 0);
    QCOMPARE(run->pictureIndex(), 0);
    for (int i = 0; i < pictures::PictureCount; ++i)
        QVERIFY(run->isPending(i));

    // After the end all six can be drawn again. Picture 4 was answered in the finished run, so its
    // return shows that the pending pictures were set afresh.
    script->index(6, 4);
    run->start();
    QVERIFY(!run->ended());
    QCOMPARE(run->pictureIndex(), 4);
    QCOMPARE(run->sentences().a, basicA(4));
}

void TestPictureRun::wrongAnswerChangesNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<Notices>("repairs");
    // The first six rows pass through the repairs unchanged, so shown equals typed and the list of
    // repairs is empty. Each is refused for one point: word order, final mark, capital, accent,
    // person or kind of space.
    QTest::newRow("words_in_wrong_order") << u"Mentek moziba."_s << u"Mentek moziba."_s << Notices{};
    QTest::newRow("exclamation_is_not_a_full_stop") << u"Moziba mentek!"_s << u"Moziba mentek!"_s << Notices{};
    QTest::newRow("case_inside_counts") << u"Moziba Mentek."_s << u"Moziba Mentek."_s << Notices{};
    QTest::newRow("accent_counts") << u"Moziba méntek."_s << u"Moziba méntek."_s << Notices{};
    QTest::newRow("other_person") << u"Moziba mennek."_s << u"Moziba mennek."_s << Notices{};
    QTest::newRow("tab_is_not_a_space") << u"Moziba\tmentek."_s << u"Moziba\tmentek."_s << Notices{};
    // The missing full stop is added even to an empty answer, and the "." that results is judged
    // as a sentence. So one repair is reported, followed by the usual wrong notice.
    QTest::newRow("empty_gets_full_stop_then_wrong") << QString() << u"."_s << Notices{FullStop};
}

void TestPictureRun::wrongAnswerChangesNothing()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(Notices, repairs);
    script->index(6, 0);
    run->start();
    // A copy taken before the answer, so that the later comparison shows any change to the
    // sentences the run holds.
    const pictures::TargetSentences before = run->sentences();

    const PictureStep verdict = run->answer(typed);
    QVERIFY(!verdict.right());
    QVERIFY(!verdict.ended);
    QCOMPARE(verdict.sentence, shown);
    QCOMPARE(verdict.repairs, repairs);
    QCOMPARE(verdict.notices, Notices{Wrong});

    QCOMPARE(run->pictureIndex(), 0);
    QCOMPARE(run->acceptedCount(), 0);
    QCOMPARE(run->person().caption, u"(ti)"_s);
    QCOMPARE(run->sentences().a, before.a);
    QCOMPARE(run->sentences().b, before.b);
    for (int i = 0; i <= 5; ++i)
        QVERIFY(run->isPending(i));
    QCOMPARE(script->unexpected, 0); // nothing drawn
    QVERIFY(run->running());
}

void TestPictureRun::repairsAreReportedInOrder_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<Notices>("repairs");
    QTest::addColumn<bool>("right");
    // Both repairs apply at once and the capital is reported first. The mended text is sentence B,
    // so the answer counts although notices were given.
    QTest::newRow("capital_before_full_stop_then_accepted")
        << u"moziba mentek"_s << u"Moziba mentek."_s << Notices{Capital, FullStop} << true;
    QTest::newRow("capital_alone_then_accepted") << u"a moziba mentek."_s << u"A moziba mentek."_s << Notices{Capital}
                                                 << true;
    QTest::newRow("full_stop_alone_then_accepted") << u"A moziba mentek"_s << u"A moziba mentek."_s
                                                   << Notices{FullStop} << true;
    // Double spaces, outer spaces and the gap before the full stop are removed without a notice.
    // Only a missing capital or a missing full stop is told to the learner.
    QTest::newRow("spaces_and_space_before_stop_mended_silently")
        << u"  Moziba  mentek .  "_s << u"Moziba mentek."_s << Notices{} << true;
    QTest::newRow("decomposed_accent_composed_silently")
        << u"A moziba mentek."_s.normalized(QString::NormalizationForm_D) << u"A moziba mentek."_s << Notices{} << true;
    // Repairs do not depend on the verdict: the same two notices come although the mended sentence
    // has its words in the wrong order.
    QTest::newRow("both_repairs_then_still_wrong")
        << u"mentek moziba"_s << u"Mentek moziba."_s << Notices{Capital, FullStop} << false;
}

void TestPictureRun::repairsAreReportedInOrder()
{
    QFETCH(QString, typed);
    QFETCH(QString, sentence);
    QFETCH(Notices, repairs);
    QFETCH(bool, right);
    script->index(6, 0);
    run->start();
    // With picture 0 on show the choice is 1, 2, 3, 4, 5, and place 2 of these is picture 3. In
    // the row with a wrong answer the value simply stays unused.
    script->index(5, 2); // picture 3 next

    const PictureStep verdict = run->answer(typed);
    QCOMPARE(verdict.sentence, sentence);
    QCOMPARE(verdict.repairs, repairs);
    QCOMPARE(verdict.right(), right);
    // The repairs come before the verdict's own notice.
    const Notices outcome = right ? Notices{} : Notices{Wrong};
    QCOMPARE(verdict.notices, outcome);
    QCOMPARE(verdict.repairs + verdict.notices, repairs + outcome);
    QCOMPARE(run->acceptedCount(), right ? 1 : 0);
    QCOMPARE(run->pictureIndex(), right ? 3 : 0);
}

// k is the person draw counted from 1, while the script counts from 0, hence k - 1 in the test.
// For picture 11 and k 2 the script gets index 1 of 3, and the run must show code 2 and "A bankba
// mész."
void TestPictureRun::extendedDrawsPersons_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("personCode");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("personPicture");
    QTest::addColumn<bool>("showLabel");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("singular_first_person_picture_51")
        << 5 << 1 << 1 << u"(én)"_s << 51 << false << u"A konyhában főzök."_s << u"A konyhában főzök."_s;
    QTest::newRow("singular_second_person_megy_becomes_mesz")
        << 11 << 2 << 2 << u"(te)"_s << 52 << false << u"A bankba mész."_s << u"Bankba mész."_s;
    QTest::newRow("singular_third_person_shows_name_label")
        << 3 << 3 << 3 << u"Szabó úr"_s << 53 << true << u"Szabó úr autót bérel."_s << u"Szabó úr egy autót bérel."_s;
    QTest::newRow("lakik_third_person_ending_ik")
        << 4 << 3 << 3 << u"Kis úr"_s << 53 << true << u"Kis úr szállodában lakik."_s
        << u"Kis úr a szállodában lakik."_s;
    QTest::newRow("plural_first_person_picture_55")
        << 31 << 1 << 11 << u"(mi)"_s << 55 << false << u"Az étteremben ülünk."_s << u"Egy étteremben ülünk."_s;
    QTest::newRow("plural_second_person_megy_becomes_men")
        << 29 << 2 << 22 << u"(ti)"_s << 56 << false << u"Az egyetemre mentek."_s << u"Az egyetemre mentek."_s;
    QTest::newRow("plural_third_person_ok_without_parentheses")
        << 0 << 3 << 33 << u"ők"_s << 57 << false << u"Ők a moziba mennek."_s << u"Ők moziba mennek."_s;
    QTest::newRow("plural_picture_2_never_polite_in_extended")
        << 2 << 3 << 33 << u"ők"_s << 57 << false << u"Ők újságot olvasnak."_s << u"Ők újságot olvasnak."_s;
    QTest::newRow("last_picture_reachable")
        << 31 << 3 << 33 << u"ők"_s << 57 << false << u"Ők az étteremben ülnek."_s << u"Ők egy étteremben ülnek."_s;
}

void TestPictureRun::extendedDrawsPersons()
{
    QFETCH(int, picture);
    QFETCH(int, k);
    QFETCH(int, personCode);
    QFETCH(QString, caption);
    QFETCH(int, personPicture);
    QFETCH(bool, showLabel);
    QFETCH(QString, a);
    QFETCH(QString, b);

    // As the first picture of a run, and as a picture drawn after a right answer.
    for (bool first : {true, false}) {
        // Both passes belong to one data row, for which Qt Test calls init only once. Calling it
        // here gives the second pass a fresh run and an empty script.
        init();
        run->chooseExtended();
        if (first) {
            // An extended step takes two draws, first the picture out of 32 and then the person
            // out of 3. The script has to follow that order, or the two values would be read for
            // each other.
            script->index(32, picture);
            script->index(3, k - 1);
            run->start();
        } else {
            // Picture 6 in the first person is only a starting point, so that the picture under
            // test is reached through a right answer instead of through Start.
            script->index(32, 6);
            script->index(3, 0);
            run->start();
            script->index(32, picture);
            script->index(3, k - 1);
            QVERIFY(run->answer(u"A pénztárnál fizetek."_s).right() == false); // wrong: nothing drawn
            QVERIFY(run->answer(run->solution()).right());
        }
        const QString what = first ? u"first"_s : u"next"_s;
        // The row name is the same for both passes, so the message tells which of them failed.
        QVERIFY2(run->pictureIndex() == picture, qPrintable(what));
        QCOMPARE(run->personCode(), personCode);
        QCOMPARE(run->person().caption, caption);
        QCOMPARE(run->person().personPicture, personPicture);
        QCOMPARE(run->person().showLabel, showLabel);
        QCOMPARE(run->sentences().a, a);
        QCOMPARE(run->sentences().b, b);
        QVERIFY(script->values.empty());
        QCOMPARE(script->unexpected, 0);
    }
}

void TestPictureRun::extendedNeverEnds()
{
    run->chooseExtended();
    // Picture 7 is drawn twice in a row, first with person 1 and then with person 3. In the basic
    // run an accepted picture would no longer be open to the draw.
    script->index(32, 7);
    script->index(3, 0);
    run->start();
    // The picture just answered can come again at once, with a new person.
    script->index(32, 7);
    script->index(3, 2);
    PictureStep verdict = run->answer(run->solution());
    QVERIFY(verdict.right());
    QCOMPARE(run->pictureIndex(), 7);
    QCOMPARE(run->person().caption, u"Péter"_s);

    // 5 and 32 have no common factor, so the first 32 turns reach every picture once and the last
    // 8 repeat some. Turn 7 asks for 35 % 32 = 3 and person index 1. Forty right answers are far
    // more than the six that end a basic run.
    for (int i = 0; i < 40; ++i) {
        script->index(32, (i * 5) % 32);
        script->index(3, i % 3);
        // The argument is worked out before answer() moves on, so it is the sentence of the
        // picture still on show. Odd turns use sentence B, even ones the solution.
        verdict = run->answer(i % 2 ? run->sentences().b : run->solution());
        QVERIFY(verdict.right());
        // One answer was given before the loop, so turn i is answer number i + 2.
        QVERIFY2(!verdict.ended, qPrintable(u"ended after %1 answers"_s.arg(i + 2)));
        QVERIFY(verdict.notices.isEmpty());
    }
    QCOMPARE(script->unexpected, 0);
    // Right answers leave both the count and the pending pictures alone in the extended run, so
    // neither can bring it to an end.
    QCOMPARE(run->acceptedCount(), 0);
    QVERIFY(run->extended());
    QVERIFY(run->running());
    QVERIFY(!run->ended());
    for (int i = 0; i < pictures::PictureCount; ++i)
        QVERIFY(run->isPending(i));
}

void TestPictureRun::solutionAndMainWords()
{
    const QString nl = u"\r\n"_s;
    // Builds the expected text from plain words, so the heading and the indents of 24 and 23
    // spaces are fixed here independently of mainWordsText.
    auto mainWords = [&](const char16_t *verb, const char16_t *noun) {
        return u"The main words to use in the sentence are:"_s + nl + nl + QString(24, u' ') + QString::fromUtf16(verb)
               + nl + QString(23, u' ') + QString::fromUtf16(noun);
    };
    // Before any run: picture 0.
    QCOMPARE(run->mainWords(nl), mainWords(u"megy", u"mozi"));

    script->index(6, 4);
    run->start();
    QCOMPARE(run->solution(), u"Szállodában lakom."_s);
    QCOMPARE(run->mainWords(nl), mainWords(u"lakik", u"szálloda"));

    // Showing the solution accepts nothing: a wrong answer stays wrong.
    QVERIFY(!run->answer(u"Szállodában lakok."_s).right());
    QCOMPARE(run->solution(), u"Szállodában lakom."_s);
    QCOMPARE(run->acceptedCount(), 0);

    // "megy" is named in its dictionary form whatever stem the person needs.
    scriptNextBasic(0);
    QVERIFY(run->answer(run->solution()).right());
    QCOMPARE(run->solution(), u"A moziba mentek."_s);
    // The sentence needs the stem men, since men and tek make mentek. The hint asked for right
    // afterwards must still say megy, so it cannot be read from this stem.
    QCOMPARE(run->verbStem(), u"men"_s);
    QCOMPARE(run->mainWords(nl), mainWords(u"megy", u"mozi"));
}

void TestPictureRun::startInMidRunKeepsCount()
{
    script->index(6, 2);
    run->start();
    // Pictures 2, 4 and 0 are answered in this loop and picture 1 is left on show, which makes
    // three accepted answers.
    for (int next : {4, 0, 1}) {
        scriptNextBasic(next);
        QVERIFY(run->answer(run->solution()).right());
    }
    QCOMPARE(run->acceptedCount(), 3);

    // Start again: all pending, a picture already answered may come first.
    script->index(6, 2);
    run->start();
    QCOMPARE(run->pictureIndex(), 2);
    // Start resets the pending pictures but not the count. The end therefore comes with the sixth
    // accepted answer in all: 2, 4 and 0 are answered again, and the run ends while 1, 3 and 5 are
    // still unanswered.
    QCOMPARE(run->acceptedCount(), 3);
    for (int i = 0; i <= 5; ++i)
        QVERIFY(run->isPending(i));

    scriptNextBasic(4);
    QVERIFY(!run->answer(run->solution()).ended);
    scriptNextBasic(0);
    QVERIFY(!run->answer(run->solution()).ended);
    const PictureStep last = run->answer(run->solution()); // the sixth accepted answer in all
    QVERIFY(last.ended);
    QCOMPARE(last.notices, Notices{Done});
    QCOMPARE(run->acceptedCount(), 0);
    QCOMPARE(script->unexpected, 0);
}

void TestPictureRun::plusAndLoadReset()
{
    // Plus chosen: the next Start draws among all 32 and a person.
    run->chooseExtended();
    QVERIFY(run->extended());
    script->index(32, 20);
    script->index(3, 1);
    run->start();
    QCOMPARE(run->pictureIndex(), 20);
    QCOMPARE(run->sentences().a, u"Zenét hallgatsz."_s);
    // The right answer below draws another picture and person even though load follows at once.
    // Without these two values the draws would count as unexpected.
    script->index(32, 0);
    script->index(3, 0);
    QVERIFY(run->answer(u"Zenét hallgatsz."_s).right());

    // The window opens again: a fresh basic run.
    run->load();
    QVERIFY(!run->extended());
    QCOMPARE(run->pictureIndex(), 0);
    QCOMPARE(run->acceptedCount(), 0);
    QVERIFY(!run->running());
    // A draw over 6 values with no person draw after it shows that load has left the extended
    // mode.
    script->index(6, 2);
    run->start();
    QCOMPARE(run->person().caption, u"önök"_s);
    // Code 44, the polite form, belongs to picture 2 in the basic exercise. The extended run gives
    // the same picture code 33 at most, with ők.
    QCOMPARE(run->personCode(), 44);

    // A completed basic run returns to the basic mode; Plus works again.
    for (int next : {0, 1, 3, 4, 5}) {
        // Picture 2 is already on show, so these five complete the set of six. The answer after
        // the loop is the sixth and needs no draw.
        scriptNextBasic(next);
        QVERIFY(run->answer(run->solution()).right());
    }
    QVERIFY(run->answer(run->solution()).ended);
    QVERIFY(!run->extended());
    // The finished run fell back to the basic mode, so the extended one has to be chosen again
    // before Start. Picture 25 with the first person then gives the plural form nézünk.
    run->chooseExtended();
    script->index(32, 25);
    script->index(3, 0);
    run->start();
    QCOMPARE(run->pictureIndex(), 25);
    QCOMPARE(run->sentences().a, u"Televíziót nézünk."_s);
    QCOMPARE(script->unexpected, 0);
}

// This main creates no application object at all, so the run has to work without an event loop.
QTEST_APPLESS_MAIN(TestPictureRun)
#include "tst_picturerun.moc"
