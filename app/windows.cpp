#include "app/windows.h"

#include "exercises/gaptext/z05d5.h"
#include "exercises/pictures/z05d3.h"
#include "exercises/suffix/z05d1.h"
#include "app/alap.h"
#include "app/hatter.h"
#include "shell/shared.h"
#include "app/sobre.h"
#include "shell/navigation.h"

#include <QLabel>
#include <QPixmapCache>
#include <QPushButton>
#include <QTimer>

namespace {
Windows g_windows;

// The exercise windows' way to the other windows.
class WindowNavigator final : public Navigator
{
public:
    void openExercise(int exercise) override
    {
        switch (exercise) {
        case 1:
        case 2:
            openSuffixWindow(exercise);
            break;
        case 3:
            g_windows.pictures->open();
            break;
        case 5:
            g_windows.gapText->open();
            break;
        default:
            break; // there is no exercise 4
        }
    }
    void openMainMenu() override { g_windows.mainMenu->open(); }
    void openAbout() override { openAboutDialog(); }
};

WindowNavigator g_navigator;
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
        // Clicking the maximised background must not bury the window in use.
        for (Form *above : std::initializer_list<Form *>{g_windows.about, g_windows.mainMenu, g_windows.suffix,
                                                         g_windows.pictures, g_windows.gapText})
            above->setStackedAbove(g_windows.background);
        setNavigator(&g_navigator);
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
    setNavigator(nullptr);
}

void openSuffixWindow(int drill)
{
    g_windows.suffix->openDrill(drill);
}

void openAboutDialog()
{
    g_windows.about->openAsDialog();
}
