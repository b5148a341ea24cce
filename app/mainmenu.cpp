/*
 * Builds a menu from a table with one row per exercise and hands the learner's choice to the
 * navigator. createControls() turns each row into a button and two labels and files them in
 * m_controls.exercises, where exerciseRow() later finds them by exercise number. A click runs
 * openExercise(), which has the exercise opened and then closes the menu; About and How to leave
 * it open. The background is passed in from outside: load() opens it and endProgram() closes it.
 */
#include "app/mainmenu.h"

#include "text/messages.h"

#include "shell/voice/desktop.h"
#include "shell/frame/geometry.h"
#include "shell/frame/navigation.h"
#include "shell/frame/shared.h"
#include "shell/controls/widgets.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

namespace {

// The style is the only part of the font that varies: titles are bold and subtitles italic. The
// parent owns the label, and the name is kept as its objectName.
QLabel *menuLabel(QWidget *parent, const char *name, const QString &caption, const QRect &geometry, FontStyle style)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setGeometry(geometry);
    label->setFont(designFont(u"Times New Roman"_s, 12, style));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

// The background may be null; load() and endProgram() test it before use. Only window-wide
// settings are made here, and the widgets wait for createControls().
MainMenu::MainMenu(Form *background)
    : Form(u"alap"_s, 5985, 6915)
    , m_background(background)
{
    // Minimise and maximise are left out of this list, and CustomizeWindowHint keeps Qt from
    // adding them by default.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    // The title bar stays empty: the menu names itself in its picture. An
    // empty title would make the window system show the program name
    // instead, so it is one space.
    setWindowTitle(u" "_s);
    // A listener still hears which window this is.
    setAccessibleName(u"Zorvik: main menu"_s);
    setFont(designFont(u"MS Sans Serif"_s, 8.25, FontStyle::Bold));
    setBackground(this, QColor(0xC0, 0xC0, 0xC0));
}

// The table is read twice: first for all the buttons, then for all the labels. Merging the loops
// would mix labels between the buttons and change the order of creation.
void MainMenu::createControls()
{
    QWidget *area = client();
    Controls &c = m_controls;

    c.heading = new Panel3D(area);
    c.heading->setObjectName(u"Panel3D1"_s);
    c.heading->setGeometry(designRect(360, 240, 5295, 750));
    c.heading->setCaption(u"Choose an exercise and click the icon"_s);
    c.heading->setFont(designFont(u"Times New Roman"_s, 14.25, FontStyle::Bold));
    c.heading->setCaptionColour(QColor(0x00, 0x80, 0x80));
    setBackground(c.heading, QColor(0xC0, 0xC0, 0xC0));

    // Units differ within a row: top and height are still design units, converted when the button
    // is placed, while the two rectangles have already been through designRect(). The texts are
    // plain literals, turned into QString in the loops.
    struct RowDesign
    {
        int exercise;
        const char *buttonName;
        int top, height; // of the button
        const char *picture;
        const char *spokenName;  // what the bold label beside the button says
        const char *description; // and the italic one
        const char *titleName;
        const char *title;
        QRect titleRect;
        const char *subtitleName;
        const char *subtitle;
        QRect subtitleRect;
    };
    // A row's position is also its index in m_controls.exercises and its place in the Tab order.
    // It is not the exercise number: the row at index 3 is exercise 5. Designated initialisers
    // must keep the order in which RowDesign declares its fields.
    const RowDesign rows[] = {
        {.exercise = 1, .buttonName = "AniButton1", .top = 1320, .height = 870, .picture = ":/notebook.svg",
         .spokenName = "Exercise 1: Put in the correct suffixes", .description = "Verbs: Plural",
         .titleName = "Label1", .title = "Put in the correct suffixes.", .titleRect = designRect(1440, 1440, 3135, 375),
         .subtitleName = "Label5", .subtitle = "(Verbs: Plural)", .subtitleRect = designRect(1440, 1800, 2895, 375)},
        {.exercise = 2, .buttonName = "AniButton3", .top = 2400, .height = 870, .picture = ":/notebook.svg",
         .spokenName = "Exercise 2: Put in the correct suffixes", .description = "Verbs: Singular and Plural",
         .titleName = "Label2", .title = "Put in the correct suffixes.", .titleRect = designRect(1440, 2520, 4095, 375),
         .subtitleName = "Label6", .subtitle = "(Verbs: Singular and Plural)",
         .subtitleRect = designRect(1440, 2880, 2775, 375)},
        {.exercise = 3, .buttonName = "AniButton2", .top = 3480, .height = 990, .picture = ":/speaker.svg",
         .spokenName = "Exercise 3: Make sentences according to the pictures",
         .description = "Sentences with adverbs of place or direct object", .titleName = "Label3",
         .title = "Make sentences according to the pictures.", .titleRect = designRect(1440, 3480, 4335, 375),
         .subtitleName = "Label7", .subtitle = "(Sentences with adverbs of place or direct object.)",
         .subtitleRect = designRect(1440, 3840, 3975, 615)},
        {.exercise = 5, .buttonName = "AniButton4", .top = 4680, .height = 870, .picture = ":/notebook.svg",
         .spokenName = "Exercise 5: Fill in the gaps", .description = "Verbs, adverbs of place and direct object",
         .titleName = "Label4", .title = "Fill in the gaps. ", .titleRect = designRect(1440, 4680, 1695, 375),
         .subtitleName = "Label8", .subtitle = "(Verbs, adverbs of place and direct object.)",
         .subtitleRect = designRect(1440, 5040, 4215, 375)},
    };
    // The loops index exercises[i] without a bounds check, so a table of another length has to
    // fail at compile time. Only the lengths are compared: a wrong number inside a row would still
    // compile.
    static_assert(std::size(rows) == std::tuple_size_v<decltype(Controls::exercises)>);
    static_assert(std::size(rows) == ExerciseNumbers.size()); // a row for each exercise
    for (size_t i = 0; i < std::size(rows); ++i) {
        const RowDesign &d = rows[i];
        auto *button = new PictureButton(area);
        button->setObjectName(QString::fromUtf8(d.buttonName));
        // Shortcut and caption both come from the exercise number: 5 becomes "&5", which answers
        // to Alt+5.
        button->setText(u"&"_s + QString::number(d.exercise));
        button->setGeometry(designRect(480, d.top, 735, d.height));
        button->setFont(designFont(u"MS Sans Serif"_s, 13.5, FontStyle::Bold));
        button->setPicture(QString::fromUtf8(d.picture));
        // Read as the exercise it opens; its digit alone says nothing.
        button->setAccessibleName(QString::fromUtf8(d.spokenName));
        button->setAccessibleDescription(QString::fromUtf8(d.description));
        setBackground(button, QColor(0xE0, 0xE0, 0xE0));
        setTextColour(button, QApplication::palette().color(QPalette::WindowText));
        // The number is copied because the lambda outlives this function: rows is a local array,
        // and a reference to d would dangle by the time of the first click. Passing this as the
        // context also ends the connection when the menu is destroyed.
        const int exercise = d.exercise;
        connect(button, &PictureButton::clicked, this, [this, exercise] { openExercise(exercise); });
        // Replaces the whole entry, so no pointer from an earlier build of the controls stays
        // behind. The two labels are null until the second loop fills them.
        c.exercises[i] = {exercise, button, nullptr, nullptr};
    }
    // The labels follow the buttons in the order of creation, which is the
    // order Tab takes.
    for (size_t i = 0; i < std::size(rows); ++i) {
        const RowDesign &d = rows[i];
        // The same index is used in both loops, which is what pairs a label with its button.
        c.exercises[i].title = menuLabel(area, d.titleName, QString::fromUtf8(d.title), d.titleRect, FontStyle::Bold);
        c.exercises[i].subtitle =
            menuLabel(area, d.subtitleName, QString::fromUtf8(d.subtitle), d.subtitleRect, FontStyle::Italic);
    }

    // Made after the exercise buttons, so Tab reaches it after them; plain labels do not take the
    // focus.
    c.endButton = new QPushButton(u"&End"_s, area);
    c.endButton->setObjectName(u"Command1"_s);
    c.endButton->setGeometry(designRect(2280, 5880, 1215, 495));
    c.endButton->setFont(designFont(u"MS Sans Serif"_s, 12, FontStyle::Bold));
    setBackground(c.endButton, QApplication::palette().color(QPalette::Base));
    connect(c.endButton, &QPushButton::clicked, this, &MainMenu::endProgram);

    auto *bar = new QMenuBar;
    setMenuBar(bar);
    QMenu *help = bar->addMenu(u"&Help"_s);
    help->setObjectName(u"mnuHelp"_s);
    // The Help menu owns both actions; m_controls only refers to them.
    c.aboutItem = help->addAction(u"&About..."_s);
    c.aboutItem->setObjectName(u"mnuabout"_s);
    c.howToItem = help->addAction(u"&How to ..."_s);
    c.howToItem->setObjectName(u"mnuHow"_s);
    connect(c.aboutItem, &QAction::triggered, this, &MainMenu::showAbout);
    connect(c.howToItem, &QAction::triggered, this, &MainMenu::showHowTo);
}

void MainMenu::load()
{
    // Opened before the menu is placed and kept on top, so that the menu ends up in front of it.
    if (m_background)
        m_background->open();
    // Centred by the main menu's own formulas: top first, then left.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // Measured on the full screen, not on the part that desktop panels leave free. The
        // screen's own origin is added: if it starts at 1920 and is 1280 wide, a window 400 wide
        // goes to 1920 + 640 - 200 = 2360. Without a primary screen the window keeps its position.
        const QRect area = screen->geometry();
        // Client-area placement, as centerOnScreen does (x() and y() would be
        // the frame's).
        const QRect client = geometry();
        // Moves the window vertically only: x is taken over unchanged and the size stays as it is.
        setGeometry(QRect(QPoint(client.x(), area.top() + area.height() / 2 - height() / 2), size()));
        // Now horizontally only. The top must come from a fresh geometry(), as client still holds
        // the one from before the first move.
        setGeometry(QRect(QPoint(area.left() + area.width() / 2 - width() / 2, geometry().y()), size()));
    }
    desktop().keepOnTop(this, true);
}

