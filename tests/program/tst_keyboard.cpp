// Every exercise from the keyboard alone, and what a screen reader hears of
// it: the program is started as it starts, each exercise opened by its
// access key from the main menu, started, answered wrong and right, its
// solution asked for, its person changed where it has one, and closed; no
// mouse event is sent. The accessibility events are recorded in-process
// (Heard), so the checks see what a reader would receive: a new item after
// a right answer said by the focused box, the solution line, the variant.
// The focus ring is measured against what stood there before.

#include "app/mainmenu.h"
#include "app/aboutwindow.h"
#include "app/windows.h"
#include "exercises/gaptext/gapcontent.h"
#include "exercises/gaptext/gaptextwindow.h"
#include "exercises/pictures/picturewindow.h"
#include "exercises/suffix/suffixcontent.h"
#include "exercises/suffix/suffixwindow.h"
#include "shell/reader/accessibletext.h"
#include "shell/reader/announcer.h"
#include "shell/controls/widgets.h"
#include "tests/support/heard.h"
#include "tests/support/messages.h"
#include "tests/support/freshprogram.h"
#include "tests/support/recordingdesktop.h"
#include "tests/support/typing.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace expectedtext;

namespace {

// What the window's announcer was shown with, in order: each is one
// "notification" a reader speaks.
QStringList announcements(const Heard &heard, QWidget *window)
{
    QStringList said;
    const Announcer *announcer = Announcer::of(window);
    for (const HeardEvent &e : heard.events) {
        if (e.type == QAccessible::ObjectShow && e.object == announcer)
            said << e.name;
    }
    return said;
}

QWidget *focus()
{
    return QApplication::focusWidget();
}

// A key as the learner presses it, sent to whatever has the focus.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = focus();
    QVERIFY2(target, "nothing has the focus");
    QTest::keyClick(target, key, modifiers);
}

// Tab, as often as it takes (a whole round at most), to `target`.
void tabTo(QWidget *target)
{
    for (int i = 0; i < 60 && focus() != target; ++i)
        press(Qt::Key_Tab);
    QCOMPARE(focus(), target);
}

void selectAllAndType(const QString &text)
{
    press(Qt::Key_A, Qt::ControlModifier);
    typeText(focus(), text);
}

double luminance(QColor c)
{
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void keyboardOnlyRun_data();
    void keyboardOnlyRun();
    void enterActsAsNextWhateverHadTheFocus_data();
    void enterActsAsNextWhateverHadTheFocus();
    void arrowOnClosedPersonBoxLosesNothing_data();
    void arrowOnClosedPersonBoxLosesNothing();
    void newItemIsHeard_data();
    void newItemIsHeard();
    void solutionLineIsHeard();
    void gapFocusIsHeard();
    void gapVerdictIsHeard();
    void newDrillIsHeard();
    void exampleIsHeard();
    void focusComesBeforeTheBoxChanges_data();
    void focusComesBeforeTheBoxChanges();
    void personBoxSaysKiOnce();
    void variantIsHeard_data();
    void variantIsHeard();
    void focusRingStandsOut_data();
    void focusRingStandsOut();

private:
    // The program's start: splash, then the main menu, active, its first
    // exercise button focused.
    MainMenu *startProgram();
    // An exercise opened by its access key from the main menu, active.
    QWidget *openByKey(int exercise);

    std::unique_ptr<RecordingDesktop> rec;
};

void TestKeyboard::initTestCase()
{
    prepareProgramTests();
}

void TestKeyboard::init()
{
    rec = startFreshProgram();
}

void TestKeyboard::cleanup()
{
    endProgram(rec);
}

MainMenu *TestKeyboard::startProgram()
{
    windows().about->open();
    windows().about->endSplash();
    MainMenu *menu = windows().mainMenu;
    if (!QTest::qWaitForWindowActive(menu))
        return nullptr;
    return menu;
}

QWidget *TestKeyboard::openByKey(int exercise)
{
    MainMenu *menu = startProgram();
    if (!menu || focus() != menu->exerciseButton(1))
        return nullptr;
    QTest::keyClick(focus(), Qt::Key(Qt::Key_0 + exercise), Qt::AltModifier);
    QWidget *window = exercise == 3 ? static_cast<QWidget *>(windows().pictures)
                    : exercise == 5 ? static_cast<QWidget *>(windows().gapText)
                                    : static_cast<QWidget *>(windows().suffix);
    // An access key clicks a moment later.
    if (!QTest::qWaitFor([&] { return window->isVisible() && !menu->isOpen(); }))
        return nullptr;
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    return window;
}

