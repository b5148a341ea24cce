// What a screen-reader user and a keyboard user meet: every window opened as
// the program opens it, in each of its modes, has a name on every control a
// listener can reach; the picture controls that act on a click answer the
// keyboard; and after every message box the focus is where the window puts
// it, never lost.

#include "exercises/gaptext/gapcontent.h"
#include "exercises/gaptext/gaptextwindow.h"
#include "exercises/pictures/scenecatalogue.h"
#include "exercises/pictures/picturewindow.h"
#include "exercises/suffix/suffixcontent.h"
#include "exercises/suffix/suffixwindow.h"
#include "app/mainmenu.h"
#include "app/background.h"
#include "app/aboutwindow.h"
#include "shell/controls/widgets.h"
#include "app/windows.h"
#include "tests/support/heard.h"
#include "tests/support/freshprogram.h"
#include "tests/support/recordingdesktop.h"
#include "tests/support/typing.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The window states walked for names, each reached as a learner reaches it.
enum class Mode {
    MainMenu,
    AboutSplash,
    AboutDialog,
    Background,
    SuffixDrill1Idle,
    SuffixDrill1Running,
    SuffixDrill2Running,
    SuffixDrillDone,
    SuffixExtendedRunning,
    PicturesWaiting,
    PicturesExample,
    PicturesExtendedChosen,
    PicturesBasicRun,
    PicturesExtendedRun,
    PicturesExtendedExample,
    GapTextReady,
    GapTextRunning,
    GapTextFinished,
};

QString nameOf(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// A control a listener meets: one the Tab key can reach, or one that shows
// something (a caption, a picture, a text).
bool reachable(QWidget *w)
{
    if (w->objectName().startsWith(u"qt_"_s))
        return false; // Qt's own parts of a control, read through the control
    if (w->focusPolicy() & Qt::TabFocus)
        return true;
    if (auto *label = qobject_cast<QLabel *>(w))
        return !label->text().isEmpty();
    if (auto *image = qobject_cast<ImageControl *>(w))
        return !image->picture().isEmpty();
    if (auto *panel = dynamic_cast<Panel3D *>(w))
        return !panel->caption().isEmpty();
    return qobject_cast<QAbstractButton *>(w) != nullptr;
}

} // namespace

// The window of `mode`, brought up as the program does; the test function
// ends here, failed, when the set-up itself went wrong.
#define REACH(type, mode) \
    static_cast<type *>(reach(mode)); \
    if (QTest::currentTestFailed()) \
        return

class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void everyReachableControlHasAName_data();
    void everyReachableControlHasAName();
    void shownPicturesSayWhatTheyShow();
    void mainWordsWithoutAMouse();
    void aboutInformationWithoutAMouse();
    void gapTabOrderFollowsTheText();
    void choicesWithoutAMouse_data();
    void choicesWithoutAMouse();
    void focusAfterMessages_data();
    void focusAfterMessages();
    void messageBoxIsAnnouncedOnce();
    void windowsAreNamedInWords_data();
    void windowsAreNamedInWords();
    void finishedGapTextReadsWhole();
    void messageBoxReadsItsDetail();
    void messageBoxBraillesItsDetail();
    void noCaretMovesBeforeAWindowOpens();
    void restartSaysItsKey();

private:
    QWidget *reach(Mode mode);
    QWidget *reachWindow(Mode mode);
    void verifyFocusInside(QWidget *window);

    std::unique_ptr<RecordingDesktop> rec;
};

void TestAccessibility::initTestCase()
{
    prepareProgramTests();
}

void TestAccessibility::init()
{
    rec = startFreshProgram();
}

void TestAccessibility::cleanup()
{
    endProgram(rec);
}

// Opens the window of `mode` the way the program does and brings it into
// that state; returns the window.
QWidget *TestAccessibility::reach(Mode mode)
{
    QWidget *window = reachWindow(mode);
    // As on a desktop, the window opened last is the active one (the
    // background never is).
    if (!window) {
        QTest::qFail("the window was not reached", __FILE__, __LINE__);
        return nullptr;
    }
    if (mode != Mode::Background && !QTest::qWaitForWindowActive(window)) {
        QTest::qFail(qPrintable(window->objectName() + u" never became active"_s), __FILE__, __LINE__);
        return nullptr;
    }
    return window;
}

