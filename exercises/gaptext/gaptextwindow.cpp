#include "exercises/gaptext/gaptextwindow.h"

#include "exercises/gaptext/gapcontent.h"
#include "shell/accessibility.h"
#include "shell/answerlength.h"
#include "shell/geometry.h"
#include "shell/shared.h"
#include "shell/accentkeyfilter.h"
#include "text/tidy.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextDocument>

using namespace gaptext;

namespace {

// Geometry of the text (twips). Captions come from the content.
struct LabelPlace
{
    int index, left, top, width;
    Qt::Alignment alignment;
    quint32 background;
};

constexpr std::array<LabelPlace, 16> LabelPlaces{{
    {18, 1080, 1320, 855, Qt::AlignHCenter, 0x00FF00},
    {0, 1920, 1320, 1935, Qt::AlignRight, 0xFFFFFF},
    {1, 4440, 1320, 1455, Qt::AlignRight, 0xFFFFFF},
    {2, 6360, 1320, 735, Qt::AlignRight, 0xFFFFFF},
    {3, 2400, 2040, 255, Qt::AlignHCenter, 0xFFFFFF},
    {4, 2640, 2040, 1575, Qt::AlignRight, 0xFFFFFF},
    {5, 4680, 2040, 735, Qt::AlignRight, 0xFFFFFF},
    {6, 6000, 2040, 1575, Qt::AlignRight, 0xFFFFFF},
    {8, 3960, 2760, 1335, Qt::AlignRight, 0xFFFFFF},
    {9, 5760, 2760, 2055, Qt::AlignRight, 0xFFFFFF},
    {10, 2760, 3480, 375, Qt::AlignRight, 0xFFFFFF},
    {11, 3720, 3480, 1095, Qt::AlignRight, 0xFFFFFF},
    {12, 5400, 3480, 975, Qt::AlignRight, 0xFFFFFF},
    {14, 6840, 3480, 735, Qt::AlignRight, 0xFFFFFF},
    {15, 2520, 4200, 1095, Qt::AlignRight, 0xFFFFFF},
    {16, 4200, 4200, 375, Qt::AlignLeft, 0xFFFFFF},
}};

struct GapPlace
{
    int left, top, width;
};

constexpr std::array<GapPlace, GapCount> GapPlaces{{
    {3840, 1320, 615}, {5880, 1320, 495}, {7080, 1320, 615},
    {1920, 2040, 495}, {4200, 2040, 495}, {5400, 2040, 615}, {7560, 2040, 615},
    {1920, 2760, 495}, {3480, 2760, 495}, {5280, 2760, 495}, {7800, 2760, 615},
    {2160, 3480, 615}, {3120, 3480, 615}, {4800, 3480, 615}, {6360, 3480, 495}, {7560, 3480, 615},
    {2040, 4200, 495}, {3600, 4200, 615},
}};

constexpr int LineHeight = 375; // labels
constexpr int BoxHeight = 405;  // gaps, word boxes, fixed boxes

QColor rgb(quint32 colour)
{
    return QColor::fromRgb(QRgb(colour));
}

QColor systemWindowText()
{
    return QApplication::palette().color(QPalette::Text);
}

QColor systemWindowBackground()
{
    return QApplication::palette().color(QPalette::Base);
}

QFont textFont()
{
    return designFont(QStringLiteral("MS Serif"), 12, FontStyle::Bold);
}

QFont buttonFont()
{
    return designFont(QStringLiteral("MS Sans Serif"), 9.75, FontStyle::Bold);
}

// A text box's own colour fills only its text area: the sunken frame keeps
// the shades of the window colour, so it stays visible on white boxes.
// The text colour, when given, goes into the same palette: each palette set
// on a box is passed on to its viewport and scroll bars.
void setBoxBackground(QPlainTextEdit *box, const QColor &colour, const QColor &text = QColor())
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    if (text.isValid()) {
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::ButtonText, text);
    }
    box->setPalette(palette);
}

