#include "exercises/suffix/z05d1.h"

#include "exercises/suffix/suffixcontent.h"
#include "shell/accessibility.h"
#include "shell/desktop.h"
#include "shell/geometry.h"
#include "shell/shared.h"
#include "shell/widgets.h"
#include "shell/accentkeyfilter.h"
#include "text/tidy.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <functional>
#include <utility>

using namespace suffix;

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

QString personPicture(int picture)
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

// A random source that kept drawing answered pairs this long is broken, not
// unlucky: with at least five pairs always open the chance is below 1e-16.
constexpr int MaxExtendedPasses = 1000;

// Lines of the log box laid out again on each append (see appendLog).
constexpr int LinesPerLogParagraph = 12;

} // namespace

z05d1::z05d1()
    : ExerciseForm(QStringLiteral("z05d1"), 9210, 5880)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, FontStyle::Bold));
    setBackground(this, QColor(0xCE, 0xDD, 0xDD));
}

void z05d1::createControls()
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
    // Nothing to check until Start has drawn an item.
    Command2->setEnabled(false);

    Command9 = button(area, "Command9", QStringLiteral("&Plus"), designRect(7320, 4800, 735, 495));

    // Next is the window's default button: Enter in either box presses it
    // (which does nothing while Next is disabled).
    for (DrillBox *box : {stemBox, answerBox})
        box->enterPressed = [next = Command2] { next->click(); };

    connect(Command1, &QPushButton::clicked, this, &z05d1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &z05d1::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &z05d1::Command4_Click);
    connect(Command9, &QPushButton::clicked, this, &z05d1::Command9_Click);
}

void z05d1::Form_Load()
{
    CenterOnScreen(this);
    onTopCommand();
    InitMessages();
    showDrillTitle();
    ItemStems = FillStems();
    RightCount = 0;
    CurrentItem = 0;
    ExtendedMode = 0;
    // The box is new and empty; its copy must be too.
    m_log.clear();
    m_logForms.clear();
}

// Title suffix and instruction by DrillNumber; the window writes the
// instruction with two spaces after the number (its opener writes one).
void z05d1::showDrillTitle()
{
    if (shared().DrillNumber == 1) {
        shared().WindowTitle += QStringLiteral(": 1.");
        Label2->setText(QStringLiteral("1.  Put in the correct suffixes:"));
    } else {
        shared().WindowTitle += QStringLiteral(": 2.");
        Label2->setText(QStringLiteral("2.  Put in the correct suffixes:"));
    }
    setWindowTitle(shared().WindowTitle);
}

void z05d1::numberButtonClicked(int exercise)
{
    if (exercise == 1)
        Command10_Click();
    else if (exercise == 2)
        Command5_Click();
    else if (exercise != 4)
        goToExercise(exercise);
}

void z05d1::Command10_Click()
{
    Command5->setEnabled(true);
    shared().DrillNumber = 1;
    ResetDrill();
    Command10->setEnabled(false);
}

void z05d1::Command5_Click()
{
    Command10->setEnabled(true);
    shared().DrillNumber = 2;
    ResetDrill();
    Command5->setEnabled(false);
}

void z05d1::ResetDrill()
{
    InitMessages();
    Command1->setEnabled(true);
    Command1->setText(QStringLiteral("&Start"));
    showDrillTitle();
    Text1->clear();
    Text2->clear();
    Label1->clear();
    clearLog();
    CurrentItem = 0;
    RightCount = 0;
    ExtendedMode = 0;
    Image1->setPicture(QString());
    describePersonPicture(Image1, 0);
    ItemStems = FillStems();
    Label5->show();
    Command9->show();
    // The run is abandoned: nothing is on screen to check until Start.
    Command2->setEnabled(false);
}