QWidget *TestAccessibility::reachWindow(Mode mode)
{
    Windows &w = windows();
    // Start-up: the splash, then the main menu (the splash's timer tick).
    w.about->open();
    if (mode == Mode::AboutSplash)
        return w.about;
    w.about->endSplash();
    if (mode == Mode::MainMenu)
        return w.mainMenu;
    if (mode == Mode::Background)
        return w.background;
    if (mode == Mode::AboutDialog) {
        w.mainMenu->aboutItem()->trigger();
        return w.about;
    }

    switch (mode) {
    case Mode::SuffixDrill1Idle:
    case Mode::SuffixDrill1Running:
    case Mode::SuffixDrillDone:
    case Mode::SuffixExtendedRunning: {
        w.mainMenu->openExercise(1);
        SuffixWindow *s = w.suffix;
        if (mode == Mode::SuffixExtendedRunning)
            s->plusButton()->click();
        if (mode != Mode::SuffixDrill1Idle)
            s->startButton()->click();
        if (mode == Mode::SuffixDrillDone) {
            // Every item of the run answered right, the last with Enter.
            while (s->run().running()) {
                s->stemBox()->clear();
                s->answerBox()->setText(s->run().expectedAnswer());
                pressEnter(s->answerBox());
            }
            if (!s->startButton()->text().contains(u"Restart"_s)) {
                QTest::qFail("the drill was not done", __FILE__, __LINE__);
                return nullptr;
            }
        }
        return s;
    }
    case Mode::SuffixDrill2Running:
        w.mainMenu->openExercise(2);
        w.suffix->startButton()->click();
        return w.suffix;
    case Mode::PicturesWaiting:
    case Mode::PicturesExample:
    case Mode::PicturesExtendedChosen:
    case Mode::PicturesBasicRun:
    case Mode::PicturesExtendedRun:
    case Mode::PicturesExtendedExample: {
        w.mainMenu->openExercise(3);
        PictureWindow *p = w.pictures;
        if (mode == Mode::PicturesExample)
            p->exampleButton()->click();
        if (mode == Mode::PicturesExtendedChosen || mode == Mode::PicturesExtendedRun
            || mode == Mode::PicturesExtendedExample)
            p->plusButton()->click();
        if (mode == Mode::PicturesExtendedExample)
            p->exampleButton()->click();
        if (mode == Mode::PicturesBasicRun || mode == Mode::PicturesExtendedRun) {
            rec->scriptIndex(mode == Mode::PicturesBasicRun ? 6 : 32, 1);
            rec->scriptIndex(3, 2);
            p->startButton()->click();
        }
        return p;
    }
    case Mode::GapTextReady:
    case Mode::GapTextRunning:
    case Mode::GapTextFinished: {
        w.mainMenu->openExercise(5);
        GapTextWindow *g = w.gapText;
        if (mode != Mode::GapTextReady)
            g->startButton()->click();
        if (mode == Mode::GapTextFinished) {
            // Every other gap answered right first (the joined ones with their
            // word lengthened), gap 0 last.
            for (int gap = 1; gap < gaptext::GapCount; ++gap) {
                const QString ending = gaptext::expectedAnswer(0, gap);
                if (const gaptext::JoinedGap *joined = gaptext::joinedGap(gap))
                    g->wordBox(gap)->setPlainText(QString::fromUtf16(joined->joinedText).chopped(ending.size()));
                g->gap(gap)->setFocus();
                g->gap(gap)->setPlainText(ending);
                g->nextButton()->click();
            }
            pressEnter(g->gap(0)); // "ik" is right for Péter
        }
        return g;
    }
    default:
        return nullptr;
    }
}

void TestAccessibility::verifyFocusInside(QWidget *window)
{
    QWidget *focus = window->focusWidget();
    QVERIFY2(focus, qPrintable(window->objectName() + u": no control has the focus"_s));
    QVERIFY2(focus->isVisibleTo(window) && focus->isEnabled(),
             qPrintable(window->objectName() + u": focus on a hidden or disabled "_s + focus->objectName()));
}

void TestAccessibility::everyReachableControlHasAName_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::newRow("main_menu") << Mode::MainMenu;
    QTest::newRow("about_as_splash") << Mode::AboutSplash;
    QTest::newRow("about_as_dialog") << Mode::AboutDialog;
    QTest::newRow("background") << Mode::Background;
    QTest::newRow("suffix_drill1_before_start") << Mode::SuffixDrill1Idle;
    QTest::newRow("suffix_drill1_person_word") << Mode::SuffixDrill1Running;
    QTest::newRow("suffix_drill2_person_picture") << Mode::SuffixDrill2Running;
    QTest::newRow("suffix_drill_done") << Mode::SuffixDrillDone;
    QTest::newRow("suffix_extended_variant") << Mode::SuffixExtendedRunning;
    QTest::newRow("pictures_waiting") << Mode::PicturesWaiting;
    QTest::newRow("pictures_example") << Mode::PicturesExample;
    QTest::newRow("pictures_extended_chosen") << Mode::PicturesExtendedChosen;
    QTest::newRow("pictures_basic_run") << Mode::PicturesBasicRun;
    QTest::newRow("pictures_extended_run") << Mode::PicturesExtendedRun;
    QTest::newRow("pictures_extended_example") << Mode::PicturesExtendedExample;
    QTest::newRow("gap_text_ready") << Mode::GapTextReady;
    QTest::newRow("gap_text_running") << Mode::GapTextRunning;
    QTest::newRow("gap_text_finished") << Mode::GapTextFinished;
}

