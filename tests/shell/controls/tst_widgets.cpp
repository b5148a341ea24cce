// Shell pieces that keep the windows light: the windows' fonts asked for by their
// installed names, the hand pointer built once, the program's style with its
// own menu-bar chevrons, and the length limit on the answer boxes, on its own
// and as every opened window gets it.

#include "app/windows.h"
#include "exercises/gaptext/gaptextwindow.h"
#include "exercises/suffix/suffixwindow.h"
#include "shell/controls/answerlength.h"
#include "shell/frame/form.h"
#include "shell/frame/geometry.h"
#include "shell/frame/shared.h"
#include "shell/controls/widgets.h"
#include "tests/support/images.h"
#include "tests/support/recordingdesktop.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

class EmptyForm : public Form
{
public:
    EmptyForm()
        : Form(u"empty"_s, 3000, 2000)
    {
    }

protected:
    void createControls() override {}
};

// A desktop's style, light or made for dark colours.
class DesktopStyle : public QProxyStyle
{
public:
    explicit DesktopStyle(bool dark)
        : QProxyStyle(u"Fusion"_s), m_dark(dark)
    {
    }

    QPalette standardPalette() const override
    {
        QPalette palette = QProxyStyle::standardPalette();
        if (m_dark)
            palette.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
        return palette;
    }

private:
    bool m_dark;
};

} // namespace

class TestWidgets : public QObject
{
    Q_OBJECT

    static QString longText(int length) { return QString(length, u'x'); }

private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

    void cleanup() { QGuiApplication::clipboard()->clear(); }