void z05d1::Command1_Click()
{
    Command2->setEnabled(true);
    if (!Command9->isHidden())
        Command9->setEnabled(false);
    clearLog();
    InitMessages();

    const bool drill2 = Command10->isEnabled();
    Label1->setVisible(!drill2);
    Image1->setVisible(drill2);
    if (ExtendedMode == 0) {
        // The message boxes of a run carry the drill number; the extended
        // variant's carry the base title.
        shared().WindowTitle += drill2 ? QStringLiteral(": 2.") : QStringLiteral(": 1.");
        RunLength = drill2 ? Drill2Length : Drill1Length;
        if (!DrawItem()) {
            // No drill chosen: nothing to ask, so nothing to check either.
            Command2->setEnabled(false);
            return;
        }
        showStem(ItemStems.value(CurrentItem));
        ShowPerson();
        PrepareAnswerBoxes();
    } else {
        DrawExtendedItem();
    }
    Text2->setFocus();
    Command1->setEnabled(false);
}

// Draws a pending item of the current drill, uniformly. Drawing among the
// pending items directly (rather than drawing until a pending one comes up)
// keeps every draw one step and can never wait on an empty drill.
bool z05d1::DrawItem()
{
    int first = 0;
    int length = 0;
    if (!Command10->isEnabled()) {
        first = Drill1First;
        length = Drill1Length;
    } else if (!Command5->isEnabled()) {
        first = Drill2First;
        length = Drill2Length;
    } else {
        return false;
    }
    QList<int> pending;
    for (int item = first; item < first + length; ++item) {
        if (!ItemStems.value(item).isEmpty())
            pending.append(item);
    }
    if (pending.isEmpty())
        return false;
    CurrentItem = pending.at(drawIndex(int(pending.size())));
    return true;
}

void z05d1::ShowPerson()
{
    const Person person = itemPerson(CurrentItem);
    Label1->setText(QString::fromUtf16(person.word));
    Image1->setPicture(personPicture(person.picture));
    describePersonPicture(Image1, person.picture);
}

void z05d1::PrepareAnswerBoxes()
{
    if (ExtendedMode == 0) {
        const QString start = itemAnswerStart(CurrentItem);
        if (!start.isEmpty())
            Text2->setText(start);
        Text1->setReadOnly(!itemStemEditable(CurrentItem));
    } else {
        if (CurrentItem == ExtendedLak)
            Text2->setText(QStringLiteral("ik"));
        Text1->setReadOnly(CurrentItem != ExtendedMegy && CurrentItem != ExtendedVan);
    }
}

void z05d1::Command2_Click()
{
    const QString learner = LearnerAnswer(Text1->text(), Text2->text());
    if (ExtendedMode != 0)
        CurrentEnding = ComputeEnding(Label1->text(), CurrentItem, CurrentEnding);
    const QString expected = expectedAnswer();
    if (learner != expected)
        ShowWrong();
    else
        AcceptAnswer(expected);
}

QString z05d1::expectedAnswer() const
{
    return ExpectedAnswer(ExtendedMode != 0, CurrentItem, Label1->text(), CurrentEnding);
}

void z05d1::ShowWrong()
{
    desktop().beep();
    desktop().message(this, MessageIcon::Exclamation, shared().WindowTitle, shared().MsgWrong);
}

void z05d1::AcceptAnswer(const QString &answer)
{
    appendLog(answer);
    Text1->clear();
    Text2->clear();
    if (ExtendedMode != 0) {
        DrawExtendedItem();
        return;
    }

    if (CurrentItem >= 0 && CurrentItem < ItemStems.size())
        ItemStems[CurrentItem].clear();
    ++RightCount;
    if (RightCount < RunLength && DrawItem()) {
        showStem(ItemStems.value(CurrentItem));
        Text2->setFocus();
        ShowPerson();
        PrepareAnswerBoxes();
        return;
    }

    // The drill is done (every item of the run answered once).
    desktop().message(this, MessageIcon::Exclamation, shared().WindowTitle, shared().MsgDone);
    Command2->setEnabled(false);
    Command1->setText(QStringLiteral("&Restart"));
    if (!Command9->isHidden())
        Command9->setEnabled(true);
    ItemStems = FillStems();
    Image1->setPicture(QString());
    describePersonPicture(Image1, 0);
    Label1->clear();
    RightCount = 0;
    Command1->setEnabled(true);
    Command1->setFocus();
}

