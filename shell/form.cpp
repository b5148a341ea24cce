#include "shell/form.h"

#include "shell/accessibility.h"
#include "shell/geometry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QIcon>
#include <QMenuBar>
#include <QTimer>

Form::Form(const QString &formName, int widthTwips, int heightTwips)
    : m_widthTwips(widthTwips), m_heightTwips(heightTwips)
{
    setObjectName(formName);
    installAccessibility();
    // The program's icon, loaded once for all windows (reading the picture
    // costs more than building the rest of a window object): a window with no
    // icon of its own shows the application's.
    if (QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.svg")));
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
    m_client = new QWidget;
    m_client->setObjectName(objectName() + QStringLiteral("_client"));
    setCentralWidget(m_client);
    createControls();
    // Enter presses the focused button, as on the desktop these windows were
    // designed for; Qt does that by itself only in dialogs.
    for (QPushButton *button : m_client->findChildren<QPushButton *>())
        button->setAutoDefault(true);
    fixClientSize();
    m_open = true;
    Form_Load();
    if (!isVisible())
        show();
    raise();
    activateWindow();
}

// The client area keeps its designed size; controls that the design lets
// overhang the right edge widen it so that none is clipped.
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
    Form_Unload();
    destroyControls();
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
