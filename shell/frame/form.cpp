#include "shell/frame/form.h"

#include "shell/reader/accessibility.h"
#include "shell/reader/accessibletext.h"
#include "shell/controls/answerlength.h"
#include "shell/controls/focusring.h"
#include "shell/frame/geometry.h"
#include "shell/controls/widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLineEdit>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

namespace {

// The desktop's style with one change. Every menu bar builds its overflow
// button at once, and the style's icon for it is a picture file whose reading
// starts Qt's image plugins: at start-up that cost as much as a font, for a
// button the designed windows, two menus wide, never show. Our own chevrons
// are drawn only if the button ever is.
class ProgramStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override
    {
        if (icon == SP_ToolBarHorizontalExtensionButton) {
            static const QIcon chevrons = svgIcon(u":/extension.svg"_s);
            return chevrons;
        }
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

// A style made for dark colours paints its own dark button faces whatever the
// palette says, under our black text: the windows then take Fusion, which
// paints from the palette.
void installProgramStyle()
{
    QStyle *style = QApplication::style();
    if (dynamic_cast<ProgramStyle *>(style))
        return;
    if (style->standardPalette().color(QPalette::Window).lightness() < 128)
        style = QStyleFactory::create(u"Fusion"_s);
    QApplication::setStyle(new ProgramStyle(style)); // owns the one it wraps
}

} // namespace

QPalette designPalette()
{
    struct RoleColours
    {
        QPalette::ColorRole role;
        QRgb normal, disabled;
    };
    static constexpr RoleColours colours[] = {
        {QPalette::WindowText, 0x000000, 0xbebebe}, {QPalette::Button, 0xefefef, 0xefefef},
        {QPalette::Light, 0xffffff, 0xffffff},      {QPalette::Midlight, 0xcacaca, 0xcacaca},
        {QPalette::Dark, 0x9f9f9f, 0xbebebe},       {QPalette::Mid, 0xb8b8b8, 0xb8b8b8},
        {QPalette::Text, 0x000000, 0xbebebe},       {QPalette::BrightText, 0xffffff, 0xffffff},
        {QPalette::ButtonText, 0x000000, 0xbebebe}, {QPalette::Base, 0xffffff, 0xefefef},
        {QPalette::Window, 0xefefef, 0xefefef},     {QPalette::Shadow, 0x767676, 0xb1b1b1},
        {QPalette::Highlight, 0x308cc6, 0x919191},  {QPalette::HighlightedText, 0xffffff, 0xffffff},
        {QPalette::Link, 0x0000ff, 0x0000ff},       {QPalette::LinkVisited, 0xff00ff, 0xff00ff},
        {QPalette::AlternateBase, 0xf7f7f7, 0xf7f7f7}, {QPalette::ToolTipBase, 0xffffdc, 0xffffdc},
        {QPalette::ToolTipText, 0x000000, 0x000000}, {QPalette::PlaceholderText, 0x80000000, 0x80000000},
    };
    QPalette palette;
    for (const RoleColours &c : colours) {
        const QColor normal = QColor::fromRgba(c.normal > 0xffffff ? c.normal : 0xff000000 | c.normal);
        const QColor disabled = QColor::fromRgba(c.disabled > 0xffffff ? c.disabled : 0xff000000 | c.disabled);
        palette.setColor(QPalette::Active, c.role, normal);
        palette.setColor(QPalette::Inactive, c.role, normal);
        palette.setColor(QPalette::Disabled, c.role, disabled);
    }
    return palette;
}

Form::Form(const QString &formName, int widthTwips, int heightTwips)
    : m_widthTwips(widthTwips), m_heightTwips(heightTwips)
{
    setObjectName(formName);
    // Before any control reads a desktop colour (several designs ask for the
    // desktop's window or text colour by name).
    installProgramStyle();
    // Installed once for the six windows; again only where something (a test
    // trying a desktop's colours) replaced it since.
    const QPalette design = designPalette();
    if (QApplication::palette() != design)
        QApplication::setPalette(design);
    installAccessibility();
    readAsProgramWindow(this);
    // The program's icon, loaded once for all windows (reading the picture
    // costs more than building the rest of a window object): a window with no
    // icon of its own shows the application's.
    if (QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(svgIcon(u":/icon.svg"_s));
}

void Form::open()
{
    if (m_open) {
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
        return;
    }
    // A closed window comes back in a new native window. Qt connects the
    // native window's focus signal to the application at each activation,
    // and a window that was hidden while active (as every closed window here
    // is) can keep its old connection: each opening would add one, and every
    // focus change in the window would be handled once per earlier opening.
    if (windowHandle() && !isVisible())
        destroy();
    // Built, filled and placed before it is shown: a reader is told of none
    // of it but the window opening (fillUnseen).
    fillUnseen(this, [this] {
        m_client = new QWidget;
        m_client->setObjectName(objectName() + u"_client"_s);
        setCentralWidget(m_client);
        createControls();
        // The multi-line answer boxes are AnswerBoxes and carry the limit themselves.
        for (QLineEdit *box : m_client->findChildren<QLineEdit *>())
            limitAnswerLength(box);
        // Enter presses the focused button, as on the desktop these windows were
        // designed for; Qt does that by itself only in dialogs.
        for (QPushButton *button : m_client->findChildren<QPushButton *>())
            button->setAutoDefault(true);
        fixClientSize();
        m_open = true;
        // The native window exists before the load step places it, so the
        // window system takes the place as the client area's (as the load steps
        // mean it) at the first opening as at every later one.
        create();
        stackAboveIfPossible(); // before a load step that shows the window
        load();
    });
    stackAboveIfPossible(); // the load step may have opened the background
    if (!isVisible())
        show();
    raise();
    activateWindow();
}

void Form::stackAboveIfPossible()
{
    // The native window is new at every opening, and the transient parent is
    // read when it is first shown, so it is set at each opening, before that.
    if (!m_stackedAbove || !m_stackedAbove->windowHandle() || !m_stackedAbove->isVisible())
        return;
    QWindow *handle = windowHandle();
    if (!handle || handle->transientParent() == m_stackedAbove->windowHandle())
        return;
    // X11 window managers honour a transient parent only on dialogs; being
    // one also drops the minimise box that a window over a maximised
    // background has no use for. The switch happens before the first show,
    // on the native window too, so nothing is re-created.
    if (windowType() == Qt::Window) {
        const Qt::WindowFlags flags = (windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog;
        overrideWindowFlags(flags);
        handle->setFlags(flags);
    }
    handle->setTransientParent(m_stackedAbove->windowHandle());
}

// The client area keeps its designed size; controls placed to overhang the
// right edge widen it so that none is clipped.
void Form::fixClientSize()
{
    if (m_widthTwips <= 0 || m_heightTwips <= 0)
        return; // a window sized by the window system (the maximised background)
    QSize size(twips(m_widthTwips), twips(m_heightTwips));
    size.setWidth(qMax(size.width(), m_client->childrenRect().right() + 1));
    m_client->setFixedSize(size);
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    setFixedSize(size.width(), size.height() + menuHeight);
}

void Form::closeEvent(QCloseEvent *event)
{
    if (!m_open) {
        event->accept();
        return;
    }
    if (event->spontaneous() && refusesLearnerClose()) {
        event->ignore();
        return;
    }
    m_open = false;
    unload();
    destroyControls();
    // Windows kept above this one stand on their own from now on: a window
    // with a transient parent is not counted among the program's windows, and
    // the program would end with this one while they are still open.
    if (QWindow *own = windowHandle()) {
        for (QWindow *other : QGuiApplication::topLevelWindows())
            if (other->transientParent() == own)
                other->setTransientParent(nullptr);
    }
    event->accept();
}

void Form::destroyControls()
{
    // Deferred: a close is often asked for by a click handler of one of the
    // very controls that go away.
    setMenuWidget(nullptr); // the old menu bar is deleted later by QMainWindow
    if (QWidget *oldClient = takeCentralWidget()) {
        // Its timers must not tick for a window that is no longer open.
        for (QTimer *timer : oldClient->findChildren<QTimer *>())
            timer->stop();
        releaseFocusRing(oldClient);
        oldClient->hide();
        oldClient->deleteLater();
    }
}
