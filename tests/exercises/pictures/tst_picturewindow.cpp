// The picture-sentence window driven as a learner drives it: opened from the
// main menu, answers typed into the real answer box and sent with Enter, with
// scripted draws and recorded messages and beeps.

#include "exercises/pictures/picturewindow.h"
#include "app/mainmenu.h"
#include "shell/controls/widgets.h"
#include "app/windows.h"
#include "tests/support/messages.h"
#include "tests/support/freshprogram.h"
#include "tests/support/recordingdesktop.h"
#include "tests/support/typing.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace expectedtext;

namespace {

// The number 3 is also the exercise number that init opens from the main menu; this text is
// expected as the window title and as the title of the messages.
const QString Title = title(3);

// Pads the index to two digits with zeros, so scene(0) is :/scenes/scene00.svg and scene(29) is
// :/scenes/scene29.svg.
QString scene(int index)
{
    return u":/scenes/scene%1.svg"_s.arg(index, 2, 10, QChar(u'0'));
}

// An accepted sentence of each basic picture (A or B, as a learner might).
const char16_t *const BasicAnswers[6] = {
    u"A moziba mentek.", u"Az egyetem előtt állunk.", u"Önök újságot olvasnak.",
    u"Egy autót bérelsz.", u"Szállodában lakom.",        u"A konyhában főzöl.",
};

} // namespace

// The tests share one pattern: script the coming draw, press a button or send a sentence, then
// compare the events recorded since the last clear with the state of the widgets and of run(). A
// draw is scripted as the number of choices and the position taken, and it has to be in place
// before the click or Enter that makes the draw. A slot ending in _data supplies the rows for the
// test of the same name.
class TestPictureWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void basicRunShowsSixPicturesOnceAndEnds();
    void startMidRunKeepsCountAndMakesAllPending();
    void extendedDrawsPersonsAndNeverEnds();
    void example_data();
    void example();
    void mainWords_data();
    void mainWords();
    void solutionLineHidesOnNextKeystroke();
    void accentSlipNamedAgainstEitherSentence_data();
    void accentSlipNamedAgainstEitherSentence();
    void solutionMarksWhatTheSentenceGotWrong();
    void charLegendAndFocus_data();
    void charLegendAndFocus();
    void decomposedLettersAreJudgedComposed();
    void anyInputIsTidiedAndJudged_data();
    void anyInputIsTidiedAndJudged();
    void reopeningStartsFreshBasicRun();

private:
    // Looked up through windows() at each call, so the fixture keeps no window pointer from one
    // test to the next.
    PictureWindow *window() const { return windows().pictures; }
    void answer(const QString &sentence);
    // Scripts the next basic draw among the pictures still pending once the
    // shown one has been accepted.
    void scriptNextBasic(int picture);
    void checkWaitingAfterRun();

    // Replaced in init and handed to endProgram in cleanup, so scripted draws and recorded events
    // belong to a single test or data row.
    std::unique_ptr<RecordingDesktop> rec;
};

void TestPictureWindow::initTestCase()
{
    prepareProgramTests();
}

// Qt Test calls this before each test function and again for each data row, so a row starts in a
// newly opened window with no run begun. The recorder comes first, because what the menu and the
// window do next already goes through the program it watches.
void TestPictureWindow::init()
{
    rec = startFreshProgram();
    windows().mainMenu->open();
    windows().mainMenu->openExercise(3); // exercise 3
    QVERIFY(window()->isOpen());
    QVERIFY(!windows().mainMenu->isOpen());
    // Drops whatever opening the windows recorded, so the tests can compare the whole event list
    // and not just its end.
    rec->clear();
}

void TestPictureWindow::cleanup()
{
    endProgram(rec);
}

// Replaces the content of the answer box and sends it. After a wrong answer the tidied text stays
// in the box, so without the selection the new sentence would be mixed with the old one.
void TestPictureWindow::answer(const QString &sentence)
{
    PictureWindow *w = window();
    w->sentenceBox()->selectAll();
    // Typing nothing would leave the selected text standing, so an empty sentence needs an
    // explicit delete.
    if (sentence.isEmpty())
        w->sentenceBox()->del();
    else
        typeText(w->sentenceBox(), sentence);
    pressEnter(w->sentenceBox());
}

// Turns a picture number into the position that the draw will use. With picture 0 shown and all
// six pending, the choices are 1, 2, 3, 4, 5, so asking for 3 scripts position 2 of 5. Call it
// before answer(), while the old picture is still shown, since the accepted sentence triggers the
// draw.
void TestPictureWindow::scriptNextBasic(int picture)
{
    const PictureWindow *w = window();
    QList<int> pending;
    for (int i = 0; i <= 5; ++i) {
        // The shown picture is still pending until its sentence is accepted, but it will be gone
        // by the time of the draw, so it must not count as a choice.
        if (w->run().isPending(i) && i != w->run().pictureIndex())
            pending.append(i);
    }
    // An absent picture would give indexOf -1 and script a meaningless position. A failure here
    // leaves this helper before anything is scripted; the calling test is marked as failed but
    // runs on.
    QVERIFY2(pending.contains(picture), "picture not pending");
    rec->scriptIndex(int(pending.size()), int(pending.indexOf(picture)));
}