void TestAccessibility::everyReachableControlHasAName()
{
    QFETCH(Mode, mode);
    QWidget *window = REACH(QWidget, mode);
    QVERIFY(window && window->isVisible());
    QVERIFY2(!nameOf(window).trimmed().isEmpty(), "the window has no name");
    QCOMPARE(nameOf(window), nameOf(window).simplified()); // no padding spaces of the caption

    QStringList unnamed;
    QStringList padded;
    QStringList notTheCaption;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || !reachable(w))
            continue;
        const QString name = nameOf(w);
        const QString label = w->objectName() + u" ("_s + QString::fromLatin1(w->metaObject()->className()) + u')';
        if (name.trimmed().isEmpty())
            unnamed << label;
        else if ((w->focusPolicy() & Qt::TabFocus) && name != name.trimmed())
            padded << label;
        // A button reads as its caption; a bare digit says nothing, so its
        // name says what it opens, with that digit.
        if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            const QString caption = QString(button->text()).remove(u'&');
            const bool digit = caption.size() == 1 && caption.at(0).isDigit();
            if (digit ? !(name.contains(caption) && name.contains(u"xercise"_s)) : name != caption)
                notTheCaption << w->objectName() + u": "_s + name;
        }
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(u"no name: "_s + unnamed.join(u", "_s)));
    QVERIFY2(padded.isEmpty(), qPrintable(u"padding spaces: "_s + padded.join(u", "_s)));
    QVERIFY2(notTheCaption.isEmpty(), qPrintable(u"not the caption: "_s + notTheCaption.join(u", "_s)));
}

// The scene shown, and the person pictures, tell a listener what they show:
// each of the 32 scenes, drawn in turn, is described with the words a
// listener needs of it (its sign or main object, and who is in it), typed
// here from the picture catalogue, so a description given to the wrong
// picture fails.
void TestAccessibility::shownPicturesSayWhatTheyShow()
{
    static const char *const KeyWords[scenes::Count][2] = {
        {"MOZI", "Two young women"},       {"EGYETEM", "Two young men"},
        {"doctor's bag", "newspaper"},     {"RENT A CAR", "SZABÓ J."},
        {"SZÁLLODA", "Kis J."},            {"marked É", "cook"},
        {"PÉNZTÁR", "1000"},               {"marked P", "a hat"},
        {"marked A", "washing machine"},   {"PÁLYAUDVAR", "taxi"},
        {"marked P", "television"},        {"marked K", "BANK"},
        {"marked P", "wheel of a car"},    {"marked J", "KÖNYVTÁR"},
        {"marked J", "POSTA"},             {"marked S", "TÉR"},
        {"rocking chair", "blackboard"},   {"marked K", "fruit"},
        {"marked M", "IRODA"},             {"marked Zs", "Oh, yes."},
        {"armchair", "5. lecke"},          {"marked P", "KLUB"},
        {"Two women", "5. lecke"},         {"Two young women", "garden"},
        {"Two young women", "washing machine"}, {"Two young men", "television"},
        {"Two young women", "kitchen"},    {"Two men with suitcases", "taxi"},
        {"young man and a young woman", "KÖNYVTÁR"}, {"Two elderly men", "EGYETEM"},
        {"Young women and young men", "KLUB"}, {"Two men", "ÉTTEREM"},
    };
    auto *p = REACH(PictureWindow, Mode::PicturesExtendedRun);
    QAccessibleInterface *scene = QAccessible::queryAccessibleInterface(p->sceneImage());
    for (int k = 0; k < scenes::Count; ++k) {
        rec->scriptIndex(scenes::Count, k); // the next picture
        rec->scriptIndex(3, 0);             // its person
        p->sentenceBox()->setText(p->run().sentences().a);
        pressEnter(p->sentenceBox());
        QCOMPARE(p->run().pictureIndex(), k);
        const QString description = scene->text(QAccessible::Description);
        for (const char *word : KeyWords[k])
            QVERIFY2(description.contains(QString::fromUtf8(word)),
                     qPrintable(u"scene %1 lacks \"%2\": %3"_s.arg(k).arg(QString::fromUtf8(word), description)));
    }
    // The person: a picture named by its person, or the subject's name.
    QWidget *person = p->personImage()->isHidden() ? static_cast<QWidget *>(p->personLabel()) : p->personImage();
    QVERIFY(!person->isHidden());
    if (person == p->personImage())
        QVERIFY2(nameOf(person).startsWith(u"Person: "_s), qPrintable(nameOf(person)));
    else
        QCOMPARE(nameOf(person), p->personLabel()->text());
    p->frame().close->click();

    windows().mainMenu->openExercise(2); // drill 2 shows the person as a picture
    SuffixWindow *s = windows().suffix;
    s->startButton()->click();
    const suffix::Person drawn = suffix::itemPerson(s->run().currentItem());
    QCOMPARE(nameOf(s->personPicture()), u"Person: "_s + QString::fromUtf16(drawn.word));
    QVERIFY(!QAccessible::queryAccessibleInterface(s->personPicture())->text(QAccessible::Description).isEmpty());
}

