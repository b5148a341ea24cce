/*
 * Builds the controls and menus that the exercise windows share and carries out what those windows
 * do alike. buildFrame() creates the controls and keeps guarded pointers to them in m_frame,
 * through which later calls reach them, so it has to run before frameLoad(). Clicks are handled
 * here, with virtual methods supplying what differs per window: titles, how-to text, number button
 * handling and the box Char focuses. Leaving for another window goes through the navigator, which
 * is asked to open the next one before this one closes. Reading aloud is a single state outside
 * the window, and the menu items follow its signal.
 */
#include "shell/frame/exerciseframe.h"

#include "shell/reader/accessibletext.h"
#include "shell/reader/announcer.h"
#include "shell/voice/desktop.h"
#include "shell/frame/geometry.h"
#include "shell/frame/navigation.h"
#include "shell/voice/readaloud.h"
#include "shell/frame/shared.h"
#include "text/accentkeys.h"
#include "text/tidy.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// `quietDescription`: the description changes with the run, set quietly, as
// a reader may have the focus on the button when it changes. Marked before
// the button has a parent or a caption: a reader active then asks for its
// interface at once, and keeps the one it gets.
QPushButton *frameButton(QWidget *parent, const char *name, const QString &caption, const QRect &geometry,
                         double points, bool quietDescription = false)
{
    // Nothing owns the button until setParent() below hands it to the parent.
    auto *button = new QPushButton;
    if (quietDescription)
        setQuietDescription(button, QString());
    button->setParent(parent);
    button->setText(caption);
    button->setObjectName(QString::fromUtf8(name));
    button->setGeometry(geometry);
    button->setFont(designFont(u"MS Sans Serif"_s, points, FontStyle::Bold));
    return button;
}

// Presses Next for Enter in the boxes it watches.
class EnterPressesNext : public QObject
{
public:
    // Takes the address of the form's guarded pointer, not the button itself, so Next may be set
    // or replaced after the filter is installed.
    EnterPressesNext(QObject *parent, QPointer<QPushButton> *next)
        : QObject(parent)
        , m_next(next)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<const QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return QObject::eventFilter(watched, event);
        QPushButton *next = *m_next;
        if (next && !next->isHidden() && next->isEnabled())
            next->click();
        // Reached with Next hidden, disabled or gone as well: the key is swallowed either way and
        // never reaches the box.
        return true;
    }

private:
    QPointer<QPushButton> *m_next;
};

// One text for both the description and the announcement in moveToVariantStart(), so the two
// cannot drift apart.
const QString ExtendedVariantStart = u"Starts the extended variant"_s;

} // namespace