// An accent slip against either accepted sentence keeps the wrong answer's
// usual message, beep and icon and adds where to look; another slip gets the
// usual message alone.
void TestPictureWindow::accentSlipNamedAgainstEitherSentence_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("detail");
    // Sentence A has the article, so the misspelt verb is its third word; in the next row sentence
    // B lacks the article and the same verb is the second word.
    QTest::newRow("against_sentence_a")
        << u"A moziba méntek."_s << u"Only an accent is wrong: look again at the 1st vowel of the 3rd word."_s;
    QTest::newRow("against_sentence_b")
        << u"Moziba méntek."_s << u"Only an accent is wrong: look again at the 1st vowel of the 2nd word."_s;
    // The empty detail means that the usual message comes without a hint.
    QTest::newRow("other_slip_alone") << u"Xyz."_s << QString();
}

void TestPictureWindow::accentSlipNamedAgainstEitherSentence()
{
    QFETCH(QString, typed);
    QFETCH(QString, detail);
    PictureWindow *w = window();
    rec->scriptIndex(6, 0);
    w->startButton()->click();
    // Both accepted sentences are checked first, because the word numbers expected in the hints
    // depend on them.
    QCOMPARE(w->run().sentences().a, u"A moziba mentek."_s);
    QCOMPARE(w->run().sentences().b, u"Moziba mentek."_s);
    rec->clear();
    answer(typed);
    QCOMPARE(rec->events, wrongAnswer());
    QCOMPARE(rec->messages.last().icon, MessageIcon::Exclamation);
    QCOMPARE(rec->messages.last().title, Title);
    QCOMPARE(rec->messages.last().detail, detail);
}

// Solution after a wrong sentence: the line still holds sentence A, with the
// words the sentence got wrong underlined; under it the sentence, its
// differing letters marked, and the slips in words, all said to a listener.
// Typing, Next and the next picture take it away.
void TestPictureWindow::solutionMarksWhatTheSentenceGotWrong()
{
    PictureWindow *w = window();
    // The checks on heights, focus and grabbed images need a window that is really on screen and
    // laid out.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    rec->scriptIndex(6, 0);
    w->startButton()->click();
    w->solutionButton()->click();
    QVERIFY(w->attemptLine()->isHidden()); // nothing tried yet
    // The text of the solution line is the same with and without marks, so the underline can be
    // seen only in the pixels. This picture of the unmarked line is the reference for the
    // comparison after a wrong answer.
    const QImage unmarked = w->solutionLine()->grab().toImage();

    answer(u"A moziba méntek."_s);
    w->solutionButton()->click();
    QVERIFY(!w->solutionLine()->isHidden());
    QCOMPARE(w->solutionLine()->text(), u"A moziba mentek."_s);
    QVERIFY(w->solutionLine()->grab().toImage() != unmarked); // the wrong word underlined
    QVERIFY(!w->attemptLine()->isHidden());
    // Here letters are counted, while the hint in the message counts vowels: é is the second
    // letter of méntek and its first vowel.
    QCOMPARE(w->attemptLine()->text(), u"Your answer: A moziba m<b><u>é</u></b>ntek.<br>Differs: "
                                       u"e, not é with acute, in the 2nd letter of the 3rd word."_s);
    // The spoken form carries no markup and also names the wrong word, which the eye gets from the
    // underline.
    const QString words = u"Wrong words: mentek.\nYour answer: A moziba méntek.\nDiffers: "
                          u"e, not é with acute, in the 2nd letter of the 3rd word."_s;
    // Its whole text in view: it grows downwards as far as the window goes.
    QVERIFY(w->attemptLine()->height() >= w->attemptLine()->heightForWidth(w->attemptLine()->width())
            || w->attemptLine()->geometry().bottom() >= w->attemptLine()->parentWidget()->height() - 1);
    QCOMPARE(QAccessible::queryAccessibleInterface(w->attemptLine())->text(QAccessible::Name), words);
    // The description of the answer box is one running text, so the line breaks become spaces. The
    // replacement works on a copy because replace changes the string in place.
    QVERIFY(QAccessible::queryAccessibleInterface(w->sentenceBox())
                ->text(QAccessible::Description)
                .startsWith(u"Solution: A moziba mentek. "_s + QString(words).replace(u'\n', u' ')));
    QCOMPARE(w->focusWidget(), w->sentenceBox());

    // The first key takes line and sentence away.
    typeText(w->sentenceBox(), u"x"_s);
    QVERIFY(w->solutionLine()->isHidden());
    QVERIFY(w->attemptLine()->isHidden());

    // Shown again on Solution; a new wrong sentence takes its place.
    w->solutionButton()->click();
    QVERIFY(!w->attemptLine()->isHidden());
    // The solution line was open when this sentence was sent; judging a new answer closes the
    // attempt line until Solution is pressed again.
    answer(u"Xyz."_s);
    QVERIFY(w->attemptLine()->isHidden());
    w->solutionButton()->click();
    // Xyz. differs from its first letter on, so the mark opens right after the label, which also
    // proves that the earlier attempt is no longer the one shown.
    QVERIFY2(w->attemptLine()->text().startsWith(u"Your answer: <b><u>"_s), qPrintable(w->attemptLine()->text()));

    // Accepted: the next picture has no wrong sentence yet.
    scriptNextBasic(2);
    answer(w->run().sentences().a);
    QCOMPARE(w->run().pictureIndex(), 2);
    w->solutionButton()->click();
    QVERIFY(!w->solutionLine()->isHidden());
    QVERIFY(w->attemptLine()->isHidden());
    QCOMPARE(w->solutionLine()->grab().toImage().isNull(), false);
}