// The scene's main-words hint: reached with Tab, given by Space or Enter,
// with a focus frame while the scene has the focus; a mouse click still
// leaves the focus alone.
void TestAccessibility::mainWordsWithoutAMouse()
{
    auto *p = REACH(PictureWindow, Mode::PicturesWaiting);
    QVERIFY(QTest::qWaitForWindowActive(p));
    const QImage unfocused = p->sceneImage()->grab().toImage();

    p->frame().charButton->setFocus(); // Char, the stop before the scene
    QTest::keyClick(p->frame().charButton, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p->sceneImage()));
    QVERIFY2(p->sceneImage()->grab().toImage() != unfocused, "no focus frame");
    QTest::keyClick(p->sceneImage(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p->exampleButton()));
    QTest::keyClick(p->exampleButton(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p->sceneImage()));

    QTest::keyClick(p->sceneImage(), Qt::Key_Space);
    QCOMPARE(rec->messages.size(), 1);
    QVERIFY(rec->messages.at(0).text.startsWith(u"The main words to use in the sentence are:"_s));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p->sceneImage())); // no answer box yet

    // In a run, Enter gives the hint too, and the focus goes back to the answer box.
    rec->scriptIndex(6, 1);
    p->startButton()->click();
    p->sceneImage()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(p->sceneImage(), Qt::Key_Return);
    QCOMPARE(rec->messages.size(), 2);
    QVERIFY(rec->messages.at(1).text.contains(u"egyetem"_s));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p->sentenceBox()));

    // A screen reader's press action does the same.
    QAccessibleInterface *scene = QAccessible::queryAccessibleInterface(p->sceneImage());
    QCOMPARE(scene->role(), QAccessible::Button);
    QVERIFY(scene->actionInterface());
    scene->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(rec->messages.size(), 3);

    // The mouse: the click gives the hint and takes no focus of its own.
    p->nextButton()->setFocus();
    QTest::mouseClick(p->sceneImage(), Qt::LeftButton);
    QCOMPARE(rec->messages.size(), 4);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p->sentenceBox()));
}

void TestAccessibility::aboutInformationWithoutAMouse()
{
    auto *about = REACH(AboutWindow, Mode::AboutDialog);
    QVERIFY(QTest::qWaitForWindowActive(about));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(about->okButton())); // OK, as a dialog
    QTest::keyClick(about->okButton(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(about->notepad()));
    QTest::keyClick(about->notepad(), Qt::Key_Space);
    QCOMPARE(rec->messages.size(), 1);
    QCOMPARE(rec->messages.at(0).title, u"About Zorvik!"_s);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(about->notepad()));
}

// Tab runs through the gaps and word boxes in reading order, then the
// buttons, the fixed boxes and the person box, skipping closed gaps.
void TestAccessibility::gapTabOrderFollowsTheText()
{
    auto *g = REACH(GapTextWindow, Mode::GapTextRunning);
    QVERIFY(QTest::qWaitForWindowActive(g));
    // Gap 16 answered right: closed.
    g->wordBox(16)->setPlainText(u"és zené"_s);
    g->gap(16)->setFocus();
    g->gap(16)->setPlainText(u"t"_s);
    g->nextButton()->click();
    QVERIFY(!g->gap(16)->isEnabled());
    QList<QWidget *> expected;
    for (const gaptext::TextElement &e : gaptext::textElements()) {
        if (e.kind == gaptext::ElementKind::Gap && e.index != 16)
            expected << g->gap(e.index);
        else if (e.kind == gaptext::ElementKind::WordBox)
            expected << g->findChild<QWidget *>(u"Text%1"_s.arg(e.index));
    }
    const FrameControls &f = g->frame();
    expected << g->startButton() << g->solutionButton() << f.numbers[0] << f.numbers[1] << f.numbers[2]
             << f.close << g->nextButton() << g->fixedBox(2) << f.charButton << g->fixedBox(3)
             << g->fixedBox(8) << g->fixedBox(9) << g->personBox() << g->gap(0);
    g->gap(0)->setFocus(Qt::TabFocusReason);
    QList<QWidget *> visited{QApplication::focusWidget()};
    for (qsizetype i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget();
    }
    QCOMPARE(visited, expected);
}

