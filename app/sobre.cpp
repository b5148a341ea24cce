/*
 * Runs one window in two modes, picked by the shared AboutSeen flag: a splash that closes itself
 * and leads to the main menu, and an About box that waits for OK. createControls builds the
 * controls and both timers, and has to run before Form_Load, which uses them to set up the mode.
 * In splash mode the first paint starts Timer1, whose timeout opens the menu and closes this
 * window. Timer2 turns the emblem in both modes by copying pictures from three hidden frames.
 * openAsDialog opens the window and then forces the dialog state, whichever mode the load step
 * chose.
 */
#include "app/sobre.h"

#include "shell/accessibility.h"
#include "app/alap.h"
#include "shell/desktop.h"
#include "shell/geometry.h"
#include "shell/shared.h"
#include "shell/widgets.h"
#include "app/windows.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// One grey for the window, both panels and the OK button, so that their edges do not show as
// patches of another shade.
const QColor PanelGrey(0xC0, 0xC0, 0xC0);

// The parent owns the label. No background is set, so the panel's grey shows through, and a
// caption wider than its rectangle wraps instead of being cut off.
QLabel *transparentLabel(QWidget *parent, const char *name, const QString &caption, const QRect &geometry,
                         const QFont &font)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setGeometry(geometry);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

// The picture is given as a resource path. Timer2_Timer later reads that path back through
// picture() to tell which frame is showing.
ImageControl *image(QWidget *parent, const char *name, const QRect &geometry, const QString &picture)
{
    auto *control = new ImageControl(parent);
    control->setObjectName(QString::fromUtf8(name));
    control->setGeometry(geometry);
    control->setPicture(picture);
    return control;
}

} // namespace

sobre::sobre()
    : Form(QStringLiteral("sobre"), 5445, 3405)
{
    // No control box: the learner closes it with OK, never from the title bar.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("  About Zorvik!"));
    setFont(designFont(QStringLiteral("MS Sans Serif"), 12, FontStyle::Bold));
    setBackground(this, PanelGrey);
}