// The state after a finished basic run differs from that of a newly opened window: the start
// button says Restart, Next and Solution are hidden instead of disabled, and the answer box stays
// visible but empty. The accepted count is not looked at here, so a caller that cares about it
// checks it separately.
void TestPictureWindow::checkWaitingAfterRun()
{
    PictureWindow *w = window();
    QCOMPARE(w->startButton()->text(), u"&Restart"_s);
    QVERIFY(!w->startButton()->isHidden());
    QVERIFY(w->nextButton()->isHidden());
    QVERIFY(w->solutionButton()->isHidden());
    QVERIFY(!w->exampleButton()->isHidden());
    QVERIFY(!w->plusButton()->isHidden());
    QVERIFY(w->plusButton()->isEnabled());
    QVERIFY(!w->invitationLabel()->isHidden());
    QVERIFY(w->modeLabel()->text().isEmpty());
    QVERIFY(!w->sentenceBox()->isHidden());
    QVERIFY(w->sentenceBox()->text().isEmpty());
    QVERIFY(w->solutionLine()->isHidden());
    QVERIFY(w->personLabel()->isHidden());
    QVERIFY(w->personImage()->isHidden());
    QVERIFY(w->sceneImage()->picture().isEmpty());
    QCOMPARE(w->focusWidget(), w->startButton());
}

