// Shell pieces that keep the windows light: design fonts asked for by their
// installed names, the hand pointer built once, the program's style with its
// own menu-bar chevrons, and the length limit on the answer boxes, on its own
// and as every opened window gets it.

#include "app/windows.h"
#include "exercises/gaptext/gaptextwindow.h"
#include "shell/answerlength.h"
#include "shell/form.h"
#include "shell/geometry.h"
#include "shell/shared.h"
#include "shell/widgets.h"
#include "tests/support/images.h"
#include "tests/support/recordingdesktop.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class EmptyForm : public Form
{
public:
    EmptyForm()
        : Form(QStringLiteral("empty"), 3000, 2000)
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
        : QProxyStyle(QStringLiteral("Fusion")), m_dark(dark)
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

    // The design font must resolve to the very font the design name resolves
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

    // The windows draw in the design palette: a desktop style made for dark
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
            QCOMPARE(program->baseStyle()->name(), QStringLiteral("fusion"));
        else
            QCOMPARE(program->baseStyle(), desktopStyle); // and not wrapped twice
        QApplication::setStyle(QStringLiteral("Fusion"));
    }

    // A menu bar too narrow for its menus shows them behind a button; the
    // program draws its chevrons itself, which must draw.
    void menuBarOverflowButtonShowsChevrons()
    {
        EmptyForm window; // brings the program's style
        QMenuBar bar;
        for (int i = 1; i <= 8; ++i)
            bar.addMenu(QStringLiteral("&Menu %1").arg(i));
        bar.resize(80, bar.sizeHint().height());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        auto *more = bar.findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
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
        QTest::newRow("long_paste_after_text_fills_only_the_rest") << true << QStringLiteral("abc") << false << 1000 << 50;
        QTest::newRow("selection_counts_as_gone") << true << QStringLiteral("abcdef") << true << 1000 << 50;
        QTest::newRow("short_paste_goes_in_whole") << true << QStringLiteral("ab") << false << 10 << 12;
        QTest::newRow("long_paste_into_line_edit") << false << QString() << false << 100000 << 50;
        QTest::newRow("short_paste_into_line_edit") << false << QStringLiteral("ab") << false << 10 << 12;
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
        QPlainTextEdit *text = multiLine ? new QPlainTextEdit(before, &area) : nullptr;
        QLineEdit *line = multiLine ? nullptr : new QLineEdit(before, &area);
        limitAnswerLengths(&area, 50);
        QWidget *box = multiLine ? static_cast<QWidget *>(text) : line;
        if (text) {
            text->moveCursor(selectAll ? QTextCursor::Start : QTextCursor::End);
            if (selectAll)
                text->selectAll();
        }
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        const QString result = text ? text->toPlainText() : line->text();
        QCOMPARE(result.size(), expectedLength);
        if (!selectAll)
            QVERIFY(result.startsWith(before));
    }

    void typingStopsAtTheLimitButEditingGoesOn()
    {
        QPlainTextEdit box(longText(5));
        QLineEdit line(longText(5));
        limitAnswerLength(&box, 5);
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

    void shiftInsertAndContextMenuPasteAreCutToo()
    {
        QGuiApplication::clipboard()->setText(longText(1000));
        QPlainTextEdit box;
        limitAnswerLength(&box, 20);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(box.toPlainText().size(), 20);

        box.clear();
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), box.viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(box.viewport(), &menuEvent);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        auto *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"));
        QVERIFY(paste);
        paste->trigger();
        menu->close();
        QCOMPARE(box.toPlainText().size(), 20);
    }

    void readOnlyBoxAndProgramTextAreNotLimited()
    {
        QLineEdit line;
        limitAnswerLength(&line, 5);
        line.setText(longText(100)); // the program's own text
        QCOMPARE(line.text().size(), 100);
        QPlainTextEdit box;
        limitAnswerLength(&box, 5);
        box.setPlainText(longText(100));
        QCOMPARE(box.toPlainText().size(), 100);
        box.setReadOnly(true);
        QGuiApplication::clipboard()->setText(longText(10));
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box.toPlainText().size(), 100);
    }

    // Every window gets the limit when it builds its controls: a gap of the
    // gap text takes a long paste cut to the limit.
    void openedWindowsLimitTheirBoxes()
    {
        RecordingDesktop recorder;
        shared() = SharedState{};
        Windows &w = createWindows();
        w.gapText->open();
        auto *start = w.gapText->frame().start;
        start->click();
        auto *gap = w.gapText->findChild<QPlainTextEdit *>(QStringLiteral("Text1(1)"));
        QVERIFY(gap && gap->isEnabled());
        gap->setFocus();
        QGuiApplication::clipboard()->setText(longText(1000000));
        QTest::keyClick(gap, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(gap->toPlainText().size(), AnswerLengthLimit);
        destroyWindows();
    }
};

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
