#pragma once
// Each window test starts from a fresh program and leaves nothing behind, so
// no test depends on the order the tests run in: the shared state and reading
// aloud reset, a
// recording desktop in place of the system one, the six windows created
// (none open); at the end the windows destroyed, the recorder removed and
// deferred deletions carried out.

#include "tests/support/recordingdesktop.h"

#include <memory>

std::unique_ptr<RecordingDesktop> startFreshProgram();
void endProgram(std::unique_ptr<RecordingDesktop> &recorder);