// Follows a whole basic run through its wrong, mended and accepted answers, then a second run in
// another order, and ends by switching to the extended mode.
void TestPictureWindow::basicRunShowsSixPicturesOnceAndEnds()
{
    PictureWindow *w = window();
    QCOMPARE(w->windowTitle(), Title);
    QVERIFY(w->sentenceBox()->isHidden());
    QVERIFY(!w->nextButton()->isEnabled());
    QVERIFY(!w->solutionButton()->isEnabled());

    rec->scriptIndex(6, 0);
    w->startButton()->click();
    QVERIFY(!w->sentenceBox()->isHidden());
    QVERIFY(w->nextButton()->isEnabled() && w->nextButton()->isDefault());
    QVERIFY(w->solutionButton()->isEnabled());
    QVERIFY(w->exampleButton()->isHidden());
    // During a basic run Plus stays in view but cannot be pressed, so the mode cannot change
    // halfway.
    QVERIFY(!w->plusButton()->isHidden() && !w->plusButton()->isEnabled());
    QCOMPARE(w->sceneImage()->picture(), scene(0));
    QVERIFY(!w->personLabel()->isHidden());
    QCOMPARE(w->personLabel()->text(), u"(ti)"_s);
    QVERIFY(w->personImage()->isHidden());

    // Wrong: verb first. Beep, message, same picture, tidied text stays.
    answer(u"Mentek moziba."_s);
    QCOMPARE(rec->events, wrongAnswer());
    QCOMPARE(rec->messages.last().icon, MessageIcon::Exclamation);
    QCOMPARE(rec->messages.last().title, Title);
    // A rejected answer makes no draw, which is why none was scripted for it.
    QCOMPARE(w->run().pictureIndex(), 0);
    QCOMPARE(w->sentenceBox()->text(), u"Mentek moziba."_s);
    rec->clear();

    // Lower case, no full stop: mended with both warnings, then accepted.
    const QList<int> order = {0, 3, 5, 2, 1, 4};
    // Picture 0 is shown and 3 is wanted, which scripts position 2 of the five others.
    scriptNextBasic(order[1]);
    answer(u"moziba mentek"_s);
    // The capital letter brings a beep and the full stop does not, and the capital is dealt with
    // first.
    QCOMPARE(rec->events, QStringList({u"beep"_s, msg(capitalMessage), msg(fullStopMessage)}));
    for (const RecordedMessage &m : rec->messages) {
        QCOMPARE(m.icon, MessageIcon::Exclamation);
        QCOMPARE(m.title, Title);
    }
    QVERIFY(w->sentenceBox()->text().isEmpty());
    QCOMPARE(w->run().acceptedCount(), 1);
    rec->clear();

    QList<int> shown = {0};
    // Step 1 shows picture 3, leaving 1, 2, 4 and 5 as choices; the wanted 5 is position 3 of 4.
    // The choices shrink by one per step until picture 4 is the last one left.
    for (int step = 1; step < 6; ++step) {
        const int picture = order[step];
        QCOMPARE(w->run().pictureIndex(), picture);
        QCOMPARE(w->sceneImage()->picture(), scene(picture));
        shown.append(w->run().pictureIndex());
        // The sixth accepted answer ends the run without a draw; a script set for it would be left
        // over and fail the check on scripted() below.
        if (step + 1 < 6)
            scriptNextBasic(order[step + 1]);
        answer(QString::fromUtf16(BasicAnswers[picture]));
        // The last answer is left out because it records the closing message and the count falls
        // back to 0 instead of reaching 6.
        if (step + 1 < 6) {
            QVERIFY2(rec->events.isEmpty(), qPrintable(rec->events.join(u" | ")));
            QCOMPARE(w->run().acceptedCount(), step + 1);
        }
    }
    QCOMPARE(rec->events, QStringList({u"beep"_s, msg(doneMessage)}));
    QCOMPARE(rec->messages.last().title, Title);
    // Zero left means that the run made exactly as many draws as were scripted, with none at its
    // end.
    QCOMPARE(rec->scripted(), 0);
    // Sorting removes the order of showing, so the comparison fails both on a repeated picture and
    // on a missing one.
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, QList<int>({0, 1, 2, 3, 4, 5}));
    checkWaitingAfterRun();
    QCOMPARE(w->run().acceptedCount(), 0);

    // Restart: a full new basic run.
    rec->clear();
    // Six choices again: the finished run has left no picture marked as done.
    rec->scriptIndex(6, 4);
    w->startButton()->click();
    QCOMPARE(w->run().pictureIndex(), 4);
    QCOMPARE(w->personLabel()->text(), u"(én)"_s);
    QVERIFY(!w->nextButton()->isHidden() && w->nextButton()->isEnabled());
    QVERIFY(!w->solutionButton()->isHidden() && w->solutionButton()->isEnabled());
    QVERIFY(w->exampleButton()->isHidden());
    for (int picture : {4, 0, 1, 2, 3}) {
        QCOMPARE(w->run().pictureIndex(), picture);
        // The order is 4, 0, 1, 2, 3, 5: after 4 comes 0, after 3 comes 5 because 4 is already
        // done, and otherwise the next number.
        scriptNextBasic(picture == 3 ? 5 : picture == 4 ? 0 : picture + 1);
        answer(QString::fromUtf16(BasicAnswers[picture]));
    }
    QCOMPARE(w->run().pictureIndex(), 5);
    answer(u"A konyhában főzöl."_s);
    // Nothing was cleared since Restart, so this also shows that the five answers before the last
    // one passed without a beep or message.
    QCOMPARE(rec->events, QStringList({u"beep"_s, msg(doneMessage)}));
    checkWaitingAfterRun();

    // Plus is offered again and works.
    w->plusButton()->click();
    QVERIFY(w->run().extended());
    QCOMPARE(w->modeLabel()->text(), u"(Extended)"_s);
    QVERIFY(w->plusButton()->isHidden());
}

// A run ends on the sixth accepted answer and not when the pending pictures run out. Three answers
// before the second Start and three after it finish the run, although pictures 1, 3 and 5 are then
// still pending.
void TestPictureWindow::startMidRunKeepsCountAndMakesAllPending()
{
    PictureWindow *w = window();
    rec->scriptIndex(6, 2);
    w->startButton()->click();
    for (int picture : {2, 4}) {
        // From picture 2 the next is 4, and from 4 it is 0, so pictures 2 and 4 are done when the
        // loop ends.
        scriptNextBasic(picture == 2 ? 4 : 0);
        answer(QString::fromUtf16(BasicAnswers[picture]));
    }
    QCOMPARE(w->run().pictureIndex(), 0);
    scriptNextBasic(1);
    answer(QString::fromUtf16(BasicAnswers[0]));
    QCOMPARE(w->run().acceptedCount(), 3);

    // Start again: all six pending, a done picture may come first, the count stays.
    rec->scriptIndex(6, 2);
    w->startButton()->click();
    QCOMPARE(w->run().pictureIndex(), 2);
    QCOMPARE(w->run().acceptedCount(), 3);
    for (int i = 0; i <= 5; ++i)
        QVERIFY(w->run().isPending(i));
    QCOMPARE(w->personLabel()->text(), u"önök"_s);
    QVERIFY(!w->personLabel()->isHidden());

    rec->clear();
    scriptNextBasic(4);
    answer(QString::fromUtf16(BasicAnswers[2]));
    scriptNextBasic(0);
    answer(QString::fromUtf16(BasicAnswers[4]));
    QVERIFY(rec->events.isEmpty());
    // No draw is scripted here, since the run must end although pending pictures remain.
    answer(QString::fromUtf16(BasicAnswers[0])); // the sixth accepted answer
    QCOMPARE(rec->events, QStringList({u"beep"_s, msg(doneMessage)}));
    QCOMPARE(rec->scripted(), 0);
    checkWaitingAfterRun();
}