FrameControls ExerciseForm::buildFrame(const FrameDesign &design)
{
    QWidget *area = client();
    FrameControls f;

    // Start's description follows the run: the variant, the person.
    f.start = frameButton(area, design.start, u"&Start"_s, designRect(0, 0, 1095, 495), 9.75, true);
    f.solution = frameButton(area, design.solution, u"Sol&ution"_s, designRect(1080, 0, 1215, 495), 9.75);
    f.solution->setEnabled(design.solutionEnabled);
    f.close = frameButton(area, design.close, u"Clos&e"_s, designRect(2280, 0, 1095, 495), 9.75);

    f.numberLabel = new QLabel(u"Go to exercise:"_s, area);
    f.numberLabel->setObjectName(QString::fromUtf8(design.numberLabel));
    f.numberLabel->setGeometry(designRect(design.numberLabelLeft, 120, design.numberLabelWidth, 375));
    f.numberLabel->setFont(designFont(u"Arial"_s, 12, FontStyle::Bold));
    f.numberLabel->setAlignment(design.numberLabelAlignment | Qt::AlignTop);

    for (int i = 0; i < 5; ++i) {
        // The buttons start 480 twips apart but are 495 wide, so neighbours overlap by 15: lefts
        // are 6840, 7320, 7800, 8280 and 8760. Only the last has a width of its own, as nothing in
        // the row follows it.
        const int width = i == 4 ? design.button5Width : 495;
        QPushButton *button = frameButton(area, design.numbers[i], u"&%1"_s.arg(i + 1),
                                          designRect(6840 + 480 * i, 0, width, 495), design.numberFontPoints);
        button->setEnabled(design.numberEnabled[i]);
        // Read as what it does; the digit alone says nothing.
        button->setAccessibleName(u"Go to exercise %1"_s.arg(i + 1));
        if (!exerciseExists(i + 1))
            button->setAccessibleDescription(u"There is no exercise %1"_s.arg(i + 1));
        f.numbers[i] = button;
        // The index is captured by value, so each button keeps its own number. The call is
        // virtual, which lets a window give some numbers another meaning.
        connect(button, &QPushButton::clicked, this, [this, i] { numberButtonClicked(i + 1); });
    }

    if (design.systemWindowColourButtons) {
        const QColor windowColour = QApplication::palette().color(QPalette::Base);
        for (QPushButton *b : {f.start, f.solution, f.close})
            setBackground(b, windowColour);
        for (QPushButton *b : f.numbers)
            setBackground(b, windowColour);
    }

    f.charButton = frameButton(area, design.charButton, u"&Char"_s, designRect(240, 4920, 855, 495), 9.75);
    f.charButton->setAccessibleDescription(u"Shows or hides the keys that type the Hungarian letters"_s);
    f.legend = new QLabel(accentLegendText(), area);
    f.legend->setObjectName(QString::fromUtf8(design.legend));
    f.legend->setGeometry(designRect(240, 5400, 8895, 375));
    f.legend->setFont(designFont(u"MS Serif"_s, 13.5, FontStyle::Bold));
    setSingleBorder(f.legend);
    f.legend->setAlignment(Qt::AlignCenter);
    f.legend->setWordWrap(design.legendWordWrap);
    setBackground(f.legend, QColor(0xFF, 0xFF, 0xFF));
    setTextColour(f.legend, QColor(0x80, 0x80, 0x80));
    // Starts hidden; charClicked() takes its next action from this visibility, so the first click
    // shows the legend.
    f.legend->hide();
    f.legend->setAccessibleDescription(spokenAccentLegend());

    // Start and Solution leave here unconnected; only the behaviour common to the windows is wired
    // up.
    connect(f.close, &QPushButton::clicked, this, &ExerciseForm::closeToMainMenu);
    connect(f.charButton, &QPushButton::clicked, this, &ExerciseForm::charClicked);

    auto *bar = new QMenuBar;
    setMenuBar(bar);
    f.options = bar->addMenu(u"&Options"_s);
    f.options->setObjectName(QString::fromUtf8(design.optionsMenu));
    f.onTop = f.options->addAction(QString::fromUtf8(design.onTopCaption));
    f.onTop->setObjectName(u"mnuOntop"_s);
    f.onTop->setCheckable(true);
    f.readAloud = f.options->addAction(ReadAloud::switchCaption());
    f.readAloud->setObjectName(u"mnuReadAloud"_s);
    f.readAloud->setCheckable(true);
    // The switched signal below reports later changes only, so the present state has to be read
    // here and for sayAgain.
    f.readAloud->setChecked(readAloud().isOn());
    f.sayAgain = f.options->addAction(ReadAloud::sayAgainCaption());
    f.sayAgain->setObjectName(u"mnuSayAgain"_s);
    f.sayAgain->setShortcut(ReadAloud::sayAgainShortcut());
    f.sayAgain->setEnabled(readAloud().isOn());
    f.help = bar->addMenu(u"&Help"_s);
    f.help->setObjectName(u"mnuHelp"_s);
    f.howTo = f.help->addAction(u"&How to..."_s);
    f.howTo->setObjectName(u"mnuHow"_s);
    f.about = f.help->addAction(u"&About"_s);
    f.about->setObjectName(u"mnuAbout"_s);

    // Example: on an unmarked item a click sets the mark, this handler takes it off again, and
    // onTopCommand() sees it unmarked, turns keep-on-top on and marks it. setChecked() does not
    // emit triggered, so the handler does not call itself.
    connect(f.onTop, &QAction::triggered, this, [this] {
        // The action has already flipped its own check mark; the command
        // decides from the mark as it was.
        m_frame.onTop->setChecked(!m_frame.onTop->isChecked());
        onTopCommand();
    });
    connect(f.readAloud, &QAction::triggered, this, [](bool on) { readAloud().setOn(on); });
    connect(f.sayAgain, &QAction::triggered, this, [] { readAloud().sayAgain(); });
    // Every window's items follow the one state, a refused switch included
    // (the click has already set the mark). The action is the context, so a
    // rebuilt frame leaves no connection behind.
    QAction *readAloudItem = f.readAloud;
    connect(&readAloud(), &ReadAloud::switched, readAloudItem,
            [readAloudItem, sayAgainItem = f.sayAgain](bool on) {
                readAloudItem->setChecked(on);
                // The connection ends with the read-aloud action only; this second action is a
                // guarded pointer of its own and may already be null.
                if (sayAgainItem)
                    sayAgainItem->setEnabled(on);
            });
    connect(f.howTo, &QAction::triggered, this, &ExerciseForm::showHowTo);
    connect(f.about, &QAction::triggered, this, [] {
        if (Navigator *n = navigator())
            n->openAbout();
    });

    // The handlers connected above read m_frame, not the local copy, so it must be filled before
    // any of them can run.
    m_frame = f;
    return f;
}

// Expects a freshly built frame: the OnTop item is then unmarked, so the command turns keep-on-top
// on. A second call on the same frame would turn it off.
void ExerciseForm::frameLoad()
{
    centerOnScreen(this);
    onTopCommand();
    showTitle();
}

QString ExerciseForm::messageTitle() const
{
    return messages::baseTitle() + messageTitleSuffix();
}

