#include "shell/windows.h"

#include "exercises/gaptext/z05d5.h"
#include "exercises/pictures/z05d3.h"
#include "exercises/suffix/z05d1.h"
#include "shell/alap.h"
#include "shell/hatter.h"
#include "shell/shared.h"
#include "shell/sobre.h"

#include <QLabel>
#include <QPixmapCache>
#include <QPushButton>
#include <QTimer>

namespace {
Windows g_windows;
}

Windows &createWindows()
{
    if (!g_windows.about) {
        // Every opening builds its controls with palettes of their own, and
        // the style files what it draws for a control under its palette: none
        // of it is found again once the window closes. Cached, it would fill
        // the pixmap cache (10 MiB) and keep its index growing after that;
        // drawing a control afresh costs next to nothing.
        QPixmapCache::setCacheLimit(0);
        g_windows.about = new sobre;
        g_windows.background = new hatter;
        g_windows.mainMenu = new alap;
        g_windows.suffix = new z05d1;
        g_windows.pictures = new z05d3;
        g_windows.gapText = new z05d5;
    }
    return g_windows;
}

Windows &windows()
{
    return g_windows;
}

void destroyWindows()
{
    delete g_windows.about;
    delete g_windows.mainMenu;
    delete g_windows.suffix;
    delete g_windows.pictures;
    delete g_windows.gapText;
    delete g_windows.background;
    g_windows = Windows{};
}

void openSuffixWindow(int drill)
{
    g_windows.suffix->openDrill(drill);
}

void openAboutDialog()
{
    sobre *about = g_windows.about;
    about->open();
    about->Timer1->stop();
    about->setCursor(Qt::ArrowCursor);
    about->Command1->setEnabled(true);
    about->Command1->show();
    // Opened over the splash, the notepad had the focus: OK takes it.
    if (!about->focusWidget() || about->focusWidget() == about->Image2)
        about->Command1->setFocus();
}
