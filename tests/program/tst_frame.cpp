// The frame of the exercise windows: moving between windows, OnTop, How to,
// About and Char.

#include "exercises/gaptext/gaptextwindow.h"
#include "exercises/pictures/picturewindow.h"
#include "exercises/suffix/suffixwindow.h"
#include "app/mainmenu.h"
#include "shell/frame/geometry.h"
#include "app/background.h"
#include "shell/frame/shared.h"
#include "app/aboutwindow.h"
#include "app/windows.h"
#include "tests/support/messages.h"
#include "tests/support/freshprogram.h"
#include "tests/support/recordingdesktop.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace expectedtext;

namespace {

// Notes, when a window is closed, which windows are open at that moment.
class CloseWatcher : public QObject
{
public:
    // Grows with every Close event that is seen. A window that closes twice shows up as a repeated
    // entry.
    QStringList openAtClose;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // An event filter runs before the watched window handles the event, so that window still
        // counts as open here and has to be left out by name.
        if (event->type() == QEvent::Close) {
            for (Form *f : forms())
                if (f != watched && f->isOpen())
                    openAtClose << f->objectName();
        }
        // Returning false passes the event on. With true the window would never close.
        return false;
    }
    // The main menu and the three exercise windows. The background and the about box are not in
    // the list, so openForms() does not report them even when they are open. The order here is
    // also the order of the names in its result.
    static QList<Form *> forms()
    {
        Windows &w = windows();
        return {w.mainMenu, w.suffix, w.pictures, w.gapText};
    }
};

// Gives null for an unknown name, and the callers use the result unchecked, so the names in the
// data tables must match the windows' object names exactly.
Form *formNamed(const QString &name)
{
    for (Form *f : CloseWatcher::forms())
        if (f->objectName() == name)
            return f;
    return nullptr;
}

// Finds QPushButtons only and gives null for other button types. navigation() searches for
// QAbstractButton instead, which takes in the main menu's buttons whatever their class.
QPushButton *button(Form *form, const QString &name)
{
    return form->findChild<QPushButton *>(name);
}

// Names joined by commas, for example "alap,z05d1" when both are open, and an empty string when
// none is. Comparing it with a single name therefore also proves that nothing else is open.
QString openForms()
{
    QStringList open;
    for (Form *f : CloseWatcher::forms())
        if (f->isOpen())
            open << f->objectName();
    return open.join(u',');
}

} // namespace

class TestFrame : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingDesktop> recorder;

