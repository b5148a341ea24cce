// Every text a learner can read stands out from what is painted behind it by
// at least 3:1, whatever palette the desktop hands the program: each window in
// each state is opened under a light palette and two dark ones, and each
// visible text control is judged by the colours Qt will draw it with.
//
// ZORVIK_CONTRAST_REPORT=1 prints the weakest text of every window and state.

#include "app/mainmenu.h"
#include "app/aboutwindow.h"
#include "app/windows.h"
#include "exercises/gaptext/gapcontent.h"
#include "exercises/gaptext/gaptextwindow.h"
#include "exercises/pictures/picturewindow.h"
#include "exercises/suffix/suffixwindow.h"
#include "shell/voice/desktop.h"
#include "shell/frame/exerciseframe.h"
#include "shell/frame/geometry.h"
#include "shell/frame/shared.h"
#include "shell/controls/widgets.h"
#include "tests/support/freshprogram.h"
#include "tests/support/recordingdesktop.h"
#include "tests/support/typing.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;
using namespace gaptext;

namespace {

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. Alpha plays no part, so
// a half-transparent #80ffffff counts as solid white.
double luminance(const QColor &colour)
{
    // Undoes the sRGB curve so that channels add up linearly: 0x80 is 0.502 as stored but only
    // about 0.216 as light. Weighting the stored values instead would give wrong ratios for mid
    // tones.
    auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

// The WCAG contrast ratio, the same whichever colour comes first. It runs from 1 for equal
// luminance to 21 for black on white (1.05 / 0.05). Teal #008080 on #C0C0C0 gives about 0.577 /
// 0.220, or 2.6.
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// Palettes desktops hand out. QPalette lists its roles in this order:
// WindowText, Button, Light, Midlight, Dark, Mid, Text, BrightText,
// ButtonText, Base, Window, Shadow, Highlight, HighlightedText, Link,
// LinkVisited, AlternateBase, NoRole, ToolTipBase, ToolTipText, PlaceholderText.
QPalette paletteFromList(const QString &active, const QString &disabled)
{
    QPalette palette;
    // A colour's place in the list is its role number, so the NoRole entry has to stay in the
    // lists although nothing is drawn with it. Dropping it would shift the tooltip and placeholder
    // colours by one. Index 9, for example, is Base: #2d2d2d in the active list of adwaitaDark().
    auto fill = [&palette](QPalette::ColorGroup group, const QString &list) {
        const QStringList colours = list.split(u',');
        for (int role = 0; role < colours.size(); ++role)
            palette.setColor(group, QPalette::ColorRole(role), QColor(colours[role].trimmed()));
    };
    fill(QPalette::Active, active);
    // Inactive takes the active colours, so a reading does not depend on which of several open
    // windows has the focus.
    fill(QPalette::Inactive, active);
    fill(QPalette::Disabled, disabled);
    return palette;
}

// Disabled text here is #919190 on a Base of #323232, about 4:1, so even greyed fields pass the
// limit under this palette.
QPalette adwaitaDark()
{
    return paletteFromList(
        u"#eeeeec,#353535,#454545,#3d3d3d,#202020,#2a2a2a,#ffffff,#ffffff,#eeeeec,#2d2d2d,#353535,#000000,"
        "#15539e,#ffffff,#3584e4,#1b6acb,#333333,#000000,#1e1e1e,#ffffff,#919190"_s,
        u"#919190,#353535,#454545,#3d3d3d,#202020,#2a2a2a,#919190,#ffffff,#919190,#323232,#353535,#000000,"
        "#15539e,#919190,#3584e4,#1b6acb,#333333,#000000,#1e1e1e,#ffffff,#919190"_s);
}

// qt6ct's "darker" scheme.
QPalette qt6ctDarker()
{
    return paletteFromList(
        u"#ffffff,#424245,#979797,#5e5c5b,#302f2e,#4a4947,#ffffff,#ffffff,#ffffff,#3d3d3d,#222020,#e7e4e0,"
        "#12608a,#f9f9f9,#0986d3,#a70b06,#5c5b5a,#ffffff,#3f3f36,#ffffff,#80ffffff"_s,
        u"#808080,#424245,#979797,#5e5c5b,#302f2e,#4a4947,#808080,#ffffff,#808080,#3d3d3d,#222020,#e7e4e0,"
        "#12608a,#808080,#0986d3,#a70b06,#5c5b5a,#ffffff,#3f3f36,#ffffff,#80ffffff"_s);
}

// The disabled group is the hard part of this palette: Text #bebebe on Base #efefef is only about
// 1.6:1. A disabled field that holds text and takes both colours straight from the desktop
// therefore fails the 3:1 check.
QPalette light()
{
    return paletteFromList(
        u"#000000,#efefef,#ffffff,#cacaca,#9f9f9f,#b8b8b8,#000000,#ffffff,#000000,#ffffff,#efefef,#767676,"
        "#308cc6,#ffffff,#0000ff,#ff00ff,#f7f7f7,#000000,#ffffdc,#000000,#80000000"_s,
        u"#bebebe,#efefef,#ffffff,#cacaca,#bebebe,#b8b8b8,#bebebe,#ffffff,#bebebe,#efefef,#efefef,#b1b1b1,"
        "#919191,#ffffff,#0000ff,#ff00ff,#f7f7f7,#000000,#ffffdc,#000000,#80000000"_s);
}

// One judged text. The control string has the form window/control (Class), for example
// "alap/Panel3D1 (Panel3D)". everyTextReadable() cuts it at the slash and at the first space, so a
// change of this form must be made there too.
struct Reading
{
    QString control;
    double ratio;
    QColor text, behind;
};

// What a learner reads in a control, and on what; nothing if the control
// shows no text.
std::optional<Reading> readingOf(QWidget *w)
{
    const QPalette p = w->palette(); // in the control's current colour group
    auto reading = [w](const QColor &text, const QColor &behind) {
        return Reading{w->window()->objectName() + u'/' + w->objectName() + u" ("_s + QString::fromUtf8(w->metaObject()->className()) + u')',
                       contrast(text, behind), text, behind};
    };
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        // What the learner types counts even before it is typed.
        if (edit->text().trimmed().isEmpty() && (edit->isReadOnly() || !edit->isEnabled()))
            return std::nullopt;
        // Text on Base is the pair a line edit draws with. The palette was read in the control's
        // current group, so a disabled field is judged by its disabled colours.
        return reading(p.color(QPalette::Text), p.color(QPalette::Base));
    }
    if (auto *box = qobject_cast<QPlainTextEdit *>(w)) {
        if (box->toPlainText().trimmed().isEmpty() && (box->isReadOnly() || !box->isEnabled()))
            return std::nullopt;
        // The text is painted on the viewport, a child widget that can carry a palette of its own,
        // so the box's own palette might name colours that are not on screen.
        const QPalette vp = box->viewport()->palette();
        return reading(vp.color(QPalette::Text), vp.color(QPalette::Base));
    }
    // Qt gives an editable combo box a QLineEdit child. That child turns up in the window's list
    // of controls and gets its reading in the first branch, so returning one here would count the
    // text twice.
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        if (combo->isEditable())
            return std::nullopt; // its field is a line edit of its own
        return reading(p.color(QPalette::ButtonText), p.color(QPalette::Button));
    }
    if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        // A disabled button is greyed on purpose: it says "not now".
        if (button->text().isEmpty() || !button->isEnabled())
            return std::nullopt;
        return reading(p.color(QPalette::ButtonText), p.color(QPalette::Button));
    }
    // The bar gets one reading for all its titles, and an empty bar has nothing to read. The
    // entries inside the menus are not judged.
    if (auto *bar = qobject_cast<QMenuBar *>(w)) {
        if (bar->actions().isEmpty())
            return std::nullopt;
        return reading(p.color(QPalette::ButtonText), p.color(QPalette::Window));
    }
    // What is left is labels and captioned panels. Other kinds of widget leave the string empty
    // and give no reading, so a new kind of text control needs a branch of its own here to be
    // checked at all.
    QString shown;
    if (auto *label = qobject_cast<QLabel *>(w))
        shown = label->text();
    else if (auto *panel = dynamic_cast<Panel3D *>(w))
        shown = panel->caption();
    if (shown.trimmed().isEmpty())
        return std::nullopt;
    // Transparent controls show what the nearest filled ancestor paints.
    QWidget *filled = w;
    // The isWindow() test also keeps the walk from running off the top: a widget without a parent
    // is a window, so parentWidget() is not asked for beyond it.
    while (!filled->isWindow() && !filled->autoFillBackground())
        filled = filled->parentWidget();
    // The text colour comes from the control, but the background comes from the ancestor's own
    // palette and role, because a transparent child may have a different palette from the widget
    // that paints behind it.
    return reading(p.color(w->foregroundRole()), filled->palette().color(filled->backgroundRole()));
}

