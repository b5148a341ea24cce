/*
 * Builds a window that runs either as a timed splash or as a dialog closed with OK. load() picks
 * the mode from shared().aboutClosedOnce, which unload() sets, so the mode changes once the window
 * has been closed. In splash mode load() only raises a flag; the first paintEvent() then starts
 * the timer whose timeout reports the end and closes the window. openAsDialog() puts the window
 * into dialog mode after open(), whatever load() chose. A second timer swaps the emblem's picture
 * in both modes. The mode code works on the widgets held in m_controls, so createControls() must
 * have run first.
 */
#include "app/aboutwindow.h"

#include "shell/reader/accessibility.h"
#include "shell/voice/desktop.h"
#include "shell/frame/geometry.h"
#include "shell/frame/shared.h"
#include "shell/controls/widgets.h"
#include "text/messages.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

const QColor PanelGrey(0xC0, 0xC0, 0xC0);

// The parent owns the label. The geometry is fixed and word wrap is on, so a caption wider than
// its rectangle breaks into further lines, and lines beyond the rectangle's height are cut off.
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

// An empty picture is accepted: the emblem is made that way and gets its first frame in load().
ImageControl *image(QWidget *parent, const char *name, const QRect &geometry, const QString &picture)
{
    auto *control = new ImageControl(parent);
    control->setObjectName(QString::fromUtf8(name));
    control->setGeometry(geometry);
    control->setPicture(picture);
    return control;
}

} // namespace

AboutWindow::AboutWindow()
    : Form(u"sobre"_s, 5445, 3405)
{
    // No control box: the learner closes it with OK, never from the title bar.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(u"  About Zorvik!"_s);
    setFont(designFont(u"MS Sans Serif"_s, 12, FontStyle::Bold));
    setBackground(this, PanelGrey);
}

