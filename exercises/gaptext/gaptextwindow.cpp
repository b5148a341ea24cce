#include "exercises/gaptext/gaptextwindow.h"

#include "exercises/gaptext/gapcontent.h"
#include "shell/reader/accessibility.h"
#include "shell/reader/accessibletext.h"
#include "shell/controls/answerlength.h"
#include "shell/frame/geometry.h"
#include "shell/voice/readaloud.h"
#include "shell/frame/shared.h"
#include "shell/controls/accentkeyfilter.h"
#include "text/tidy.h"

#include <QAbstractItemView>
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

#include <algorithm>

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
    QTextOption option = box->document()->defaultTextOption();
    option.setAlignment(alignment);
    box->document()->setDefaultTextOption(option);
    box->installEventFilter(this); // Enter, focus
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
    const FrameControls f = buildFrame(design);
    QWidget *area = client();
    m_controls = {};
    Controls &c = m_controls;

    c.instruction = new QLabel(QStringLiteral("5. Put in the right suffixes."), area);
    c.instruction->setObjectName(QStringLiteral("Label2(0)"));
    c.instruction->setGeometry(designRect(240, 840, 3735, 375));
    c.instruction->setFont(designFont(QStringLiteral("Arial"), 12, FontStyle::Bold));
    c.instruction->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *personBox = new QComboBox(area);
    c.personBox = personBox;
    // Before anything it does asks for its interface: read by what it asks
    // for, its value the person chosen.
    readAsPersonBox(personBox, QStringLiteral("Person"));
    personBox->setObjectName(QStringLiteral("Combo1"));
    personBox->setGeometry(designRect(4200, 600, 1335, 360));
    personBox->setFont(buttonFont());
    personBox->setEditable(true);
    markHungarian(personBox->lineEdit());
    personBox->setInsertPolicy(QComboBox::NoInsert);
    personBox->setEditText(QStringLiteral("Ki?"));
    setBackground(personBox, QColor(0x00, 0xFF, 0x00));
    // Alt+K reaches it from anywhere in the window (it is last in the Tab order).
    // The field reads "Ki?" or the person already: the description does not
    // say it again.
    personBox->setAccessibleDescription(QStringLiteral("Choose the person the text is told in (Alt+K)"));
    personBox->lineEdit()->setAccessibleName(QStringLiteral("Person"));
    auto *toPersonBox = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_K), area);
    connect(toPersonBox, &QShortcut::activated, personBox,
            // Not as a shortcut's focus, which selects the field's text: a reader
            // would say it once more as selected.
            [personBox] { personBox->setFocus(Qt::OtherFocusReason); });
    personBox->installEventFilter(this); // Enter, wheel
    // The list opening: the list and its popup window.
    c.personList = personBox->view();
    c.personListWindow = personBox->view()->window();
    c.personList->installEventFilter(this);
    c.personListWindow->installEventFilter(this);
    personBox->lineEdit()->installEventFilter(this); // Enter typed in the field
    // A typed name never changes the person, only a pick from the list does:
    // no completion, and the field's Enter and losing the focus no longer
    // make the box choose the item whose name was typed.
    personBox->setCompleter(nullptr);
    disconnect(personBox->lineEdit(), &QLineEdit::editingFinished, personBox, nullptr);
    disconnect(personBox->lineEdit(), &QLineEdit::returnPressed, personBox, nullptr);

    c.nextButton = new QPushButton(QStringLiteral("&Next"), area);
    c.nextButton->setObjectName(QStringLiteral("Command2"));
    c.nextButton->setGeometry(designRect(3840, 4680, 1095, 495));
    c.nextButton->setFont(buttonFont());
    c.nextButton->setDefault(true);
    c.nextButton->setEnabled(false);

    for (const LabelPlace &p : LabelPlaces) {
        auto *label = new QLabel(area);
        markHungarian(label);
        label->setText(labelCaption(p.index));
        label->setObjectName(QStringLiteral("Label1(%1)").arg(p.index));
        label->setGeometry(designRect(p.left, p.top, p.width, LineHeight));
        label->setFont(textFont());
        setSingleBorder(label);
        label->setAlignment(p.alignment | Qt::AlignTop);
        setBackground(label, rgb(p.background));
        c.textLabels[p.index] = label;
    }

    // The boxes take the text font from the client area, where it is set
    // once: a font set on each box would be passed on to its document,
    // viewport and scroll bars, box by box. Every other control on the area
    // sets its own font.
    area->setFont(textFont());
    for (int i = 0; i < GapCount; ++i) {
        const GapPlace &p = GapPlaces[i];
        QPlainTextEdit *gap = createBox(QStringLiteral("Text1(%1)").arg(i), designRect(p.left, p.top, p.width, BoxHeight),
                                        Qt::AlignLeft);
        gap->setProperty("Tag", QString::number(i));
        setBoxBackground(gap, rgb(categoryColours(gapCategory(i)).openBackground), systemWindowText());
        gap->setEnabled(false);
        gap->setAccessibleName(QStringLiteral("Gap %1 of %2: ending of %3").arg(i + 1).arg(GapCount).arg(wordBeforeGap(i)));
        installAccentKeys(gap);
        c.gapBoxes[i] = gap;
    }

    const auto createNumberedBox = [this](const BoxPlace &p) {
        QPlainTextEdit *box = createBox(QStringLiteral("Text%1").arg(p.number),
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
        box->setAccessibleName(QStringLiteral("Word of gap %1").arg(joined[i].gap + 1));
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

void GapTextWindow::load()
{
    frameLoad(QStringLiteral(": 5."));

    QComboBox *personBox = m_controls.personBox;
    personBox->addItems(personComboItems());
    personBox->setCurrentIndex(-1);
    personBox->setEditText(QStringLiteral("Ki?"));

    refillWordBoxes();

    m_run = GapRun();
    showPerson();
    showGaps();
    showButtons();

    // The first box in the tab order that can take the focus (gaps 0 to 2
    // are closed), with the caret after its word.
    QPlainTextEdit *first = m_controls.wordBoxes.front();
    first->setFocus();
    if (!first->textCursor().atEnd())
        first->moveCursor(QTextCursor::End);
}

// What a listener needs to fill a gap, found when the gap gets the focus:
// the sentence around it as far as it can be read, and the person. The word
// box of a joined gap also says what is to be done with it.
void GapTextWindow::describeGaps()
{
    const int who = m_run.person();
    const QString person = personComboItems().value(who);
    const QString caption = gaptext::personLabel(who);
    // Solved gaps read as the words they made, as the eye sees them painted.
    const bool inRun = m_run.state() != GapRun::State::Ready;
    const auto solved = [&](int gap) { return inRun && !m_run.isOpen(gap); };
    const auto context = [&](int gap) {
        return QStringLiteral("Sentence: %1 Person: %2.").arg(gapSentence(gap, caption, who, solved), person);
    };
    for (int i = 0; i < GapCount; ++i) {
        // What the gap needs where typing an ending alone would not do.
        QString need;
        if (i == 0) {
            need = expectedAnswer(who, 0) == GapRun::prefilledGapText(0)
                       ? QStringLiteral("It holds ik, as in lakik, the form verbs are listed in; right for %1. ").arg(person)
                       : QStringLiteral("It holds ik, as in lakik, the form verbs are listed in: change it for %1. ")
                             .arg(person);
        } else if (joinedGap(i)) {
            need = QStringLiteral("The word before it changes too: lengthen its last vowel in the word box, then "
                                  "type the ending here. ");
        } else if (expectedAnswer(who, i).isEmpty()) {
            need = QStringLiteral("For %1 this gap stays empty. ").arg(person);
        }
        const QString news = m_news.isEmpty() || i != m_run.currentGap() ? QString() : m_news + u' ';
        setQuietDescription(m_controls.gapBoxes[i], news + need + context(i));
    }
    for (const JoinedGap &joined : joinedGaps()) {
        QPlainTextEdit *box = boxNumbered(joined.wordBox);
        if (!box)
            continue;
        if (solved(joined.gap))
            setQuietDescription(box, QStringLiteral("Solved with gap %1: %2.")
                                         .arg(joined.gap + 1)
                                         .arg(completedWord(who, joined.gap)));
        else
            setQuietDescription(box, QStringLiteral("Lengthen the last vowel of this word; the ending goes in gap %1. %2")
                                         .arg(joined.gap + 1)
                                         .arg(context(joined.gap)));
    }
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
    // With no person picked yet the list opens on no row, and a reader has
    // only the list to say, which Qt 6.4 leaves out of its parent's children
    // (Orca takes it for gone and says nothing): the first person is
    // highlighted, still not picked, and told as the focus once the list's
    // window is active (a reader keeps the last focus it is told of, and
    // the list tells its own as its window becomes active).
    // Only the pointers are compared here: events also come from controls
    // being destroyed, whose parts are gone already.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::WindowActivate) && watched
        && (watched == m_controls.personList || watched == m_controls.personListWindow)) {
        QMetaObject::invokeMethod(
            this,
            [box = m_controls.personBox, list = m_controls.personList] {
                auto *view = qobject_cast<QAbstractItemView *>(list.data());
                if (!box || !view || !view->isVisible() || box->currentIndex() >= 0 || box->count() == 0)
                    return;
                const int row = view->currentIndex().isValid() ? view->currentIndex().row() : 0;
                view->setCurrentIndex(QModelIndex());
                view->setCurrentIndex(box->model()->index(row, 0));
            },
            Qt::QueuedConnection);
        return ExerciseForm::eventFilter(watched, event);
    }

    // Controls of an earlier opening still send events until their deferred
    // deletion; they no longer stand in this window.
    auto *control = qobject_cast<QWidget *>(watched);
    if (!control || control->window() != this)
        return ExerciseForm::eventFilter(watched, event);

    const Controls &c = m_controls;
    if (c.personBox && (watched == c.personBox || watched == c.personBox->lineEdit())) {
        // Next is the default button: Enter in the "Ki?" field presses it
        // too. A typed name never changes the person, only a pick from the
        // list does, so the field never gets Enter for itself.
        if (isEnterKey(event)) {
            if (c.nextButton && c.nextButton->isEnabled())
                c.nextButton->click();
            return true;
        }
        // An arrow on the closed box would choose the next person at once
        // and wipe every answer typed; it opens the list instead, where the
        // learner looks through the persons and picks one with Enter.
        if (isListKey(event)) {
            c.personBox->showPopup();
            return true;
        }
        // The wheel turning over the box on its way elsewhere must not change
        // the person, which would wipe the learner's answers: only a box the
        // learner is in takes the wheel.
        if (event->type() == QEvent::Wheel && !c.personBox->hasFocus()) {
            event->ignore();
            return true;
        }
        return ExerciseForm::eventFilter(watched, event);
    }

    auto *box = qobject_cast<QPlainTextEdit *>(watched);
    if (!box)
        return ExerciseForm::eventFilter(watched, event);

    if (isEnterKey(event)) {
        // Next is the default button; a line break never goes into a box.
        if (c.nextButton && c.nextButton->isEnabled())
            c.nextButton->click();
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        if (const int gap = gapOf(box); gap >= 0) {
            gapEntered(gap);
        } else if (isWordBox(box)) {
            // Coming back to the window or out of a menu is no entering of
            // the box: the caret stays where the learner left it.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                wordBoxEntered(box, reason);
        }
    }
    return ExerciseForm::eventFilter(watched, event);
}

void GapTextWindow::gapEntered(int gap)
{
    if (!m_showing)
        m_run.takeGap(gap);
}

void GapTextWindow::wordBoxEntered(QPlainTextEdit *box, Qt::FocusReason reason)
{
    if (box->textCursor().atEnd())
        return;
    // A reader drops a focus move that comes right after a caret move in the
    // same box: from the keyboard the caret goes to the end once the focus
    // has arrived. A click places the caret itself, after this.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        QMetaObject::invokeMethod(box, [box] { box->moveCursor(QTextCursor::End); }, Qt::QueuedConnection);
    else
        box->moveCursor(QTextCursor::End);
}

void GapTextWindow::startRun()
{
    carryOut(m_run.start());
}

// Judges the gap the learner is on.
void GapTextWindow::checkGap()
{
    takeGapFromFocus();
    const int gap = m_run.currentGap();
    const QPlainTextEdit *word = wordBox(gap); // joined gaps only
    const GapRunStep step = m_run.answer(gap, boxText(m_controls.gapBoxes[gap]), word ? boxText(word) : QString());
    if (!step.spoken.isEmpty())
        readAloud().say(step.spoken); // before the done message, so heard while it is up
    // The focus moves on to the next open gap without a word: the gap says
    // what was right and how much is left as it gets the focus.
    if (step.verdict == GapRunStep::Verdict::Right) {
        int left = 0;
        for (int i = 0; i < GapCount; ++i)
            left += m_run.isOpen(i);
        m_news = left == 1 ? QStringLiteral("Right; 1 gap left.") : QStringLiteral("Right; %1 gaps left.").arg(left);
    }
    carryOut(step);
    m_news.clear();
    if (m_run.state() == GapRun::State::Finished && step.verdict == GapRunStep::Verdict::Right) {
        // Restart has the focus once the message is closed: it reads the
        // solved text whole.
        setQuietDescription(startButton(), QStringLiteral("All gaps solved. The text: ") + wholeText(m_run.person())
                                               + QStringLiteral(" Alt+R starts a new run."));
    }
}

// The expected answer of the gap the learner is on, whatever Next looked at
// last.
void GapTextWindow::showSolution()
{
    takeGapFromFocus();
    // The message shows the ending after a dash: a listener hears the gap
    // say it in words once the message is closed.
    const int gap = m_run.currentGap();
    const QString ending = expectedAnswer(m_run.person(), gap);
    if (joinedGap(gap))
        m_news = QStringLiteral("Solution: the whole word is %1, the ending %2 in this gap.")
                     .arg(completedWord(m_run.person(), gap), ending);
    else if (ending.isEmpty())
        m_news = QStringLiteral("Solution: this gap stays empty.");
    else
        m_news = QStringLiteral("Solution: %1, the word %2.").arg(ending, completedWord(m_run.person(), gap));
    carryOut(m_run.solution());
    m_news.clear();
}

void GapTextWindow::choosePerson()
{
    carryOut(m_run.choosePerson(m_controls.personBox->currentText()));
}

void GapTextWindow::carryOut(const GapRunStep &step)
{
    const QScopedValueRollback showing(m_showing, true);
    // A reader drops a focus move that comes right after a text or caret
    // change in the box it goes to: the gap about to take the focus gets its
    // new text after the focus, and a box whose text stays is left alone.
    QPlainTextEdit *focusGap = step.focus == GapRunStep::Focus::Gap ? gap(step.focusGap) : nullptr;
    QString focusGapText;
    bool refillFocusGap = false;
    if (step.refillGaps) {
        for (int i = 0; i < GapCount; ++i) {
            QPlainTextEdit *box = m_controls.gapBoxes[i];
            const QString text = GapRun::prefilledGapText(i);
            if (box->toPlainText() == text)
                continue;
            if (box == focusGap && !box->hasFocus()) {
                focusGapText = text;
                refillFocusGap = true;
                continue;
            }
            box->setPlainText(text);
        }
    }
    if (step.refillWordBoxes)
        refillWordBoxes();
    personLabel()->setText(gaptext::personLabel(m_run.person()));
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
        if (focusGap)
            focusGap->setFocus();
        break;
    case GapRunStep::Focus::StartButton:
        startButton()->setFocus();
        break;
    }
    if (refillFocusGap)
        focusGap->setPlainText(focusGapText);
}