QList<Reading> readingsOfOpenWindows()
{
    QList<Reading> readings;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Popups such as open menus and combo lists are top-level widgets too, but they are not
        // part of a window's own face.
        if (!window->isVisible() || window->windowType() == Qt::Popup)
            continue;
        QList<QWidget *> controls = window->findChildren<QWidget *>();
        // findChildren() leaves out the window itself, so it is added by hand.
        controls.prepend(window);
        for (QWidget *w : controls) {
            // The search also goes down into windows that are children of this one, such as a
            // dialog with a parent. They are in the outer list themselves and would be read twice
            // without the second test. Hidden controls are skipped, so the character legend counts
            // only in states that show it.
            if (!w->isVisible() || (w->window() != window))
                continue;
            if (auto r = readingOf(w))
                readings << *r;
        }
    }
    return readings;
}

// Texts whose colour and background are both the window's own and stand as
// drawn: the main menu's teal heading on grey is large bold type at 2.6:1.
// They must keep exactly these colours, whatever the desktop's.
const QMap<QString, std::pair<QColor, QColor>> designedPairs = {
    {u"alap/Panel3D1"_s, {QColor(0x00, 0x80, 0x80), QColor(0xC0, 0xC0, 0xC0)}},
};

using State = std::function<void(RecordingDesktop &)>;

