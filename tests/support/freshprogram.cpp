/*
 * Builds the program's windows for a test and takes them down again, with the recorder made before
 * them and removed after them so that it hears their requests throughout.
 */
#include "tests/support/freshprogram.h"

#include "app/mainmenu.h"
#include "app/windows.h"
#include "shell/frame/geometry.h"
#include "shell/frame/shared.h"
#include "shell/voice/readaloud.h"

#include <QApplication>
#include <QEvent>

void prepareProgramTests()
{
    installFontSubstitutions();
    QApplication::setQuitOnLastWindowClosed(false);
}

std::unique_ptr<RecordingDesktop> startFreshProgram()
{
    shared() = SharedState{};
    readAloud().reset();
    auto recorder = std::make_unique<RecordingDesktop>();
    createWindows();
    return recorder;
}

std::unique_ptr<RecordingDesktop> startFreshProgramOnMainMenu()
{
    auto recorder = startFreshProgram();
    // Set after the fresh start, whose reset of the shared state would undo it.
    shared().aboutClosedOnce = true;
    windows().mainMenu->open();
    return recorder;
}

void endProgram(std::unique_ptr<RecordingDesktop> &recorder)
{
    destroyWindows();
    recorder.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