// Widgets belong to their Qt parents; m_controls only watches them through QPointer, which turns
// null when a widget is destroyed. A rectangle counts from its own parent, so those inside
// outerPanel are shifted by the panel's 120, 120 against those placed on the client area.
void AboutWindow::createControls()
{
    Controls &c = m_controls;
    QWidget *area = client();
    const QString serif = u"Times New Roman"_s;

    c.outerPanel = new Panel3D(area);
    c.outerPanel->setObjectName(u"SSPanel1"_s);
    c.outerPanel->setGeometry(designRect(120, 120, 5175, 3135));
    c.outerPanel->setFont(designFont(u"MS Sans Serif"_s, 12, FontStyle::Bold));
    setBackground(c.outerPanel, PanelGrey);

    c.namePanel = new Panel3D(c.outerPanel);
    c.namePanel->setObjectName(u"SSPanel2"_s);
    c.namePanel->setGeometry(designRect(1200, 480, 2655, 495));
    c.namePanel->setCaption(u"Z O R V I K !"_s);
    c.namePanel->setFont(designFont(serif, 18, FontStyle::Bold));
    c.namePanel->setCaptionColour(Qt::black);
    setBackground(c.namePanel, PanelGrey);

    c.subtitle = transparentLabel(c.outerPanel, "Label5",
                              u"(Magyar mint idegen nyelv     Hungarian as a foreign language)"_s,
                              designRect(780, 960, 3735, 615), designFont(serif, 12));
    // Widened about its centre: with these metrics the designed width breaks
    // "Hungarian as a foreign language)" onto a third, clipped line.
    c.subtitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setTextColour(c.subtitle, Qt::black);

    c.bookLine = transparentLabel(c.outerPanel, "Label1", u"On the basis of the book: Tervenda  "_s,
                              designRect(360, 1680, 3975, 255), designFont(serif, 9, FontStyle::Italic));

    c.emblem = image(c.outerPanel, "Image1", designRect(4560, 120, 495, 495), QString());
    c.emblem->setAccessibleName(u"Emblem"_s);
    // The notepad answers the keyboard as well as the mouse.
    c.notepad = new ActivatableImage(c.outerPanel);
    c.notepad->setObjectName(u"Image2"_s);
    c.notepad->setGeometry(designRect(4680, 2640, 360, 360));
    c.notepad->setPicture(u":/notepad.svg"_s);
    c.notepad->setAccessibleName(u"More information"_s);
    c.notepad->setCursor(Qt::ArrowCursor);
    connect(c.notepad, &ImageControl::clicked, this, &AboutWindow::showMoreInformation);

    c.moreInformation = transparentLabel(c.outerPanel, "Label6", u"For more information click here:"_s,
                              designRect(1920, 2760, 2775, 255), designFont(serif, 9.75, FontStyle::Italic));
    setTextColour(c.moreInformation, Qt::black);

    // A child of the client area, made after outerPanel so that it stacks above the panel and is
    // not covered by it. Its top of 2760 is 2640 in the panel's coordinates, level with the
    // notepad.
    c.okButton = new QPushButton(u"&OK"_s, area);
    c.okButton->setObjectName(u"Command1"_s);
    c.okButton->setGeometry(designRect(360, 2760, 855, 375));
    c.okButton->setFont(designFont(u"MS Sans Serif"_s, 9.75, FontStyle::Bold));
    setBackground(c.okButton, PanelGrey);
    // Hidden until load() or openAsDialog() settles the mode.
    c.okButton->hide();
    connect(c.okButton, &QPushButton::clicked, this, &AboutWindow::dismiss);
    // OK first, then the notepad: the order they stand in on the last line.
    setTabOrder(c.okButton, c.notepad);

    // These three serve as a store of pictures for the emblem. showNextEmblemFrame() finds its
    // place by comparing pictures, so the three must differ: with two alike, the first match would
    // win and the cycle would skip a frame.
    c.emblemFrames[0] = image(area, "Image3", designRect(240, 3000, 615, 495), u":/emblem1.svg"_s);
    c.emblemFrames[1] = image(area, "Image4", designRect(960, 3000, 615, 495), u":/emblem2.svg"_s);
    c.emblemFrames[2] = image(area, "Image5", designRect(1680, 3000, 615, 495), u":/emblem3.svg"_s);
    // Qt shows children together with their parent unless they were hidden explicitly.
    for (ImageControl *frame : c.emblemFrames)
        frame->hide();

    // Set up but not started here: paintEvent() starts it, so time spent before the first frame is
    // not taken from the splash.
    c.splashTimer = new QTimer(area);
    c.splashTimer->setObjectName(u"Timer1"_s);
    c.splashTimer->setInterval(800);
    c.splashTimer->setTimerType(Qt::PreciseTimer); // a coarse timer may end it 40 ms early
    connect(c.splashTimer, &QTimer::timeout, this, &AboutWindow::endSplash);

    c.emblemTimer = new QTimer(area);
    c.emblemTimer->setObjectName(u"Timer2"_s);
    // At 700 ms a frame, the full cycle takes 2.1 seconds, and a splash of 800 ms still has time
    // for the change to the second frame.
    c.emblemTimer->setInterval(700);
    connect(c.emblemTimer, &QTimer::timeout, this, &AboutWindow::showNextEmblemFrame);
    c.emblemTimer->start();
}

void AboutWindow::load()
{
    Controls &c = m_controls;
    centerOnScreen(this);
    desktop().keepOnTop(this, true);
    // Restarts the cycle at the first frame, before show(), so that the window does not appear
    // with an empty emblem.
    c.emblem->setPicture(c.emblemFrames[0]->picture());
    show();
    // Only a request: the timer itself waits for paintEvent(). In dialog mode the flag is false
    // and painting leaves the timer alone.
    m_splashAwaitsFrame = !shared().aboutClosedOnce;
    if (!shared().aboutClosedOnce) {
        setCursor(Qt::WaitCursor);
        c.okButton->hide();
    } else {
        setCursor(Qt::ArrowCursor);
        c.okButton->show();
        c.okButton->setFocus(); // a dialog: Enter closes it
        c.splashTimer->stop();
    }
}

