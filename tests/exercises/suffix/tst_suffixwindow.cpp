// The suffix drill window driven as a learner drives it: opened from the main
// menu, suffixes typed into the real boxes and sent with Enter, with scripted
// draws and recorded messages and beeps.

#include "exercises/suffix/suffixcontent.h"
#include "exercises/suffix/suffixwindow.h"
#include "app/mainmenu.h"
#include "shell/frame/geometry.h"
#include "shell/controls/widgets.h"
#include "app/windows.h"
#include "tests/exercises/suffix/extendedforms.h"
#include "tests/support/messages.h"
#include "tests/support/freshprogram.h"
#include "tests/support/recordingdesktop.h"
#include "tests/support/typing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace expectedtext;

namespace {

QString picture(int number)
{
    return u":/person%1.svg"_s.arg(number);
}

// The order in which a run is scripted to show its items: not index order, so
// a window that ignores the draw would show the wrong stems.
QList<int> shuffled(int first, int length)
{
    QList<int> order;
    for (int i = 0; i < length; ++i)
        order.append(first + (i * 7 + 3) % length); // 7 is prime to 46 and 18
    return order;
}

// Counts the Enter presses that reach a widget, also those passed on by a child.
class EnterSpy : public QObject
{
public:
    int presses = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                ++presses;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TestSuffixWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void controlsAtDesignPositions_data();
    void controlsAtDesignPositions();
    void openingShowsDrillTexts_data();
    void openingShowsDrillTexts();
    void solutionBeforeStartAndIdleNext();
    void completeRunOfDrill1();
    void completeRunOfDrill2AfterSwitchMidRun();
    void reopeningMidVariantStartsTheBasicDrill();
    void anyTextIsJudged_data();
    void anyTextIsJudged();
    void accentSlipNamedAndAttemptBesideTheSolution();
    void extendedVariantSkipsPairsFoundInLog();
    void extendedLongStretchNeverRepeatsABlockedPair();
    void extendedDrawCannotHangOnABrokenSource();

private:
    SuffixWindow *window() const { return windows().suffix; }
    void openDrill(int drill);
    // Types the learner's text: a non-null stem replaces the stem box, the
    // suffix replaces the answer box; Enter in `enterIn` (the answer box by default).
    void answer(const QString &stem, const QString &suffixText, QWidget *enterIn = nullptr);
    void scriptNextItem(int item);
    void scriptPair(int person, int stem); // person 1..5 (én, te, mi, ti, ők)