// QVERIFY2 leaves only this helper when it fails, and the calling state function carries on.
// everyTextReadable() therefore asks currentTestFailed() once the state has run.
void click(QWidget *window, const QString &name)
{
    auto *button = window->findChild<QAbstractButton *>(name);
    QVERIFY2(button, qPrintable(name));
    QVERIFY2(button->isEnabled(), qPrintable(name));
    button->click();
}

void typeInto(QWidget *box, const QString &text)
{
    box->setFocus();
    typeText(box, text);
}

ExerciseForm *suffixWindow(int drill)
{
    windows().suffix->openDrill(drill);
    return windows().suffix;
}

// The suffix window running drill 1, one item answered right (the log shows
// it) and a suffix being typed.
void suffixAnswered(RecordingDesktop &rec)
{
    ExerciseForm *w = suffixWindow(1);
    w->frame().start->click();
    auto *stem = w->findChild<QLineEdit *>(u"Text1"_s);
    auto *suffix = w->findChild<QLineEdit *>(u"Text2"_s);
    // Earlier messages are dropped so that the one counted below can only be the answer from
    // Solution.
    rec.clear();
    click(w, u"Command4"_s); // Solution names the whole form
    QCOMPARE(rec.messages.size(), 1);
    // The message is a fixed lead-in followed by the whole form. Cutting off the lead-in by its
    // length leaves the form, and cutting off the stem's length next leaves the suffix: with a
    // stem of 4 letters and a form of 7, the last 3 are typed.
    const QString form = rec.messages.last().text.mid(messages::solution().size());
    typeInto(suffix, form.mid(stem->text().trimmed().size()));
    click(w, u"Command2"_s);
    // This suffix is typed but not handed in, so the field still holds text when the colours are
    // read.
    typeInto(suffix, u"unk"_s);
}