// Open, Start, a wrong answer, Solution, a right answer, the person changed
// where the exercise has one, Close: keys only, and each step does what the
// same step does with the mouse.
void TestKeyboard::keyboardOnlyRun_data()
{
    QTest::addColumn<int>("exercise");
    QTest::newRow("exercise1_suffix_drill_1") << 1;
    QTest::newRow("exercise2_suffix_drill_2") << 2;
    QTest::newRow("exercise3_pictures") << 3;
    QTest::newRow("exercise5_gap_text") << 5;
}

void TestKeyboard::keyboardOnlyRun()
{
    QFETCH(int, exercise);
    QWidget *window = openByKey(exercise);
    QVERIFY2(window, "the exercise did not open by its access key");
    rec->clear();

    press(Qt::Key_S, Qt::AltModifier); // &Start
    if (exercise == 1 || exercise == 2) {
        auto *s = static_cast<SuffixWindow *>(window);
        QTRY_COMPARE(focus(), static_cast<QWidget *>(s->answerBox()));
        QCOMPARE(s->run().drill(), exercise);

        selectAllAndType(u"xyz"_s);
        press(Qt::Key_Return);
        QCOMPARE(rec->events, wrongAnswer());
        QCOMPARE(focus(), static_cast<QWidget *>(s->answerBox()));

        rec->clear();
        press(Qt::Key_U, Qt::AltModifier); // Sol&ution
        QTRY_COMPARE(rec->events, QStringList{msg(solutionMessage + s->run().expectedAnswer())});

        // The right form, the whole word in the answer box when the stem
        // itself must change (the stem box is reached by Shift+Tab).
        const QString expected = s->run().expectedAnswer();
        const QString stem = s->stemBox()->text();
        tabTo(s->answerBox()); // the access key left the focus on Solution
        if (!expected.startsWith(stem)) {
            press(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(focus(), static_cast<QWidget *>(s->stemBox()));
            press(Qt::Key_A, Qt::ControlModifier);
            press(Qt::Key_Delete);
            press(Qt::Key_Tab);
        }
        selectAllAndType(expected.startsWith(stem) ? expected.mid(stem.size()) : expected);
        rec->clear();
        press(Qt::Key_Return);
        QVERIFY2(rec->events.isEmpty(), qPrintable(rec->events.join(u'|')));
        QCOMPARE(s->run().rightCount(), 1);
        QCOMPARE(s->logBox()->toPlainText(), expected + u"; "_s);
        QCOMPARE(focus(), static_cast<QWidget *>(s->answerBox()));
    } else if (exercise == 3) {
        auto *p = static_cast<PictureWindow *>(window);
        QTRY_COMPARE(focus(), static_cast<QWidget *>(p->sentenceBox()));

        typeText(focus(), u"Xyz."_s);
        press(Qt::Key_Return);
        QCOMPARE(rec->events, wrongAnswer());
        QCOMPARE(focus(), static_cast<QWidget *>(p->sentenceBox()));

        press(Qt::Key_U, Qt::AltModifier);
        QTRY_VERIFY(p->solutionLine()->isVisible());
        QCOMPARE(p->solutionLine()->text(), p->run().sentences().a);
        QCOMPARE(focus(), static_cast<QWidget *>(p->sentenceBox()));

        rec->clear();
        selectAllAndType(p->run().sentences().a);
        QVERIFY(!p->solutionLine()->isVisible()); // the first key hid it
        press(Qt::Key_Return);
        QVERIFY2(rec->events.isEmpty(), qPrintable(rec->events.join(u'|')));
        QCOMPARE(p->run().acceptedCount(), 1);
        QCOMPARE(focus(), static_cast<QWidget *>(p->sentenceBox()));
    } else {
        auto *g = static_cast<GapTextWindow *>(window);
        QTRY_COMPARE(focus(), static_cast<QWidget *>(g->gap(0)));
        press(Qt::Key_Return); // Péter: "ik", put in by Start, is right
        QVERIFY(!g->gap(0)->isEnabled());
        QCOMPARE(focus(), static_cast<QWidget *>(g->gap(1)));

        typeText(focus(), u"xx"_s);
        press(Qt::Key_Return);
        QCOMPARE(rec->events, wrongAnswer());
        QCOMPARE(focus(), static_cast<QWidget *>(g->gap(1)));

        rec->clear();
        press(Qt::Key_U, Qt::AltModifier);
        QTRY_COMPARE(rec->events, QStringList{msg(solutionMessage + u"-"_s + gaptext::expectedAnswer(0, 1))});
        QTRY_COMPARE(focus(), static_cast<QWidget *>(g->gap(1)));

        rec->clear();
        selectAllAndType(gaptext::expectedAnswer(0, 1));
        press(Qt::Key_Return);
        QVERIFY2(rec->events.isEmpty(), qPrintable(rec->events.join(u'|')));
        QVERIFY(!g->gap(1)->isEnabled());
        QCOMPARE(focus(), static_cast<QWidget *>(g->gap(2)));

        // The person: Alt+K, the list opened by an arrow, a pick with Enter.
        press(Qt::Key_K, Qt::AltModifier);
        QCOMPARE(focus(), static_cast<QWidget *>(g->personBox()));
        press(Qt::Key_Down);
        QAbstractItemView *list = g->personBox()->view();
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(g->run().person(), 0);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_COMPARE(g->run().person(), 2); // Péter, én, te
        QCOMPARE(g->personLabel()->text(), u"(Te)"_s);
        QTRY_COMPARE(focus(), static_cast<QWidget *>(g->startButton()));
    }

    press(Qt::Key_E, Qt::AltModifier); // Clos&e: the main menu comes back
    QTRY_VERIFY(windows().mainMenu->isOpen());
    QVERIFY(!static_cast<Form *>(window)->isOpen());
}

// Enter in an answer box acts as Next whenever Next can be used, even after
// Next itself had the focus (Qt then takes its default flag away).
void TestKeyboard::enterActsAsNextWhateverHadTheFocus_data()
{
    QTest::addColumn<int>("exercise");
    QTest::newRow("exercise1_after_shift_tab_to_next") << 1;
    QTest::newRow("exercise3_after_shift_tab_to_next") << 3;
    QTest::newRow("exercise5_after_tabbing_through_next") << 5;
}

void TestKeyboard::enterActsAsNextWhateverHadTheFocus()
{
    QFETCH(int, exercise);
    QWidget *window = openByKey(exercise);
    QVERIFY(window);
    press(Qt::Key_S, Qt::AltModifier);
    QWidget *box = nullptr;
    QPushButton *next = nullptr;
    if (exercise == 1) {
        auto *s = static_cast<SuffixWindow *>(window);
        box = s->answerBox();
        next = s->nextButton();
    } else if (exercise == 3) {
        auto *p = static_cast<PictureWindow *>(window);
        box = p->sentenceBox();
        next = p->nextButton();
    } else {
        auto *g = static_cast<GapTextWindow *>(window);
        box = g->gap(0);
        next = g->nextButton();
    }
    QTRY_COMPARE(focus(), box);
    next->setFocus(Qt::BacktabFocusReason); // where Shift+Tab (or a run of Tabs) lands
    QCOMPARE(focus(), static_cast<QWidget *>(next));
    box->setFocus(Qt::TabFocusReason);
    QCOMPARE(focus(), box);

    selectAllAndType(u"Xyz."_s);
    rec->clear();
    press(Qt::Key_Return);
    QCOMPARE(rec->events, wrongAnswer());
    rec->clear();
    press(Qt::Key_Return); // and again: nothing has worn off
    QCOMPARE(rec->events, wrongAnswer());
}

// An arrow on the closed "Ki?" box opens the list; the person, the typed
// gaps and the focus stay until the learner picks.
void TestKeyboard::arrowOnClosedPersonBoxLosesNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("down") << int(Qt::Key_Down);
    QTest::newRow("up") << int(Qt::Key_Up);
    QTest::newRow("page_down") << int(Qt::Key_PageDown);
    QTest::newRow("page_up") << int(Qt::Key_PageUp);
}