    std::unique_ptr<RecordingDesktop> rec;
};

void TestSuffixWindow::initTestCase()
{
    prepareProgramTests();
}

void TestSuffixWindow::init()
{
    rec = startFreshProgram();
}

void TestSuffixWindow::cleanup()
{
    endProgram(rec);
}

void TestSuffixWindow::openDrill(int drill)
{
    windows().mainMenu->open();
    if (drill == 1)
        windows().mainMenu->openExercise(1);
    else
        windows().mainMenu->openExercise(2);
    QVERIFY(window()->isOpen());
    rec->clear();
}

void TestSuffixWindow::answer(const QString &stem, const QString &suffixText, QWidget *enterIn)
{
    SuffixWindow *w = window();
    if (!stem.isNull()) {
        w->stemBox()->selectAll();
        if (stem.isEmpty())
            QTest::keyClick(w->stemBox(), Qt::Key_Delete);
        else
            typeText(w->stemBox(), stem);
    }
    w->answerBox()->selectAll();
    if (suffixText.isEmpty())
        QTest::keyClick(w->answerBox(), Qt::Key_Delete);
    else
        typeText(w->answerBox(), suffixText);
    pressEnter(enterIn ? enterIn : w->answerBox());
}

// An accent slip keeps the usual message, beep and icon and adds where
// to look; any other slip gets the usual message alone. Solution keeps
// its usual text and sets the last attempt beside the right form, the
// differing letters marked; the next item forgets it.
void TestSuffixWindow::accentSlipNamedAndAttemptBesideTheSolution()
{
    openDrill(1);
    SuffixWindow *w = window();
    scriptNextItem(14); // ül, ti: ültök
    w->startButton()->click();
    QCOMPARE(w->stemBox()->text(), u"ül"_s);
    rec->clear();

    answer(QString(), u"tok"_s);
    QCOMPARE(rec->events, wrongAnswer());
    QCOMPARE(rec->messages.last().text, wrongMessage);
    QCOMPARE(rec->messages.last().icon, MessageIcon::Exclamation);
    QCOMPARE(rec->messages.last().title, title(1));
    QCOMPARE(rec->messages.last().detail, u"Only an accent is wrong: look again at the 1st vowel of the ending."_s);
    QCOMPARE(w->answerBox()->text(), u"tok"_s); // the typed text stays
    rec->clear();

    w->solutionButton()->click();
    QCOMPARE(rec->events, QStringList({msg(solutionMessage + u"ültök"_s)}));
    QCOMPARE(rec->messages.last().icon, MessageIcon::Exclamation);
    QCOMPARE(rec->messages.last().detail,
             u"Right form: ült<b><u>ö</u></b>k<br>Your answer: ült<b><u>o</u></b>k<br>"
             u"You wrote ültok: ö with two dots, not o, in the 2nd letter of the ending."_s);
    rec->clear();

    answer(QString(), u"xyz"_s);
    QCOMPARE(rec->events, wrongAnswer());
    QCOMPARE(rec->messages.last().detail, QString());
    rec->clear();
    w->solutionButton()->click();
    QCOMPARE(rec->events, QStringList({msg(solutionMessage + u"ültök"_s)}));
    QVERIFY2(rec->messages.last().detail.contains(u"Your answer: ül<b><u>xyz</u></b>"_s),
             qPrintable(rec->messages.last().detail));
    rec->clear();

    // Right: the next item comes, and Solution has no attempt to show.
    scriptNextItem(15);
    answer(QString(), u"tök"_s);
    QCOMPARE(w->stemBox()->text(), u"sétál"_s);
    w->solutionButton()->click();
    QCOMPARE(rec->messages.last().text, solutionMessage + u"sétáltok"_s);
    QCOMPARE(rec->messages.last().detail, QString());
}

void TestSuffixWindow::scriptNextItem(int item)
{
    const SuffixRun &run = window()->run();
    // The model says what a draw chooses among; while a run is going, the
    // item on screen is answered (no longer pending) before the draw.
    QList<int> pending = run.pendingItems();
    if (run.running())
        pending.removeOne(run.currentItem());
    QVERIFY2(pending.contains(item), qPrintable(u"item %1 not pending"_s.arg(item)));
    rec->scriptIndex(int(pending.size()), int(pending.indexOf(item)));
}

void TestSuffixWindow::scriptPair(int person, int stem)
{
    rec->scriptIndex(5, person - 1);
    rec->scriptIndex(suffix::ExtendedStemCount, stem);
}

void TestSuffixWindow::controlsAtDesignPositions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twipsRect");

    QTest::newRow("Label2_instruction") << u"Label2"_s << QRect(120, 600, 4215, 495);
    QTest::newRow("Text3_log") << u"Text3"_s << QRect(240, 960, 8655, 2535);
    QTest::newRow("Image1_person_picture") << u"Image1"_s << QRect(1920, 3600, 735, 735);
    QTest::newRow("Label1_person_word") << u"Label1"_s << QRect(2760, 3840, 615, 495);
    QTest::newRow("Text1_stem") << u"Text1"_s << QRect(3480, 3840, 1815, 495);
    QTest::newRow("Text2_suffix") << u"Text2"_s << QRect(5280, 3840, 735, 495);
    QTest::newRow("Label5_plus_invitation") << u"Label5"_s << QRect(6120, 3720, 3015, 1095);
    QTest::newRow("Command2_next") << u"Command2"_s << QRect(3600, 4560, 1215, 495);
    QTest::newRow("Command9_plus") << u"Command9"_s << QRect(7320, 4800, 735, 495);
}

void TestSuffixWindow::controlsAtDesignPositions()
{
    QFETCH(QString, name);
    QFETCH(QRect, twipsRect);
    openDrill(1);
    auto *control = window()->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(),
             designRect(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height()));
    QVERIFY(control->font().bold());
}

void TestSuffixWindow::openingShowsDrillTexts_data()
{
    QTest::addColumn<int>("drill");
    QTest::newRow("drill1") << 1;
    QTest::newRow("drill2") << 2;
}

