#include "exercises/suffix/suffixwindow.h"

#include "shell/accessibility.h"
#include "shell/desktop.h"
#include "shell/geometry.h"
#include "shell/shared.h"
#include "shell/widgets.h"
#include "shell/accentkeyfilter.h"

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

namespace {

// The stem box and the answer box. Enter in either presses Next, the
// window's default button, and is spent there: Next may have moved the focus
// (to Restart at the end of a run), and the key must not go on to press that.
// The stem box also tells the window when it gets the focus, after the line
// edit has done its own focus handling (which selects everything on Tab).
class DrillBox : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    std::function<void()> gotFocus;
    std::function<void()> enterPressed;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        if (gotFocus)
            gotFocus();
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        event->accept();
        if (enterPressed)
            enterPressed();
    }
};

QString personPictureResource(int picture)
{
    return QStringLiteral(":/person%1.svg").arg(picture);
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setGeometry(geometry);
    b->setFont(designFont(QStringLiteral("MS Sans Serif"), 9.75, FontStyle::Bold));
    return b;
}

// Lines of the log box laid out again on each append (see appendLog).
constexpr int LinesPerLogParagraph = 12;

} // namespace

SuffixWindow::SuffixWindow()
    : ExerciseForm(QStringLiteral("z05d1"), 9210, 5880)
    , m_run(desktopRandom())
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, FontStyle::Bold));
    setBackground(this, QColor(0xCE, 0xDD, 0xDD));
}

void SuffixWindow::createControls()
{
    const FrameDesign design{
        "Command1", "Command4", "Command3", "Label4",
        {"Command10", "Command5", "Command6", "Command7", "Command8"},
        "Command11", "Label6", "mnuOptions", "On&Top",
        4920, 1935, Qt::AlignHCenter, 13.5, 495,
        true, true, {true, true, true, false, true}, true};
    const FrameControls f = buildFrame(design);
    Command1 = f.start;
    Command4 = f.solution;
    Command3 = f.close;
    Label4 = f.numberLabel;
    Command10 = f.numbers[0];
    Command5 = f.numbers[1];
    Command6 = f.numbers[2];
    Command7 = f.numbers[3];
    Command8 = f.numbers[4];
    Command11 = f.charButton;
    Label6 = f.legend;
    mnuOntop = f.onTop;
    mnuHow = f.howTo;
    mnuAbout = f.about;

    QWidget *area = client();

    Label2 = new QLabel(area);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(designRect(120, 600, 4215, 495));
    Label2->setFont(designFont(QStringLiteral("Arial"), 12, FontStyle::Bold));
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Text3 = new QPlainTextEdit(area);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setGeometry(designRect(240, 960, 8655, 2535));
    Text3->setFont(designFont(QStringLiteral("MS Serif"), 12, FontStyle::Bold));
    Text3->setReadOnly(true);
    Text3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text3->setTabChangesFocus(true);
    Text3->setUndoRedoEnabled(false); // the log only grows; nothing to undo
    Text3->setAccessibleName(QStringLiteral("Right answers"));

    Image1 = new ImageControl(area);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(designRect(1920, 3600, 735, 735));
    Image1->setBordered(true);
    Image1->hide();

    Label1 = new QLabel(area);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(designRect(2760, 3840, 615, 495));
    Label1->setFont(designFont(QStringLiteral("MS Sans Serif"), 12, FontStyle::Bold));
    setSingleBorder(Label1);
    // Centred across, written from the top like the window's other labels.
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackground(Label1, QColor(0x80, 0xFF, 0x80));
    setTextColour(Label1, QColor(0x00, 0x00, 0x00));
    Label1->hide();

    auto *stemBox = new DrillBox(area);
    stemBox->gotFocus = [this] { Text1_GotFocus(); };
    Text1 = stemBox;
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(designRect(3480, 3840, 1815, 495));
    Text1->setFont(designFont(QStringLiteral("MS Serif"), 13.5, FontStyle::Bold));
    Text1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text1->setReadOnly(true);
    Text1->setAccessibleName(QStringLiteral("Verb stem"));
    installAccentKeys(Text1);

    auto *answerBox = new DrillBox(area);
    Text2 = answerBox;
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(designRect(5280, 3840, 735, 495));
    Text2->setFont(designFont(QStringLiteral("MS Serif"), 13.5, FontStyle::Bold));
    setBackground(Text2, QColor(0xFF, 0xFF, 0xFF));
    setTextColour(Text2, QColor(0xFF, 0x00, 0x00));
    Text2->setAccessibleName(QStringLiteral("Your suffix"));
    installAccentKeys(Text2);

    Label5 = new QLabel(QStringLiteral(" If you want to practise with an extended variant  of this exercise, click on "
                                       "the \"Plus\" button:"),
                        area);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setGeometry(designRect(6120, 3720, 3015, 1095));
    Label5->setFont(designFont(QStringLiteral("Times New Roman"), 11.25, FontStyle::Bold));
    setSingleBorder(Label5);
    Label5->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label5->setWordWrap(true);
    setBackground(Label5, QColor(0xCC, 0xFF, 0xDD));

    Command2 = button(area, "Command2", QStringLiteral("&Next"), designRect(3600, 4560, 1215, 495));
    Command2->setDefault(true);
    // Like Start and the number buttons, Next sits on the desktop's window
    // colour; only Plus and Char keep the ordinary button colour.
    setBackground(Command2, QApplication::palette().color(QPalette::Base));
    // Nothing to check until Start has drawn an item (the load step shows the
    // run, which says so too).
    Command2->setEnabled(false);

    Command9 = button(area, "Command9", QStringLiteral("&Plus"), designRect(7320, 4800, 735, 495));

    // Next is the window's default button: Enter in either box presses it
    // (which does nothing while Next is disabled).
    for (DrillBox *box : {stemBox, answerBox})
        box->enterPressed = [next = Command2] { next->click(); };

    connect(Command1, &QPushButton::clicked, this, &SuffixWindow::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &SuffixWindow::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &SuffixWindow::Command4_Click);
    connect(Command9, &QPushButton::clicked, this, &SuffixWindow::Command9_Click);
}