// Rectangles count from each control's own parent, and the parents differ. OK stands on the client
// area at top 2760, the notepad on SSPanel1 at 2640; the panel itself starts at 120, so 120 + 2640
// puts both on the same line. Moving a control to another parent means shifting its rectangle too.
void sobre::createControls()
{
    QWidget *area = client();
    const QString serif = QStringLiteral("Times New Roman");

    SSPanel1 = new Panel3D(area);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setGeometry(designRect(120, 120, 5175, 3135));
    SSPanel1->setFont(designFont(QStringLiteral("MS Sans Serif"), 12, FontStyle::Bold));
    setBackground(SSPanel1, PanelGrey);

    SSPanel2 = new Panel3D(SSPanel1);
    SSPanel2->setObjectName(QStringLiteral("SSPanel2"));
    SSPanel2->setGeometry(designRect(1200, 480, 2655, 495));
    SSPanel2->setCaption(QStringLiteral("Z O R V I K !"));
    SSPanel2->setFont(designFont(serif, 18, FontStyle::Bold));
    SSPanel2->setCaptionColour(Qt::black);
    setBackground(SSPanel2, PanelGrey);

    Label5 = transparentLabel(SSPanel1, "Label5",
                              QStringLiteral("(Magyar mint idegen nyelv     Hungarian as a foreign language)"),
                              designRect(780, 960, 3735, 615), designFont(serif, 12));
    // Widened about its centre: with these metrics the designed width breaks
    // "Hungarian as a foreign language)" onto a third, clipped line.
    Label5->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setTextColour(Label5, Qt::black);

    Label1 = transparentLabel(SSPanel1, "Label1", QStringLiteral("On the basis of the book: Tervenda  "),
                              designRect(360, 1680, 3975, 255), designFont(serif, 9, FontStyle::Italic));

    // Gets its first frame from Form_Load, on each load.
    Image1 = image(SSPanel1, "Image1", designRect(4560, 120, 495, 495), QString());
    Image1->setAccessibleName(QStringLiteral("Emblem"));
    // The notepad answers the keyboard as well as the mouse.
    Image2 = new ActivatableImage(SSPanel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(designRect(4680, 2640, 360, 360));
    Image2->setPicture(QStringLiteral(":/notepad.svg"));
    Image2->setAccessibleName(QStringLiteral("More information"));
    Image2->setCursor(Qt::ArrowCursor);
    connect(Image2, &ImageControl::clicked, this, &sobre::Image2_Click);

    Label6 = transparentLabel(SSPanel1, "Label6", QStringLiteral("For more information click here:"),
                              designRect(1920, 2760, 2775, 255), designFont(serif, 9.75, FontStyle::Italic));
    setTextColour(Label6, Qt::black);

    // A sibling of SSPanel1, not its child. Created after the panel, it is stacked above it;
    // created earlier, it would lie hidden behind it.
    Command1 = new QPushButton(QStringLiteral("&OK"), area);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(designRect(360, 2760, 855, 375));
    Command1->setFont(designFont(QStringLiteral("MS Sans Serif"), 9.75, FontStyle::Bold));
    setBackground(Command1, PanelGrey);
    // Stays hidden until Form_Load or openAsDialog settles on dialog mode, so the splash never
    // offers a button.
    Command1->hide();
    connect(Command1, &QPushButton::clicked, this, &sobre::Command1_Click);
    // OK first, then the notepad: the order they stand in on the last line.
    setTabOrder(Command1, Image2);

    // These three only store the picture paths the emblem cycles through. They lie over the panel,
    // so they must stay hidden.
    Image3 = image(area, "Image3", designRect(240, 3000, 615, 495), QStringLiteral(":/emblem1.svg"));
    Image4 = image(area, "Image4", designRect(960, 3000, 615, 495), QStringLiteral(":/emblem2.svg"));
    Image5 = image(area, "Image5", designRect(1680, 3000, 615, 495), QStringLiteral(":/emblem3.svg"));
    for (ImageControl *frame : {Image3, Image4, Image5})
        frame->hide();

    // Not started here: paintEvent starts it once the splash has been drawn, and in dialog mode it
    // does not run.
    Timer1 = new QTimer(area);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(800);
    Timer1->setTimerType(Qt::PreciseTimer); // a coarse timer may end it 40 ms early
    connect(Timer1, &QTimer::timeout, this, &sobre::Timer1_Timer);

    Timer2 = new QTimer(area);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(700);
    connect(Timer2, &QTimer::timeout, this, &sobre::Timer2_Timer);
    Timer2->start();
}

// AboutSeen is 0 until the window has been closed once, so the first opening is the splash and
// later ones are dialogs.
void sobre::Form_Load()
{
    CenterOnScreen(this);
    shared().WinPosResult = keepOnTop(this, true);
    // Timer2_Timer moves on only from a picture that equals one of the three frames, so the emblem
    // has to begin on one of them.
    Image1->setPicture(Image3->picture());
    show();
    // Arms paintEvent to start the countdown; in dialog mode it stays false and no paint can start
    // Timer1.
    m_splashAwaitsFrame = shared().AboutSeen == 0;
    if (shared().AboutSeen == 0) {
        setCursor(Qt::WaitCursor);
        Command1->hide();
    } else {
        setCursor(Qt::ArrowCursor);
        Command1->show();
        Command1->setFocus(); // a dialog: Enter closes it
        Timer1->stop();
    }
}

void sobre::paintEvent(QPaintEvent *event)
{
    Form::paintEvent(event);
    if (m_splashAwaitsFrame && isOpen()) {
        // Cleared before the start so that this happens once per splash. Starting a running QTimer
        // begins its interval again, so each further repaint would put off the end of the splash
        // by another 800 ms.
        m_splashAwaitsFrame = false;
        Timer1->start();
    }
}

// Runs for both modes. Disarming the flag keeps a late paint from starting the countdown on a
// closing window.
void sobre::Form_Unload()
{
    m_splashAwaitsFrame = false;
    shared().AboutSeen = 1;
}

void sobre::Timer1_Timer()
{
    // The menu opens before the splash closes, so the program is not left without a window in
    // between.
    windows().mainMenu->open();
    close();
}

// Finds the current frame by comparing paths and steps to the next: emblem1, emblem2, emblem3,
// then emblem1 again, a full round in 3 x 700 = 2100 ms. The three paths must differ: if the first
// two were equal, the first test would match every time and the third frame would never appear.
void sobre::Timer2_Timer()
{
    const QString shown = Image1->picture();
    if (shown == Image3->picture())
        Image1->setPicture(Image4->picture());
    else if (shown == Image4->picture())
        Image1->setPicture(Image5->picture());
    else if (shown == Image5->picture())
        Image1->setPicture(Image3->picture());
}

void sobre::Command1_Click()
{
    close();
}

void sobre::Image2_Click()
{
    desktop().message(this, MessageIcon::Information, QStringLiteral("About Zorvik!"), informationText());
}

// Static, so the text can be had without an open window. Paragraphs start with five spaces and are
// parted by a blank line.
QString sobre::informationText()
{
    const QString nl = QStringLiteral("\r\n");
    const QString indent(5, u' ');
    const QString first = indent + QStringLiteral(
        "This program is the first, trial version of one component of a larger multimedia package for "
        "learners of Hungarian that is being developed on the basis of the course book Tervenda, a textbook "
        "of Hungarian for foreigners (Tervenda: Hungarian for Foreigners. Course Book, Lessons 1-10).");
    const QString second = indent + QStringLiteral(
        "Its exercises follow part D of lesson 5 of the book: personal suffixes of verbs, sentences about "
        "pictures and a gap text. Every answer is checked exactly, so pay attention to capital letters and "
        "accents.");
    const QString third = indent + QStringLiteral(
        "If you have any remark or suggestion, or you just want to let us know you are using the program, "
        "please contact me:  ");
    // A single line break before the 49 spaces sets the contact address on a line of its own,
    // pushed to the right.
    return first + nl + nl + second + nl + nl + third + nl + QString(49, u' ') + QStringLiteral("zorvik@example.org");
}

void sobre::openAsDialog()
{
    open();
    // If the load step chose the splash, this undoes it. Stopping Timer1 alone would not do, since
    // the next paint would start it again while the flag is set.
    m_splashAwaitsFrame = false;
    Timer1->stop();
    setCursor(Qt::ArrowCursor);
    Command1->setEnabled(true);
    Command1->show();
    // Opened over the splash, the notepad had the focus: OK takes it.
    if (!focusWidget() || focusWidget() == Image2)
        Command1->setFocus();
}

// Also gives nullptr for frames 0 to 2 before the window's first opening, when no controls have
// been made yet.
ImageControl *sobre::emblemFrame(int frame) const
{
    switch (frame) {
    case 0: return Image3;
    case 1: return Image4;
    case 2: return Image5;
    default: return nullptr;
    }
}