// The gap text with every gap answered right (each category's solved colours).
void allGapsAnswered(RecordingDesktop &)
{
    windows().gapText->open();
    GapTextWindow *w = windows().gapText;
    w->frame().start->click();
    // The boxes are named Text1(0) to Text1(17). One that is already disabled takes no answer and
    // is passed over.
    for (int gap = 0; gap < 18; ++gap) {
        auto *box = w->findChild<QPlainTextEdit *>(u"Text1(%1)"_s.arg(gap));
        if (!box->isEnabled())
            continue;
        // A joined gap's word box first takes the form the ending completes.
        if (const JoinedGap *j = joinedGap(gap)) {
            // The word box gets the joined form without the letters the gap itself will supply: a
            // joined form of 9 letters with an expected answer of 2 leaves the first 7.
            const QString joined = QString::fromUtf16(j->joinedText);
            w->findChild<QPlainTextEdit *>(u"Text%1"_s.arg(j->wordBox))
                ->setPlainText(joined.left(joined.size() - expectedAnswer(w->run().person(), gap).size()));
        }
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        typeText(box, expectedAnswer(w->run().person(), gap));
        click(w, u"Command2"_s);
        // A box that is still enabled means the answer was not taken. Without this check the state
        // could go unsolved and the solved colours would never be judged.
        QVERIFY2(!box->isEnabled(), qPrintable(u"gap %1 not accepted"_s.arg(gap)));
    }
}

} // namespace

// Each row of everyTextReadable() is one palette with one state, run on newly created windows. The
// recording desktop is a member because it has to last until cleanup(), which also runs when a
// check has ended the row early. The icon rows never set it, so endProgram() can be handed an
// empty pointer.
class TestContrast : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingDesktop> rec;