// The main menu's picture buttons take Space and Enter like every other
// button; the person of the gap text is picked from the "Ki?" list by keys.
void TestAccessibility::choicesWithoutAMouse_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("enter") << int(Qt::Key_Return);
}

void TestAccessibility::choicesWithoutAMouse()
{
    QFETCH(int, key);
    auto *menu = REACH(MainMenu, Mode::MainMenu);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(menu->exerciseButton(1)));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(menu->exerciseButton(5)));
    QTest::keyClick(menu->exerciseButton(5), Qt::Key(key));
    GapTextWindow *g = windows().gapText;
    QVERIFY(g->isOpen());
    QVERIFY(!menu->isOpen());

    QVERIFY(QTest::qWaitForWindowActive(g));
    g->startButton()->click();
    g->personBox()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier); // opens the list
    QAbstractItemView *list = g->personBox()->view();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    QTest::keyClick(list, Qt::Key_Down); // from Péter, shown first
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_COMPARE(g->run().person(), 1); // én: the second item
    QCOMPARE(g->personLabel()->text(), u"(Én)"_s);
    QCOMPARE(g->focusWidget(), static_cast<QWidget *>(g->startButton())); // the person change puts it on Start
}

// Focus after each message box, checked as soon as the handler returns (the
// recorder closes the box at once).
void TestAccessibility::focusAfterMessages_data()
{
    QTest::addColumn<int>("scenario");
    QTest::newRow("suffix_wrong_answer_stays_in_answer_box") << 0;
    QTest::newRow("suffix_drill_done_on_restart") << 1;
    QTest::newRow("suffix_solution_stays_on_solution") << 2;
    QTest::newRow("suffix_plus_hides_itself_focus_on_start") << 3;
    QTest::newRow("pictures_wrong_answer_back_in_answer_box") << 4;
    QTest::newRow("pictures_warnings_then_accepted_answer_box") << 5;
    QTest::newRow("pictures_run_done_on_restart") << 6;
    QTest::newRow("gap_wrong_back_in_gap") << 7;
    QTest::newRow("gap_solution_back_in_gap") << 8;
    QTest::newRow("gap_finished_focus_kept_in_window") << 9;
    QTest::newRow("how_to_keeps_focus_in_each_window") << 10;
    QTest::newRow("main_menu_how_to_keeps_focus") << 11;
}

