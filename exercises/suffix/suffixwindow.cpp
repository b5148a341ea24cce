#include "exercises/suffix/suffixwindow.h"

#include "shell/reader/accessibility.h"
#include "shell/reader/accessibletext.h"
#include "shell/reader/announcer.h"
#include "shell/voice/desktop.h"
#include "shell/frame/geometry.h"
#include "shell/voice/readaloud.h"
#include "shell/controls/widgets.h"
#include "shell/controls/accentkeyfilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// The stem box tells the window when it gets the focus, after the line edit
// has done its own focus handling (which selects everything on Tab).
class StemBox : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    std::function<void()> gotFocus;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        if (gotFocus)
            gotFocus();
    }
};

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setGeometry(geometry);
    b->setFont(designFont(u"MS Sans Serif"_s, 9.75, FontStyle::Bold));
    return b;
}

// Lines of the log box laid out again on each append (see appendLog).
constexpr int LinesPerLogParagraph = 12;

} // namespace

SuffixWindow::SuffixWindow()
    : ExerciseForm(u"z05d1"_s, 9210, 5880)
    , m_run(desktopRandom())
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFont(designFont(u"MS Sans Serif"_s, 8.25, FontStyle::Bold));
    setBackground(this, QColor(0xCE, 0xDD, 0xDD));
}

void SuffixWindow::createControls()
{
    buildFrame({.start = "Command1",
                .solution = "Command4",
                .close = "Command3",
                .numberLabel = "Label4",
                .numbers = {"Command10", "Command5", "Command6", "Command7", "Command8"},
                .charButton = "Command11",
                .legend = "Label6",
                .optionsMenu = "mnuOptions",
                .onTopCaption = "On&Top",
                .numberLabelLeft = 4920,
                .numberLabelWidth = 1935,
                .numberLabelAlignment = Qt::AlignHCenter,
                .numberFontPoints = 13.5,
                .button5Width = 495,
                .systemWindowColourButtons = true,
                .solutionEnabled = true,
                .numberEnabled = {true, true, true, false, true},
                .legendWordWrap = true});

    QWidget *area = client();
    Controls &c = m_controls;

    c.instruction = new QLabel(area);
    c.instruction->setObjectName(u"Label2"_s);
    c.instruction->setGeometry(designRect(120, 600, 4215, 495));
    c.instruction->setFont(designFont(u"Arial"_s, 12, FontStyle::Bold));
    c.instruction->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    c.logBox = new QPlainTextEdit(area);
    markHungarian(c.logBox);
    c.logBox->setObjectName(u"Text3"_s);
    c.logBox->setGeometry(designRect(240, 960, 8655, 2535));
    c.logBox->setFont(designFont(u"MS Serif"_s, 12, FontStyle::Bold));
    c.logBox->setReadOnly(true);
    c.logBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    c.logBox->setTabChangesFocus(true);
    c.logBox->setUndoRedoEnabled(false); // the log only grows; nothing to undo
    c.logBox->setAccessibleName(u"Right answers"_s);

    c.personPicture = new ImageControl(area);
    c.personPicture->setObjectName(u"Image1"_s);
    c.personPicture->setGeometry(designRect(1920, 3600, 735, 735));
    c.personPicture->setBordered(true);
    c.personPicture->hide();

    c.personWord = new QLabel(area);
    markHungarian(c.personWord);
    c.personWord->setObjectName(u"Label1"_s);
    c.personWord->setGeometry(designRect(2760, 3840, 615, 495));
    c.personWord->setFont(designFont(u"MS Sans Serif"_s, 12, FontStyle::Bold));
    setSingleBorder(c.personWord);
    // Centred across, written from the top like the window's other labels.
    c.personWord->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackground(c.personWord, QColor(0x80, 0xFF, 0x80));
    setTextColour(c.personWord, QColor(0x00, 0x00, 0x00));
    c.personWord->hide();

    auto *stemBox = new StemBox(area);
    stemBox->gotFocus = [this] { placeStemCursorAtEnd(); };
    c.stemBox = stemBox;
    markHungarian(c.stemBox);
    c.stemBox->setObjectName(u"Text1"_s);
    c.stemBox->setGeometry(designRect(3480, 3840, 1815, 495));
    c.stemBox->setFont(designFont(u"MS Serif"_s, 13.5, FontStyle::Bold));
    c.stemBox->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c.stemBox->setReadOnly(true);
    c.stemBox->setAccessibleName(u"Verb stem"_s);
    installAccentKeys(c.stemBox);

    c.answerBox = new QLineEdit(area);
    markHungarian(c.answerBox);
    c.answerBox->setObjectName(u"Text2"_s);
    c.answerBox->setGeometry(designRect(5280, 3840, 735, 495));
    c.answerBox->setFont(designFont(u"MS Serif"_s, 13.5, FontStyle::Bold));
    setBackground(c.answerBox, QColor(0xFF, 0xFF, 0xFF));
    setTextColour(c.answerBox, QColor(0xFF, 0x00, 0x00));
    c.answerBox->setAccessibleName(u"Your suffix"_s);
    installAccentKeys(c.answerBox);

    c.plusInvitation = new QLabel(u" If you want to practise with an extended variant  of this exercise, "
                                                 "click on the \"Plus\" button:"_s,
                                  area);
    c.plusInvitation->setObjectName(u"Label5"_s);
    c.plusInvitation->setGeometry(designRect(6120, 3720, 3015, 1095));
    c.plusInvitation->setFont(designFont(u"Times New Roman"_s, 11.25, FontStyle::Bold));
    setSingleBorder(c.plusInvitation);
    c.plusInvitation->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    c.plusInvitation->setWordWrap(true);
    setBackground(c.plusInvitation, QColor(0xCC, 0xFF, 0xDD));

    c.nextButton = button(area, "Command2", u"&Next"_s, designRect(3600, 4560, 1215, 495));
    c.nextButton->setDefault(true);
    // Like Start and the number buttons, Next sits on the desktop's window
    // colour; only Plus and Char keep the ordinary button colour.
    setBackground(c.nextButton, QApplication::palette().color(QPalette::Base));
    // Nothing to check until Start has drawn an item (the load step shows the
    // run, which says so too).
    c.nextButton->setEnabled(false);

    c.plusButton = button(area, "Command9", u"&Plus"_s, designRect(7320, 4800, 735, 495));

    setNextButton(c.nextButton);
    enterPressesNext(c.stemBox);
    enterPressesNext(c.answerBox);

    connect(startButton(), &QPushButton::clicked, this, &SuffixWindow::startRun);
    connect(c.nextButton, &QPushButton::clicked, this, &SuffixWindow::checkAnswer);
    connect(solutionButton(), &QPushButton::clicked, this, &SuffixWindow::showSolution);
    connect(c.plusButton, &QPushButton::clicked, this, &SuffixWindow::switchToExtendedVariant);
}