    // A window's font must resolve to the very font its Windows name resolves
    // to through the substitutions: a wrong or misspelt mapping would show
    // another font (a fallback) without any error.
    void designFontResolvesAsTheDesignName_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("style");
        QTest::newRow("ms_sans_serif_bold") << "MS Sans Serif" << int(FontStyle::Bold);
        QTest::newRow("arial_bold") << "Arial" << int(FontStyle::Bold);
        QTest::newRow("ms_serif_bold") << "MS Serif" << int(FontStyle::Bold);
        QTest::newRow("times_new_roman_italic") << "Times New Roman" << int(FontStyle::Italic);
        QTest::newRow("times_new_roman_regular") << "Times New Roman" << int(FontStyle::Regular);
    }

    void designFontResolvesAsTheDesignName()
    {
        QFETCH(QString, family);
        QFETCH(int, style);
        const QFont design = designFont(family, 12, FontStyle(style));
        QFont byName(family);
        byName.setPointSizeF(12);
        byName.setBold(design.bold());
        byName.setItalic(design.italic());
        const QFontInfo got(design), expected(byName);
        QCOMPARE(got.family(), expected.family());
        QCOMPARE(got.bold(), expected.bold());
        QCOMPARE(got.italic(), expected.italic());
        QCOMPARE(got.pixelSize(), expected.pixelSize());
    }

    void handPointerIsBuiltOnce()
    {
        const QCursor first = pointingHandCursor();
        const QCursor second = pointingHandCursor();
        QCOMPARE(first.shape(), Qt::BitmapCursor);
        QCOMPARE(first.pixmap().cacheKey(), second.pixmap().cacheKey());
        QCOMPARE(first.hotSpot(), QPoint(12, 1));
    }

    // The windows draw in their own light palette: a desktop style made for dark
    // colours, which paints its own dark faces under our black text, gives
    // way to Fusion; a light one stays. The first window puts the program's
    // own style round whichever it is, once.
    void darkDesktopStyleGivesWayToFusion_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void darkDesktopStyleGivesWayToFusion()
    {
        QFETCH(bool, dark);
        auto *desktopStyle = new DesktopStyle(dark);
        QApplication::setStyle(desktopStyle);
        EmptyForm first, second;
        auto *program = qobject_cast<QProxyStyle *>(QApplication::style());
        QVERIFY(program && program != desktopStyle);
        if (dark)
            QCOMPARE(program->baseStyle()->name(), u"fusion"_s);
        else
            QCOMPARE(program->baseStyle(), desktopStyle); // and not wrapped twice
        QApplication::setStyle(u"Fusion"_s);
    }

    // A menu bar too narrow for its menus shows them behind a button; the
    // program draws its chevrons itself, which must draw.
    void menuBarOverflowButtonShowsChevrons()
    {
        EmptyForm window; // brings the program's style
        QMenuBar bar;
        for (int i = 1; i <= 8; ++i)
            bar.addMenu(u"&Menu %1"_s.arg(i));
        bar.resize(80, bar.sizeHint().height());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        auto *more = bar.findChild<QToolButton *>(u"qt_menubar_ext_button"_s);
        QVERIFY(more);
        QTRY_VERIFY(more->isVisible());
        QVERIFY(hasDrawing(more->icon().pixmap(16, 16).toImage()));
    }

    // How a long text reaches a box, and how much of it may go in.
    void pasteIsCutToTheLimit_data()
    {
        QTest::addColumn<bool>("multiLine");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<int>("pasted");
        QTest::addColumn<int>("expectedLength");
        QTest::newRow("long_paste_into_empty_multi_line_box") << true << QString() << false << 100000 << 50;
        QTest::newRow("long_paste_after_text_fills_only_the_rest") << true << u"abc"_s << false << 1000 << 50;
        QTest::newRow("selection_counts_as_gone") << true << u"abcdef"_s << true << 1000 << 50;
        QTest::newRow("short_paste_goes_in_whole") << true << u"ab"_s << false << 10 << 12;
        QTest::newRow("long_paste_into_line_edit") << false << QString() << false << 100000 << 50;
        QTest::newRow("short_paste_into_line_edit") << false << u"ab"_s << false << 10 << 12;
    }

    void pasteIsCutToTheLimit()
    {
        QFETCH(bool, multiLine);
        QFETCH(QString, before);
        QFETCH(bool, selectAll);
        QFETCH(int, pasted);
        QFETCH(int, expectedLength);
        QGuiApplication::clipboard()->setText(longText(pasted));
        QWidget area;
        AnswerBox *text = multiLine ? new AnswerBox(&area, 50) : nullptr;
        QLineEdit *line = multiLine ? nullptr : new QLineEdit(before, &area);
        QWidget *box = multiLine ? static_cast<QWidget *>(text) : line;
        if (text) {
            text->setPlainText(before);
            text->moveCursor(selectAll ? QTextCursor::Start : QTextCursor::End);
            if (selectAll)
                text->selectAll();
        } else {
            limitAnswerLength(line, 50);
        }
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        const QString result = text ? text->toPlainText() : line->text();
        QCOMPARE(result.size(), expectedLength);
        if (!selectAll)
            QVERIFY(result.startsWith(before));
    }

    // A character outside the basic plane is two code units: a paste cut at
    // the limit drops the whole character rather than leave half of it.
    void pasteIsCutBetweenCharacters_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("inserted");
        const QString smile = QString::fromUcs4(U"\U0001F600");
        QTest::newRow("pair_straddling_the_limit_dropped") << 3 << (u"ab"_s + smile) << u"ab"_s;
        QTest::newRow("pair_ending_at_the_limit_kept") << 4 << (u"ab"_s + smile + u'c') << (u"ab"_s + smile);
        QTest::newRow("no_room_for_a_lone_pair") << 1 << (smile + smile) << QString();
    }

    void pasteIsCutBetweenCharacters()
    {
        QFETCH(int, room);
        QFETCH(QString, pasted);
        QFETCH(QString, inserted);
        AnswerBox box(nullptr, 10);
        box.setPlainText(longText(10 - room));
        box.moveCursor(QTextCursor::End);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box.toPlainText(), longText(10 - room) + inserted);
    }

    void typingStopsAtTheLimitButEditingGoesOn()
    {
        AnswerBox box(nullptr, 5);
        box.setPlainText(longText(5));
        QLineEdit line(longText(5));
        limitAnswerLength(&line, 5);
        box.moveCursor(QTextCursor::End);
        for (QWidget *w : {static_cast<QWidget *>(&box), static_cast<QWidget *>(&line)}) {
            QTest::keyClicks(w, "yz");
            QTest::keyClick(w, Qt::Key_Backspace);
            QTest::keyClicks(w, "yz");
        }
        QCOMPARE(box.toPlainText(), longText(4) + u'y');
        QCOMPARE(line.text(), longText(4) + u'y');
    }

    // An input method hands over whole words at once: one that would go past
    // the limit goes in not at all, one that fits goes in whole.
    void inputMethodCommitsStopAtTheLimit()
    {
        AnswerBox box(nullptr, 6);
        box.setPlainText(longText(3));
        box.moveCursor(QTextCursor::End);
        const auto commit = [&box](const QString &text) {
            QInputMethodEvent event;
            event.setCommitString(text);
            QApplication::sendEvent(&box, &event);
        };
        commit(u"őrző"_s);
        QCOMPARE(box.toPlainText(), longText(3));
        commit(u"őr"_s);
        QCOMPARE(box.toPlainText(), longText(3) + u"őr"_s);
        box.selectAll();
        commit(u"őrzőig"_s); // the selection it replaces makes room
        QCOMPARE(box.toPlainText(), u"őrzőig"_s);
    }

    void shiftInsertAndContextMenuPasteAreCutToo()
    {
        QGuiApplication::clipboard()->setText(longText(1000));
        AnswerBox box(nullptr, 20);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(box.toPlainText().size(), 20);

        box.clear();
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), box.viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(box.viewport(), &menuEvent);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        auto *paste = menu->findChild<QAction *>(u"edit-paste"_s);
        QVERIFY(paste);
        paste->trigger();
        menu->close();
        QCOMPARE(box.toPlainText().size(), 20);
    }

    // The two ways text comes in with the mouse: a drop, and the selection
    // pasted with the middle button where the desktop has one.
    void dropAndSelectionPasteAreCutToo()
    {
        AnswerBox box(nullptr, 20);
        QLineEdit line;
        limitAnswerLength(&line, 20);
        box.show();
        line.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(QTest::qWaitForWindowExposed(&line));
        for (QWidget *surface : {box.viewport(), static_cast<QWidget *>(&line)}) {
            // A box takes a drop only after the drag has entered and moved over it.
            QMimeData dragged;
            dragged.setText(longText(1000));
            const QPoint at(5, 5);
            QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(surface, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(surface, &move);
            QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(surface, &drop);
        }
        QCOMPARE(box.toPlainText().size(), 20);
        QCOMPARE(line.text().size(), 20);

        QClipboard *clipboard = QGuiApplication::clipboard();
        if (!clipboard->supportsSelection())
            QSKIP("this desktop has no selection to paste with the middle button");
        box.clear();
        line.clear();
        clipboard->setText(longText(1000), QClipboard::Selection);
        QTest::mouseClick(box.viewport(), Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseClick(&line, Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(box.toPlainText().size(), 20);
        QCOMPARE(line.text().size(), 20);
    }

    void readOnlyBoxAndProgramTextAreNotLimited()
    {
        // A one-line box's limit is Qt's maximum length, which the program's
        // setText obeys too; a smaller maximum of the box's own is kept.
        QLineEdit line;
        line.setMaxLength(3);
        limitAnswerLength(&line, 5);
        line.setText(longText(100));
        QCOMPARE(line.text().size(), 3);
        AnswerBox box(nullptr, 5);
        box.setPlainText(longText(100)); // the program's own text
        QCOMPARE(box.toPlainText().size(), 100);
        box.setReadOnly(true);
        QGuiApplication::clipboard()->setText(longText(10));
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box.toPlainText().size(), 100);
    }

    // Every window gets the limit when it builds its controls: a gap of the
    // gap text (a multi-line box) and the suffix drill's answer box (a
    // one-line box) take a long paste cut to the limit.
    void openedWindowsLimitTheirBoxes_data()
    {
        QTest::addColumn<int>("exercise");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("boxName");
        QTest::newRow("gap_text_gap") << 5 << u"Command1"_s << u"Text1(1)"_s;
        QTest::newRow("suffix_answer_box") << 1 << u"Command1"_s << u"Text2"_s;
    }

    void openedWindowsLimitTheirBoxes()
    {
        QFETCH(int, exercise);
        QFETCH(QString, start);
        QFETCH(QString, boxName);
        RecordingDesktop recorder;
        shared() = SharedState{};
        Windows &w = createWindows();
        ExerciseForm *window = exercise == 5 ? static_cast<ExerciseForm *>(w.gapText) : w.suffix;
        window->open();
        auto *startButton = window->findChild<QPushButton *>(start);
        QVERIFY(startButton);
        startButton->click();
        auto *box = window->findChild<QWidget *>(boxName);
        QVERIFY(box && box->isEnabled());
        box->setFocus();
        QGuiApplication::clipboard()->setText(longText(1000000));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        if (auto *gap = qobject_cast<QPlainTextEdit *>(box))
            QCOMPARE(gap->toPlainText().size(), AnswerLengthLimit);
        else
            QCOMPARE(qobject_cast<QLineEdit *>(box)->text().size(), AnswerLengthLimit);
        destroyWindows();
    }
};

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