// Draws person and stem until the stem of the table with its ending does not
// occur anywhere in the log, as a plain substring: so a pair can be kept out by
// a longer form that contains it (ülök inside örülök), and the megy and van
// pairs whose table stem differs from the answer's are never kept out.
void z05d1::DrawExtendedItem()
{
    int person = 0;
    int stem = 0;
    QString ending = CurrentEnding;
    bool open = false;
    for (int pass = 0; pass < MaxExtendedPasses && !open; ++pass) {
        person = drawIndex(5, 1);
        stem = drawIndex(ExtendedStemCount);
        ending = ComputeEnding(QString::fromUtf16(ExtendedPersons[person - 1].word), stem, ending);
        open = !logContains(extendedCandidate(stem, ending));
    }
    if (!open) {
        QList<std::pair<int, int>> openPairs;
        for (int p = 1; p <= 5; ++p) {
            for (int s = 0; s < ExtendedStemCount; ++s) {
                const QString e = ComputeEnding(QString::fromUtf16(ExtendedPersons[p - 1].word), s, ending);
                if (!logContains(extendedCandidate(s, e)))
                    openPairs.append({p, s});
            }
        }
        if (openPairs.isEmpty())
            return; // cannot happen: some candidates are never an answer
        std::tie(person, stem) = openPairs.at(drawIndex(int(openPairs.size())));
    }

    const Person chosen = ExtendedPersons[person - 1];
    Label1->setText(QString::fromUtf16(chosen.word));
    Image1->setPicture(personPicture(chosen.picture));
    describePersonPicture(Image1, chosen.picture);
    CurrentItem = stem;
    CurrentEnding = ComputeEnding(Label1->text(), stem, CurrentEnding);
    showStem(extendedStem(stem));
    PrepareAnswerBoxes();
    Text2->setFocus();
}

void z05d1::Command4_Click()
{
    desktop().message(this, MessageIcon::Exclamation, shared().WindowTitle, shared().MsgSolution + expectedAnswer());
}

void z05d1::Command9_Click()
{
    ResetDrill();
    ExtendedMode = 1;
    // Plus hides itself; the focus goes on to Start, which begins the variant.
    Command1->setFocus();
    Label5->hide();
    Command9->hide();
}

void z05d1::showStem(const QString &stem)
{
    Text1->setText(stem);
}

void z05d1::Text1_GotFocus()
{
    Text1->end(false);
}

void z05d1::appendLog(const QString &answer)
{
    const QString entry = answer + QStringLiteral("; ");
    m_log += entry;
    m_logForms.insert(answer);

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

// Whether the candidate occurs anywhere in the log text. Neither a candidate
// nor an answer holds the "; " between entries, so a match lies inside one
// entry, and entries that are equal need searching once: the search stays as
// short as the number of different answers however long the log grows.
bool z05d1::logContains(const QString &candidate) const
{
    for (const QString &form : m_logForms) {
        if (form.contains(candidate))
            return true;
    }
    return false;
}

void z05d1::clearLog()
{
    m_log.clear();
    m_logForms.clear();
    Text3->clear();
    Text3_Change();
}

// The newest entry stays in view.
void z05d1::Text3_Change()
{
    Text3->moveCursor(QTextCursor::End);
    Text3->ensureCursorVisible();
}

QStringList z05d1::howToParagraphs() const
{
    return {QStringLiteral("Click the \"Start\" button and put your solution in the gap. Then click on the \"Next\" "
                           "button or press the \"Enter\" key. Go on.")};
}

QWidget *z05d1::charFocusBox() const
{
    return Text2;
}
