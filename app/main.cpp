// Zorvik: exercises in Hungarian verb suffixes, sentences about pictures and a
// gap text. The run starts with the about window as a splash; it opens the
// main menu, from which the learner opens one exercise window at a time.

#include "app/commandline.h"
#include "shell/frame/geometry.h"
#include "app/aboutwindow.h"
#include "app/windows.h"
#include "app/windowsystem.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The application object connects to the window system; one that cannot be
// opened ends the program plainly there, not with Qt's abort.
std::unique_ptr<QApplication> openApplication(int &argc, char **argv)
{
    const DisplayOpenGuard guard(argv[0]);
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    // Help and version need no desktop, and where there is none Qt would
    // abort as soon as QApplication looked for one: both are answered
    // before any window system is asked.
    const bool desktop = hasDesktop(WindowSystemEnvironment::current(argc, argv));
    if (asksForTextOnly(argc, argv) || !desktop) {
        parseCommandLineOffscreen(argc, argv);
        if (!desktop) {
            const char *slash = std::strrchr(argv[0], '/');
            std::fprintf(stderr, "%s: needs a graphical desktop (X11 or Wayland); no display was found\n",
                         slash ? slash + 1 : argv[0]);
            return 1;
        }
    }
    chooseDefaultPlatform(argc, argv);
    const std::unique_ptr<QApplication> application = openApplication(argc, argv);
    QApplication &app = *application;
    parseCommandLine(app);
    // Ties the windows to the installed desktop entry (and its icon).
    QGuiApplication::setDesktopFileName(u"org.example.zorvik"_s);
    installFontSubstitutions();
    createWindows().about->open();
    const int status = app.exec();
    destroyWindows();
    return status;
}