private Q_SLOTS:
    void initTestCase()
    {
        prepareProgramTests();
    }

    void init()
    {
        // Runs before every data row, not just once per test, so each row starts with a fresh
        // program that has its main menu open.
        recorder = startFreshProgramOnMainMenu();
    }

    void cleanup()
    {
        endProgram(recorder);
    }

    // From window `from`, pressing `control` opens `to` (and closes `from`).
    void navigation_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("to");
        // 0 means that the target is not the suffix window, and the drill checks at the end of
        // navigation() are skipped.
        QTest::addColumn<int>("drill");
        QTest::newRow("menu_exercise_1") << "alap" << "AniButton1" << "z05d1" << 1;
        QTest::newRow("menu_exercise_2") << "alap" << "AniButton3" << "z05d1" << 2;
        QTest::newRow("menu_exercise_3") << "alap" << "AniButton2" << "z05d3" << 0;
        QTest::newRow("menu_exercise_5") << "alap" << "AniButton4" << "z05d5" << 0;
        QTest::newRow("suffix_3") << "z05d1" << "Command6" << "z05d3" << 0;
        QTest::newRow("suffix_5") << "z05d1" << "Command8" << "z05d5" << 0;
        QTest::newRow("pictures_1") << "z05d3" << "Command1" << "z05d1" << 1;
        QTest::newRow("pictures_2") << "z05d3" << "Command2" << "z05d1" << 2;
        QTest::newRow("pictures_5") << "z05d3" << "Command4" << "z05d5" << 0;
        QTest::newRow("gaptext_1") << "z05d5" << "Command5" << "z05d1" << 1;
        QTest::newRow("gaptext_2") << "z05d5" << "Command6" << "z05d1" << 2;
        QTest::newRow("gaptext_3") << "z05d5" << "Command7" << "z05d3" << 0;
        QTest::newRow("suffix_close") << "z05d1" << "Command3" << "alap" << 0;
        QTest::newRow("pictures_close") << "z05d3" << "Cerrar" << "alap" << 0;
        QTest::newRow("gaptext_close") << "z05d5" << "Command3" << "alap" << 0;
    }
    void navigation()
    {
        QFETCH(QString, from);
        QFETCH(QString, control);
        QFETCH(QString, to);
        QFETCH(int, drill);

        // Reach `from` the way a learner does; the suffix window by the other
        // drill than the one asked for, so a stale drill would show.
        Form *source = formNamed(from);
        if (from == QLatin1String("z05d1"))
            windows().suffix->openDrill(drill == 1 ? 2 : 1);
        else if (from != QLatin1String("alap"))
            source->open();
        // The main menu is closed only after the source window has opened. For the rows that start
        // from "alap" it is the source itself and stays.
        if (from != QLatin1String("alap"))
            windows().mainMenu->close();
        // Only the source may be open before the click, or the same check after it would not show
        // what the click did.
        QCOMPARE(openForms(), from);

        CloseWatcher watcher;
        // The filter sits on the source alone, so what it records belongs to that window's close
        // and to no other.
        source->installEventFilter(&watcher);
        QAbstractButton *pressed = source->findChild<QAbstractButton *>(control);
        QVERIFY(pressed);
        QVERIFY(pressed->isEnabled());
        QTest::mouseClick(pressed, Qt::LeftButton);
        source->removeEventFilter(&watcher);

        QCOMPARE(openForms(), to);
        // If the old window closed first, the list would be empty, and if it closed twice, the
        // name would be in it twice.
        QCOMPARE(watcher.openAtClose, QStringList({to})); // opened before the old one closed
        Form *target = formNamed(to);
        QVERIFY(target->isVisible());
        QVERIFY(windows().background->isVisible());
        const QRect screen = target->screen()->geometry();
        // Both centres are whole pixels, and the check allows 4 pixels either way on each axis.
        QVERIFY(qAbs(target->geometry().center().x() - screen.center().x()) <= 4);
        QVERIFY(qAbs(target->geometry().center().y() - screen.center().y()) <= 4);
        // The recording desktop notes requests as ontop:window:state, so opening z05d3 must have
        // left "ontop:z05d3:1".
        QVERIFY(recorder->events.contains(u"ontop:%1:1"_s.arg(to)));

        if (drill) {
            SuffixWindow *suffix = windows().suffix;
            QCOMPARE(suffix->run().drill(), drill);
            // The button of the drill being shown is disabled and the other stays enabled: for
            // drill 1, button 1 is off and button 2 is on.
            QCOMPARE(suffix->drillButton(1)->isEnabled(), drill != 1);
            QCOMPARE(suffix->drillButton(2)->isEnabled(), drill != 2);
            QCOMPARE(suffix->instruction()->text(), u"%1. Put in the correct suffixes:"_s.arg(drill));
            QVERIFY(suffix->windowTitle().endsWith(u": %1."_s.arg(drill)));
        }
    }

    void captionsAndDesignedButtons_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QStringList>("disabled");
        QTest::newRow("pictures") << "z05d3" << ": 3." << QStringList{"Command3", "Command6", "Solución"};
        QTest::newRow("gaptext") << "z05d5" << ": 5." << QStringList{"Command11", "Command8", "Command4"};
        // The suffix window is opened here by plain open(), without choosing a drill, and in a
        // fresh program that shows drill 2. Hence the ending ": 2.".
        QTest::newRow("suffix") << "z05d1" << ": 2." << QStringList{"Command7"};
    }
    void captionsAndDesignedButtons()
    {
        QFETCH(QString, form);
        QFETCH(QString, suffix);
        QFETCH(QStringList, disabled);
        Form *w = formNamed(form);
        w->open();
        QCOMPARE(w->windowTitle(), baseTitle + suffix);
        // The open window's title is also kept in the shared state, and the two must agree.
        QCOMPARE(shared().exerciseTitle, w->windowTitle());
        // The lookup is tested first, so a misspelt or missing button fails with its name instead
        // of crashing on null.
        for (const QString &name : disabled)
            QVERIFY2(button(w, name) && !button(w, name)->isEnabled(), qPrintable(name));
        const QStringList captions{"&1", "&2", "&3", "&4", "&5"};
        // The same caption sits in a label with a different name in the pictures window.
        const auto *label = w->findChild<QLabel *>(form == QLatin1String("z05d3") ? "Label3" : "Label4");
        QCOMPARE(label->text(), u"Go to exercise:"_s);
        QCOMPARE(w->findChild<QAction *>("mnuOntop")->isChecked(), true);
        QVERIFY(w->findChild<QAction *>("mnuHow"));
        QVERIFY(w->findChild<QAction *>("mnuAbout"));
    }

    void exercise4NeverEnabled()
    {
        windows().suffix->open();
        // The array counts from 0, so index 3 is exercise 4.
        QTest::mouseClick(windows().suffix->frame().numbers[3], Qt::LeftButton); // disabled: nothing happens
        QVERIFY(windows().suffix->isOpen());
        QVERIFY(!windows().suffix->frame().numbers[3]->isEnabled());
    }

    void onTopToggles_data()
    {
        QTest::addColumn<bool>("granted");
        QTest::newRow("request_granted") << true;
        QTest::newRow("request_refused_mark_switches_anyway") << false;
    }
    void onTopToggles()
    {
        QFETCH(bool, granted);
        // Sets what the recording desktop answers to a request to stay on top. The checks below
        // are the same for both rows, because the menu mark must follow the command even when the
        // desktop refuses.
        recorder->keepOnTopResult = granted;
        GapTextWindow *w = windows().gapText;
        w->open();
        QVERIFY(w->frame().onTop->isChecked());
        // Drops the request made by the opening, so the comparison below sees just the two from
        // the menu.
        recorder->events.clear();

        w->frame().onTop->trigger();
        QVERIFY(!w->frame().onTop->isChecked());
        w->frame().onTop->trigger();
        QVERIFY(w->frame().onTop->isChecked());
        QCOMPARE(recorder->events, QStringList({"ontop:z05d5:0", "ontop:z05d5:1"}));

        // Every opening starts topmost again with the mark set.
        w->frame().onTop->trigger();
        // The window is closed with the mark off, so a mark that is set after reopening can only
        // come from the opening itself.
        w->close();
        w->open();
        QVERIFY(w->frame().onTop->isChecked());
        QCOMPARE(recorder->events.last(), u"ontop:z05d5:1"_s);
    }

    void howToMessages_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("paragraphs");
        QTest::newRow("suffix") << "z05d1" << "Click the \"Start\" button and put your solution in the gap." << 2;
        QTest::newRow("pictures") << "z05d3" << "Click on the \"Start\" button and put your solution." << 3;
        QTest::newRow("gaptext") << "z05d5" << "Click the \"Start\" button and put your solution in any of the gaps." << 2;
    }
    void howToMessages()
    {
        QFETCH(QString, form);
        QFETCH(QString, first);
        QFETCH(int, paragraphs);
        Form *w = formNamed(form);
        // The suffix window is opened with a drill, as a learner reaches it, and the other two
        // need none.
        if (form == QLatin1String("z05d1"))
            windows().suffix->openDrill(1);
        else
            w->open();
        w->findChild<QAction *>("mnuHow")->trigger();
        const RecordedMessage m = recorder->messages.last();
        QCOMPARE(m.icon, MessageIcon::Information);
        QCOMPARE(m.title, w->windowTitle());
        // Paragraphs are separated by a blank line. The first is checked by its beginning and the
        // last in full. The middle one of the pictures window counts towards the number but is not
        // compared.
        const QStringList parts = m.text.split(u"\n\n"_s);
        QCOMPARE(parts.size(), paragraphs);
        QVERIFY(parts.first().startsWith(first));
        // This closing paragraph is the same for all three windows and is compared letter by
        // letter, spelling included, so it must change together with the program's text.
        QCOMPARE(parts.last(), u"If you want to see how to type the special Hungarian characters (á, é etc.) "
                                "on an English keyboard, click the \"Char\" button. If you want that "
                                "information to desappear, click again."_s);
    }

    void aboutFromExerciseWindow()
    {
        PictureWindow *w = windows().pictures;
        w->open();
        w->frame().about->trigger();
        QVERIFY(windows().about->isOpen());
        QVERIFY(windows().about->okButton()->isVisible());
        QVERIFY(w->isOpen()); // stays open beneath

        // The about box outlives a move to another exercise window.
        QTest::mouseClick(w->frame().numbers[4], Qt::LeftButton); // exercise 5
        QVERIFY(windows().gapText->isOpen());
        QVERIFY(windows().about->isOpen());
    }

    void charShowsAndHidesLegend()
    {
        GapTextWindow *w = windows().gapText;
        w->open();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(!w->frame().legend->isVisible());
        // The doubled backslash is C++ escaping, and the legend itself shows one.
        QCOMPARE(w->frame().legend->text(), u"á  ( ' );  é ( ; );  í ( ` );  ó ( = );  ö ( 0 );  ő ( [ );  ú ( ] );  ü ( - );  ű ( \\ )"_s);
        QTest::mouseClick(w->frame().charButton, Qt::LeftButton);
        QVERIFY(w->frame().legend->isVisible());
        QTest::mouseClick(w->frame().charButton, Qt::LeftButton);
        QVERIFY(!w->frame().legend->isVisible());
        // Hidden again at the next opening.
        QTest::mouseClick(w->frame().charButton, Qt::LeftButton);
        // The legend is showing at this point, since the third click turned it on again. Closing
        // in this state is what makes the check after reopening mean something.
        w->close();
        w->open();
        QVERIFY(!w->frame().legend->isVisible());
    }

    void enterPressesFocusedButton()
    {
        GapTextWindow *w = windows().gapText;
        w->open();
        // With the main menu closed beforehand, finding it open at the end shows that the key
        // press opened it.
        windows().mainMenu->close();
        // Keyboard focus takes effect only in the active window, so the test waits for that before
        // giving the focus to the button.
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->frame().close->setFocus();
        QTest::keyClick(w->frame().close, Qt::Key_Return);
        QVERIFY(windows().mainMenu->isOpen());
        QVERIFY(!w->isOpen());
    }

    void frameGeometry()
    {
        PictureWindow *w = windows().pictures;
        w->open();
        // Positions are written in the design's units, and designRect() turns them into the pixel
        // rectangles that geometry() returns.
        QCOMPARE(w->startButton()->geometry(), designRect(0, 0, 1095, 495));
        QCOMPARE(w->frame().numbers[4]->geometry(), designRect(8760, 0, 615, 495)); // exercise 5
        QCOMPARE(w->frame().legend->geometry(), designRect(240, 5400, 8895, 375));
        // QRect::right() is the last pixel inside the rectangle, hence the + 1: a button 41 pixels
        // wide at x 584 has right() 624 and needs a width of 625.
        QCOMPARE(w->frame().charButton->geometry(), designRect(240, 4920, 855, 495));
        // Nothing of the designed frame is cut off at the right edge.
        QVERIFY(w->centralWidget()->width() >= w->frame().numbers[4]->geometry().right() + 1);
    }

    // A closed window's controls are destroyed: the frame's pointers to them
    // go null rather than dangle, and OnTop, which reads its menu item, then
    // does nothing; a new opening fills them again.
    void frameControlsGoNullWhenTheWindowCloses()
    {
        SuffixWindow *w = windows().suffix;
        w->open();
        // The pointers must be seen filled first, or finding them null later would prove nothing.
        QVERIFY(w->frame().start && w->frame().onTop && w->frame().numbers[4]);
        w->close();
        // Objects released with deleteLater() live on until their deferred delete event is
        // delivered. It is sent here explicitly, for all objects, because the test has not
        // returned to the event loop that would do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const FrameControls &f = w->frame();
        QVERIFY(!f.start && !f.solution && !f.close && !f.numberLabel && !f.charButton && !f.legend);
        for (const auto &number : f.numbers)
            QVERIFY(!number);
        QVERIFY(!f.options && !f.onTop && !f.help && !f.howTo && !f.about);
        // Nothing is compared after this call. It has only to return without using the menu item,
        // which is null now, and a crash would be the failure.
        w->onTopCommand();
        w->open();
        // Opening again builds new controls, and the same frame must point to them.
        QVERIFY(w->frame().start && w->frame().onTop && w->frame().numbers[4]);
        w->close();
    }
};

QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