void TestAccessibility::focusAfterMessages()
{
    QFETCH(int, scenario);
    QWidget *window = nullptr;
    QWidget *expected = nullptr;
    int messages = 1;
    switch (scenario) {
    case 0: {
        auto *s = REACH(SuffixWindow, Mode::SuffixDrill1Running);
        window = s;
        typeText(s->answerBox(), u"xyz"_s);
        pressEnter(s->answerBox());
        expected = s->answerBox();
        break;
    }
    case 1: {
        auto *s = REACH(SuffixWindow, Mode::SuffixDrillDone);
        window = s;
        expected = s->startButton();
        break;
    }
    case 2: {
        auto *s = REACH(SuffixWindow, Mode::SuffixDrill1Running);
        window = s;
        s->solutionButton()->setFocus();
        QTest::keyClick(s->solutionButton(), Qt::Key_Space);
        expected = s->solutionButton();
        break;
    }
    case 3: {
        auto *s = REACH(SuffixWindow, Mode::SuffixDrill1Idle);
        window = s;
        s->plusButton()->setFocus();
        QTest::keyClick(s->plusButton(), Qt::Key_Space);
        expected = s->startButton();
        messages = 0;
        break;
    }
    case 4: {
        auto *p = REACH(PictureWindow, Mode::PicturesBasicRun);
        window = p;
        p->nextButton()->setFocus();
        QTest::keyClick(p->nextButton(), Qt::Key_Space); // empty: full stop reminder, then wrong
        expected = p->sentenceBox();
        messages = 2;
        break;
    }
    case 5: {
        auto *p = REACH(PictureWindow, Mode::PicturesBasicRun);
        window = p;
        QString sentence = p->run().sentences().a;
        sentence[0] = sentence[0].toLower();
        sentence.chop(1);
        p->sentenceBox()->setText(sentence);
        pressEnter(p->sentenceBox());
        expected = p->sentenceBox();
        messages = 2;
        break;
    }
    case 6: {
        auto *p = REACH(PictureWindow, Mode::PicturesBasicRun);
        window = p;
        for (int accepted = 1; accepted <= 6; ++accepted) { // the sixth ends the run
            p->sentenceBox()->setText(p->run().sentences().a);
            pressEnter(p->sentenceBox());
        }
        expected = p->startButton();
        break;
    }
    case 7: {
        auto *g = REACH(GapTextWindow, Mode::GapTextRunning);
        window = g;
        QTest::mouseClick(g->gap(5)->viewport(), Qt::LeftButton);
        typeText(g->gap(5), u"xx"_s);
        g->nextButton()->setFocus();
        QTest::keyClick(g->nextButton(), Qt::Key_Space);
        expected = g->gap(5);
        break;
    }
    case 8: {
        auto *g = REACH(GapTextWindow, Mode::GapTextRunning);
        window = g;
        QTest::mouseClick(g->gap(12)->viewport(), Qt::LeftButton);
        QTest::keyClick(g->gap(12), Qt::Key_U, Qt::AltModifier); // Sol&ution
        QTRY_COMPARE(rec->messages.size(), 1); // an access key clicks a moment later
        expected = g->gap(12);
        break;
    }
    case 9: {
        // The window leaves the focus alone; the closed gap passes it on to
        // the next control in the Tab order that can take it.
        auto *g = REACH(GapTextWindow, Mode::GapTextFinished);
        window = g;
        expected = g->wordBox(3);
        break;
    }
    case 10: {
        messages = 0;
        for (Mode mode : {Mode::SuffixDrill1Running, Mode::PicturesBasicRun, Mode::GapTextRunning}) {
            cleanup();
            init();
            window = REACH(QWidget, mode);
            QWidget *before = window->focusWidget();
            QVERIFY(before);
            window->findChild<QAction *>(u"mnuHow"_s)->trigger();
            QCOMPARE(rec->messages.size(), 1);
            QCOMPARE(window->focusWidget(), before);
        }
        return;
    }
    case 11: {
        auto *menu = REACH(MainMenu, Mode::MainMenu);
        window = menu;
        menu->exerciseButton(3)->setFocus();
        menu->howToItem()->trigger();
        expected = menu->exerciseButton(3);
        break;
    }
    }
    QVERIFY(window);
    QCOMPARE(rec->messages.size(), messages);
    if (expected)
        QCOMPARE(window->focusWidget(), expected);
    verifyFocusInside(window);
}

// The real message box is a QMessageBox, which announces itself to screen
// readers as an alert when it is shown (the program adds no second
// announcement); a listener finds the whole text in it, named by its
// message, and its icon named; the eye sees the window's title on it. The platform's accessibility is switched on,
// as an assistive technology would, so the alert is really sent.
void TestAccessibility::messageBoxIsAnnouncedOnce()
{
    rec.reset(); // the system desktop: a real box
    Heard heard;

    auto *p = REACH(PictureWindow, Mode::PicturesWaiting);
    QString className;
    QStringList texts;
    QString iconName;
    QString alertName;
    QString alertTitle;
    QObject *alertBox = nullptr;
    QTimer::singleShot(0, p, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        className = QString::fromLatin1(box->metaObject()->className());
        std::function<void(QAccessibleInterface *)> collect = [&](QAccessibleInterface *iface) {
            if (!iface)
                return;
            texts << iface->text(QAccessible::Name) << iface->text(QAccessible::Value)
                  << iface->text(QAccessible::Description);
            for (int i = 0; i < iface->childCount(); ++i)
                collect(iface->child(i));
        };
        collect(QAccessible::queryAccessibleInterface(box));
        alertName = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name);
        alertTitle = box->windowTitle();
        if (auto *icon = box->findChild<QLabel *>(u"qt_msgboxex_icon_label"_s))
            iconName = nameOf(icon);
        alertBox = box;
        box->close();
    });
    QAccessible::queryAccessibleInterface(p->sceneImage())->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());

    QCOMPARE(className, u"QMessageBox"_s);
    QVERIFY2(texts.join(u' ').contains(u"The main words to use in the sentence are:"_s), qPrintable(texts.join(u'|')));
    // Named by its message (a braille display shows the box's name), its
    // title on screen as the window's.
    QVERIFY2(alertName.contains(u"The main words to use in the sentence are:"_s), qPrintable(alertName));
    QCOMPARE(alertTitle, p->messageTitle());
    QCOMPARE(iconName, u"Information"_s);
    QVERIFY(QAccessible::isActive());
    qsizetype alerts = 0;
    for (const HeardEvent &e : heard.events)
        alerts += e.type == QAccessible::Alert && e.object == alertBox;
    QCOMPARE(alerts, 1);
}

