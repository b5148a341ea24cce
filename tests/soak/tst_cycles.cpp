// Opening and closing every window a thousand times leaves nothing behind:
// each closing destroys the controls of its opening, so the number of live
// objects after the thousandth cycle is the one after the tenth. Under the
// address sanitizer this test also runs with leak detection on (see
// CMakeLists.txt and lsan.supp), which catches objects that nothing owns.

#include "exercises/gaptext/gaptextwindow.h"
#include "exercises/pictures/picturewindow.h"
#include "exercises/suffix/suffixwindow.h"
#include "app/mainmenu.h"
#include "shell/frame/geometry.h"
#include "app/background.h"
#include "shell/frame/shared.h"
#include "app/aboutwindow.h"
#include "app/windows.h"
#include "tests/support/recordingdesktop.h"
#include "tests/support/typing.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <malloc.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// What the event loop does between two clicks of the learner: repaints, and
// the controls of a closed window going away.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Census
{
    qsizetype objects = 0; // every object reachable from a window or the application
    qsizetype widgets = 0; // QApplication::allWidgets()

    bool operator==(const Census &) const = default;
};

Census census()
{
    Census c;
    for (QWidget *top : QApplication::topLevelWidgets())
        c.objects += 1 + top->findChildren<QObject *>().size();
    c.objects += qApp->findChildren<QObject *>().size();
    c.widgets = QApplication::allWidgets().size();
    return c;
}

char *toString(const Census &c)
{
    return QTest::toString(u"%1 objects, %2 widgets"_s.arg(c.objects).arg(c.widgets));
}

// The offscreen platform notes, for every window shown, what it cannot do;
// eight thousand openings of such notes would bury everything else.
QtMessageHandler g_testHandler = nullptr;
void dropPlatformNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.contains(QLatin1String("does not support")))
        g_testHandler(type, context, message);
}

// Bytes the allocator has handed out and not had back (0 under the address
// sanitizer, whose allocator does not report it; the leak checker stands in).
size_t heapInUse()
{
    return mallinfo2().uordblks;
}

enum class Cycle { MainMenu, SuffixDrill1, SuffixDrill2, SuffixExtended, PicturesBasic, PicturesExtended, GapText, AboutDialog };

} // namespace

class TestCycles : public QObject
{
    Q_OBJECT

    RecordingDesktop *recorder = nullptr;

    // One opening and closing of a window, with what the learner does in its
    // mode; it starts and ends on the main menu.
    void cycle(Cycle which)
    {
        const Windows &w = windows();
        MainMenu *menu = w.mainMenu;
        switch (which) {
        case Cycle::MainMenu:
            menu->windowHandle()->close(); // its close box
            settle();
            menu->open();
            break;
        case Cycle::SuffixDrill1:
        case Cycle::SuffixDrill2:
        case Cycle::SuffixExtended: {
            (which == Cycle::SuffixDrill2 ? menu->exerciseButton(2) : menu->exerciseButton(1))->click();
            settle();
            SuffixWindow *s = w.suffix;
            if (which == Cycle::SuffixExtended)
                s->plusButton()->click();   // Plus
            s->startButton()->click();      // Start
            typeText(s->answerBox(), u"unk"_s);
            s->nextButton()->click();       // Next
            s->frame().charButton->click(); // Char
            settle();
            s->frame().close->click();      // Close
            break;
        }
        case Cycle::PicturesBasic:
        case Cycle::PicturesExtended: {
            menu->exerciseButton(3)->click();
            settle();
            PictureWindow *p = w.pictures;
            if (which == Cycle::PicturesExtended)
                p->plusButton()->click();
            else
                p->exampleButton()->click();
            p->startButton()->click();
            typeText(p->sentenceBox(), u"Moziba mentek."_s);
            p->nextButton()->click();
            settle();
            p->frame().close->click();
            break;
        }
        case Cycle::GapText: {
            menu->exerciseButton(5)->click();
            settle();
            GapTextWindow *g = w.gapText;
            g->startButton()->click(); // Start
            typeText(g->gap(0), u"unk"_s);
            g->nextButton()->click();  // Next
            g->personBox()->setCurrentIndex(3);
            Q_EMIT g->personBox()->activated(3); // a new person
            settle();
            g->frame().close->click();
            break;
        }
        case Cycle::AboutDialog:
            menu->aboutItem()->trigger();
            settle();
            w.about->okButton()->click(); // OK
            break;
        }
        settle();
        recorder->clear(); // its lists would grow with every message and keep-on-top
    }

private Q_SLOTS:
    void initTestCase()
    {
        g_testHandler = qInstallMessageHandler(dropPlatformNotes);
        installFontSubstitutions();
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // Each window's cycles start from a program just past its splash, so a
    // row that fails half-way leaves nothing to the next.
    void init()
    {
        recorder = new RecordingDesktop;
        shared() = SharedState{};
        createWindows().about->open(); // the splash, as the program starts
        windows().about->endSplash();
        settle();
        QVERIFY(windows().mainMenu->isOpen());
    }

    void cleanup()
    {
        destroyWindows();
        settle();
        delete recorder;
        recorder = nullptr;
    }

    void thousandCycles_data()
    {
        QTest::addColumn<Cycle>("which");
        QTest::newRow("main_menu") << Cycle::MainMenu;
        QTest::newRow("suffix_drill_1") << Cycle::SuffixDrill1;
        QTest::newRow("suffix_drill_2") << Cycle::SuffixDrill2;
        QTest::newRow("suffix_extended") << Cycle::SuffixExtended;
        QTest::newRow("pictures_basic") << Cycle::PicturesBasic;
        QTest::newRow("pictures_extended") << Cycle::PicturesExtended;
        QTest::newRow("gap_text") << Cycle::GapText;
        QTest::newRow("about_dialog") << Cycle::AboutDialog;
    }
    void thousandCycles()
    {
        QFETCH(Cycle, which);
        Census afterTen;
        size_t heapAfterHundred = 0;
        for (int i = 1; i <= 1000; ++i) {
            cycle(which);
            if (i == 10)
                afterTen = census();
            if (i == 100)
                heapAfterHundred = heapInUse();
            // The cycle must really have gone round: main menu open, the rest closed.
            if (!windows().mainMenu->isOpen() || windows().suffix->isOpen() || windows().pictures->isOpen()
                || windows().gapText->isOpen() || windows().about->isOpen())
                QFAIL(qPrintable(u"cycle %1 did not end on the main menu alone"_s.arg(i)));
        }
        QCOMPARE(census(), afterTen);

        // A focus change in a window opened a thousand times reaches the
        // application once, not once per earlier opening.
        MainMenu *menu = windows().mainMenu;
        menu->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(menu));
        menu->endButton()->setFocus();
        int reported = 0;
        const QMetaObject::Connection counting = connect(qApp, &QGuiApplication::focusObjectChanged, this,
                                                         [&reported] { ++reported; });
        menu->exerciseButton(1)->setFocus();
        disconnect(counting);
        QCOMPARE(reported, 1);

        // Memory: by cycle 100 the caches that are meant to fill (rendered
        // scenes, fonts) are full; what is in use may then only wobble.
        const qint64 growth = qint64(heapInUse()) - qint64(heapAfterHundred);
        qInfo("heap in use grew by %lld bytes from cycle 100 to 1000", static_cast<long long>(growth));
        QVERIFY2(growth < 128 * 1024, qPrintable(u"%1 bytes more in use"_s.arg(growth)));
        recorder->clear();
    }
};

QTEST_MAIN(TestCycles)
#include "tst_cycles.moc"