// The flag is cleared before the timer starts because start() on a running QTimer begins the
// interval again: without that, each repaint would put off the end of the splash. The timer is
// tested because its QPointer may be null.
void AboutWindow::paintEvent(QPaintEvent *event)
{
    Controls &c = m_controls;
    Form::paintEvent(event);
    if (m_splashAwaitsFrame && c.splashTimer) {
        m_splashAwaitsFrame = false;
        c.splashTimer->start();
    }
}

// Dropping the request keeps a late paint from starting the timer. The closing is recorded for
// either mode, in shared() and not in the window, and the next load() reads it.
void AboutWindow::unload()
{
    m_splashAwaitsFrame = false;
    shared().aboutClosedOnce = true;
}

// Slots connected directly run to their end inside the emit, so whatever they open is already
// there when this window closes.
void AboutWindow::endSplash()
{
    Q_EMIT splashFinished();
    close();
}

// The emblem's own picture is the only record of the position, so load() can restart the cycle by
// setting a picture, with no counter to reset. From emblem3.svg the next is emblem1.svg again. A
// picture that matches no frame is left as it is.
void AboutWindow::showNextEmblemFrame()
{
    Controls &c = m_controls;
    const QString shown = c.emblem->picture();
    if (shown == c.emblemFrames[0]->picture())
        c.emblem->setPicture(c.emblemFrames[1]->picture());
    else if (shown == c.emblemFrames[1]->picture())
        c.emblem->setPicture(c.emblemFrames[2]->picture());
    else if (shown == c.emblemFrames[2]->picture())
        c.emblem->setPicture(c.emblemFrames[0]->picture());
}

// Closes without splashFinished(), so OK does not set off what follows the splash.
void AboutWindow::dismiss()
{
    close();
}

void AboutWindow::showMoreInformation()
{
    desktop().message(this, MessageIcon::Information, u"About Zorvik!"_s, informationText());
}

// Needs no window, being static. Each paragraph starts with five spaces and is parted from the
// next by two line breaks, which leave one blank line. The contact line gets a single break and 49
// spaces to push it to the right.
QString AboutWindow::informationText()
{
    const QString nl = messages::newLine();
    const QString indent(5, u' ');
    const QString first = indent + u"This program is the first, trial version of one component of a larger multimedia package for "
        "learners of Hungarian that is being developed on the basis of the course book Tervenda, a textbook "
        "of Hungarian for foreigners (Tervenda: Hungarian for Foreigners. Course Book, Lessons 1-10)."_s;
    const QString second = indent + u"Its exercises follow part D of lesson 5 of the book: personal suffixes of verbs, sentences about "
        "pictures and a gap text. Every answer is checked exactly, so pay attention to capital letters and "
        "accents."_s;
    const QString third = indent + u"If you have any remark or suggestion, or you just want to let us know you are using the program, "
        "please contact me:  "_s;
    return first + nl + nl + second + nl + nl + third + nl + QString(49, u' ') + u"zorvik@example.org"_s;
}

// The changes come after open() because they undo what load() may just have chosen: with
// aboutClosedOnce still false it asks for the splash, the hourglass and a hidden OK.
void AboutWindow::openAsDialog()
{
    Controls &c = m_controls;
    open();
    // Both are needed: the flag covers a splash not yet painted, the stop one whose timer already
    // runs.
    m_splashAwaitsFrame = false;
    c.splashTimer->stop();
    setCursor(Qt::ArrowCursor);
    c.okButton->setEnabled(true);
    c.okButton->show();
    // Opened over the splash, the notepad had the focus: OK takes it.
    if (!focusWidget() || focusWidget() == c.notepad)
        c.okButton->setFocus();
}

ImageControl *AboutWindow::emblemFrame(int frame) const
{
    // The size is cast to int so that the comparison stays signed. Frames 0, 1 and 2 pass; -1 and
    // 3 give nullptr.
    if (frame < 0 || frame >= int(m_controls.emblemFrames.size()))
        return nullptr;
    return m_controls.emblemFrames[frame];
}
