#include "tests/support/freshprogram.h"

#include "app/windows.h"
#include "shell/voice/readaloud.h"
#include "shell/frame/shared.h"

#include <QCoreApplication>
#include <QEvent>

std::unique_ptr<RecordingDesktop> startFreshProgram()
{
    shared() = SharedState{};
    readAloud().reset();
    auto recorder = std::make_unique<RecordingDesktop>();
    createWindows();
    return recorder;
}

void endProgram(std::unique_ptr<RecordingDesktop> &recorder)
{
    destroyWindows();
    recorder.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