void TestKeyboard::arrowOnClosedPersonBoxLosesNothing()
{
    QFETCH(int, key);
    auto *g = static_cast<GapTextWindow *>(openByKey(5));
    QVERIFY(g);
    press(Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(focus(), static_cast<QWidget *>(g->gap(0)));
    press(Qt::Key_Tab);
    typeText(focus(), u"ön"_s);
    // A person picked before: Up must not fall back to Péter either.
    g->personBox()->setFocus(Qt::ShortcutFocusReason);
    for (int i = 0; i < 3; ++i) {
        press(Qt::Key(key));
        QTRY_VERIFY(g->personBox()->view()->isVisible());
        QCOMPARE(g->run().person(), 0);
        QCOMPARE(GapTextWindow::boxText(g->gap(1)), u"ön"_s);
        QCOMPARE(g->run().state(), gaptext::GapRun::State::Running);
        QTest::keyClick(g->personBox()->view(), Qt::Key_Escape);
        QTRY_VERIFY(!g->personBox()->view()->isVisible());
        QCOMPARE(focus(), static_cast<QWidget *>(g->personBox()));
    }
    QCOMPARE(g->personBox()->currentIndex(), -1);
    QCOMPARE(g->personBox()->currentText(), u"Ki?"_s);
}

// Start moves the focus to the answer box, whose description then holds the
// task: the focus move reads it, and nothing else says it. After a right
// answer the focus stays in the box, so the new item is announced, exactly
// once, wherever the reader is; no description change is sent (the screen
// reader of Debian 12 fails on those and says nothing).
void TestKeyboard::newItemIsHeard_data()
{
    QTest::addColumn<int>("exercise");
    QTest::addColumn<bool>("extended");
    QTest::newRow("exercise1_stem_and_person_word") << 1 << false;
    QTest::newRow("exercise2_stem_and_person_picture") << 2 << false;
    QTest::newRow("exercise2_extended_variant") << 2 << true;
    QTest::newRow("exercise3_scene_and_person") << 3 << false;
    QTest::newRow("exercise3_extended_variant") << 3 << true;
}

void TestKeyboard::newItemIsHeard()
{
    QFETCH(int, exercise);
    QFETCH(bool, extended);
    QWidget *window = openByKey(exercise);
    QVERIFY(window);
    Heard heard;
    if (extended) {
        press(Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(!static_cast<QWidget *>(window->findChild<QPushButton *>(
                                                exercise == 3 ? u"Plusd1"_s : u"Command9"_s))->isVisible());
    }
    heard.clear();
    press(Qt::Key_S, Qt::AltModifier);

    QWidget *box = nullptr;
    QString task;
    // What the focused box says as the focus comes, and what it says when
    // asked later.
    const auto checkTask = [&] {
        QVERIFY2(heard.count(QAccessible::Focus, box, task) == 1, qPrintable(heard.dump()));
        QVERIFY(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description).contains(task));
        QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description).contains(u"Extended variant"_s),
                 extended);
        QVERIFY2(announcements(heard, window).isEmpty(), qPrintable(heard.dump())); // the focus move said it
    };
    const auto checkAnnounced = [&] {
        const QStringList said = announcements(heard, window);
        QVERIFY2(said.size() == 1 && said.first().contains(task), qPrintable(heard.dump()));
        QVERIFY2(heard.count(QAccessible::DescriptionChanged, box) == 0, qPrintable(heard.dump()));
        QVERIFY(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description).contains(task));
    };

    if (exercise != 3) {
        auto *s = static_cast<SuffixWindow *>(window);
        box = s->answerBox();
        QTRY_COMPARE(focus(), box);
        for (int item = 0; item < 3; ++item) {
            const QString stem = s->stemBox()->text();
            const QString person = exercise == 1 ? s->personWord()->text()
                                                 : s->personPicture()->accessibleName().section(u' ', 1);
            QVERIFY(!stem.isEmpty() && !person.isEmpty());
            // What the eye reads beside the box, the box says: "keres, person: ti".
            task = stem + u", person: "_s + person;
            if (item == 0)
                checkTask();
            else
                checkAnnounced();

            heard.clear();
            s->stemBox()->setText(QString());
            s->answerBox()->setText(s->run().expectedAnswer());
            press(Qt::Key_Return);
            QCOMPARE(focus(), box); // no focus move to speak it
            QVERIFY(rec->messages.isEmpty());
        }
    } else {
        auto *p = static_cast<PictureWindow *>(window);
        box = p->sentenceBox();
        QTRY_COMPARE(focus(), box);
        for (int picture = 0; picture < 3; ++picture) {
            const QString scene = QAccessible::queryAccessibleInterface(p->sceneImage())->text(QAccessible::Description);
            const QWidget *personShown = p->personLabel()->isVisible() ? static_cast<QWidget *>(p->personLabel())
                                                                       : p->personImage();
            const QString person = personShown == p->personLabel() ? p->personLabel()->text()
                                                                   : p->personImage()->accessibleName();
            QVERIFY(!scene.isEmpty() && !person.isEmpty());
            task = scene;
            if (picture == 0)
                checkTask();
            else
                checkAnnounced();
            task = person;
            if (picture == 0)
                checkTask();
            else
                checkAnnounced();

            heard.clear();
            p->sentenceBox()->setText(p->run().sentences().a);
            press(Qt::Key_Return);
            QCOMPARE(focus(), box);
            QVERIFY(rec->messages.isEmpty());
        }
    }
}