// The word a gap completes, for a listener: the last word of what stands
// before the gap in the text ("lak" for gap 0, "szoba" for gap 11).
QString wordBeforeGap(int gap)
{
    const std::span<const TextElement> elements = textElements();
    for (size_t i = 1; i < elements.size(); ++i) {
        if (elements[i].kind != ElementKind::Gap || elements[i].index != gap)
            continue;
        const QStringList words = QString::fromUtf16(elements[i - 1].text).split(u' ', Qt::SkipEmptyParts);
        QString word = words.isEmpty() ? QString() : words.last();
        word.removeIf([](QChar c) { return !c.isLetter(); });
        return word;
    }
    return {};
}

// Up, Down, Page Up and Page Down: the keys that move a closed box's choice.
bool isListKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (key->modifiers() & Qt::ControlModifier)
        return false; // the field's own completion keys
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

bool isEnterKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

GapTextWindow::GapTextWindow()
    : ExerciseForm(QStringLiteral("z05d5"), 9210, 5880)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, FontStyle::Bold));
    setBackground(this, QColor(0xE0, 0xE0, 0xE0));
}

QString GapTextWindow::boxText(const QPlainTextEdit *box)
{
    // toPlainText() would turn no-break spaces into spaces, which trimming
    // would then remove; the raw text keeps every character as typed.
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

QPlainTextEdit *GapTextWindow::createBox(const char *name, int left, int top, int width, Qt::Alignment alignment)
{
    auto *box = new AnswerBox(client());
    box->setObjectName(QString::fromUtf8(name));
    box->setGeometry(designRect(left, top, width, BoxHeight)); // font: the client area's
    box->setTabChangesFocus(true);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->document()->setDocumentMargin(1);
    QTextOption option = box->document()->defaultTextOption();
    option.setAlignment(alignment);
    box->document()->setDefaultTextOption(option);
    box->installEventFilter(this); // Enter, focus
    return box;
}

void GapTextWindow::createControls()
{
    const FrameDesign design{
        "Command1", "Command4", "Command3", "Label4",
        {"Command5", "Command6", "Command7", "Command11", "Command8"},
        "Command10", "Label3", "mnuOptions", "On&Top",
        4800, 2055, Qt::AlignHCenter, 13.5, 495,
        true, false, {true, true, true, false, false}, false};
    const FrameControls f = buildFrame(design);
    Command1 = f.start;
    Command4 = f.solution;
    Command3 = f.close;
    Label4 = f.numberLabel;
    Command5 = f.numbers[0];
    Command6 = f.numbers[1];
    Command7 = f.numbers[2];
    Command11 = f.numbers[3];
    Command8 = f.numbers[4];
    Command10 = f.charButton;
    Label3 = f.legend;
    mnuOntop = f.onTop;
    mnuHow = f.howTo;
    mnuAbout = f.about;
    QWidget *area = client();

    Label2[0] = new QLabel(QStringLiteral("5. Put in the right suffixes."), area);
    Label2[0]->setObjectName(QStringLiteral("Label2(0)"));
    Label2[0]->setGeometry(designRect(240, 840, 3735, 375));
    Label2[0]->setFont(designFont(QStringLiteral("Arial"), 12, FontStyle::Bold));
    Label2[0]->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Combo1 = new QComboBox(area);
    // Before anything it does asks for its interface: read by what it asks
    // for, its value the person chosen.
    readAsPersonBox(Combo1, QStringLiteral("Person"));
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(designRect(4200, 600, 1335, 360));
    Combo1->setFont(buttonFont());
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setEditText(QStringLiteral("Ki?"));
    setBackground(Combo1, QColor(0x00, 0xFF, 0x00));
    // Alt+K reaches it from anywhere in the window (it is last in the Tab order).
    Combo1->setAccessibleDescription(QStringLiteral("Ki? Choose the person the text is told in (Alt+K)"));
    Combo1->lineEdit()->setAccessibleName(QStringLiteral("Person"));
    auto *toPersonBox = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_K), area);
    connect(toPersonBox, &QShortcut::activated, this, [this] { Combo1->setFocus(Qt::ShortcutFocusReason); });
    Combo1->installEventFilter(this); // Enter, wheel
    Combo1->lineEdit()->installEventFilter(this); // Enter typed in the field
    // A typed name never changes the person, only a pick from the list does:
    // no completion, and the field's Enter and losing the focus no longer
    // make the box choose the item whose name was typed.
    Combo1->setCompleter(nullptr);
    disconnect(Combo1->lineEdit(), &QLineEdit::editingFinished, Combo1, nullptr);
    disconnect(Combo1->lineEdit(), &QLineEdit::returnPressed, Combo1, nullptr);

    Command2 = new QPushButton(QStringLiteral("&Next"), area);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(designRect(3840, 4680, 1095, 495));
    Command2->setFont(buttonFont());
    Command2->setDefault(true);
    Command2->setEnabled(false);

    Label1.fill(nullptr);
    for (const LabelPlace &p : LabelPlaces) {
        auto *label = new QLabel(labelCaption(p.index), area);
        label->setObjectName(QStringLiteral("Label1(%1)").arg(p.index));
        label->setGeometry(designRect(p.left, p.top, p.width, LineHeight));
        label->setFont(textFont());
        setSingleBorder(label);
        label->setAlignment(p.alignment | Qt::AlignTop);
        setBackground(label, rgb(p.background));
        Label1[p.index] = label;
    }

    // The boxes take the text font from the client area, where it is set
    // once: a font set on each box would be passed on to its document,
    // viewport and scroll bars, box by box. Every other control on the area
    // sets its own font.
    area->setFont(textFont());
    for (int i = 0; i < GapCount; ++i) {
        const GapPlace &p = GapPlaces[i];
        const QByteArray name = QStringLiteral("Text1(%1)").arg(i).toUtf8();
        QPlainTextEdit *gap = createBox(name.constData(), p.left, p.top, p.width, Qt::AlignLeft);
        gap->setProperty("Tag", QString::number(i));
        setBoxBackground(gap, rgb(categoryColours(gapCategory(i)).openBackground), systemWindowText());
        gap->setEnabled(false);
        gap->setAccessibleName(QStringLiteral("Gap %1 of %2: ending of %3").arg(i + 1).arg(GapCount).arg(wordBeforeGap(i)));
        installAccentKeys(gap);
        Text1[i] = gap;
    }

    Text7 = createBox("Text7", 1080, 2040, 855, Qt::AlignRight);
    Text6 = createBox("Text6", 2400, 2760, 1095, Qt::AlignRight);
    Text4 = createBox("Text4", 1080, 3480, 1095, Qt::AlignRight);
    Text5 = createBox("Text5", 1080, 4200, 975, Qt::AlignRight);
    Text2 = createBox("Text2", 1080, 2760, 855, Qt::AlignRight);
    Text3 = createBox("Text3", 7680, 1320, 1095, Qt::AlignRight);
    Text8 = createBox("Text8", 8400, 2760, 375, Qt::AlignLeft);
    Text9 = createBox("Text9", 8160, 3480, 375, Qt::AlignLeft);
    for (QPlainTextEdit *box : {Text7, Text6, Text4, Text5, Text2, Text3, Text8, Text9})
        setBoxBackground(box, systemWindowBackground());
    for (int number : {2, 3, 8, 9})
        boxNumbered(number)->setPlainText(fixedBoxText(number));
    for (const JoinedGap &j : joinedGaps())
        wordBox(j.gap)->setAccessibleName(QStringLiteral("Word of gap %1").arg(j.gap + 1));
    Text2->setAccessibleName(QStringLiteral("német"));
    Text3->setAccessibleName(QStringLiteral("egy szép"));
    Text8->setAccessibleName(QStringLiteral("full stop"));
    Text9->setAccessibleName(QStringLiteral("comma"));
    installAccentKeys(Text2);
    installAccentKeys(Text6);
    installAccentKeys(Text7);
    // These two have a table of their own, which differs from the shared one.
    installAccentKeys(Text4, &MapWordBoxKey);
    installAccentKeys(Text5, &MapWordBoxKey);

    // Tab order: gaps and word boxes in reading order, then the buttons, the
    // fixed boxes and the person box.
    QList<QWidget *> order;
    for (const TextElement &e : textElements()) {
        if (e.kind == ElementKind::Gap)
            order << Text1[e.index];
        else if (e.kind == ElementKind::WordBox)
            order << boxNumbered(e.index);
    }
    order << Command1 << Command4 << Command5 << Command6 << Command7 << Command3 << Command2 << Text2
          << Command10 << Text3 << Text8 << Text9 << Combo1 << Command8 << Command11;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    connect(Command1, &QPushButton::clicked, this, &GapTextWindow::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &GapTextWindow::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &GapTextWindow::Command4_Click);
    connect(Combo1, &QComboBox::activated, this, &GapTextWindow::Combo1_Click);
}

