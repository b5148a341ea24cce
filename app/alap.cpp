/*
 * Builds a menu window whose four picture buttons each open an exercise window and then close the
 * menu. createControls() makes the widgets, keeps them in the member pointers and connects each to
 * its handler; Form_Load() then opens the background, centres the menu and writes two shared
 * values. The numbers in the member names do not follow the exercises: AniButton3 is exercise 2,
 * AniButton2 is exercise 3 and AniButton4 is exercise 5. exerciseButton() and exerciseTitle()
 * translate from the exercise number.
 */
#include "app/alap.h"

#include "exercises/gaptext/z05d5.h"
#include "exercises/pictures/z05d3.h"
#include "shell/desktop.h"
#include "shell/geometry.h"
#include "app/hatter.h"
#include "shell/shared.h"
#include "shell/widgets.h"
#include "app/windows.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

namespace {

// Wrapping and top alignment work together: a short caption stays at the top of its rectangle and
// a long one runs on below. Label7 is given a height of 615 instead of 375 to leave room for a
// second line.
QLabel *menuLabel(QWidget *parent, const char *name, const QString &caption, const QRect &geometry, FontStyle style)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setGeometry(geometry);
    label->setFont(designFont(QStringLiteral("Times New Roman"), 12, style));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

alap::alap()
    : Form(QStringLiteral("alap"), 5985, 6915)
{
    // With CustomizeWindowHint the title bar gets just what is listed here: title, system menu and
    // close button, with no minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    // The design leaves the title bar empty; an empty title would make the
    // window system show the program name instead, so it is one space.
    setWindowTitle(QStringLiteral(" "));
    // A listener still hears which window this is.
    setAccessibleName(QStringLiteral("Zorvik: main menu"));
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, FontStyle::Bold));
    setBackground(this, QColor(0xC0, 0xC0, 0xC0));
}

// The client area owns the widgets; the members are plain pointers that delete nothing. Creation
// order is also Tab order, so the buttons are made from top to bottom and End comes last.
void alap::createControls()
{
    QWidget *area = client();

    Panel3D1 = new Panel3D(area);
    Panel3D1->setObjectName(QStringLiteral("Panel3D1"));
    Panel3D1->setGeometry(designRect(360, 240, 5295, 750));
    Panel3D1->setCaption(QStringLiteral("Choose an exercise and click the icon"));
    Panel3D1->setFont(designFont(QStringLiteral("Times New Roman"), 14.25, FontStyle::Bold));
    Panel3D1->setCaptionColour(QColor(0x00, 0x80, 0x80));
    setBackground(Panel3D1, QColor(0xC0, 0xC0, 0xC0));

    // Pointers to members let one loop both fill the right field and connect the right handler. A
    // new row also needs its own case in exerciseButton() and exerciseTitle().
    struct ButtonDesign
    {
        PictureButton *alap::*member;
        const char *name;
        const char *caption;
        int top, height;
        const char *picture;
        void (alap::*handler)();
        const char *spokenName;  // what the bold label beside the button says
        const char *description; // and the italic one
    };
    // Rows stand in exercise order, not in the order of the member numbers. Tops and heights are
    // design units and leave 210 between buttons: 1320 + 870 = 2190 and the next starts at 2400;
    // the taller third ends at 3480 + 990 = 4470, before 4680.
    const ButtonDesign buttons[] = {
        {&alap::AniButton1, "AniButton1", "&1", 1320, 870, ":/notebook.svg", &alap::AniButton1_Click,
         "Exercise 1: Put in the correct suffixes", "Verbs: Plural"},
        {&alap::AniButton3, "AniButton3", "&2", 2400, 870, ":/notebook.svg", &alap::AniButton3_Click,
         "Exercise 2: Put in the correct suffixes", "Verbs: Singular and Plural"},
        {&alap::AniButton2, "AniButton2", "&3", 3480, 990, ":/speaker.svg", &alap::AniButton2_Click,
         "Exercise 3: Make sentences according to the pictures",
         "Sentences with adverbs of place or direct object"},
        {&alap::AniButton4, "AniButton4", "&5", 4680, 870, ":/notebook.svg", &alap::AniButton4_Click,
         "Exercise 5: Fill in the gaps", "Verbs, adverbs of place and direct object"},
    };
    for (const ButtonDesign &d : buttons) {
        auto *button = new PictureButton(area);
        button->setObjectName(QString::fromUtf8(d.name));
        // The ampersand makes the digit the button's keyboard shortcut, so "&5" answers to Alt+5.
        button->setText(QString::fromUtf8(d.caption));
        button->setGeometry(designRect(480, d.top, 735, d.height));
        button->setFont(designFont(QStringLiteral("MS Sans Serif"), 13.5, FontStyle::Bold));
        button->setPicture(QString::fromUtf8(d.picture));
        // Read as the exercise it opens; its digit alone says nothing.
        button->setAccessibleName(QString::fromUtf8(d.spokenName));
        button->setAccessibleDescription(QString::fromUtf8(d.description));
        setBackground(button, QColor(0xE0, 0xE0, 0xE0));
        setTextColour(button, QApplication::palette().color(QPalette::WindowText));
        // Connecting by function pointer works with ordinary member functions. This class has no
        // Q_OBJECT, so handlers named as strings with SLOT() would not be found.
        connect(button, &PictureButton::clicked, this, d.handler);
        // Stores the button in the field that the row names: the second row fills AniButton3.
        this->*d.member = button;
    }

    // Labels begin at 1440, clear of the buttons, whose right edge is 480 + 735 = 1215. Each
    // italic line starts 360 below its bold one, as with 1440 and 1800 here.
    Label1 = menuLabel(area, "Label1", QStringLiteral("Put in the correct suffixes."), designRect(1440, 1440, 3135, 375), FontStyle::Bold);
    Label5 = menuLabel(area, "Label5", QStringLiteral("(Verbs: Plural)"), designRect(1440, 1800, 2895, 375), FontStyle::Italic);
    Label2 = menuLabel(area, "Label2", QStringLiteral("Put in the correct suffixes."), designRect(1440, 2520, 4095, 375), FontStyle::Bold);
    Label6 = menuLabel(area, "Label6", QStringLiteral("(Verbs: Singular and Plural)"), designRect(1440, 2880, 2775, 375), FontStyle::Italic);
    Label3 = menuLabel(area, "Label3", QStringLiteral("Make sentences according to the pictures."), designRect(1440, 3480, 4335, 375), FontStyle::Bold);
    Label7 = menuLabel(area, "Label7", QStringLiteral("(Sentences with adverbs of place or direct object.)"), designRect(1440, 3840, 3975, 615), FontStyle::Italic);
    Label4 = menuLabel(area, "Label4", QStringLiteral("Fill in the gaps. "), designRect(1440, 4680, 1695, 375), FontStyle::Bold);
    Label8 = menuLabel(area, "Label8", QStringLiteral("(Verbs, adverbs of place and direct object.)"), designRect(1440, 5040, 4215, 375), FontStyle::Italic);

    Command1 = new QPushButton(QStringLiteral("&End"), area);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(designRect(2280, 5880, 1215, 495));
    Command1->setFont(designFont(QStringLiteral("MS Sans Serif"), 12, FontStyle::Bold));
    setBackground(Command1, QApplication::palette().color(QPalette::Base));
    connect(Command1, &QPushButton::clicked, this, &alap::Command1_Click);

    auto *bar = new QMenuBar;
    setMenuBar(bar);
    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    // The menu owns the actions it creates, so these members are only handles for connecting and
    // for the accessors.
    mnuabout = help->addAction(QStringLiteral("&About..."));
    mnuabout->setObjectName(QStringLiteral("mnuabout"));
    mnuHow = help->addAction(QStringLiteral("&How to ..."));
    mnuHow->setObjectName(QStringLiteral("mnuHow"));
    connect(mnuabout, &QAction::triggered, this, &alap::mnuabout_Click);
    connect(mnuHow, &QAction::triggered, this, &alap::mnuHow_Click);
}

