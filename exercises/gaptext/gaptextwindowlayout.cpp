// How the gap-text window is built: where each label, gap and box of the text
// stands (twips; captions come from the content), and the controls made from
// those tables.

#include "exercises/gaptext/gaptextwindow.h"

#include "exercises/gaptext/gapcontent.h"
#include "exercises/gaptext/gaptextwindowstyle.h"
#include "shell/controls/accentkeyfilter.h"
#include "shell/controls/answerlength.h"
#include "shell/frame/geometry.h"
#include "shell/reader/accessibility.h"
#include "shell/reader/accessibletext.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocument>

using namespace Qt::Literals::StringLiterals;

using namespace gaptext;
using namespace gaptextstyle;

namespace {

struct LabelPlace
{
    int index, left, top, width;
    Qt::Alignment alignment;
    quint32 background;
};

constexpr std::array<LabelPlace, 16> LabelPlaces{{
    {.index = 18, .left = 1080, .top = 1320, .width = 855, .alignment = Qt::AlignHCenter, .background = 0x00FF00},
    {.index = 0, .left = 1920, .top = 1320, .width = 1935, .alignment = Qt::AlignRight, .background = 0xFFFFFF},
    {.index = 1, .left = 4440, .top = 1320, .width = 1455, .alignment = Qt::AlignRight, .background = 0xFFFFFF},
    {.index = 2, .left = 6360, .top = 1320, .width = 735, .alignment = Qt::AlignRight, .background = 0xFFFFFF},
    {.index = 3, .left = 2400, .top = 2040, .width = 255, .alignment = Qt::AlignHCenter, .background = 0xFFFFFF},
    {.index = 4, .left = 2640, .top = 2040, .width = 1575, .alignment = Qt::AlignRight, .background = 0xFFFFFF},
    {.index = 5, .left = 4680, .top = 2040, .width = 735, .alignment = Qt::AlignRight, .background = 0xFFFFFF},
    {.index = 6, .left = 6000, .top = 2040, .width = 1575, .alignment = Qt::AlignRight, .background = 0xFFFFFF},
    {.index = 8, .left = 3960, .top = 2760, .width = 1335, .alignment = Qt::AlignRight, .background = 0xFFFFFF},
    {.index = 9, .left = 5760, .top = 2760, .width = 2055, .alignment = Qt::AlignRight, .background = 0xFFFFFF},
    {.index = 10, .left = 2760, .top = 3480, .width = 375, .alignment = Qt::AlignRight, .background = 0xFFFFFF},
    {.index = 11, .left = 3720, .top = 3480, .width = 1095, .alignment = Qt::AlignRight, .background = 0xFFFFFF},
    {.index = 12, .left = 5400, .top = 3480, .width = 975, .alignment = Qt::AlignRight, .background = 0xFFFFFF},
    {.index = 14, .left = 6840, .top = 3480, .width = 735, .alignment = Qt::AlignRight, .background = 0xFFFFFF},
    {.index = 15, .left = 2520, .top = 4200, .width = 1095, .alignment = Qt::AlignRight, .background = 0xFFFFFF},
    {.index = 16, .left = 4200, .top = 4200, .width = 375, .alignment = Qt::AlignLeft, .background = 0xFFFFFF},
}};

struct GapPlace
{
    int left, top, width;
};

// Gap 0 to 17.
constexpr std::array<GapPlace, GapCount> GapPlaces{{
    {.left = 3840, .top = 1320, .width = 615},
    {.left = 5880, .top = 1320, .width = 495},
    {.left = 7080, .top = 1320, .width = 615},
    {.left = 1920, .top = 2040, .width = 495},
    {.left = 4200, .top = 2040, .width = 495},
    {.left = 5400, .top = 2040, .width = 615},
    {.left = 7560, .top = 2040, .width = 615},
    {.left = 1920, .top = 2760, .width = 495},
    {.left = 3480, .top = 2760, .width = 495},
    {.left = 5280, .top = 2760, .width = 495},
    {.left = 7800, .top = 2760, .width = 615},
    {.left = 2160, .top = 3480, .width = 615},
    {.left = 3120, .top = 3480, .width = 615},
    {.left = 4800, .top = 3480, .width = 615},
    {.left = 6360, .top = 3480, .width = 495},
    {.left = 7560, .top = 3480, .width = 615},
    {.left = 2040, .top = 4200, .width = 495},
    {.left = 3600, .top = 4200, .width = 615},
}};

// Which accent keys a word or fixed box types with.
enum class AccentKeys { None, Shared, WordBoxOwn };

// A word or fixed box, by the number the text gives it.
struct BoxPlace
{
    int number;
    int left, top, width;
    Qt::Alignment alignment;
    AccentKeys keys;
};

// In the order of joinedGaps(): the words before gaps 3, 8, 11 and 16.
constexpr std::array<BoxPlace, 4> WordBoxPlaces{{
    {.number = 7, .left = 1080, .top = 2040, .width = 855, .alignment = Qt::AlignRight, .keys = AccentKeys::Shared},
    {.number = 6, .left = 2400, .top = 2760, .width = 1095, .alignment = Qt::AlignRight, .keys = AccentKeys::Shared},
    {.number = 4, .left = 1080, .top = 3480, .width = 1095, .alignment = Qt::AlignRight, .keys = AccentKeys::WordBoxOwn},
    {.number = 5, .left = 1080, .top = 4200, .width = 975, .alignment = Qt::AlignRight, .keys = AccentKeys::WordBoxOwn},
}};

struct FixedBoxPlace
{
    BoxPlace place;
    const char *spokenName; // what a listener hears instead of the bare text
};

constexpr std::array<FixedBoxPlace, 4> FixedBoxPlaces{{
    {.place = {.number = 2, .left = 1080, .top = 2760, .width = 855, .alignment = Qt::AlignRight,
               .keys = AccentKeys::Shared},
     .spokenName = "német"},
    {.place = {.number = 3, .left = 7680, .top = 1320, .width = 1095, .alignment = Qt::AlignRight,
               .keys = AccentKeys::None},
     .spokenName = "egy szép"},
    {.place = {.number = 8, .left = 8400, .top = 2760, .width = 375, .alignment = Qt::AlignLeft,
               .keys = AccentKeys::None},
     .spokenName = "full stop"},
    {.place = {.number = 9, .left = 8160, .top = 3480, .width = 375, .alignment = Qt::AlignLeft,
               .keys = AccentKeys::None},
     .spokenName = "comma"},
}};

constexpr int LineHeight = 375; // labels
constexpr int BoxHeight = 405;  // gaps, word boxes, fixed boxes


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


} // namespace