void SuffixWindow::load()
{
    centerOnScreen(this);
    onTopCommand();
    resetWindowTitle();
    showDrillTitle();
    m_run.open();
    showRun();
}

void SuffixWindow::openDrill(int drill)
{
    shared().DrillNumber = drill;
    open();
    m_run.chooseDrill(drill);
    showRun();
    // The opener's caption (one space) stays until the window writes its own.
    Label2->setText(drill == 1 ? QStringLiteral("1. Put in the correct suffixes:")
                               : QStringLiteral("2. Put in the correct suffixes:"));
}

// Title suffix and instruction by DrillNumber; the window writes the
// instruction with two spaces after the number (its opener writes one).
void SuffixWindow::showDrillTitle()
{
    if (shared().DrillNumber == 1) {
        shared().windowTitle += QStringLiteral(": 1.");
        Label2->setText(QStringLiteral("1.  Put in the correct suffixes:"));
    } else {
        shared().windowTitle += QStringLiteral(": 2.");
        Label2->setText(QStringLiteral("2.  Put in the correct suffixes:"));
    }
    setWindowTitle(shared().windowTitle);
}

void SuffixWindow::numberButtonClicked(int exercise)
{
    if (exercise == 1)
        Command10_Click();
    else if (exercise == 2)
        Command5_Click();
    else if (exercise != 4)
        goToExercise(exercise);
}

void SuffixWindow::Command10_Click()
{
    shared().DrillNumber = 1;
    m_run.switchDrill(1);
    ResetDrill();
}

void SuffixWindow::Command5_Click()
{
    shared().DrillNumber = 2;
    m_run.switchDrill(2);
    ResetDrill();
}

// The window's part of a reset the model has made: messages and title, the
// boxes and the log emptied.
void SuffixWindow::ResetDrill()
{
    resetWindowTitle();
    showDrillTitle();
    Text1->clear();
    Text2->clear();
    clearLog();
    showRun();
}

void SuffixWindow::Command1_Click()
{
    clearLog();
    resetWindowTitle();
    // The message boxes of a run carry the drill number; the extended
    // variant's carry the base title.
    if (!m_run.extended())
        shared().windowTitle += m_run.drill() == 1 ? QStringLiteral(": 1.") : QStringLiteral(": 2.");
    if (m_run.start()) {
        showItemBoxes();
        Text2->setFocus();
    }
    showRun();
}

// What a listener hears of the item on screen: the stem and the person that
// the eye reads beside the answer box, said by the box itself.
QString SuffixWindow::itemTask() const
{
    if (!m_run.running())
        return {};
    const QString item = m_run.stem() + QStringLiteral(", person: ") + m_run.personWord();
    return m_run.extended() ? QStringLiteral("Extended variant: ") + item : item;
}