void alap::Form_Load()
{
    windows().background->open();
    // Centred by the main menu's own formulas: top first, then left.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // This is the whole screen, including any space taken by desktop panels. Adding area.top()
        // and area.left() keeps the result right for a screen that does not start at 0, 0. On a
        // screen 1080 high from 0, a window 460 high gets 540 - 230 = 310 as its top. With no
        // primary screen the position is left alone.
        const QRect area = screen->geometry();
        // Client-area placement, as CenterOnScreen does (x() and y() would be
        // the frame's).
        const QRect client = geometry();
        setGeometry(QRect(QPoint(client.x(), area.top() + area.height() / 2 - height() / 2), size()));
        // geometry() is read again here because the line above has just changed the top;
        // client.y() would put the old one back.
        setGeometry(QRect(QPoint(area.left() + area.width() / 2 - width() / 2, geometry().y()), size()));
    }
    shared().WinPosResult = keepOnTop(this, true);
    shared().NewLine = QStringLiteral("\r\n");
}

// The exercise is opened before the menu closes, so that there is no moment with neither on
// screen. The other exercise handlers keep the same order.
void alap::AniButton1_Click()
{
    openSuffixWindow(1);
    close();
}

// The argument is the exercise number on the button's face, 2, not the 3 in the member's name.
void alap::AniButton3_Click()
{
    openSuffixWindow(2);
    close();
}

void alap::AniButton2_Click()
{
    windows().pictures->open();
    close();
}

void alap::AniButton4_Click()
{
    windows().gapText->open();
    close();
}

// The background is a window of its own, so it is closed explicitly before the program is told to
// end.
void alap::Command1_Click()
{
    windows().background->close();
    desktop().endProgram();
}

// Unlike the exercise handlers, this leaves the menu open behind the dialog.
void alap::mnuabout_Click()
{
    openAboutDialog();
}

void alap::mnuHow_Click()
{
    // The title is put together at each click, so it starts with whatever WindowTitle holds at
    // that moment.
    desktop().message(this, MessageIcon::Information, shared().WindowTitle + QStringLiteral("     How to ..."),
                      QStringLiteral("Select the exercise you want to work with by clicking on its number. (All of "
                                     "them correspond to those in the part D of  \"Tervenda\".)"));
}

// There is no exercise 4 on this menu, so 4 falls to the default and gives nullptr, as do 0 and
// negative numbers.
PictureButton *alap::exerciseButton(int exercise) const
{
    switch (exercise) {
    case 1: return AniButton1;
    case 2: return AniButton3;
    case 3: return AniButton2;
    case 5: return AniButton4;
    default: return nullptr;
    }
}

// Gives the bold label, not the italic one. The mapping differs from the buttons': exercise 2 is
// Label2 here but AniButton3 there, and exercise 5 is Label4.
QLabel *alap::exerciseTitle(int exercise) const
{
    switch (exercise) {
    case 1: return Label1;
    case 2: return Label2;
    case 3: return Label3;
    case 5: return Label4;
    default: return nullptr;
    }
}
