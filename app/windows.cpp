#include "app/windows.h"

#include "exercises/gaptext/gaptextwindow.h"
#include "exercises/pictures/picturewindow.h"
#include "exercises/suffix/suffixwindow.h"
#include "app/mainmenu.h"
#include "app/background.h"
#include "app/aboutwindow.h"
#include "shell/frame/navigation.h"

#include <QPixmapCache>

namespace {
Windows g_windows;

// The windows' way to each other: the one place that knows which window an
// exercise number opens.
class WindowNavigator final : public Navigator
{
public:
    void openExercise(int exercise) override
    {
        switch (exercise) {
        case 1:
        case 2:
            g_windows.suffix->openDrill(exercise);
            break;
        case 3:
            g_windows.pictures->open();
            break;
        case 5:
            g_windows.gapText->open();
            break;
        default:
            break; // no such exercise (exerciseExists)
        }
    }
    void openMainMenu() override { g_windows.mainMenu->open(); }
    void openAbout() override { g_windows.about->openAsDialog(); }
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
        g_windows.about = new AboutWindow;
        g_windows.background = new Background;
        g_windows.mainMenu = new MainMenu(g_windows.background);
        g_windows.suffix = new SuffixWindow;
        g_windows.pictures = new PictureWindow;
        g_windows.gapText = new GapTextWindow;
        // Clicking the maximised background must not bury the window in use.
        for (Form *above : std::initializer_list<Form *>{g_windows.about, g_windows.mainMenu, g_windows.suffix,
                                                         g_windows.pictures, g_windows.gapText})
            above->setStackedAbove(g_windows.background);
        QObject::connect(g_windows.about, &AboutWindow::splashFinished, g_windows.mainMenu, &Form::open);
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