void SuffixWindow::load()
{
    m_run.open(m_openingDrill);
    frameLoad();
    showDrillInstruction();
    showRun();
}

void SuffixWindow::openDrill(int drill)
{
    m_openingDrill = drill;
    open();
    // The opener's caption (one space) stays until the window writes its own.
    m_controls.instruction->setText(drill == 1 ? u"1. Put in the correct suffixes:"_s
                                               : u"2. Put in the correct suffixes:"_s);
}

QString SuffixWindow::titleSuffix() const
{
    return messages::titleSuffix(m_run.drill() == 1 ? 1 : 2);
}

// The messages of the extended variant, once started, carry the base title;
// the caption keeps its drill number.
QString SuffixWindow::messageTitleSuffix() const
{
    return m_run.extended() && m_run.running() ? QString() : titleSuffix();
}

// The window writes the instruction with two spaces after the number (its
// opener writes one).
void SuffixWindow::showDrillInstruction()
{
    m_controls.instruction->setText(m_run.drill() == 1 ? u"1.  Put in the correct suffixes:"_s
                                                       : u"2.  Put in the correct suffixes:"_s);
}

void SuffixWindow::numberButtonClicked(int exercise)
{
    if (exercise == 1 || exercise == 2) {
        carryOut(m_run.switchDrill(exercise));
        // The window stays, the drill changes: told, as the focus stays put.
        announce(this, u"Exercise %1: Put in the correct suffixes"_s.arg(exercise));
    } else
        goToExercise(exercise);
}

void SuffixWindow::startRun()
{
    carryOut(m_run.start());
}

void SuffixWindow::checkAnswer()
{
    carryOut(m_run.answer(m_controls.stemBox->text(), m_controls.answerBox->text()));
}

void SuffixWindow::showSolution()
{
    carryOut(m_run.solution());
}

void SuffixWindow::switchToExtendedVariant()
{
    const SuffixStep step = m_run.plus();
    // Plus hides itself: the focus goes on to Start, which begins the
    // variant, before Plus goes.
    startButton()->setEnabled(m_run.startEnabled());
    moveToVariantStart();
    carryOut(step);
}

void SuffixWindow::carryOut(const SuffixStep &step)
{
    const Controls &c = m_controls;
    showTitle();
    if (step.reset) {
        showDrillInstruction();
        c.stemBox->clear();
        c.answerBox->clear();
    }
    if (step.reset || step.clearLog)
        clearLog();
    say(step);
    if (step.verdict == RunStep::Verdict::Wrong) {
        tell(step.notices);
        return;
    }
    if (!step.logged.isEmpty())
        appendLog(step.logged);
    if (step.focus == RunStep::Focus::Answer)
        focusNewItem();
    if (step.right()) {
        c.stemBox->clear();
        c.answerBox->clear();
    }
    if (step.nextItem)
        showItemBoxes();
    // The end is told before the window shows it: Restart takes the focus
    // once the learner has closed the message.
    tell(step.notices);
    showRun();
    focusStartIfAsked(step);
}