// The number is passed on as it is, and the navigator decides which window belongs to it. The menu
// closes after that call, so the exercise is asked for while the menu is still there.
void MainMenu::openExercise(int exercise)
{
    if (Navigator *nav = navigator())
        nav->openExercise(exercise);
    close();
}

// The background goes first, since it is a separate window and closing the menu would not take it
// along. The program is told to end whether or not there is a background.
void MainMenu::endProgram()
{
    if (m_background)
        m_background->close();
    desktop().endProgram();
}

void MainMenu::showAbout()
{
    if (Navigator *nav = navigator())
        nav->openAbout();
}

// The title is built at the time of the click and so begins with the current exerciseTitle.
void MainMenu::showHowTo()
{
    desktop().message(this, MessageIcon::Information, shared().exerciseTitle + u"     How to ..."_s,
                      u"Select the exercise you want to work with by clicking on its number. (All of "
                                     "them correspond to those in the part D of  \"Tervenda\".)"_s);
}

// Searches by number because the numbers have a gap and cannot serve as an index: 5 is found at
// index 3, while 4 matches no row and gives nullptr. The result points into m_controls, so it must
// not be kept beyond the life of the menu.
const MainMenu::ExerciseRow *MainMenu::exerciseRow(int exercise) const
{
    for (const ExerciseRow &row : m_controls.exercises)
        if (row.exercise == exercise)
            return &row;
    return nullptr;
}

// Null has two meanings here: no row has this number, or the row is there but holds no button at
// the moment. Callers have to test the result in either case.
PictureButton *MainMenu::exerciseButton(int exercise) const
{
    const ExerciseRow *row = exerciseRow(exercise);
    return row ? row->button.data() : nullptr;
}

QLabel *MainMenu::exerciseTitle(int exercise) const
{
    // Goes through the same lookup as exerciseButton(), so both accept the same numbers. Only the
    // bold title is returned, not the subtitle.
    const ExerciseRow *row = exerciseRow(exercise);
    return row ? row->title.data() : nullptr;
}
