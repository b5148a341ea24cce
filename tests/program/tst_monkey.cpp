// A learner who does anything at all: thousands of random clicks, keys and
// menu choices across all windows. Nothing may crash or hang, and exactly one
// of the main menu and the exercise windows stays open throughout.

#include "exercises/gaptext/gaptextwindow.h"
#include "exercises/pictures/picturewindow.h"
#include "exercises/suffix/suffixwindow.h"
#include "app/mainmenu.h"
#include "app/windows.h"
#include "tests/support/freshprogram.h"
#include "tests/support/recordingdesktop.h"
#include "tests/support/typing.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include <random>

using namespace Qt::Literals::StringLiterals;

namespace {

QList<Form *> exerciseAndMenuForms()
{
    Windows &w = windows();
    return {w.mainMenu, w.suffix, w.pictures, w.gapText};
}

template<typename T>
QList<T *> usable(Form *form)
{
    QList<T *> result;
    for (T *child : form->findChildren<T *>())
        if (child->isVisible() && child->isEnabled())
            result << child;
    return result;
}

} // namespace

class TestMonkey : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingDesktop> recorder;

private Q_SLOTS:
    void initTestCase()
    {
        prepareProgramTests();
    }

    // Every seed starts on the main menu of a fresh run, whatever an earlier
    // seed left behind.
    void init()
    {
        recorder = startFreshProgramOnMainMenu();
    }

    void cleanup()
    {
        endProgram(recorder);
    }

    void randomLearner_data()
    {
        QTest::addColumn<unsigned>("seed");
        for (unsigned seed : {1u, 2u, 3u, 4u})
            QTest::newRow(qPrintable(u"seed_%1"_s.arg(seed))) << seed;
    }
    void randomLearner()
    {
        QFETCH(unsigned, seed);
        std::mt19937 rng(seed);
        auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
        const QStringList texts{"unk", "ik", "Moziba mentek.", "  a  ", "';[]=-0\\`", "\":{}+_)|~",
                                QString::fromUtf8("😀 жжж \u0301"), QString(300, u'x'), "Ők a moziba mennek."};

        for (int step = 0; step < 1500; ++step) {
            Form *open = nullptr;
            for (Form *f : exerciseAndMenuForms())
                if (f->isOpen())
                    open = f;
            QVERIFY(open);

            switch (pick(6)) {
            case 0:
            case 1: { // click a button, never End (it would end the run)
                QList<QAbstractButton *> buttons = usable<QAbstractButton>(open);
                buttons.removeIf([](QAbstractButton *b) { return b->objectName() == QLatin1String("Command1")
                                                              && b->window()->objectName() == QLatin1String("alap"); });
                if (!buttons.isEmpty())
                    buttons[pick(int(buttons.size()))]->click();
                break;
            }
            case 2:
            case 3: { // type into a box, then maybe press Enter
                QList<QWidget *> boxes;
                for (QLineEdit *e : usable<QLineEdit>(open))
                    boxes << e;
                for (QPlainTextEdit *e : usable<QPlainTextEdit>(open))
                    boxes << e;
                if (boxes.isEmpty())
                    break;
                QWidget *box = boxes[pick(int(boxes.size()))];
                box->setFocus();
                typeText(box, texts[pick(int(texts.size()))]);
                if (pick(2))
                    pressEnter(box);
                break;
            }
            case 4: { // a menu item
                QList<QAction *> actions;
                for (QMenu *menu : open->findChildren<QMenu *>())
                    for (QAction *a : menu->actions())
                        if (a->isEnabled())
                            actions << a;
                if (!actions.isEmpty())
                    actions[pick(int(actions.size()))]->trigger();
                break;
            }
            case 5: { // choose a person
                for (QComboBox *combo : usable<QComboBox>(open)) {
                    const int index = pick(combo->count());
                    combo->setCurrentIndex(index);
                    Q_EMIT combo->activated(index);
                }
                break;
            }
            }
            // What the event loop would do between two actions of the learner
            // (repaints, layouts, and the controls of closed windows going away).
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

            int openCount = 0;
            for (Form *f : exerciseAndMenuForms())
                openCount += f->isOpen() ? 1 : 0;
            QCOMPARE(openCount, 1);
        }
        QCOMPARE(recorder->ends, 0);
    }
};

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