QPlainTextEdit *GapTextWindow::createBox(const QString &name, const QRect &geometry, Qt::Alignment alignment)
{
    auto *box = new AnswerBox(client());
    markHungarian(box); // every box holds the text's words or a gap's ending
    box->setObjectName(name);
    box->setGeometry(geometry); // font: the client area's
    box->setTabChangesFocus(true);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->document()->setDocumentMargin(1);
    // Each new option lays the document out anew: set only where it changes.
    QTextOption option = box->document()->defaultTextOption();
    if (option.alignment() != alignment) {
        option.setAlignment(alignment);
        box->document()->setDefaultTextOption(option);
    }
    box->installEventFilter(this); // focus
    enterPressesNext(box);         // a line break never goes into a box
    return box;
}


void GapTextWindow::createControls()
{
    const FrameDesign design{
        .start = "Command1",
        .solution = "Command4",
        .close = "Command3",
        .numberLabel = "Label4",
        .numbers = {"Command5", "Command6", "Command7", "Command11", "Command8"},
        .charButton = "Command10",
        .legend = "Label3",
        .optionsMenu = "mnuOptions",
        .onTopCaption = "On&Top",
        .numberLabelLeft = 4800,
        .numberLabelWidth = 2055,
        .numberLabelAlignment = Qt::AlignHCenter,
        .numberFontPoints = 13.5,
        .button5Width = 495,
        .systemWindowColourButtons = true,
        .solutionEnabled = false,
        .numberEnabled = {true, true, true, false, false},
        .legendWordWrap = false,
    };
    // The labels and boxes of the text take the text font from the client
    // area, set before anything stands on it: a font set on a control is
    // passed on to all its children (a box's document, viewport and scroll
    // bars), and one set on the area later would be passed on to every
    // control already there. Every other control sets its own font.
    QWidget *area = client();
    area->setFont(textFont());
    const FrameControls f = buildFrame(design);
    m_controls = {};
    Controls &c = m_controls;

    c.instruction = new QLabel(u"5. Put in the right suffixes."_s, area);
    c.instruction->setObjectName(u"Label2(0)"_s);
    c.instruction->setGeometry(designRect(240, 840, 3735, 375));
    c.instruction->setFont(designFont(u"Arial"_s, 12, FontStyle::Bold));
    c.instruction->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *personBox = new QComboBox(area);
    c.personBox = personBox;
    // Before anything it does asks for its interface: read by what it asks
    // for, its value the person chosen.
    readAsPersonBox(personBox, u"Person"_s);
    personBox->setObjectName(u"Combo1"_s);
    personBox->setGeometry(designRect(4200, 600, 1335, 360));
    personBox->setFont(buttonFont());
    personBox->setEditable(true);
    markHungarian(personBox->lineEdit());
    personBox->setInsertPolicy(QComboBox::NoInsert);
    personBox->setEditText(u"Ki?"_s);
    setBackground(personBox, QColor(0x00, 0xFF, 0x00));
    // Alt+K reaches it from anywhere in the window (it is last in the Tab order).
    // The field reads "Ki?" or the person already: the description does not
    // say it again.
    personBox->setAccessibleDescription(u"Choose the person the text is told in (Alt+K)"_s);
    personBox->lineEdit()->setAccessibleName(u"Person"_s);
    auto *toPersonBox = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_K), area);
    connect(toPersonBox, &QShortcut::activated, personBox,
            // Not as a shortcut's focus, which selects the field's text: a reader
            // would say it once more as selected.
            [personBox] { personBox->setFocus(Qt::OtherFocusReason); });
    personBox->installEventFilter(this); // arrows, wheel
    // The list opening: the list and its popup window.
    c.personList = personBox->view();
    c.personListWindow = personBox->view()->window();
    c.personList->installEventFilter(this);
    c.personListWindow->installEventFilter(this);
    personBox->lineEdit()->installEventFilter(this); // arrows typed in the field
    // Next is the default button: Enter in the "Ki?" field presses it too. A
    // typed name never changes the person, only a pick from the list does,
    // so the field never gets Enter for itself.
    enterPressesNext(personBox);
    enterPressesNext(personBox->lineEdit());
    // A typed name never changes the person, only a pick from the list does:
    // no completion, and the field's Enter and losing the focus no longer
    // make the box choose the item whose name was typed.
    personBox->setCompleter(nullptr);
    disconnect(personBox->lineEdit(), &QLineEdit::editingFinished, personBox, nullptr);
    disconnect(personBox->lineEdit(), &QLineEdit::returnPressed, personBox, nullptr);

    c.nextButton = new QPushButton(u"&Next"_s, area);
    c.nextButton->setObjectName(u"Command2"_s);
    c.nextButton->setGeometry(designRect(3840, 4680, 1095, 495));
    c.nextButton->setFont(buttonFont());
    c.nextButton->setDefault(true);
    c.nextButton->setEnabled(false);
    setNextButton(c.nextButton);

    for (const LabelPlace &p : LabelPlaces) {
        auto *label = new QLabel(area);
        markHungarian(label);
        label->setText(labelCaption(p.index));
        label->setObjectName(u"Label1(%1)"_s.arg(p.index));
        label->setGeometry(designRect(p.left, p.top, p.width, LineHeight));
        setSingleBorder(label);
        label->setAlignment(p.alignment | Qt::AlignTop);
        setBackground(label, rgb(p.background));
        c.textLabels[p.index] = label;
    }

    for (int i = 0; i < GapCount; ++i) {
        const GapPlace &p = GapPlaces[i];
        QPlainTextEdit *gap = createBox(u"Text1(%1)"_s.arg(i), designRect(p.left, p.top, p.width, BoxHeight),
                                        Qt::AlignLeft);
        gap->setProperty("Tag", QString::number(i));
        gap->setEnabled(false); // its colours come with the run (showGaps)
        gap->setAccessibleName(u"Gap %1 of %2: ending of %3"_s.arg(i + 1).arg(GapCount).arg(wordBeforeGap(i)));
        installAccentKeys(gap);
        c.gapBoxes[i] = gap;
    }

    const auto createNumberedBox = [this](const BoxPlace &p) {
        QPlainTextEdit *box = createBox(u"Text%1"_s.arg(p.number),
                                        designRect(p.left, p.top, p.width, BoxHeight), p.alignment);
        setBoxBackground(box, systemWindowBackground());
        switch (p.keys) {
        case AccentKeys::None:
            break;
        case AccentKeys::Shared:
            installAccentKeys(box);
            break;
        case AccentKeys::WordBoxOwn:
            // A table of their own, which differs from the shared one.
            installAccentKeys(box, &mapWordBoxKey);
            break;
        }
        return box;
    };
    const std::span<const JoinedGap> joined = joinedGaps();
    static_assert(std::tuple_size_v<decltype(Controls::wordBoxes)> == WordBoxPlaces.size());
    Q_ASSERT(joined.size() == WordBoxPlaces.size());
    for (size_t i = 0; i < WordBoxPlaces.size(); ++i) {
        QPlainTextEdit *box = createNumberedBox(WordBoxPlaces[i]);
        box->setAccessibleName(u"Word of gap %1"_s.arg(joined[i].gap + 1));
        c.wordBoxes[i] = box;
    }
    static_assert(std::tuple_size_v<decltype(Controls::fixedBoxes)> == FixedBoxPlaces.size());
    for (size_t i = 0; i < FixedBoxPlaces.size(); ++i) {
        const FixedBoxPlace &p = FixedBoxPlaces[i];
        QPlainTextEdit *box = createNumberedBox(p.place);
        box->setPlainText(fixedBoxText(p.place.number));
        box->setAccessibleName(QString::fromUtf8(p.spokenName));
        c.fixedBoxes[i] = box;
    }

    // Tab order: gaps and word boxes in reading order, then the buttons, the
    // fixed boxes and the person box.
    QList<QWidget *> order;
    for (const TextElement &e : textElements()) {
        if (e.kind == ElementKind::Gap)
            order << c.gapBoxes[e.index];
        else if (e.kind == ElementKind::WordBox)
            order << boxNumbered(e.index);
    }
    order << f.start << f.solution << f.numbers[0] << f.numbers[1] << f.numbers[2]
          << f.close << c.nextButton << fixedBox(2) << f.charButton << fixedBox(3) << fixedBox(8)
          << fixedBox(9) << personBox << f.numbers[4] << f.numbers[3];
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    connect(f.start, &QPushButton::clicked, this, &GapTextWindow::startRun);
    connect(c.nextButton, &QPushButton::clicked, this, &GapTextWindow::checkGap);
    connect(f.solution, &QPushButton::clicked, this, &GapTextWindow::showSolution);
    connect(personBox, &QComboBox::activated, this, &GapTextWindow::choosePerson);
}


QLabel *GapTextWindow::textLabel(int index) const
{
    return index >= 0 && index < int(m_controls.textLabels.size()) ? m_controls.textLabels[index] : nullptr;
}

QPlainTextEdit *GapTextWindow::gap(int index) const
{
    return index >= 0 && index < GapCount ? m_controls.gapBoxes[index] : nullptr;
}

QPlainTextEdit *GapTextWindow::wordBox(int joinedGapIndex) const
{
    const JoinedGap *joined = joinedGap(joinedGapIndex);
    return joined ? boxNumbered(joined->wordBox) : nullptr;
}

QPlainTextEdit *GapTextWindow::fixedBox(int boxNumber) const
{
    for (size_t i = 0; i < FixedBoxPlaces.size(); ++i) {
        if (FixedBoxPlaces[i].place.number == boxNumber)
            return m_controls.fixedBoxes[i];
    }
    return nullptr;
}

QPlainTextEdit *GapTextWindow::boxNumbered(int number) const
{
    for (size_t i = 0; i < WordBoxPlaces.size(); ++i) {
        if (WordBoxPlaces[i].number == number)
            return m_controls.wordBoxes[i];
    }
    return fixedBox(number);
}