void GapTextWindow::load()
{
    frameLoad(QStringLiteral(": 5."));

    Combo1->addItems(personComboItems());
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QStringLiteral("Ki?"));

    for (const JoinedGap &j : joinedGaps())
        wordBox(j.gap)->setPlainText(QString::fromUtf16(j.defaultText));

    m_run = GapRun();
    showPerson();
    showGaps();
    showButtons();

    // The first box in the tab order that can take the focus (gaps 0 to 2
    // are closed), with the caret after its word.
    Text7->setFocus();
    Text7->moveCursor(QTextCursor::End);
}

QStringList GapTextWindow::howToParagraphs() const
{
    return {QStringLiteral("Click the \"Start\" button and put your solution in any of the gaps. Then click the "
                           "\"Next\" button or press the \"Enter\" key. Go on. If you want to, you can change the "
                           "person (Péter, én, te, etc.) clicking the preferred option in the \"Ki?\" box.")};
}

QWidget *GapTextWindow::charFocusBox() const
{
    return nullptr; // Char on this window never moves the focus
}

bool GapTextWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Controls of an earlier opening still send events while they are being
    // destroyed; the members then name other (or no longer existing) controls.
    auto *control = qobject_cast<QWidget *>(watched);
    if (!isOpen() || !control || control->window() != this)
        return ExerciseForm::eventFilter(watched, event);

    if (watched == Combo1 || watched == Combo1->lineEdit()) {
        // Next is the default button: Enter in the "Ki?" field presses it
        // too. A typed name never changes the person, only a pick from the
        // list does, so the field never gets Enter for itself.
        if (isEnterKey(event)) {
            if (Command2->isEnabled())
                Command2->click();
            return true;
        }
        // An arrow on the closed box would choose the next person at once
        // and wipe every answer typed; it opens the list instead, where the
        // learner looks through the persons and picks one with Enter.
        if (isListKey(event)) {
            Combo1->showPopup();
            return true;
        }
        // The wheel turning over the box on its way elsewhere must not change
        // the person, which would wipe the learner's answers: only a box the
        // learner is in takes the wheel.
        if (event->type() == QEvent::Wheel && !Combo1->hasFocus()) {
            event->ignore();
            return true;
        }
        return ExerciseForm::eventFilter(watched, event);
    }

    auto *box = qobject_cast<QPlainTextEdit *>(watched);
    if (!box || box->window() != this)
        return ExerciseForm::eventFilter(watched, event);

    if (isEnterKey(event)) {
        // Next is the default button; a line break never goes into a box.
        if (Command2->isEnabled())
            Command2->click();
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        if (const int gap = gapIndexOf(box); gap >= 0) {
            Text1_GotFocus(gap);
        } else if (box == Text4 || box == Text5 || box == Text6 || box == Text7) {
            // Coming back to the window or out of a menu is no entering of
            // the box: the caret stays where the learner left it.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                WordBox_GotFocus(box);
        }
    }
    return ExerciseForm::eventFilter(watched, event);
}