void ExerciseForm::showTitle()
{
    const QString caption = messages::baseTitle() + titleSuffix();
    // Quietly: a reader fails on the name change of the window it is in.
    if (caption != windowTitle())
        changeQuietly(this, [this, caption] { setWindowTitle(caption); });
    // Outside the caption test, because the message suffix can differ from the caption's and
    // change while the caption stays the same.
    shared().exerciseTitle = messageTitle();
}

void ExerciseForm::setNextButton(QPushButton *next)
{
    m_next = next;
}

// One filter serves all the boxes. It is a child of the form, not of the controls, so it outlasts
// them and is reused when they are rebuilt.
void ExerciseForm::enterPressesNext(QWidget *box)
{
    if (!m_enterFilter)
        m_enterFilter = new EnterPressesNext(this, &m_next);
    box->installEventFilter(m_enterFilter);
}

// The access key moves with the caption, from Alt+S to Alt+R.
void ExerciseForm::showStartCaption(bool restart)
{
    // Quietly: the caption can change under the focus (Plus after a run).
    if (QPushButton *start = m_frame.start)
        changeQuietly(start, [start, restart] { start->setText(restart ? u"&Restart"_s : u"&Start"_s); });
}

// Relies on buildFrame() having marked Start for quiet descriptions when it was created.
void ExerciseForm::describeStart(const QString &description)
{
    if (QPushButton *start = m_frame.start)
        setQuietDescription(start, description);
}

// The order matters. The focus is noted before it is moved, and the description is set before the
// focus arrives, so that it is current by then. If Start already had the focus, setFocus() changes
// nothing, hence the announcement. Start must exist: call this only while the frame's controls do.
void ExerciseForm::moveToVariantStart()
{
    QPushButton *start = m_frame.start;
    const bool startHadFocus = start->hasFocus();
    describeStart(ExtendedVariantStart);
    start->setFocus();
    if (startHadFocus)
        announce(this, ExtendedVariantStart);
}

// A step without spoken text makes no call, so it does not disturb a phrase under way.
void ExerciseForm::say(const RunStep &step)
{
    if (!step.spoken.isEmpty())
        readAloud().say(step.spoken);
}

void ExerciseForm::focusStartIfAsked(const RunStep &step)
{
    if (step.focus == RunStep::Focus::StartButton && m_frame.start)
        m_frame.start->setFocus();
}

// The check mark is the only record of the state: unmarked means turn on, marked means turn off.
// Without a built frame nothing happens.
void ExerciseForm::onTopCommand()
{
    QAction *item = m_frame.onTop;
    if (!item)
        return;
    // A refused request is ignored: the check mark follows the command anyway.
    if (!item->isChecked()) {
        desktop().keepOnTop(this, true);
        item->setChecked(true);
    } else {
        desktop().keepOnTop(this, false);
        item->setChecked(false);
    }
}

// The global qualifier in the call is needed: inside the class the plain name finds this method,
// which hides the free function.
void ExerciseForm::tell(const Notices &notices)
{
    ::tell(this, messageTitle(), notices);
}

void ExerciseForm::numberButtonClicked(int exercise)
{
    goToExercise(exercise);
}

// An unknown exercise or a missing navigator leaves this window open, so the learner is not left
// without one.
void ExerciseForm::goToExercise(int exercise)
{
    if (!exerciseExists(exercise))
        return;
    Navigator *n = navigator();
    if (!n)
        return;
    n->openExercise(exercise);
    close();
}

void ExerciseForm::closeEvent(QCloseEvent *event)
{
    Form::closeEvent(event);
    // The base class may refuse the close; the window then stays open and its phrase goes on.
    if (event->isAccepted())
        readAloud().stop();
}

void ExerciseForm::charClicked()
{
    QLabel *legend = m_frame.legend;
    if (legend->isVisible()) {
        legend->hide();
        return;
    }
    legend->show();
    // Only showing the legend moves the focus, not hiding it. The visibility test matters because
    // Qt remembers a focus request on a hidden widget and grants it when the widget appears.
    QWidget *box = charFocusBox();
    if (box && box->isVisible())
        box->setFocus();
}

// The window's own paragraphs come first and the common one last, with a blank line between: two
// of its own give three paragraphs and two breaks.
void ExerciseForm::showHowTo()
{
    const QString paragraphBreak = messages::newLine() + messages::newLine();
    QStringList paragraphs = howToParagraphs();
    paragraphs << u"If you want to see how to type the special Hungarian characters (á, é etc.) on an "
                                 "English keyboard, click the \"Char\" button. If you want that information to "
                                 "desappear, click again."_s;
    desktop().message(this, MessageIcon::Information, messageTitle(), paragraphs.join(paragraphBreak));
}

// Unlike goToExercise(), this closes the window even when there is no navigator.
void ExerciseForm::closeToMainMenu()
{
    if (Navigator *n = navigator())
        n->openMainMenu();
    close();
}