// Extended mode draws twice for a picture, first the picture out of 32 and then the person out of
// 3. It neither counts accepted answers nor stops by itself.
void TestPictureWindow::extendedDrawsPersonsAndNeverEnds()
{
    PictureWindow *w = window();
    w->plusButton()->click();
    QCOMPARE(w->modeLabel()->text(), u"(Extended)"_s);
    QVERIFY(w->personLabel()->isHidden());
    QVERIFY(w->invitationLabel()->isHidden());
    QVERIFY(w->plusButton()->isHidden());
    QVERIFY(!w->personImage()->isHidden());

    struct Draw
    {
        // The persons are numbered 1 to 3 for first, second and third, while the scripted position
        // counts from 0, hence k - 1 where it is used.
        int picture, k;
        const char16_t *caption;
        int personPicture; // 0: the label with the subject's name is shown
        const char16_t *a;
        const char16_t *typed; // an accepted sentence as typed, lower case and all
    };
    // Picture 5 comes twice in a row with different persons, as a shown picture is not taken out
    // of the extended draw.
    const Draw draws[] = {
        {5, 3, u"Éva", 0, u"Éva a konyhában főz.", u"Éva a konyhában főz."},
        {5, 1, u"(én)", 51, u"A konyhában főzök.", u"a konyhában főzök"},
        {2, 3, u"ők", 57, u"Ők újságot olvasnak.", u"ők újságot olvasnak."},
        {11, 2, u"(te)", 52, u"A bankba mész.", u"Bankba mész."},
        {3, 3, u"Szabó úr", 0, u"Szabó úr autót bérel.", u"Szabó úr egy autót bérel."},
        {0, 3, u"ők", 57, u"Ők a moziba mennek.", u"Ők moziba mennek."},
        {29, 2, u"(ti)", 56, u"Az egyetemre mentek.", u"Az egyetemre mentek."},
        {31, 1, u"(mi)", 55, u"Az étteremben ülünk.", u"Egy étteremben ülünk."},
        {16, 3, u"a tanárnő", 0, u"A tanárnő a szobában pihen.", u"A tanárnő a szobában pihen."},
    };
    // Scripts are set in the order of the draws, picture before person.
    rec->scriptIndex(32, draws[0].picture);
    rec->scriptIndex(3, draws[0].k - 1);
    w->startButton()->click();
    QVERIFY(w->exampleButton()->isHidden());
    QVERIFY(w->nextButton()->isEnabled() && w->nextButton()->isDefault());

    for (const Draw &d : draws) {
        const QString what = u"picture %1"_s.arg(d.picture);
        QVERIFY2(w->run().pictureIndex() == d.picture, qPrintable(what));
        QCOMPARE(w->sceneImage()->picture(), scene(d.picture));
        // The caption is set even when the person's picture is shown instead, so it is compared
        // before asking which of the two is visible.
        QCOMPARE(w->personLabel()->text(), QString::fromUtf16(d.caption));
        if (d.personPicture == 0) {
            QVERIFY2(!w->personLabel()->isHidden() && w->personImage()->isHidden(), qPrintable(what));
        } else {
            QVERIFY2(w->personLabel()->isHidden() && !w->personImage()->isHidden(), qPrintable(what));
            QCOMPARE(w->personImage()->picture(), u":/person%1.svg"_s.arg(d.personPicture));
        }
        QCOMPARE(w->run().sentences().a, QString::fromUtf16(d.a));
        // The hidden boxes of the form still hold the two sentences.
        QCOMPARE(w->findChild<QLineEdit *>(u"Text2"_s)->text(), w->run().sentences().a);
        QCOMPARE(w->findChild<QLineEdit *>(u"Text3"_s)->text(), w->run().sentences().b);
        // Sentence A is already in the solution line when the picture appears, before Solution is
        // pressed.
        QCOMPARE(w->solutionLine()->text(), QString::fromUtf16(d.a));

        // A third-person sentence without its subject is wrong.
        if (d.k == 3 && d.picture == 3) {
            rec->clear();
            answer(u"Autót bérel."_s);
            QCOMPARE(rec->events, wrongAnswer());
            QCOMPARE(w->run().pictureIndex(), 3);
        }
        // The last accepted answer draws again too, so after the final row the first one is
        // scripted once more.
        const Draw *next = &d + 1;
        if (next == std::end(draws))
            next = &draws[0];
        rec->scriptIndex(32, next->picture);
        rec->scriptIndex(3, next->k - 1);
        answer(QString::fromUtf16(d.typed));
        QVERIFY(w->sentenceBox()->text().isEmpty());
    }
    QCOMPARE(rec->scripted(), 0);
    // Accepted answers leave the count at 0 here, so the limit of six that ends a basic run is not
    // reached.
    QCOMPARE(w->run().acceptedCount(), 0);
    for (const RecordedMessage &m : rec->messages)
        QVERIFY(m.text != doneMessage);
    QVERIFY(!w->nextButton()->isHidden());
}