// A listener hears an exercise window's caption in words, not its
// punctuation ("Zorvik! dash dash dash 5. lecke colon 3."); the eye keeps
// the caption.
void TestAccessibility::windowsAreNamedInWords_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("name");
    QTest::newRow("drill_1") << Mode::SuffixDrill1Running << u"Zorvik, lesson 5, exercise 1"_s;
    QTest::newRow("drill_2") << Mode::SuffixDrill2Running << u"Zorvik, lesson 5, exercise 2"_s;
    QTest::newRow("pictures") << Mode::PicturesBasicRun << u"Zorvik, lesson 5, exercise 3"_s;
    QTest::newRow("gap_text") << Mode::GapTextRunning << u"Zorvik, lesson 5, exercise 5"_s;
    QTest::newRow("main_menu_as_it_was") << Mode::MainMenu << u"Zorvik: main menu"_s;
}

void TestAccessibility::windowsAreNamedInWords()
{
    QFETCH(Mode, mode);
    QFETCH(QString, name);
    QWidget *window = REACH(QWidget, mode);
    QVERIFY(window);
    QCOMPARE(nameOf(window), name);
    if (mode != Mode::MainMenu)
        QVERIFY2(window->windowTitle().contains(u"---"_s), qPrintable(window->windowTitle()));
}

// Once every gap is solved, Restart (which has the focus after the message)
// reads the solved text whole, and its access key.
void TestAccessibility::finishedGapTextReadsWhole()
{
    auto *g = REACH(GapTextWindow, Mode::GapTextFinished);
    QVERIFY(g);
    QCOMPARE(nameOf(g->startButton()), u"Restart"_s);
    QCOMPARE(QAccessible::queryAccessibleInterface(g->startButton())->text(QAccessible::Description),
             u"All gaps solved. The text: "_s + gaptext::wholeText(0) + u" Alt+R starts a new run."_s);
}

// After a run the button reads Restart, whose access key is no longer
// Alt+S: it says its own as the focus comes to it.
void TestAccessibility::restartSaysItsKey()
{
    auto *s = REACH(SuffixWindow, Mode::SuffixDrillDone);
    QVERIFY(s);
    QCOMPARE(nameOf(s->startButton()), u"Restart"_s);
    QCOMPARE(QAccessible::queryAccessibleInterface(s->startButton())->text(QAccessible::Description),
             u"Alt+R starts a new run"_s);
}

// The line a wrong answer or Solution adds sits under the usual text in
// the same real box: shown as rich text (the marked letters in bold and
// underline), read as the same words without the marks, and the box still
// announced once.
void TestAccessibility::messageBoxReadsItsDetail()
{
    rec.reset(); // the system desktop: a real box
    Heard heard;
    auto *s = REACH(SuffixWindow, Mode::SuffixDrill1Running);

    // The item's form with one vowel's accent changed: an accent slip
    // whatever item came.
    const QString expected = s->run().expectedAnswer();
    const QString plain = u"aeiou"_s;
    const QString acute = u"áéíóú"_s;
    QString slipped = expected;
    for (QChar &c : slipped) {
        if (plain.contains(c)) {
            c = acute.at(plain.indexOf(c));
            break;
        }
        if (acute.contains(c) || u"öőüű"_s.contains(c)) {
            c = QString(c).normalized(QString::NormalizationForm_D).at(0);
            break;
        }
    }
    QVERIFY(slipped != expected);

    struct Seen
    {
        QString text;
        QString detail;
        Qt::TextFormat detailFormat = Qt::AutoText;
        QString detailName;
        QStringList texts;
        QObject *box = nullptr;
    };
    QList<Seen> seen;
    const auto readNextBox = [&] {
        QTimer::singleShot(0, s, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            Seen one;
            one.box = box;
            one.text = box->text();
            one.detail = box->informativeText();
            if (auto *label = box->findChild<QLabel *>(u"qt_msgbox_informativelabel"_s)) {
                one.detailFormat = label->textFormat();
                one.detailName = nameOf(label);
            }
            std::function<void(QAccessibleInterface *)> collect = [&](QAccessibleInterface *iface) {
                if (!iface)
                    return;
                one.texts << iface->text(QAccessible::Name);
                for (int i = 0; i < iface->childCount(); ++i)
                    collect(iface->child(i));
            };
            collect(QAccessible::queryAccessibleInterface(box));
            seen << one;
            box->close();
        });
    };

    s->stemBox()->clear();
    s->answerBox()->setText(slipped);
    readNextBox();
    pressEnter(s->answerBox());
    readNextBox();
    s->solutionButton()->click();

    QCOMPARE(seen.size(), 2);
    const Seen &wrong = seen[0];
    QCOMPARE(wrong.text, messages::wrong());
    QVERIFY2(wrong.detail.startsWith(u"Only an accent is wrong: look again at the "_s), qPrintable(wrong.detail));
    QCOMPARE(wrong.detailName, wrong.detail);
    QVERIFY2(wrong.texts.contains(wrong.detail), qPrintable(wrong.texts.join(u'|')));

    const Seen &solution = seen[1];
    QCOMPARE(solution.text, messages::solution() + expected);
    QCOMPARE(solution.detailFormat, Qt::RichText);
    QVERIFY2(solution.detail.contains(u"<b><u>"_s), qPrintable(solution.detail));
    QVERIFY2(solution.detailName.startsWith(u"Right form: "_s + expected + u"\nYour answer: "_s + slipped + u"\nYou wrote "_s),
             qPrintable(solution.detailName));
    QVERIFY2(!solution.detailName.contains(u'<'), qPrintable(solution.detailName));
    QVERIFY2(solution.texts.contains(solution.detailName), qPrintable(solution.texts.join(u'|')));

    // One alert for each box (both may have stood at the same address).
    qsizetype alerts = 0;
    for (const HeardEvent &e : heard.events)
        alerts += e.type == QAccessible::Alert && (e.object == seen[0].box || e.object == seen[1].box);
    QCOMPARE(alerts, 2);
}

