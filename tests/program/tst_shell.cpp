// Start-up, the about window in both modes, the main menu and the end of the
// program, through the real windows.

#include "app/mainmenu.h"
#include "shell/frame/geometry.h"
#include "app/background.h"
#include "shell/frame/shared.h"
#include "app/aboutwindow.h"
#include "shell/controls/widgets.h"
#include "app/windows.h"
#include "exercises/gaptext/gaptextwindow.h"
#include "exercises/suffix/suffixwindow.h"
#include "exercises/pictures/picturewindow.h"
#include "tests/support/messages.h"
#include "tests/support/freshprogram.h"
#include "tests/support/recordingdesktop.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace expectedtext;

namespace {

// Runs a function when the watched window is shown.
class ShowWatcher : public QObject
{
public:
    explicit ShowWatcher(std::function<void()> onShow) : m_onShow(std::move(onShow)) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_onShow();
        return false;
    }

private:
    std::function<void()> m_onShow;
};

} // namespace

class TestShell : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingDesktop> recorder;

    static QList<QWidget *> openWindows()
    {
        QList<QWidget *> open;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                open << w;
        return open;
    }

private Q_SLOTS:
    void initTestCase()
    {
        prepareProgramTests();
    }

    void init()
    {
        recorder = startFreshProgram();
    }

    void cleanup()
    {
        endProgram(recorder);
        QVERIFY(openWindows().isEmpty());
    }

    void splashThenMainMenu()
    {
        Windows &w = windows();
        QString emblemAtMenu;
        w.about->open();

        QVERIFY(w.about->isVisible());
        QCOMPARE(w.about->cursor().shape(), Qt::WaitCursor);
        QVERIFY(!w.about->okButton()->isVisible());
        QTRY_VERIFY(w.about->splashTimer()->isActive()); // from its first frame
        QCOMPARE(w.about->emblem()->picture(), w.about->emblemFrame(0)->picture());
        QVERIFY(!w.mainMenu->isOpen());
        QVERIFY(!w.background->isOpen());
        QCOMPARE(recorder->events, QStringList({"ontop:sobre:1"}));

        // The emblem has moved on (700 ms) by the time the splash ends (800 ms).
        ShowWatcher watcher([&] { emblemAtMenu = w.about->emblem()->picture(); });
        w.mainMenu->installEventFilter(&watcher);
        QTRY_VERIFY_WITH_TIMEOUT(w.mainMenu->isOpen(), 3000);
        w.mainMenu->removeEventFilter(&watcher);
        // (The splash's controls are gone now; compare with the frames' pictures.)
        QVERIFY2(emblemAtMenu == QLatin1String(":/emblem2.svg") || emblemAtMenu == QLatin1String(":/emblem3.svg"),
                 qPrintable(emblemAtMenu));
        QVERIFY(!w.about->isOpen());
        QVERIFY(!w.about->isVisible());
        QVERIFY(w.background->isVisible());
        QVERIFY(w.background->windowState() & Qt::WindowMaximized);
        QCOMPARE(w.background->windowTitle(), u"   Z O R V I K  !"_s);
        QVERIFY(shared().aboutClosedOnce);
        QCOMPARE(recorder->events, QStringList({"ontop:sobre:1", "ontop:alap:1"}));
    }

    // The 800 ms are the splash's time on screen: they count from its first
    // frame, however late the window system asks for it.
    void splashLastsFromItsFirstFrame()
    {
        Windows &w = windows();
        QElapsedTimer clock;
        qint64 firstFrame = -1, menuShown = -1;
        ShowWatcher menuWatcher([&] { menuShown = clock.elapsed(); });
        w.mainMenu->installEventFilter(&menuWatcher);
        struct PaintWatcher : QObject
        {
            std::function<void()> onPaint;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Paint)
                    onPaint();
                return false;
            }
        } paintWatcher;
        paintWatcher.onPaint = [&] {
            if (firstFrame < 0)
                firstFrame = clock.elapsed();
        };
        w.about->installEventFilter(&paintWatcher);
        clock.start();
        w.about->open();
        // A desktop slow to show the window: nothing is drawn for 300 ms.
        QThread::msleep(300);
        QVERIFY(!w.about->splashTimer()->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(w.mainMenu->isOpen(), 3000);
        w.about->removeEventFilter(&paintWatcher);
        w.mainMenu->removeEventFilter(&menuWatcher);
        QVERIFY(firstFrame >= 300);
        QVERIFY2(menuShown - firstFrame >= 790, qPrintable(QString::number(menuShown - firstFrame)));
    }

    // Where the window system knows no keep-on-top (Wayland), or it is off,
    // a click on the maximised background must not bury the window in use:
    // every window stands above the background as its transient child, at
    // every opening (each opening has a new native window).
    void windowsStandAboveTheBackground()
    {
        Windows &w = windows();
        shared().aboutClosedOnce = true;
        auto above = [&w](Form *f) {
            return f->windowHandle() && f->windowHandle()->transientParent() == w.background->windowHandle();
        };
        for (int opening = 0; opening < 2; ++opening) {
            w.mainMenu->open();
            QVERIFY(above(w.mainMenu));
            windows().about->openAsDialog();
            QVERIFY(above(w.about));
            w.about->dismiss();
            w.mainMenu->openExercise(3);
            QVERIFY(above(w.pictures));
            w.pictures->frame().numbers[0]->click();
            QVERIFY(above(w.suffix));
            w.suffix->frame().numbers[4]->click();
            QVERIFY(above(w.gapText));
            w.gapText->frame().close->click();
        }
        QVERIFY(!w.background->windowHandle()->transientParent());
    }

    void emblemCyclesThroughThreeFrames()
    {
        AboutWindow *about = windows().about;
        about->open();
        about->emblemTimer()->stop();
        QStringList seen;
        for (int i = 0; i < 4; ++i) {
            about->showNextEmblemFrame();
            seen << about->emblem()->picture();
        }
        QCOMPARE(seen, QStringList({":/emblem2.svg", ":/emblem3.svg", ":/emblem1.svg", ":/emblem2.svg"}));
        // A picture that is none of the frames is left alone.
        about->emblem()->setPicture(u":/icon.svg"_s);
        about->showNextEmblemFrame();
        QCOMPARE(about->emblem()->picture(), u":/icon.svg"_s);
    }

    void aboutFromMenuIsDialogMode()
    {
        Windows &w = windows();
        shared().aboutClosedOnce = true; // the splash has been and gone
        w.mainMenu->open();
        w.mainMenu->aboutItem()->trigger();

        QVERIFY(w.about->isOpen());
        QVERIFY(w.mainMenu->isOpen());
        QVERIFY(w.about->okButton()->isVisible());
        QVERIFY(w.about->okButton()->isEnabled());
        QCOMPARE(w.about->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(!w.about->splashTimer()->isActive());
        QVERIFY(w.about->emblemTimer()->isActive());

        // Choosing About again only brings it forward: the animation goes on.
        w.about->showNextEmblemFrame();
        const QString frame = w.about->emblem()->picture();
        w.mainMenu->aboutItem()->trigger();
        QCOMPARE(w.about->emblem()->picture(), frame);

        // It stays beyond the splash's 800 ms, until OK.
        QTest::qWait(900);
        QVERIFY(w.about->isOpen());
        QVERIFY(w.mainMenu->isOpen());
        QTest::mouseClick(w.about->okButton(), Qt::LeftButton);
        QVERIFY(!w.about->isOpen());
        QVERIFY(shared().aboutClosedOnce);
    }

    void aboutFromMenuDuringFirstOpeningStillDialog()
    {
        // Opened from a menu with AboutSeen still unset, the dialog steps win.
        windows().mainMenu->open();
        windows().about->openAsDialog();
        QVERIFY(windows().about->okButton()->isVisible());
        QVERIFY(!windows().about->splashTimer()->isActive());
        QTest::qWait(900);
        QVERIFY(windows().about->isOpen());
    }

    void informationMessage()
    {
        AboutWindow *about = windows().about;
        about->open(); // splash mode: the picture can be clicked all the same
        QTest::mouseClick(about->notepad(), Qt::LeftButton);
        QCOMPARE(recorder->messages.size(), 1);
        const RecordedMessage m = recorder->messages.first();
        QCOMPARE(m.title, u"About Zorvik!"_s);
        QCOMPARE(m.icon, MessageIcon::Information);
        const QStringList paragraphs = m.text.split(u"\n\n"_s);
        QCOMPARE(paragraphs.size(), 3);
        for (const QString &p : paragraphs)
            QVERIFY(p.startsWith(QString(5, u' ')) && !p.startsWith(QString(6, u' ')));
        const QStringList lastLines = paragraphs.last().split(u"\n"_s);
        QCOMPARE(lastLines.size(), 2);
        QVERIFY(lastLines.first().endsWith(u"please contact me:  "_s));
        QVERIFY(lastLines.last().startsWith(QString(49, u' ') + u"zorvik@"_s));
        QVERIFY(lastLines.last().endsWith(u"@example.org"_s));
    }

    void mainMenuHowToTitle()
    {
        MainMenu *menu = windows().mainMenu;
        menu->open();
        menu->howToItem()->trigger();
        QCOMPARE(recorder->messages.last().title, u"     How to ..."_s);
        QCOMPARE(recorder->messages.last().icon, MessageIcon::Information);
        QCOMPARE(recorder->messages.last().text,
                 u"Select the exercise you want to work with by clicking on its number. (All of them "
                  "correspond to those in the part D of  \"Tervenda\".)"_s);

        // After a visit to the picture exercise the title carries its suffix.
        QTest::mouseClick(menu->exerciseButton(3), Qt::LeftButton);
        QVERIFY(windows().pictures->isOpen());
        QTest::mouseClick(windows().pictures->frame().close, Qt::LeftButton);
        QVERIFY(menu->isOpen());
        menu->howToItem()->trigger();
        QCOMPARE(recorder->messages.last().title, title(3) + u"     How to ..."_s);
    }

    void mainMenuLayout()
    {
        MainMenu *menu = windows().mainMenu;
        menu->open();
        QCOMPARE(menu->objectName(), u"alap"_s);
        QCOMPARE(menu->exerciseButton(1)->text(), u"&1"_s);
        QCOMPARE(menu->exerciseButton(2)->text(), u"&2"_s);
        QCOMPARE(menu->exerciseButton(3)->text(), u"&3"_s);
        QCOMPARE(menu->exerciseButton(5)->text(), u"&5"_s);
        QCOMPARE(menu->exerciseTitle(5)->text(), u"Fill in the gaps. "_s);
        QCOMPARE(menu->endButton()->geometry(), designRect(2280, 5880, 1215, 495));
        QCOMPARE(menu->exerciseButton(3)->picture(), u":/speaker.svg"_s);
        QVERIFY(menu->windowTitle().trimmed().isEmpty());
        // Centred on the screen (the window frame may shift it a little).
        const QRect screen = menu->screen()->geometry();
        QVERIFY(qAbs(menu->geometry().center().x() - screen.center().x()) <= 4);
        QVERIFY(qAbs(menu->geometry().center().y() - screen.center().y()) <= 4);
    }

    void accessKeysOpenExercises()
    {
        MainMenu *menu = windows().mainMenu;
        menu->open();
        (void)QTest::qWaitForWindowActive(menu);
        if (!menu->isActiveWindow() && QGuiApplication::platformName() != QLatin1String("offscreen"))
            QSKIP("This desktop gives no window the keyboard (a compositor without a seat)");
        QVERIFY(menu->isActiveWindow());
        QTest::keyClick(menu, Qt::Key_5, Qt::AltModifier);
        QTRY_VERIFY(windows().gapText->isOpen()); // an access key animates the click first
        QVERIFY(!menu->isOpen());
    }

    void endStopsAtOnce_data()
    {
        QTest::addColumn<bool>("aboutOpen");
        QTest::newRow("from_main_menu") << false;
        QTest::newRow("while_about_dialog_is_open") << true;
    }
    void endStopsAtOnce()
    {
        QFETCH(bool, aboutOpen);
        shared().aboutClosedOnce = true;
        windows().mainMenu->open();
        if (aboutOpen)
            windows().mainMenu->aboutItem()->trigger();
        QVERIFY(windows().background->isVisible());
        QTest::mouseClick(windows().mainMenu->endButton(), Qt::LeftButton);
        QVERIFY(!windows().background->isOpen());
        QCOMPARE(recorder->ends, 1);
        QVERIFY(recorder->messages.isEmpty()); // no confirmation is asked
    }

    // With every window closed, the application's last-window rule ends the run.
    void closingMainMenuLeavesBackgroundAlone()
    {
        MainMenu *menu = windows().mainMenu;
        menu->open();
        menu->close();
        QCOMPARE(openWindows(), QList<QWidget *>({windows().background}));
        QVERIFY(!windows().suffix->isOpen() && !windows().pictures->isOpen() && !windows().gapText->isOpen());
        windows().background->close();
        QVERIFY(openWindows().isEmpty());
    }

    void reopeningRebuildsControls()
    {
        MainMenu *menu = windows().mainMenu;
        menu->open();
        menu->exerciseTitle(1)->setText(u"changed"_s);
        menu->close();
        menu->open();
        QCOMPARE(menu->exerciseTitle(1)->text(), u"Put in the correct suffixes."_s);
        QCOMPARE(menu->findChildren<QPushButton *>(u"Command1"_s).size(), 1);
    }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