void TestPictureWindow::example_data()
{
    QTest::addColumn<bool>("extended");
    QTest::newRow("basic_shows_person_label") << false;
    QTest::newRow("extended_shows_person_picture_56") << true;
}

// The example is fixed at picture 0 and needs no scripted draw. It shows sentence B, without the
// article, where Solution shows sentence A.
void TestPictureWindow::example()
{
    QFETCH(bool, extended);
    PictureWindow *w = window();
    if (extended)
        w->plusButton()->click();
    w->exampleButton()->click();
    QVERIFY(!w->solutionLine()->isHidden());
    QCOMPARE(w->solutionLine()->text(), u"Moziba mentek."_s);
    QVERIFY(w->sentenceBox()->isHidden());
    QCOMPARE(w->sceneImage()->picture(), scene(0));
    QCOMPARE(w->run().pictureIndex(), 0);
    QCOMPARE(w->focusWidget(), w->startButton());
    if (extended) {
        QVERIFY(w->personLabel()->isHidden());
        QVERIFY(!w->personImage()->isHidden());
        QCOMPARE(w->personImage()->picture(), u":/person56.svg"_s);
    } else {
        QVERIFY(!w->personLabel()->isHidden());
        QCOMPARE(w->personLabel()->text(), u"(ti)"_s);
        QVERIFY(w->personImage()->isHidden());
    }
    QVERIFY(rec->events.isEmpty());

    // Start from the example: the example line goes, the run begins.
    rec->scriptIndex(extended ? 32 : 6, 1);
    if (extended)
        rec->scriptIndex(3, 0);
    w->startButton()->click();
    QVERIFY(w->solutionLine()->isHidden());
    QVERIFY(!w->sentenceBox()->isHidden());
    QCOMPARE(w->run().pictureIndex(), 1);
    QCOMPARE(w->run().sentences().a, u"Az egyetem előtt állunk."_s);
}

// The words are given in dictionary form: picture 4 asks for lakik although the learner has to
// write lakom.
void TestPictureWindow::mainWords_data()
{
    QTest::addColumn<int>("before"); // 0 waiting, 1 example shown, 2 in a run on picture 4
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("noun");
    QTest::newRow("empty_frame_names_picture0") << 0 << u"megy"_s << u"mozi"_s;
    QTest::newRow("example_names_picture0") << 1 << u"megy"_s << u"mozi"_s;
    QTest::newRow("run_lakik_not_lak") << 2 << u"lakik"_s << u"szálloda"_s;
}

void TestPictureWindow::mainWords()
{
    QFETCH(int, before);
    QFETCH(QString, verb);
    QFETCH(QString, noun);
    PictureWindow *w = window();
    if (before == 1)
        w->exampleButton()->click();
    if (before == 2) {
        rec->scriptIndex(6, 4);
        w->startButton()->click();
        w->frame().close->setFocus(); // anywhere but the answer box
    }
    // Remembered because outside a run the click must leave the focus where it was, while in a run
    // it sends the learner back to the answer box.
    QWidget *focusBefore = w->focusWidget();
    QTest::mouseClick(w->sceneImage(), Qt::LeftButton);
    QCOMPARE(rec->messages.size(), 1);
    const RecordedMessage &m = rec->messages.first();
    QCOMPARE(m.icon, MessageIcon::Information);
    QCOMPARE(m.title, Title);
    // The message centres the words with spaces, 24 before the verb and 23 before the noun, so the
    // comparison is exact to the space.
    QCOMPARE(m.text, u"The main words to use in the sentence are:\n\n"_s + QString(24, u' ') + verb + u"\n"_s
                         + QString(23, u' ') + noun);
    QCOMPARE(rec->beeps, 0);
    if (before == 2)
        QCOMPARE(w->focusWidget(), w->sentenceBox());
    else
        QCOMPARE(w->focusWidget(), focusBefore);
}