// The solution line appears under the sentence box and is announced once;
// the hidden line carries no text for a reader before it is asked for.
void TestKeyboard::solutionLineIsHeard()
{
    auto *p = static_cast<PictureWindow *>(openByKey(3));
    QVERIFY(p);
    Heard heard;
    press(Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(focus(), static_cast<QWidget *>(p->sentenceBox()));
    const QString solution = p->run().sentences().a;
    QAccessibleInterface *line = QAccessible::queryAccessibleInterface(p->solutionLine());
    QVERIFY(!p->solutionLine()->isVisible());
    QCOMPARE(line->text(QAccessible::Name), QString());
    for (const char *hidden : {"Text2", "Text3"}) {
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(p->findChild<QLineEdit *>(QLatin1String(hidden)));
        QVERIFY2(!box->text(QAccessible::Name).contains(solution) && !box->text(QAccessible::Value).contains(solution)
                     && !box->textInterface(),
                 hidden);
    }

    heard.clear();
    press(Qt::Key_U, Qt::AltModifier);
    QTRY_VERIFY(p->solutionLine()->isVisible());
    QCOMPARE(line->text(QAccessible::Name), solution);
    QCOMPARE(announcements(heard, p), QStringList{u"Solution: "_s + solution});
    QVERIFY2(heard.count(QAccessible::DescriptionChanged, p->sentenceBox()) == 0, qPrintable(heard.dump()));
    // Found again by asking the box, with the task it belongs to.
    QVERIFY(QAccessible::queryAccessibleInterface(p->sentenceBox())->text(QAccessible::Description)
                .startsWith(u"Solution: "_s + solution));
    QCOMPARE(focus(), static_cast<QWidget *>(p->sentenceBox()));

    // Typing hides the line again, and with it its text.
    typeText(focus(), u"A"_s);
    QVERIFY(!p->solutionLine()->isVisible());
    QCOMPARE(line->text(QAccessible::Name), QString());
}

// A reader drops a focus move that comes right after a caret or text change
// in the box the focus goes to. Start fills the first gap and gives it the
// focus; Tab puts the caret at the end of a word box: the focus comes first,
// each time, and the gap says its sentence and the person.
namespace {
bool changedBeforeFocus(const Heard &heard, const QObject *box)
{
    for (const HeardEvent &e : heard.events) {
        if (e.object != box)
            continue;
        if (e.type == QAccessible::Focus)
            return false;
        if (e.type == QAccessible::TextCaretMoved || e.type == QAccessible::TextInserted
            || e.type == QAccessible::TextRemoved || e.type == QAccessible::TextUpdated)
            return true;
    }
    return false;
}
} // namespace

void TestKeyboard::gapFocusIsHeard()
{
    auto *g = static_cast<GapTextWindow *>(openByKey(5));
    QVERIFY(g);
    Heard heard;
    press(Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(focus(), static_cast<QWidget *>(g->gap(0)));
    QVERIFY2(!changedBeforeFocus(heard, g->gap(0)), qPrintable(heard.dump()));
    QVERIFY2(heard.count(QAccessible::Focus, g->gap(0), u"Sentence: Péter Budapesten lak blank. Person: Péter."_s) == 1,
             qPrintable(heard.dump()));
    QCOMPARE(GapTextWindow::boxText(g->gap(0)), gaptext::GapRun::prefilledGapText(0)); // filled all the same

    QPlainTextEdit *word = g->wordBox(3); // "szoba", before gap 4
    word->setFocus();
    word->moveCursor(QTextCursor::Start);
    g->gap(2)->setFocus();
    heard.clear();
    press(Qt::Key_Tab);
    QTRY_COMPARE(focus(), static_cast<QWidget *>(word));
    QTRY_VERIFY(word->textCursor().atEnd());
    QVERIFY2(!changedBeforeFocus(heard, word), qPrintable(heard.dump()));
    QVERIFY2(heard.count(QAccessible::Focus, word, u"Lengthen the last vowel"_s) == 1, qPrintable(heard.dump()));
}

// Each step on a gap is said with the gap the focus is on next: a right gap
// with the count left, Solution in words, the gap's need (empty for
// Péter), and solved gaps read as their words in a sentence.
void TestKeyboard::gapVerdictIsHeard()
{
    auto *g = static_cast<GapTextWindow *>(openByKey(5));
    QVERIFY(g);
    press(Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(focus(), static_cast<QWidget *>(g->gap(0)));
    QVERIFY2(quietDescription(g->gap(0)).startsWith(u"It holds ik, as in lakik"_s), qPrintable(quietDescription(g->gap(0))));
    Heard heard;
    press(Qt::Key_Return); // "ik" is Péter's
    QTRY_COMPARE(focus(), static_cast<QWidget *>(g->gap(1)));
    QVERIFY2(heard.count(QAccessible::Focus, g->gap(1), u"Right; 17 gaps left. Sentence: Kelenföld blank"_s) == 1,
             qPrintable(heard.dump()));

    press(Qt::Key_U, Qt::AltModifier); // an access key clicks a moment later
    QTRY_VERIFY2(!rec->messages.isEmpty(), "Solution told nothing");
    QCOMPARE(rec->messages.last().text, u"The correct solution is:-ön"_s);
    QVERIFY2(quietDescription(g->gap(1)).startsWith(u"Solution: ön, the word Kelenföldön."_s),
             qPrintable(quietDescription(g->gap(1))));
    typeText(g->gap(1), u"ön"_s);
    heard.clear();
    press(Qt::Key_Return);
    QTRY_COMPARE(focus(), static_cast<QWidget *>(g->gap(2)));
    QVERIFY2(heard.count(QAccessible::Focus, g->gap(2),
                         u"Right; 16 gaps left. For Péter this gap stays empty. Sentence: Kelenföldön bérel blank"_s) == 1,
             qPrintable(heard.dump()));
    // The news is said once: the next step on another gap leaves it behind.
    press(Qt::Key_Return);
    QTRY_COMPARE(focus(), static_cast<QWidget *>(g->gap(3)));
    QVERIFY(!quietDescription(g->gap(2)).contains(u"Right;"_s));
    QVERIFY2(quietDescription(g->gap(3)).contains(u"The word before it changes too"_s),
             qPrintable(quietDescription(g->gap(3))));
    press(Qt::Key_U, Qt::AltModifier);
    QTRY_VERIFY2(quietDescription(g->gap(3)).startsWith(u"Solution: the whole word is szobát, the ending t"_s),
                 qPrintable(quietDescription(g->gap(3))));
}

// What changes away from the focus is announced: the drill chosen in exercise
// 1's window (its title changing quietly), Example's sentence and scene in
// exercise 3.
void TestKeyboard::newDrillIsHeard()
{
    QWidget *s = openByKey(1);
    QVERIFY(s);
    Heard heard;
    press(Qt::Key_2, Qt::AltModifier);
    QTRY_COMPARE(announcements(heard, s), QStringList{u"Exercise 2: Put in the correct suffixes"_s});
    QVERIFY2(heard.count(QAccessible::NameChanged, s) == 0, qPrintable(heard.dump()));
}

void TestKeyboard::exampleIsHeard()
{
    auto *p = static_cast<PictureWindow *>(openByKey(3));
    QVERIFY(p);
    Heard heard;
    p->exampleButton()->click();
    const QStringList said = announcements(heard, p);
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().startsWith(u"Example: "_s + pictures::exampleSentence() + u' '), qPrintable(said.first()));
}

// The same in exercises 1 and 3: Start on a lak item puts "ik" into the
// answer box it focuses, and Next (pressed on the button) clears the box it
// goes back to. The focus comes first each time, and reads the new task.
void TestKeyboard::focusComesBeforeTheBoxChanges_data()
{
    QTest::addColumn<int>("exercise");
    QTest::addColumn<bool>("byNextButton");
    QTest::newRow("exercise1_start_on_lak_item") << 1 << false;
    QTest::newRow("exercise1_next_button_to_lak_item") << 1 << true;
    QTest::newRow("exercise3_next_button") << 3 << true;
}

void TestKeyboard::focusComesBeforeTheBoxChanges()
{
    QFETCH(int, exercise);
    QFETCH(bool, byNextButton);
    QWidget *window = openByKey(exercise);
    QVERIFY(window);
    auto *suffix = exercise == 1 ? static_cast<SuffixWindow *>(window) : nullptr;
    auto *pictures = exercise == 3 ? static_cast<PictureWindow *>(window) : nullptr;
    QLineEdit *box = suffix ? suffix->answerBox() : pictures->sentenceBox();
    QPushButton *next = suffix ? suffix->nextButton() : pictures->nextButton();
    if (suffix) {
        // "áll" (mi) first when Next is pressed, then the lak item (3).
        rec->scriptIndex(suffix::Drill1Length, byNextButton ? 0 : 3);
        if (byNextButton)
            rec->scriptIndex(suffix::Drill1Length - 1, 2);
    }
    Heard heard;
    press(Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(focus(), static_cast<QWidget *>(box));
    if (byNextButton) {
        typeText(box, suffix ? u"unk"_s : pictures->run().solution());
        next->setFocus();
        heard.clear();
        press(Qt::Key_Space);
        QTRY_COMPARE(focus(), static_cast<QWidget *>(box));
        // The focus coming back reads the new task, and only it says it.
        const QString task = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description);
        QVERIFY(!task.isEmpty());
        QVERIFY2(heard.count(QAccessible::Focus, box) == 1 && heard.count(QAccessible::Focus, box, task) == 1,
                 qPrintable(heard.dump()));
        QVERIFY2(announcements(heard, window).isEmpty(), qPrintable(heard.dump()));
    }
    QVERIFY2(!changedBeforeFocus(heard, box), qPrintable(heard.dump()));
    if (suffix)
        QCOMPARE(box->text(), u"ik"_s);
}

// Alt+K: the field reads "Ki?" (or the person) once; it is not selected, and
// the description does not say it again.
void TestKeyboard::personBoxSaysKiOnce()
{
    auto *g = static_cast<GapTextWindow *>(openByKey(5));
    QVERIFY(g);
    press(Qt::Key_K, Qt::AltModifier);
    QTRY_COMPARE(focus(), static_cast<QWidget *>(g->personBox()));
    QVERIFY(!g->personBox()->lineEdit()->hasSelectedText());
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(g->personBox());
    QVERIFY(!box->text(QAccessible::Description).contains(u"Ki?"_s));
    QCOMPARE(g->personBox()->currentText(), u"Ki?"_s);
}

// Plus hides itself and gives the focus to Start: Start says which variant
// it begins.
void TestKeyboard::variantIsHeard_data()
{
    QTest::addColumn<int>("exercise");
    QTest::newRow("exercise1") << 1;
    QTest::newRow("exercise3") << 3;
}

void TestKeyboard::variantIsHeard()
{
    QFETCH(int, exercise);
    QWidget *window = openByKey(exercise);
    QVERIFY(window);
    Heard heard;
    press(Qt::Key_P, Qt::AltModifier);
    auto *start = window->findChild<QPushButton *>(exercise == 3 ? u"comenzar"_s : u"Command1"_s);
    // The access key clicks a moment later; Start has the focus already
    // (the window gives it), or Plus takes it on the way.
    QTRY_VERIFY(QAccessible::queryAccessibleInterface(start)->text(QAccessible::Description).contains(u"extended"_s));
    QTRY_COMPARE(focus(), static_cast<QWidget *>(start));
    // Said once: as the focus comes, or announced when Start had it already.
    const QStringList said = announcements(heard, window);
    const qsizetype announced = std::count_if(said.begin(), said.end(),
                                              [](const QString &text) { return text.contains(u"extended"_s); });
    QVERIFY2(heard.count(QAccessible::Focus, start, u"extended"_s) + announced == 1, qPrintable(heard.dump()));
    // Never as a description change: Orca 43 fails on one for the focused
    // control.
    QVERIFY2(heard.count(QAccessible::DescriptionChanged, start) == 0, qPrintable(heard.dump()));

    // Otherwise Start reads and acts for a reader as any push button: its
    // caption, its access key, press.
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(start);
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), u"Start"_s);
    QCOMPARE(button->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             QStringList{QKeySequence(Qt::AltModifier | Qt::Key_S).toString(QKeySequence::NativeText)});
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(focus() != start); // the run began: the focus went on to the answer
}

