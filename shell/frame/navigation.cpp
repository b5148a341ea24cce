/*
 * Keeps a bare pointer; replacing it deletes no earlier navigator.
 */
#include "shell/frame/navigation.h"

namespace {
Navigator *g_navigator = nullptr;
}

Navigator *navigator()
{
    return g_navigator;
}

void setNavigator(Navigator *installed)
{
    g_navigator = installed;
}