void GapTextWindow::Text1_GotFocus(int Index)
{
    if (!m_showing)
        m_run.takeGap(Index);
}

void GapTextWindow::WordBox_GotFocus(QPlainTextEdit *box)
{
    box->moveCursor(QTextCursor::End);
}

// Start
void GapTextWindow::Command1_Click()
{
    carryOut(m_run.start());
}

// Next
void GapTextWindow::Command2_Click()
{
    takeGapFromFocus();
    const int gap = m_run.currentGap();
    const QPlainTextEdit *word = wordBox(gap); // joined gaps only
    carryOut(m_run.answer(gap, boxText(Text1[gap]), word ? boxText(word) : QString()));
}

// Solution: the expected answer of the gap the learner is on, whatever Next
// looked at last.
void GapTextWindow::Command4_Click()
{
    takeGapFromFocus();
    carryOut(m_run.solution());
}

// Person change
void GapTextWindow::Combo1_Click()
{
    carryOut(m_run.choosePerson(Combo1->currentText()));
}

void GapTextWindow::carryOut(const GapRunStep &step)
{
    const QScopedValueRollback showing(m_showing, true);
    if (step.refillGaps) {
        for (int i = 0; i < GapCount; ++i)
            Text1[i]->setPlainText(GapRun::prefilledGapText(i));
    }
    if (step.refillWordBoxes) {
        for (const JoinedGap &j : joinedGaps())
            wordBox(j.gap)->setPlainText(QString::fromUtf16(j.defaultText));
    }
    Label1[18]->setText(gaptext::personLabel(m_run.person()));
    showPerson();
    // The answered gap is closed before the learner reads the verdict; the
    // buttons follow once the message is closed.
    showGaps();
    tell(step.notices);
    showButtons();
    switch (step.focus) {
    case GapRunStep::Focus::Stay:
        break;
    case GapRunStep::Focus::Gap:
        if (QPlainTextEdit *box = gap(step.focusGap))
            box->setFocus();
        break;
    case GapRunStep::Focus::StartButton:
        Command1->setFocus();
        break;
    }
}