// What a listener hears of the item on screen: the stem and the person that
// the eye reads beside the answer box, said by the box itself.
QString SuffixWindow::itemTask() const
{
    if (!m_run.running())
        return {};
    QString item = m_run.stem() + u", person: "_s + m_run.personWord();
    // Told with the item: typing the suffix alone would be wrong.
    if (m_run.stemEditable())
        item += u". The stem changes: correct it, then type the suffix"_s;
    return m_run.extended() ? u"Extended variant: "_s + item : item;
}

// A newly drawn item's task goes to the answer box, and the focus with it:
// the focus move reads the task, or, where the focus is already, the change
// is announced. Called before the boxes change: a reader drops a focus move
// that comes right after a text or caret change in the box it goes to.
void SuffixWindow::focusNewItem()
{
    describeTask(m_controls.answerBox, itemTask());
    m_controls.answerBox->setFocus();
}

// A newly drawn item: its stem into the stem box, and the "ik" of a lak item
// into the answer box (any other item leaves the answer box as it is).
void SuffixWindow::showItemBoxes()
{
    m_controls.stemBox->setText(m_run.stem());
    if (!m_run.answerStart().isEmpty())
        m_controls.answerBox->setText(m_run.answerStart());
}

// Everything else the learner sees of the run, as the model has it.
void SuffixWindow::showRun()
{
    const Controls &c = m_controls;
    QPushButton *start = startButton();
    // A drill button disables itself only once the other is enabled, so the
    // focus it loses goes on to the other drill button.
    for (int drill : {1, 2}) {
        if (m_run.drillButtonEnabled(drill))
            drillButton(drill)->setEnabled(true);
    }
    showStartCaption(m_run.restartOffered());
    start->setEnabled(m_run.startEnabled());
    // Plus changes nothing a listener hears on its own: Start says which
    // variant it begins, as the focus comes to it.
    // After a run the button reads Restart, its access key Alt+R: said with it.
    if (m_run.restartOffered())
        describeStart(m_run.extended() ? u"Alt+R starts a new run of the extended variant"_s
                                       : u"Alt+R starts a new run"_s);
    else if (!m_run.extended())
        describeStart(QString());
    if (!m_run.running() && !quietDescription(c.answerBox).isEmpty())
        describeTask(c.answerBox, QString());
    c.nextButton->setEnabled(m_run.nextEnabled());
    c.plusInvitation->setVisible(m_run.plusVisible());
    c.plusButton->setVisible(m_run.plusVisible());
    c.plusButton->setEnabled(m_run.plusEnabled());

    c.personWord->setText(m_run.personWord());
    const int picture = m_run.personPicture();
    const QString resource = picture ? personfacts::picturePath(picture) : QString();
    // Only a new picture is described again: a screen reader would speak
    // every renaming.
    if (c.personPicture->picture() != resource) {
        c.personPicture->setPicture(resource);
        describePersonPicture(c.personPicture, picture);
    }
    const SuffixRun::PersonView view = m_run.personView();
    c.personWord->setVisible(view == SuffixRun::PersonView::Word);
    c.personPicture->setVisible(view == SuffixRun::PersonView::Picture);
    c.stemBox->setReadOnly(!m_run.stemEditable());
    setQuietDescription(c.stemBox, m_run.stemEditable() ? u"The stem changes: correct it, then type the suffix"_s
                                                         : QString());
    for (int drill : {1, 2}) {
        if (!m_run.drillButtonEnabled(drill))
            drillButton(drill)->setEnabled(false);
    }
}

// After the line edit's own focus handling, which selects everything on Tab.
void SuffixWindow::placeStemCursorAtEnd()
{
    m_controls.stemBox->end(false);
}

void SuffixWindow::appendLog(const QString &answer)
{
    const QString entry = SuffixRun::logEntry(answer);

    // Appended at the end, never rebuilt. A paragraph is laid out as a whole
    // on every change, so the box holds the log in paragraphs of a few lines,
    // each broken where its last line wraps anyway: the learner sees one
    // running text, and an append costs the same after 10,000 answers.
    QTextDocument *log = m_controls.logBox->document();
    QTextCursor cursor(log);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(entry);
    const QTextBlock last = log->lastBlock();
    const QTextLayout *layout = last.layout();
    if (layout && layout->lineCount() > LinesPerLogParagraph) {
        cursor.setPosition(last.position() + layout->lineAt(layout->lineCount() - 1).textStart());
        cursor.insertBlock();
    }
    scrollLogToEnd();
}

void SuffixWindow::clearLog()
{
    m_controls.logBox->clear();
    scrollLogToEnd();
}

// The newest entry stays in view.
void SuffixWindow::scrollLogToEnd()
{
    m_controls.logBox->moveCursor(QTextCursor::End);
    m_controls.logBox->ensureCursorVisible();
}

QStringList SuffixWindow::howToParagraphs() const
{
    return {u"Click the \"Start\" button and put your solution in the gap. Then click on the \"Next\" "
                           "button or press the \"Enter\" key. Go on."_s};
}

QWidget *SuffixWindow::charFocusBox() const
{
    return m_controls.answerBox;
}