void TestPictureWindow::solutionLineHidesOnNextKeystroke()
{
    PictureWindow *w = window();
    rec->scriptIndex(6, 3);
    w->startButton()->click();
    QVERIFY(w->solutionLine()->isHidden());

    // The focus is moved away first; otherwise finding it in the answer box afterwards would not
    // show that Solution put it there.
    w->frame().close->setFocus();
    w->solutionButton()->click();
    QVERIFY(!w->solutionLine()->isHidden());
    QCOMPARE(w->solutionLine()->text(), u"Autót bérelsz."_s);
    QCOMPARE(w->focusWidget(), w->sentenceBox());
    typeText(w->sentenceBox(), u"a"_s);
    QVERIFY(w->solutionLine()->isHidden());

    // After a wrong sentence the solution still shows A, and the learner
    // still has to type an accepted sentence.
    answer(u"Autót bérelek."_s);
    QCOMPARE(rec->events.last(), msg(wrongMessage));
    w->solutionButton()->click();
    QVERIFY(!w->solutionLine()->isHidden());
    QCOMPARE(w->solutionLine()->text(), u"Autót bérelsz."_s);
    QCOMPARE(w->run().pictureIndex(), 3);
    // Scripted ahead of a rejected answer that must not use it. The accepted sentence after it
    // takes position 0 of 0, 1, 2, 4, 5, which is picture 0.
    rec->scriptIndex(5, 0);
    pressEnter(w->sentenceBox()); // the same wrong text again: still wrong
    QVERIFY(w->solutionLine()->isHidden());
    QCOMPARE(w->run().pictureIndex(), 3);
    QCOMPARE(w->run().acceptedCount(), 0);
    answer(u"Autót bérelsz."_s);
    QCOMPARE(w->run().acceptedCount(), 1);
    QCOMPARE(w->run().pictureIndex(), 0);
}

void TestPictureWindow::charLegendAndFocus_data()
{
    QTest::addColumn<bool>("inRun");
    QTest::newRow("before_start_focus_stays_on_char") << false;
    QTest::newRow("in_run_focus_goes_to_answer_box") << true;
}

void TestPictureWindow::charLegendAndFocus()
{
    QFETCH(bool, inRun);
    PictureWindow *w = window();
    if (inRun) {
        rec->scriptIndex(6, 1);
        w->startButton()->click();
    }
    // click() does not move the focus as a mouse press would, so the button is given it first.
    w->frame().charButton->setFocus();
    w->frame().charButton->click();
    QVERIFY(!w->frame().legend->isHidden());
    // The casts give both branches one common type, which the conditional expression needs.
    QCOMPARE(w->focusWidget(), inRun ? static_cast<QWidget *>(w->sentenceBox()) : static_cast<QWidget *>(w->frame().charButton));

    // A second press only hides the legend.
    w->frame().charButton->setFocus();
    // Closing the legend leaves the focus on the button even during a run, unlike opening it.
    w->frame().charButton->click();
    QVERIFY(w->frame().legend->isHidden());
    QCOMPARE(w->focusWidget(), static_cast<QWidget *>(w->frame().charButton));
}

void TestPictureWindow::anyInputIsTidiedAndJudged_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("accepted");
    const QString wrong = msg(wrongMessage);
    // A missing full stop is added with a message but no beep; the beep that follows belongs to
    // the wrong answer.
    QTest::newRow("empty_gets_full_stop_then_wrong")
        << QString() << u"."_s << QStringList{msg(fullStopMessage), u"beep"_s, wrong} << false;
    QTest::newRow("spaces_only") << u"     "_s << u"."_s << QStringList{msg(fullStopMessage), u"beep"_s, wrong} << false;
    QTest::newRow("double_spaces_and_space_before_stop_silently_mended")
        << u"  Moziba  mentek .  "_s << u"Moziba mentek."_s << QStringList{} << true;
    // An exclamation mark already ends the sentence, so no full stop is added, and the sentence is
    // then judged wrong as it stands.
    QTest::newRow("exclamation_kept_and_rejected")
        << u"Moziba mentek!"_s << u"Moziba mentek!"_s << QStringList{u"beep"_s, wrong} << false;
    QTest::newRow("accented_first_letter_raised")
        << u"ők moziba mennek."_s << u"Ők moziba mennek."_s << QStringList{u"beep"_s, msg(capitalMessage), u"beep"_s, wrong}
        << false;
    // The emoji takes two UTF-16 units and has no capital form, so it must come through whole and
    // without the warning about the capital.
    QTest::newRow("emoji_first_not_split") << u"😀 moziba mentek"_s << u"😀 moziba mentek."_s
                                           << QStringList{msg(fullStopMessage), u"beep"_s, wrong} << false;
    QTest::newRow("cyrillic") << u"кино"_s << u"Кино."_s
                              << QStringList{u"beep"_s, msg(capitalMessage), msg(fullStopMessage), u"beep"_s, wrong} << false;
    // The Chinese full stop is not taken for one, so a Latin one is added after it.
    QTest::newRow("chinese") << u"我们去电影院。"_s << u"我们去电影院。."_s
                             << QStringList{msg(fullStopMessage), u"beep"_s, wrong} << false;
    QTest::newRow("tab_is_not_a_space") << u"Moziba\tmentek."_s << u"Moziba\tmentek."_s
                                        << QStringList{u"beep"_s, wrong} << false;
    // Within what an answer box holds (AnswerLengthLimit, 4,000 characters).
    const QString longText = QString(u"a "_s).repeated(1999);
    // The 3,998 characters pasted lose their last space and gain a full stop, which makes 3,998
    // again; the first letter is raised.
    QTest::newRow("very_long") << longText << u"A "_s + QString(u"a "_s).repeated(1997) + u"a."_s
                               << QStringList{u"beep"_s, msg(capitalMessage), msg(fullStopMessage), u"beep"_s, wrong} << false;
}