// A braille display shows a message box by its name and role alone, never
// the labels in it: a box with a detail is named by its message and the
// detail's lines, on one line; the detail's label, whose words the name
// holds, labels the box (Orca reads the labels that label nothing after the
// name, and would say the detail twice). A box without a detail keeps its
// message as its name.
void TestAccessibility::messageBoxBraillesItsDetail()
{
    rec.reset(); // the system desktop: a real box
    auto *s = REACH(SuffixWindow, Mode::SuffixDrill1Running);
    const QString expected = s->run().expectedAnswer();

    struct Seen
    {
        QString name;
        QString detailName;
        bool detailLabelsBox = false;
    };
    QList<Seen> seen;
    const auto readNextBox = [&] {
        QTimer::singleShot(0, s, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            Seen one;
            one.name = nameOf(box);
            auto *label = box->findChild<QLabel *>(u"qt_msgbox_informativelabel"_s);
            if (QAccessibleInterface *iface = label ? QAccessible::queryAccessibleInterface(label) : nullptr) {
                one.detailName = iface->text(QAccessible::Name);
                for (const auto &[other, relation] : iface->relations(QAccessible::Labelled))
                    one.detailLabelsBox = one.detailLabelsBox || (other->object() == box && relation == QAccessible::Labelled);
            }
            seen << one;
            box->close();
        });
    };

    s->stemBox()->clear();
    s->answerBox()->setText(u"xyz"_s);
    readNextBox();
    pressEnter(s->answerBox());
    readNextBox();
    s->solutionButton()->click();

    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0].name, messages::wrong());
    QVERIFY(seen[0].detailName.isEmpty());

    const Seen &solution = seen[1];
    QVERIFY2(solution.detailName.contains(u'\n'), qPrintable(solution.detailName));
    const QString start = messages::solution() + expected + u". Right form: "_s + expected + u". Your answer: xyz. You wrote xyz: "_s;
    QVERIFY2(solution.name.startsWith(start), qPrintable(solution.name));
    QVERIFY2(solution.name.endsWith(u'.') && !solution.name.contains(u'\n'), qPrintable(solution.name));
    QVERIFY(solution.detailLabelsBox);
}

// Nothing in a window not yet shown is news to a reader: its boxes send no
// caret move before it opens. Orca 43 handles an event when it gets to it,
// and took a caret move from a box that had the focus by then for the focus
// itself, saying neither the window nor the box. Exercise 5 fills its word
// boxes as it opens and puts the caret after the first word.
void TestAccessibility::noCaretMovesBeforeAWindowOpens()
{
    Heard heard;
    auto *g = REACH(GapTextWindow, Mode::GapTextReady);
    QVERIFY(g && g->isVisible());
    QStringList hidden;
    for (const HeardEvent &e : heard.events) {
        if (e.type == QAccessible::TextCaretMoved && !e.windowShown)
            hidden << (e.object ? e.object->objectName() : QString());
    }
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(u", ")));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