void GapTextWindow::refillWordBoxes()
{
    const std::span<const JoinedGap> joined = joinedGaps();
    for (size_t i = 0; i < joined.size(); ++i) {
        const QString text = QString::fromUtf16(joined[i].defaultText);
        QPlainTextEdit *box = m_controls.wordBoxes[i];
        if (box->toPlainText() == text) // a reader hears no change where there is none
            continue;
        box->setPlainText(text);
        // Where entering the box puts it: no caret move then, just as the
        // focus arrives, which a reader would drop.
        box->moveCursor(QTextCursor::End);
    }
}

// After a person change the focus goes to Start: it says whose text the
// next run tells, as the person label shows it.
void GapTextWindow::showPerson()
{
    QPushButton *start = startButton();
    const QString person = QStringLiteral("Person: ") + personComboItems().value(m_run.person());
    setQuietDescription(start, person);
    describeGaps();
}

void GapTextWindow::showGaps()
{
    for (int i = 0; i < GapCount; ++i) {
        QPlainTextEdit *box = m_controls.gapBoxes[i];
        const GapColours colours = m_run.colours(i);
        setBoxBackground(box, rgb(colours.background));
        setTextColour(box, colours.text ? rgb(*colours.text) : systemWindowText());
        box->setEnabled(m_run.isOpen(i));
    }
}

void GapTextWindow::showButtons()
{
    const bool running = m_run.state() == GapRun::State::Running;
    changeQuietly(startButton(), [this] {
        startButton()->setText(m_run.restartOffered() ? QStringLiteral("&Restart") : QStringLiteral("&Start"));
    });
    m_controls.nextButton->setEnabled(running);
    solutionButton()->setEnabled(running);
}

void GapTextWindow::takeGapFromFocus()
{
    if (const int gap = gapOf(focusWidget()); gap >= 0)
        m_run.takeGap(gap);
}

int GapTextWindow::gapOf(const QObject *box) const
{
    if (!box)
        return -1;
    for (int i = 0; i < GapCount; ++i) {
        if (m_controls.gapBoxes[i] == box)
            return i;
    }
    return -1;
}

bool GapTextWindow::isWordBox(const QObject *box) const
{
    return std::find(m_controls.wordBoxes.begin(), m_controls.wordBoxes.end(), box) != m_controls.wordBoxes.end();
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
