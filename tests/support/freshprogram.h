#pragma once
// Each window test starts from a fresh program and leaves nothing behind, so
// no test depends on the order the tests run in: the shared state and reading
// aloud reset, a
// recording desktop in place of the system one, the six windows created
// (none open); at the end the windows destroyed, the recorder removed and
// deferred deletions carried out.

#include "tests/support/recordingdesktop.h"

#include <memory>

// Once per test program, before its first window: the fonts the windows ask
// for resolve as they do in the program, and the application keeps running
// when its last window closes (the tests open and close windows one after
// another).
void prepareProgramTests();

std::unique_ptr<RecordingDesktop> startFreshProgram();
// A fresh program on its main menu, the splash already seen once (as when
// the learner comes back to the menu).
std::unique_ptr<RecordingDesktop> startFreshProgramOnMainMenu();
void endProgram(std::unique_ptr<RecordingDesktop> &recorder);