// After a person change the focus goes to Start: it says whose text the
// next run tells, as the person label shows it.
void GapTextWindow::showPerson()
{
    const QString person = QStringLiteral("Person: ") + personComboItems().value(m_run.person());
    if (Command1->accessibleDescription() != person)
        Command1->setAccessibleDescription(person);
}

void GapTextWindow::showGaps()
{
    for (int i = 0; i < GapCount; ++i) {
        const GapColours colours = m_run.colours(i);
        setBoxBackground(Text1[i], rgb(colours.background));
        setTextColour(Text1[i], colours.text ? rgb(*colours.text) : systemWindowText());
        Text1[i]->setEnabled(m_run.isOpen(i));
    }
}

void GapTextWindow::showButtons()
{
    const bool running = m_run.state() == GapRun::State::Running;
    Command1->setText(m_run.restartOffered() ? QStringLiteral("&Restart") : QStringLiteral("&Start"));
    Command2->setEnabled(running);
    Command4->setEnabled(running);
}

void GapTextWindow::takeGapFromFocus()
{
    if (const int gap = gapIndexOf(focusWidget()); gap >= 0)
        m_run.takeGap(gap);
}

int GapTextWindow::gapIndexOf(const QObject *box) const
{
    for (int i = 0; i < GapCount; ++i) {
        if (box && Text1[i] == box)
            return i;
    }
    return -1;
}

QLabel *GapTextWindow::textLabel(int index) const
{
    return index >= 0 && index < int(Label1.size()) ? Label1[index] : nullptr;
}

QPlainTextEdit *GapTextWindow::gap(int index) const
{
    return index >= 0 && index < GapCount ? Text1[index] : nullptr;
}

QPlainTextEdit *GapTextWindow::wordBox(int joinedGapIndex) const
{
    const JoinedGap *joined = joinedGap(joinedGapIndex);
    return joined ? boxNumbered(joined->wordBox) : nullptr;
}

QPlainTextEdit *GapTextWindow::fixedBox(int boxNumber) const
{
    for (int number : {2, 3, 8, 9}) {
        if (number == boxNumber)
            return boxNumbered(number);
    }
    return nullptr;
}

QPlainTextEdit *GapTextWindow::boxNumbered(int number) const
{
    switch (number) {
    case 2:
        return Text2;
    case 3:
        return Text3;
    case 4:
        return Text4;
    case 5:
        return Text5;
    case 6:
        return Text6;
    case 7:
        return Text7;
    case 8:
        return Text8;
    case 9:
        return Text9;
    }
    return nullptr;
}