// The focus ring: on every kind of control that takes the focus, from the
// window's opening (the main menu's first button before any key), clearly
// apart from what stood there before: on each side of the control most of
// the ring differs from its surroundings by at least 3:1.
void TestKeyboard::focusRingStandsOut_data()
{
    QTest::addColumn<int>("exercise"); // 0: the main menu
    QTest::addColumn<QString>("control");
    QTest::newRow("main_menu_first_button_at_start") << 0 << u"AniButton1"_s;
    QTest::newRow("main_menu_end_button") << 0 << u"Command1"_s;
    QTest::newRow("suffix_answer_box") << 1 << u"Text2"_s;
    QTest::newRow("suffix_next_button") << 1 << u"Command2"_s;
    QTest::newRow("pictures_scene_picture") << 3 << u"Image1"_s;
    QTest::newRow("pictures_sentence_box") << 3 << u"Text1"_s;
    QTest::newRow("gap_text_gap") << 5 << u"Text1(1)"_s;
    QTest::newRow("gap_text_word_box") << 5 << u"Text7"_s;
    QTest::newRow("gap_text_person_box") << 5 << u"Combo1"_s;
}

void TestKeyboard::focusRingStandsOut()
{
    QFETCH(int, exercise);
    QFETCH(QString, control);
    QWidget *window = exercise == 0 ? startProgram() : openByKey(exercise);
    QVERIFY(window);
    if (exercise != 0) {
        // An access key clicks a moment later, and Start then takes the
        // focus into the exercise: waited for here, or on a busy machine
        // that click comes between the two pictures below and the ring
        // goes with the focus.
        QAbstractButton *start = nullptr;
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            if (button->text() == u"&Start"_s)
                start = button;
        }
        QVERIFY(start);
        QSignalSpy started(start, &QAbstractButton::clicked);
        press(Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(started.count(), 1);
    }
    auto *target = window->findChild<QWidget *>(control);
    QVERIFY(target);
    QTRY_VERIFY(target->isVisible() && target->isEnabled());
    QWidget *ground = target->parentWidget();

    // The ground as it looks with the focus elsewhere, then with it here.
    QWidget *elsewhere = window->findChild<QWidget *>(exercise == 0 ? u"AniButton4"_s : u"Command11"_s);
    if (exercise == 0 && control == u"AniButton1"_s) {
        QCOMPARE(focus(), target); // as the window opened: no key pressed yet
        elsewhere->setFocus();
    } else {
        elsewhere = nullptr;
        for (QWidget *w : window->findChildren<QAbstractButton *>()) {
            if (w != target && w->isVisible() && w->isEnabled() && !w->geometry().intersects(target->geometry().adjusted(-20, -20, 20, 20)))
                elsewhere = w;
        }
        QVERIFY(elsewhere);
        elsewhere->setFocus();
    }
    QCoreApplication::processEvents();
    const QImage before = ground->grab().toImage();
    target->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const QImage after = ground->grab().toImage();
    QCOMPARE(after.size(), before.size());

    // Pixels (device pixels) of the band just outside the control.
    const qreal ratio = after.devicePixelRatio();
    const QRect box = target->geometry();
    const QRect outer(QPoint(qRound((box.left() - 3) * ratio), qRound((box.top() - 3) * ratio)),
                      QPoint(qRound((box.right() + 4) * ratio) - 1, qRound((box.bottom() + 4) * ratio) - 1));
    const int band = qRound(2 * ratio);
    struct Side
    {
        const char *name;
        QRect area;
    };
    const Side sides[] = {
        {"top", QRect(outer.left(), outer.top(), outer.width(), band)},
        {"bottom", QRect(outer.left(), outer.bottom() - band + 1, outer.width(), band)},
        {"left", QRect(outer.left(), outer.top(), band, outer.height())},
        {"right", QRect(outer.right() - band + 1, outer.top(), band, outer.height())},
    };
    // Where a neighbour's own frame runs along the ring (the gaps abut their
    // words), the ring only thickens it: each side must stand out for the
    // most part, the ring as a whole almost everywhere.
    int standingAll = 0;
    int everyPixel = 0;
    for (const Side &side : sides) {
        const QRect area = side.area.intersected(after.rect());
        QVERIFY2(area.width() * area.height() > 0, side.name);
        int standing = 0;
        int all = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                ++all;
                if (contrast(after.pixelColor(x, y), before.pixelColor(x, y)) >= 3.0)
                    ++standing;
            }
        }
        QVERIFY2(standing * 2 >= all,
                 qPrintable(u"%1 side: %2 of %3 pixels stand out 3:1"_s.arg(QLatin1String(side.name)).arg(standing).arg(all)));
        standingAll += standing;
        everyPixel += all;
    }
    QVERIFY2(standingAll * 4 >= everyPixel * 3,
             qPrintable(u"%1 of %2 pixels of the ring stand out 3:1"_s.arg(standingAll).arg(everyPixel)));
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
