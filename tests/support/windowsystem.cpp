// Every window test starts on the window system the program itself would
// choose, by the same code and before QTest makes the application object:
// CTest names offscreen, which this leaves alone, and tests/wayland.sh names
// none, so the Wayland run takes the program's own path.

#include "app/windowsystem.h"

namespace {
[[maybe_unused]] const bool chosen = (chooseDefaultPlatform(0, nullptr), true);
}