// Sends with the Next button where the other tests press Enter.
void TestPictureWindow::anyInputIsTidiedAndJudged()
{
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(QStringList, events);
    QFETCH(bool, accepted);
    PictureWindow *w = window();
    rec->scriptIndex(6, 0);
    w->startButton()->click();
    w->sentenceBox()->setText(pasted); // pasted text goes around the key mapping
    // Used by the accepted row only: position 2 of 1, 2, 3, 4, 5 is picture 3. In the other rows
    // it stays unused, as a rejected answer keeps picture 0.
    rec->scriptIndex(5, 2);
    w->nextButton()->click();
    QCOMPARE(rec->events, events);
    if (!accepted)
        QCOMPARE(w->sentenceBox()->text(), shown); // the learner sees what was judged
    if (accepted) {
        QCOMPARE(w->run().acceptedCount(), 1);
        QVERIFY(w->sentenceBox()->text().isEmpty());
        QCOMPARE(w->run().pictureIndex(), 3);
    } else {
        QCOMPARE(w->run().acceptedCount(), 0);
        QCOMPARE(w->sentenceBox()->text(), shown);
        QCOMPARE(w->run().pictureIndex(), 0);
        QCOMPARE(w->personLabel()->text(), u"(ti)"_s);
    }
}

// A sentence whose accented letters came from the desktop as base letter and
// combining accent is the sentence; another accent on the same base is not.
void TestPictureWindow::decomposedLettersAreJudgedComposed()
{
    PictureWindow *w = window();
    rec->scriptIndex(6, 1);
    w->startButton()->click();
    const QString target = w->run().sentences().a;
    // Without an ő in the sentence the replacement below would change nothing and the test would
    // prove nothing.
    QVERIFY2(target.contains(u'ő'), qPrintable(target));
    const QString decomposed = target.normalized(QString::NormalizationForm_D);
    QVERIFY(decomposed != target);

    QString otherLetter = decomposed;
    // In decomposed form ő is the letter o followed by U+030B; exchanging that mark for U+0303
    // keeps the base letter and changes just the accent.
    otherLetter.replace(u"o\u030B"_s, u"o\u0303"_s); // ő becomes õ
    w->sentenceBox()->setText(otherLetter);
    rec->scriptIndex(6, 0);
    w->nextButton()->click();
    QCOMPARE(rec->events, wrongAnswer());
    QCOMPARE(w->run().acceptedCount(), 0);

    rec->clear();
    w->sentenceBox()->setText(decomposed);
    w->nextButton()->click();
    // Composing the letters is silent: the learner gets neither a beep nor a message about it.
    QVERIFY2(rec->events.isEmpty(), qPrintable(rec->events.join(u" | "_s)));
    QCOMPARE(w->run().acceptedCount(), 1);
}

// Leaves an extended run in the middle and returns through the main menu; mode, picture, captions
// and buttons must all be back at their first state.
void TestPictureWindow::reopeningStartsFreshBasicRun()
{
    PictureWindow *w = window();
    w->plusButton()->click();
    rec->scriptIndex(32, 7);
    rec->scriptIndex(3, 0);
    w->startButton()->click();
    w->frame().close->click();
    // The window object outlives its closing, so w can be asked here and used again after the
    // exercise is reopened.
    QVERIFY(!w->isOpen());
    QVERIFY(windows().mainMenu->isOpen());
    windows().mainMenu->openExercise(3);
    QVERIFY(w->isOpen());
    QCOMPARE(w->windowTitle(), Title);
    QVERIFY(!w->run().extended());
    // The abandoned run stood on picture 7, so 0 shows that it was reset.
    QCOMPARE(w->run().pictureIndex(), 0);
    QVERIFY(w->modeLabel()->text().isEmpty());
    QVERIFY(!w->plusButton()->isHidden() && w->plusButton()->isEnabled());
    QVERIFY(w->sceneImage()->picture().isEmpty());
    QCOMPARE(w->startButton()->text(), u"&Start"_s);
    // A draw among six and not 32 confirms the basic mode, and no person is drawn for it.
    rec->scriptIndex(6, 2);
    w->startButton()->click();
    QCOMPARE(w->personLabel()->text(), u"önök"_s);
    QVERIFY(w->personImage()->isHidden());
}

// Provides main with the application object and runs the test slots. The generated moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPictureWindow)
#include "tst_picturewindow.moc"