private Q_SLOTS:
    void initTestCase()
    {
        installFontSubstitutions();
        // Rows close their windows while the test goes on, and by default Qt would ask the
        // application to quit when the last one closes.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void cleanup()
    {
        endProgram(rec);
    }

    // Message boxes draw their icons from vector art at the screen's pixel
    // ratio: full resolution, nothing blank, the two icons told apart.
    void messageIconsAreSharpAtEveryScale_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("1.5x") << 1.5;
        QTest::newRow("2x_blown_up_bitmap") << 2.0;
    }

    void messageIconsAreSharpAtEveryScale()
    {
        QFETCH(qreal, ratio);
        QImage images[2];
        for (MessageIcon icon : {MessageIcon::Information, MessageIcon::Exclamation}) {
            const QPixmap pixmap = messageIcon(icon, 32, ratio);
            QCOMPARE(pixmap.devicePixelRatio(), ratio);
            // The size is in real pixels: 32 at a ratio of 1.5 must give 48 by 48. A 32 pixel
            // bitmap that is merely labelled with the ratio fails here.
            QCOMPARE(pixmap.size(), QSize(32, 32) * ratio);
            const QImage image = pixmap.toImage();
            int painted = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    painted += qAlpha(image.pixel(x, y)) > 0;
            // More than a third of the pixels must be at least partly opaque. At 1x that means 342
            // or more of 1024.
            QVERIFY2(painted > image.width() * image.height() / 3, "icon art missing");
            images[icon == MessageIcon::Information ? 0 : 1] = image;
        }
        QVERIFY(images[0] != images[1]);
    }

    void everyTextReadable_data()
    {
        QTest::addColumn<QPalette>("desktopPalette");
        QTest::addColumn<State>("state");

        const QList<std::pair<const char *, QPalette>> palettes = {
            {"light", light()}, {"adwaita_dark", adwaitaDark()}, {"qt6ct_darker", qt6ctDarker()}};
        // The table holds functions, not opened windows. They run later in everyTextReadable(),
        // after createWindows(), and so must not touch windows() while the table is being built.
        const QList<std::pair<const char *, State>> states = {
            {"splash", [](RecordingDesktop &) { windows().about->open(); }},
            {"about_dialog", [](RecordingDesktop &) {
                 windows().mainMenu->open();
                 windows().about->openAsDialog();
             }},
            {"main_menu_and_background", [](RecordingDesktop &) { windows().mainMenu->open(); }},
            {"suffix_drill1_running_legend", [](RecordingDesktop &) {
                 ExerciseForm *w = suffixWindow(1);
                 w->frame().start->click();
                 w->frame().charButton->click();
             }},
            {"suffix_drill2_running", [](RecordingDesktop &) { suffixWindow(2)->frame().start->click(); }},
            {"suffix_extended", [](RecordingDesktop &) {
                 ExerciseForm *w = suffixWindow(1);
                 click(w, u"Command9"_s);
                 w->frame().start->click();
             }},
            {"suffix_answered", suffixAnswered},
            {"pictures_fresh", [](RecordingDesktop &) { windows().pictures->open(); }},
            {"pictures_example_typed_legend", [](RecordingDesktop &) {
                 PictureWindow *w = windows().pictures;
                 w->open();
                 w->frame().start->click();
                 click(w, u"Modelo"_s);
                 typeInto(w->findChild<QLineEdit *>(u"Text1"_s), u"A fiu"_s);
                 w->frame().charButton->click();
             }},
            {"pictures_extended", [](RecordingDesktop &) {
                 PictureWindow *w = windows().pictures;
                 w->open();
                 click(w, u"Plusd1"_s);
                 w->frame().start->click();
             }},
            {"gaptext_fresh", [](RecordingDesktop &) { windows().gapText->open(); }},
            {"gaptext_running_typed_legend", [](RecordingDesktop &) {
                 GapTextWindow *w = windows().gapText;
                 w->open();
                 w->frame().start->click();
                 typeInto(w->findChild<QPlainTextEdit *>(u"Text1(1)"_s), u"ok"_s);
                 w->frame().charButton->click();
             }},
            {"gaptext_all_answered", allGapsAnswered},
            {"gaptext_person_changed", [](RecordingDesktop &) {
                 GapTextWindow *w = windows().gapText;
                 w->open();
                 w->frame().start->click();
                 auto *combo = w->findChild<QComboBox *>(u"Combo1"_s);
                 combo->setCurrentIndex(2);
                 // setCurrentIndex() does not send activated(), which Qt keeps for a choice made
                 // by the user, so the test sends it itself.
                 Q_EMIT combo->activated(2);
             }},
        };
        // Every palette meets every state, which makes 3 times 14 rows, with names such as
        // "light/splash".
        for (const auto &[paletteName, palette] : palettes)
            for (const auto &[stateName, state] : states)
                QTest::addRow("%s/%s", paletteName, stateName) << palette << state;
    }

    void everyTextReadable()
    {
        QFETCH(QPalette, desktopPalette);
        QFETCH(State, state);
        // The palette has to be in place before the windows are created, as it is when a desktop
        // starts the program. The shared state is reset as well, so nothing carries over from the
        // row before.
        QApplication::setPalette(desktopPalette);
        shared() = SharedState{};
        rec = std::make_unique<RecordingDesktop>();
        createWindows();
        state(*rec);
        if (QTest::currentTestFailed())
            return;
        QCoreApplication::processEvents();

        const QList<Reading> readings = readingsOfOpenWindows();
        // With no readings the loop below would find no faults and the row would pass without
        // having checked anything.
        QVERIFY(!readings.isEmpty());
        QStringList faults;
        QMap<QString, Reading> weakest; // per window
        for (const Reading &r : readings) {
            const QString window = r.control.section(u'/', 0, 0);
            // contains() comes first because operator[] on a missing key would insert an empty
            // Reading with a ratio of 0, and no real text could then be weaker.
            if (!weakest.contains(window) || r.ratio < weakest[window].ratio)
                weakest[window] = r;
            const QString name = r.control.section(u' ', 0, 0);
            if (designedPairs.contains(name)) {
                // A designed pair is excused from the 3:1 limit but must match both colours
                // exactly. A desktop colour leaking in is a fault even if it happens to read
                // better.
                if (designedPairs[name] != std::pair(r.text, r.behind))
                    faults << u"%1 %2 on %3: not the window's own colours"_s.arg(r.control, r.text.name(), r.behind.name());
            } else if (r.ratio < 3.0) {
                // The ratio is rounded to two places for print only, so a fault shown as 3.00:1
                // can really be 2.996.
                faults << u"%1 %2 on %3: %4:1"_s.arg(r.control, r.text.name(), r.behind.name())
                              .arg(r.ratio, 0, 'f', 2);
            }
        }
        if (qEnvironmentVariableIsSet("ZORVIK_CONTRAST_REPORT"))
            for (const Reading &r : weakest)
                qInfo("%s  weakest %s %.2f:1", QTest::currentDataTag(), qPrintable(r.control), r.ratio);
        // Faults are gathered over all controls and reported together, so a single run of a row
        // lists everything that needs work.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n    "_s).prepend(u"below 3:1:\n    "_s)));
    }
};

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