void TestSuffixWindow::openingShowsDrillTexts()
{
    QFETCH(int, drill);
    openDrill(drill);
    SuffixWindow *w = window();
    const QString n = QString::number(drill);
    QCOMPARE(w->windowTitle(), title(drill));
    // The opener's one-space form stays until the window writes its own.
    QCOMPARE(w->instruction()->text(), n + u". Put in the correct suffixes:"_s);
    QCOMPARE(w->drillButton(1)->isEnabled(), drill != 1);
    QCOMPARE(w->drillButton(2)->isEnabled(), drill != 2);
    QVERIFY(w->startButton()->isEnabled());
    QCOMPARE(w->startButton()->text(), u"&Start"_s);
    QVERIFY(!w->nextButton()->isEnabled());
    QVERIFY(!w->plusInvitation()->isHidden() && !w->plusButton()->isHidden() && w->plusButton()->isEnabled());
    QVERIFY(w->personWord()->isHidden() && w->personPicture()->isHidden());
    QVERIFY(w->stemBox()->isReadOnly());
    QCOMPARE(w->stemBox()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(w->answerBox()->palette().color(QPalette::Text), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(w->personWord()->palette().color(QPalette::Window), QColor(0x80, 0xFF, 0x80));
    // Next sits on the window colour like the top row; Plus and Char do not.
    QCOMPARE(w->nextButton()->palette().color(QPalette::Button), w->startButton()->palette().color(QPalette::Button));
    QCOMPARE(w->nextButton()->palette().color(QPalette::Button), QApplication::palette().color(QPalette::Base));
    QCOMPARE(w->plusButton()->palette().color(QPalette::Button), QApplication::palette().color(QPalette::Button));
    QCOMPARE(w->plusInvitation()->text(), u" If you want to practise with an extended variant  of this exercise, click on the "
                                u"\"Plus\" button:"_s);

    // Switching away and back writes the window's own two-space form.
    if (drill == 1) {
        w->drillButton(2)->click();
        w->drillButton(1)->click();
    } else {
        w->drillButton(1)->click();
        w->drillButton(2)->click();
    }
    QCOMPARE(w->instruction()->text(), n + u".  Put in the correct suffixes:"_s);
    QCOMPARE(w->windowTitle(), title(drill));
    QVERIFY(rec->events.isEmpty());
}

void TestSuffixWindow::solutionBeforeStartAndIdleNext()
{
    openDrill(2);
    SuffixWindow *w = window();
    w->solutionButton()->click();
    QCOMPARE(rec->events, QStringList({msg(solutionMessage + u"állunk"_s)}));
    QCOMPARE(rec->messages.last().title, title(2));
    QCOMPARE(rec->messages.last().icon, MessageIcon::Exclamation);
    rec->clear();

    // Before Start there is nothing to check: Enter and Next do nothing, so
    // nothing can be counted towards a run.
    answer(QString(), u"unk"_s);
    w->nextButton()->click();
    QVERIFY(rec->events.isEmpty());
    QCOMPARE(w->run().rightCount(), 0);
    QVERIFY(w->run().logText().isEmpty());
}

void TestSuffixWindow::completeRunOfDrill1()
{
    openDrill(1);
    SuffixWindow *w = window();
    const QList<int> order = shuffled(suffix::Drill1First, suffix::Drill1Length);
    // Enter in a box is spent on Next; passed on, the last one would press
    // Restart, which Next has just given the focus.
    EnterSpy enterSpy;
    w->installEventFilter(&enterSpy);

    scriptNextItem(order[0]);
    w->startButton()->click();
    QVERIFY(!w->startButton()->isEnabled());
    QVERIFY(w->nextButton()->isEnabled());
    QVERIFY(!w->plusButton()->isEnabled());
    QVERIFY(!w->personWord()->isHidden() && w->personPicture()->isHidden());
    QCOMPARE(w->run().runLength(), 46);
    QCOMPARE(w->focusWidget(), w->answerBox());

    QStringList logged;
    for (int step = 0; step < order.size(); ++step) {
        const int item = order[step];
        QCOMPARE(w->run().currentItem(), item);
        QCOMPARE(w->stemBox()->text(), QString::fromUtf16(suffix::Items[item].stem));
        QCOMPARE(w->personWord()->text(), QString::fromUtf16(suffix::itemPerson(item).word));
        QCOMPARE(w->personPicture()->picture(), picture(suffix::itemPerson(item).picture));
        QCOMPARE(w->stemBox()->isReadOnly(), !suffix::itemStemEditable(item));
        QCOMPARE(w->answerBox()->text(), suffix::itemAnswerStart(item));

        if (step == 0) {
            // Case counts: wrong, beeped, and the item and the text stay.
            answer(QString(), suffix::basicAnswer(item).right(3).toUpper());
            QCOMPARE(rec->events, wrongAnswer());
            QCOMPARE(rec->messages.last().title, title(1));
            QCOMPARE(w->run().currentItem(), item);
            QCOMPARE(w->run().rightCount(), 0);
            rec->clear();
        }
        if (step + 1 < order.size())
            scriptNextItem(order[step + 1]);

        const QString expected = suffix::basicAnswer(item);
        const QString suffixText = QString::fromUtf16(suffix::Items[item].suffix);
        switch (suffix::Items[item].special) {
        case suffix::Special::StemBecomesVagy:
            answer(u"vagy"_s, suffixText); // mend the stem in the stem box
            break;
        case suffix::Special::StemBecomesMen:
            answer(QString(), expected, w->stemBox()); // the whole word in the answer box, Enter in the stem box
            // megy + mentek is wrong: the stem box must be emptied first.
            QCOMPARE(rec->events, wrongAnswer());
            rec->clear();
            answer(u""_s, expected);
            break;
        default:
            answer(QString(), u"  "_s + suffixText + u" "_s); // surrounding spaces are ignored
        }
        QVERIFY(rec->events.isEmpty() || step + 1 == order.size());
        logged << expected;
    }
    QCOMPARE(rec->events, QStringList({msg(doneMessage)}));
    QCOMPARE(rec->messages.last().title, title(1));
    QCOMPARE(rec->scripted(), 0);
    QCOMPARE(enterSpy.presses, 0);
    QCOMPARE(w->run().logText(), logged.join(u"; "_s) + u"; "_s);
    QCOMPARE(w->logBox()->toPlainText().remove(u'\n'), w->run().logText());

    QVERIFY(!w->nextButton()->isEnabled());
    QCOMPARE(w->startButton()->text(), u"&Restart"_s);
    QVERIFY(w->startButton()->isEnabled());
    QCOMPARE(w->focusWidget(), w->startButton());
    QVERIFY(w->plusButton()->isEnabled());
    QVERIFY(w->personWord()->text().isEmpty());
    QVERIFY(w->personPicture()->picture().isEmpty());
    QCOMPARE(w->run().rightCount(), 0);

    // Enter after the end does nothing: Next stays disabled.
    rec->clear();
    answer(QString(), u"unk"_s);
    QVERIFY(rec->events.isEmpty());

    // Restart: a fresh run of the same drill with an empty log.
    rec->scriptIndex(46, 45);
    w->startButton()->click();
    QCOMPARE(w->run().currentItem(), 45);
    QVERIFY(w->run().logText().isEmpty());
    QVERIFY(w->logBox()->toPlainText().isEmpty());
    QVERIFY(w->nextButton()->isEnabled());
    QVERIFY(!w->plusButton()->isEnabled());
}

void TestSuffixWindow::completeRunOfDrill2AfterSwitchMidRun()
{
    openDrill(1);
    SuffixWindow *w = window();
    w->solutionButton()->click(); // Solution before Start
    QCOMPARE(rec->events, QStringList({msg(solutionMessage + u"állunk"_s)}));
    rec->clear();

    // Three items into a drill 1 run.
    scriptNextItem(0);
    w->startButton()->click();
    for (int item : {0, 29, 13}) {
        QCOMPARE(w->run().currentItem(), item);
        if (item != 13)
            scriptNextItem(item == 0 ? 29 : 13);
        answer(QString(), QString::fromUtf16(suffix::Items[item].suffix));
    }
    QCOMPARE(w->run().rightCount(), 3);
    QCOMPARE(w->run().logText(), u"állunk; várnak; beszéltek; "_s);

    // Switching drills abandons the run.
    w->drillButton(2)->click();
    QVERIFY(w->run().logText().isEmpty());
    QVERIFY(w->logBox()->toPlainText().isEmpty());
    QVERIFY(w->stemBox()->text().isEmpty() && w->answerBox()->text().isEmpty());
    QVERIFY(w->personWord()->text().isEmpty());
    QVERIFY(w->personPicture()->picture().isEmpty());
    QVERIFY(w->startButton()->isEnabled());
    QCOMPARE(w->startButton()->text(), u"&Start"_s);
    QVERIFY(!w->nextButton()->isEnabled());
    QVERIFY(!w->plusButton()->isHidden() && !w->plusButton()->isEnabled()); // until a drill is completed
    QVERIFY(w->drillButton(1)->isEnabled() && !w->drillButton(2)->isEnabled());
    QCOMPARE(w->instruction()->text(), u"2.  Put in the correct suffixes:"_s);
    QCOMPARE(w->windowTitle(), title(2));
    QCOMPARE(w->run().rightCount(), 0);
    QCOMPARE(w->run().drill(), 2);

    // Nothing is counted between the switch and Start.
    answer(QString(), u"unk"_s);
    QVERIFY(rec->events.isEmpty());

    const QList<int> order = shuffled(suffix::Drill2First, suffix::Drill2Length);
    scriptNextItem(order[0]);
    w->startButton()->click();
    QVERIFY(w->personWord()->isHidden() && !w->personPicture()->isHidden());
    QCOMPARE(w->run().runLength(), 18);
    QStringList logged;
    for (int step = 0; step < order.size(); ++step) {
        const int item = order[step];
        QCOMPARE(w->run().currentItem(), item);
        QCOMPARE(w->stemBox()->text(), QString::fromUtf16(suffix::Items[item].stem));
        QCOMPARE(w->personPicture()->picture(), picture(suffix::itemPerson(item).picture));
        // Start leaves the answer box as it was (with what was typed while idle).
        QCOMPARE(w->answerBox()->text(), step == 0 ? u"unk"_s : suffix::itemAnswerStart(item));
        if (item == 50) {
            // örül + ok: the missing accent is a different answer.
            answer(QString(), u"ok"_s);
            QCOMPARE(rec->events, wrongAnswer());
            QCOMPARE(rec->messages.last().title, title(2));
            rec->clear();
        }
        if (step + 1 < order.size())
            scriptNextItem(order[step + 1]);
        answer(QString(), QString::fromUtf16(suffix::Items[item].suffix));
        logged << suffix::basicAnswer(item);
        if (step + 1 < order.size())
            QVERIFY2(rec->events.isEmpty(), qPrintable(rec->events.join(u" | "_s)));
    }
    // Ends after exactly 18, though the abandoned drill 1 run had counted 3.
    QCOMPARE(rec->events, QStringList({msg(doneMessage)}));
    QCOMPARE(rec->messages.last().title, title(2));
    QCOMPARE(w->run().logText(), logged.join(u"; "_s) + u"; "_s);
    QVERIFY(!w->nextButton()->isEnabled());
    QVERIFY(w->plusButton()->isEnabled());

    // Plus after the run: the variant waits for a fresh Start, not Restart.
    rec->clear();
    w->plusButton()->click();
    QCOMPARE(w->startButton()->text(), u"&Start"_s);
    QVERIFY(w->startButton()->isEnabled() && !w->nextButton()->isEnabled());
    QVERIFY(w->run().logText().isEmpty());
    QCOMPARE(w->instruction()->text(), u"2.  Put in the correct suffixes:"_s);
    scriptPair(2, 24); // te, főz
    w->startButton()->click();
    QVERIFY(w->personWord()->isHidden() && !w->personPicture()->isHidden()); // drill 2 shows the person as a picture
    QCOMPARE(w->personPicture()->picture(), picture(52));
    w->solutionButton()->click();
    QCOMPARE(rec->events, QStringList({msg(solutionMessage + u"főzöl"_s)}));
    QCOMPARE(rec->messages.last().title, baseTitle);
}

void TestSuffixWindow::reopeningMidVariantStartsTheBasicDrill()
{
    openDrill(1);
    SuffixWindow *w = window();
    w->plusButton()->click();
    scriptPair(4, 23); // ti, keres
    w->startButton()->click();
    answer(QString(), u"tek"_s);
    QCOMPARE(w->run().logText(), u"kerestek; "_s);
    const QString ending = w->run().currentEnding();

    // Close in the middle of the variant, then exercise 2 from the main menu.
    w->frame().close->click();
    QVERIFY(!w->isOpen());
    openDrill(2);
    QVERIFY(!w->run().extended());
    QCOMPARE(w->windowTitle(), title(2));
    QCOMPARE(w->instruction()->text(), u"2. Put in the correct suffixes:"_s);
    QVERIFY(w->run().logText().isEmpty() && w->logBox()->toPlainText().isEmpty());
    QVERIFY(!w->plusInvitation()->isHidden() && !w->plusButton()->isHidden() && w->plusButton()->isEnabled());
    QVERIFY(w->startButton()->isEnabled() && !w->nextButton()->isEnabled());
    QVERIFY(w->personWord()->isHidden() && w->personPicture()->isHidden());
    QCOMPARE(w->run().currentEnding(), ending); // an opening leaves the stored ending alone

    // Start runs the basic drill 2, whose boxes carry the drill number again.
    scriptNextItem(55); // te, főz
    w->startButton()->click();
    QCOMPARE(w->stemBox()->text(), u"főz"_s);
    QCOMPARE(w->personPicture()->picture(), picture(52));
    answer(QString(), u"ol"_s);
    QCOMPARE(rec->events, wrongAnswer());
    QCOMPARE(rec->messages.last().title, title(2));
    QVERIFY(w->run().logText().isEmpty());
}

void TestSuffixWindow::anyTextIsJudged_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("stem");   // null: the stem box is left alone
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("typed");     // false: pasted into the answer box
    QTest::addColumn<bool>("enterInStem");
    QTest::addColumn<bool>("accepted");

    const QString leave;
    QTest::newRow("empty_answer") << 0 << leave << u""_s << true << false << false;
    QTest::newRow("spaces_only") << 0 << leave << u"   "_s << true << false << false;
    QTest::newRow("surrounding_spaces_ignored") << 0 << leave << u"  unk  "_s << true << false << true;
    QTest::newRow("capital_letter_is_wrong") << 0 << leave << u"Unk"_s << true << false << false;
    QTest::newRow("missing_accent_is_wrong") << 1 << leave << u"unk"_s << true << false << false;
    QTest::newRow("other_accent_is_wrong") << 4 << leave << u"űnk"_s << true << false << false;
    QTest::newRow("inner_space_counts") << 0 << leave << u"u nk"_s << true << false << false;
    QTest::newRow("tab_is_not_a_space") << 0 << leave << u"unk\t"_s << false << false << false;
    QTest::newRow("very_long_text") << 0 << leave << QString(20000, u'u') << false << false << false;
    QTest::newRow("emoji") << 0 << leave << u"unk😀"_s << false << false << false;
    QTest::newRow("other_script") << 0 << leave << u"унк"_s << false << false << false;
    QTest::newRow("accent_key_types_u_umlaut") << 1 << leave << u"-nk"_s << true << false << true;
    QTest::newRow("enter_in_stem_box_presses_next") << 0 << leave << u"unk"_s << true << true << true;
    QTest::newRow("locked_stem_box_cannot_be_typed_in") << 0 << u"állunk"_s << u""_s << true << false << false;
    QTest::newRow("whole_word_in_editable_stem_box") << 2 << u"vagyunk"_s << u""_s << true << false << true;
    QTest::newRow("word_split_across_editable_boxes") << 6 << u"megyü"_s << u"nk"_s << true << false << true;
    QTest::newRow("van_stem_left_unchanged_is_wrong") << 19 << leave << u"tok"_s << true << false << false;
    QTest::newRow("ik_kept_before_suffix_is_wrong") << 3 << leave << u"ikunk"_s << true << false << false;
    // Text from the desktop may spell a letter as base + combining accent.
    QTest::newRow("decomposed_u_umlaut_is_the_letter") << 1 << leave << u"u\u0308nk"_s << false << false << true;
    QTest::newRow("decomposed_u_tilde_is_another_letter") << 1 << leave << u"u\u0303nk"_s << false << false << false;
    QTest::newRow("decomposed_u_double_acute_is_another_letter")
        << 1 << leave << u"u\u030Bnk"_s << false << false << false;
}

void TestSuffixWindow::anyTextIsJudged()
{
    QFETCH(int, item);
    QFETCH(QString, stem);
    QFETCH(QString, answer);
    QFETCH(bool, typed);
    QFETCH(bool, enterInStem);
    QFETCH(bool, accepted);

    openDrill(1);
    SuffixWindow *w = window();
    rec->scriptIndex(46, item);
    w->startButton()->click();
    QCOMPARE(w->run().currentItem(), item);

    if (typed) {
        this->answer(stem, answer, enterInStem ? w->stemBox() : nullptr);
    } else {
        w->answerBox()->selectAll();
        w->answerBox()->insert(answer); // as pasted
        pressEnter(w->answerBox());
    }
    if (accepted) {
        QVERIFY2(rec->events.isEmpty(), qPrintable(rec->events.join(u" | "_s)));
        QCOMPARE(w->run().logText(), suffix::basicAnswer(item) + u"; "_s);
        QCOMPARE(w->run().rightCount(), 1);
    } else {
        QCOMPARE(rec->events, wrongAnswer());
        QCOMPARE(w->run().currentItem(), item);
        QVERIFY(w->run().logText().isEmpty());
        QCOMPARE(w->run().rightCount(), 0);
    }
}

void TestSuffixWindow::extendedVariantSkipsPairsFoundInLog()
{
    openDrill(1);
    SuffixWindow *w = window();
    w->plusButton()->click();
    QVERIFY(w->run().extended());
    QVERIFY(w->plusInvitation()->isHidden() && w->plusButton()->isHidden());
    QVERIFY(w->startButton()->isEnabled());
    QVERIFY(!w->nextButton()->isEnabled());
    QCOMPARE(w->instruction()->text(), u"1.  Put in the correct suffixes:"_s);
    // Before the first pair: stem 0 with the stored (still empty) ending.
    w->solutionButton()->click();
    QCOMPARE(rec->events, QStringList({msg(solutionMessage + u"áll"_s)}));
    rec->clear();

    scriptPair(3, 20); // mi, örül
    w->startButton()->click();
    QVERIFY(!w->startButton()->isEnabled() && w->nextButton()->isEnabled());
    QVERIFY(!w->personWord()->isHidden() && w->personPicture()->isHidden());
    QCOMPARE(w->personWord()->text(), u"mi"_s);
    QCOMPARE(w->stemBox()->text(), u"örül"_s);
    QVERIFY(w->stemBox()->isReadOnly());
    QCOMPARE(w->windowTitle(), title(1)); // the caption keeps its number

    answer(QString(), u"unk"_s);
    QCOMPARE(rec->events, wrongAnswer());
    QCOMPARE(rec->messages.last().title, baseTitle); // the variant's boxes carry the base title
    rec->clear();

    struct Step
    {
        QList<std::pair<int, int>> draws; // passes of the draw; all but the last are blocked
        const char16_t *person;
        const char16_t *stem;
        const char16_t *typedStem; // nullptr: leave the stem box
        const char16_t *typedSuffix;
    };
    const Step steps[] = {
        // ülünk stands inside örülünk: "mi ül" is kept out by the substring test.
        {{{3, 19}, {1, 19}}, u"én", u"ül", nullptr, u"ök"},
        {{{2, 25}}, u"te", u"megy", u"", u"mész"},
        {{{4, 25}}, u"ti", u"megy", u"men", u"tek"},
        // Its candidate megytek never stands in the log: it may come again.
        {{{4, 25}}, u"ti", u"megy", u"", u"mentek"},
        {{{5, 26}}, u"ők", u"van", nullptr, u"nak"},
        // "te van" searches for van, found in vannak; "én van" searches vanok.
        {{{2, 26}, {1, 26}}, u"én", u"van", u"vagy", u"ok"},
        {{{1, 26}}, u"én", u"van", u"vagy", u"ok"},
        {{{3, 25}}, u"mi", u"megy", nullptr, u"ünk"},
        // "te megy" searches for megy, found in megyünk.
        {{{2, 25}, {1, 10}}, u"én", u"lak", nullptr, u"om"},
        {{{2, 21}}, u"te", u"mos", nullptr, u"ol"},
    };
    // Each row answers the pair on screen with the typed text of the row
    // before (the first pair, mi örül, with ünk), then checks the next pair.
    QString typedStem;
    QString typedSuffix = u"ünk"_s;
    QStringList logged;
    for (const Step &step : steps) {
        logged << forms::answer(forms::stemIndex(w->stemBox()->text()), forms::personIndex(w->personWord()->text()));
        for (const auto &[person, stem] : step.draws)
            scriptPair(person, stem);
        answer(typedStem, typedSuffix);
        QVERIFY2(rec->events.isEmpty(), qPrintable(rec->events.join(u" | "_s)));
        QCOMPARE(rec->scripted(), 0);
        QCOMPARE(w->personWord()->text(), QString::fromUtf16(step.person));
        QCOMPARE(w->stemBox()->text(), QString::fromUtf16(step.stem));
        const bool editable = w->run().currentItem() == suffix::ExtendedMegy || w->run().currentItem() == suffix::ExtendedVan;
        QCOMPARE(w->stemBox()->isReadOnly(), !editable);
        QCOMPARE(w->answerBox()->text(), w->run().currentItem() == suffix::ExtendedLak ? u"ik"_s : QString());
        typedStem = step.typedStem ? QString::fromUtf16(step.typedStem) : QString();
        typedSuffix = QString::fromUtf16(step.typedSuffix);
    }
    logged << u"mosol"_s;
    w->solutionButton()->click();
    QCOMPARE(rec->events, QStringList({msg(solutionMessage + u"mosol"_s)}));
    QCOMPARE(rec->messages.last().title, baseTitle);
    rec->clear();
    answer(QString(), u"ol"_s);
    QVERIFY(rec->events.isEmpty());
    QCOMPARE(w->run().logText(), logged.join(u"; "_s) + u"; "_s);
    QCOMPARE(w->run().logText(), u"örülünk; ülök; mész; mentek; mentek; vannak; vagyok; vagyok; megyünk; lakom; mosol; "_s);
    QVERIFY(!w->startButton()->isEnabled() && w->nextButton()->isEnabled());

    // A drill button leaves the variant.
    w->drillButton(2)->click();
    QVERIFY(!w->run().extended());
    QVERIFY(!w->plusInvitation()->isHidden() && !w->plusButton()->isHidden() && w->plusButton()->isEnabled());
    QVERIFY(w->run().logText().isEmpty());
}

void TestSuffixWindow::extendedLongStretchNeverRepeatsABlockedPair()
{
    openDrill(2);
    SuffixWindow *w = window();
    w->plusButton()->click();
    w->startButton()->click(); // draws from the recorder's repeatable fallback source
    QVERIFY(w->personWord()->isHidden() && !w->personPicture()->isHidden());

    // Only pairs whose candidate differs from their answer can repeat.
    const QStringList mayRepeat = {u"mentek"_s, u"mennek"_s, u"vagyok"_s, u"vagyunk"_s,
                                   u"vagytok"_s, u"vagy"_s, u"mész"_s};
    QStringList answers;
    const int count = 600;
    for (int i = 0; i < count; ++i) {
        // The pair as the learner sees it, judged by the book's forms.
        const int stem = forms::stemIndex(w->stemBox()->text());
        const int k = forms::personIndex(w->personWord()->text());
        QVERIFY(stem >= 0 && k >= 0);
        QCOMPARE(w->personPicture()->picture(), picture(forms::PersonPictures[k]));
        QVERIFY(!w->run().logText().contains(forms::candidate(stem, k)));
        const QString expected = forms::answer(stem, k);
        QVERIFY2(!answers.contains(expected) || mayRepeat.contains(expected), qPrintable(expected));
        answers << expected;
        w->stemBox()->clear();
        w->answerBox()->setText(expected);
        pressEnter(w->answerBox());
    }
    QVERIFY(rec->events.isEmpty());
    QCOMPARE(w->run().logText(), answers.join(u"; "_s) + u"; "_s);
    QCOMPARE(w->logBox()->toPlainText().remove(u'\n'), w->run().logText());
    QVERIFY(w->logBox()->document()->blockCount() > 1); // shown in paragraphs, read as one text
    QVERIFY(answers.count(u"vagyok"_s) > 1); // the never-blocked pairs keep coming
    QCOMPARE(w->logBox()->verticalScrollBar()->value(), w->logBox()->verticalScrollBar()->maximum());
}

void TestSuffixWindow::extendedDrawCannotHangOnABrokenSource()
{
    openDrill(1);
    SuffixWindow *w = window();
    w->plusButton()->click();
    scriptPair(1, 0); // én, áll
    w->startButton()->click();
    // A source stuck on 0 offers "én áll" for ever, which the log blocks as
    // soon as állok is in it; the window must still show an open pair.
    for (int i = 0; i < 5000; ++i)
        rec->script({0.0});
    answer(QString(), u"ok"_s);
    QCOMPARE(w->run().logText(), u"állok; "_s);
    QCOMPARE(w->personWord()->text(), u"én"_s);
    QCOMPARE(w->stemBox()->text(), u"csinál"_s); // the first open pair
    QVERIFY(w->nextButton()->isEnabled());
}

QTEST_MAIN(TestSuffixWindow)
#include "tst_suffixwindow.moc"