// A newly drawn item: its stem into the stem box, and the "ik" of a lak item
// into the answer box (any other item leaves the answer box as it is).
void SuffixWindow::showItemBoxes()
{
    Text1->setText(m_run.stem());
    if (!m_run.answerStart().isEmpty())
        Text2->setText(m_run.answerStart());
    // Before the focus comes (or stays): the focus move reads it, and its
    // change is spoken when the focus is there already.
    describeTask(Text2, itemTask());
}

// Everything else the learner sees of the run, as the model has it.
void SuffixWindow::showRun()
{
    // A drill button disables itself only once the other is enabled, so the
    // focus it loses goes on to the other drill button.
    for (int drill : {1, 2}) {
        if (m_run.drillButtonEnabled(drill))
            drillButton(drill)->setEnabled(true);
    }
    Command1->setText(m_run.startCaption());
    Command1->setEnabled(m_run.startEnabled());
    // Plus changes nothing a listener hears on its own: Start says which
    // variant it begins. Only a change is sent (each is spoken on a focused Start).
    const QString variant = m_run.extended() ? QStringLiteral("Starts the extended variant") : QString();
    if (Command1->accessibleDescription() != variant)
        Command1->setAccessibleDescription(variant);
    if (!m_run.running() && !Text2->accessibleDescription().isEmpty())
        describeTask(Text2, QString());
    Command2->setEnabled(m_run.nextEnabled());
    Label5->setVisible(m_run.plusVisible());
    Command9->setVisible(m_run.plusVisible());
    Command9->setEnabled(m_run.plusEnabled());

    Label1->setText(m_run.personWord());
    const int picture = m_run.personPicture();
    const QString resource = picture ? personPictureResource(picture) : QString();
    // Only a new picture is described again: a screen reader would speak
    // every renaming.
    if (Image1->picture() != resource) {
        Image1->setPicture(resource);
        describePersonPicture(Image1, picture);
    }
    const SuffixRun::PersonView view = m_run.personView();
    Label1->setVisible(view == SuffixRun::PersonView::Word);
    Image1->setVisible(view == SuffixRun::PersonView::Picture);
    Text1->setReadOnly(!m_run.stemEditable());
    for (int drill : {1, 2}) {
        if (!m_run.drillButtonEnabled(drill))
            drillButton(drill)->setEnabled(false);
    }
}

void SuffixWindow::Command2_Click()
{
    const SuffixVerdict verdict = m_run.answer(Text1->text(), Text2->text());
    if (!verdict.right()) {
        tell(verdict.notices);
        return;
    }
    appendLog(verdict.logged);
    Text1->clear();
    Text2->clear();
    if (verdict.nextItem) {
        showItemBoxes();
        Text2->setFocus();
    }
    // The end is told before the window shows it: Restart takes the focus
    // once the learner has closed the message.
    tell(verdict.notices);
    showRun();
    if (verdict.ended)
        Command1->setFocus();
}

void SuffixWindow::Command4_Click()
{
    tell(m_run.solution());
}

void SuffixWindow::Command9_Click()
{
    m_run.plus();
    // Plus hides itself; the focus goes on to Start, which begins the variant,
    // before Plus goes. Start says so as the focus comes.
    Command1->setEnabled(m_run.startEnabled());
    showRun();
    Command1->setFocus();
    ResetDrill();
}

void SuffixWindow::Text1_GotFocus()
{
    Text1->end(false);
}

void SuffixWindow::appendLog(const QString &answer)
{
    const QString entry = answer + QStringLiteral("; ");

    // Appended at the end, never rebuilt. A paragraph is laid out as a whole
    // on every change, so the box holds the log in paragraphs of a few lines,
    // each broken where its last line wraps anyway: the learner sees one
    // running text, and an append costs the same after 10,000 answers.
    QTextCursor cursor(Text3->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(entry);
    const QTextBlock last = Text3->document()->lastBlock();
    const QTextLayout *layout = last.layout();
    if (layout && layout->lineCount() > LinesPerLogParagraph) {
        cursor.setPosition(last.position() + layout->lineAt(layout->lineCount() - 1).textStart());
        cursor.insertBlock();
    }
    Text3_Change();
}

void SuffixWindow::clearLog()
{
    Text3->clear();
    Text3_Change();
}

// The newest entry stays in view.
void SuffixWindow::Text3_Change()
{
    Text3->moveCursor(QTextCursor::End);
    Text3->ensureCursorVisible();
}

QStringList SuffixWindow::howToParagraphs() const
{
    return {QStringLiteral("Click the \"Start\" button and put your solution in the gap. Then click on the \"Next\" "
                           "button or press the \"Enter\" key. Go on.")};
}

QWidget *SuffixWindow::charFocusBox() const
{
    return Text2;
}
