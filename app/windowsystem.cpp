/*
 * Picks Qt's platform before the application object exists and turns a failed start into a short
 * message and exit status 1. chooseDefaultPlatform takes a snapshot of environment and arguments,
 * lets defaultPlatform decide on that alone, and exports the result. DisplayOpenGuard shares two
 * file-level variables with its message handler, so only one guard may live at a time.
 */
#include "app/windowsystem.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QtMessageHandler previousHandler = nullptr;
const char *guardedProgram = "zorvik";

void endOnFatalStart(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    previousHandler(type, context, message); // Qt's lines name the display and the plugin
    if (type != QtFatalMsg)
        return;
    std::fprintf(stderr, "%s: could not open the desktop's window system (see above); is the desktop running?\n",
                 guardedProgram);
    // _Exit flushes no streams and runs no destructors, so the message is pushed out first.
    // Returning instead would let Qt abort.
    std::fflush(stderr);
    std::_Exit(1);
}

// Qt takes its own options with one dash or two.
bool isQtOption(const char *argument, const char *name)
{
    if (argument[0] != '-')
        return false;
    const char *rest = argument[1] == '-' ? argument + 2 : argument + 1;
    return std::strcmp(rest, name) == 0;
}

} // namespace

WindowSystemEnvironment WindowSystemEnvironment::current(int argc, const char *const *argv)
{
    WindowSystemEnvironment env;
    env.qt = QVersionNumber::fromString(QString::fromLatin1(qVersion()));
    env.qpaPlatform = qgetenv("QT_QPA_PLATFORM");
    env.sessionType = qgetenv("XDG_SESSION_TYPE");
    env.waylandDisplay = qgetenv("WAYLAND_DISPLAY");
    env.x11Display = qgetenv("DISPLAY");
    // Both options take the next argument as their value, so one standing last is ignored. With
    // "--display :1", x11Display becomes ":1" in place of DISPLAY.
    for (int i = 1; i + 1 < argc; ++i) {
        if (isQtOption(argv[i], "platform"))
            env.platformArgument = true;
        else if (isQtOption(argv[i], "display"))
            env.x11Display = argv[i + 1];
    }
    return env;
}

QByteArray defaultPlatform(const WindowSystemEnvironment &env)
{
    if (!env.qpaPlatform.isEmpty() || env.platformArgument)
        return {};
    // 6.4.3 goes on to the checks below; 6.5.0 returns here.
    if (env.qt >= QVersionNumber(6, 5))
        return {};
    const bool waylandSession = env.sessionType == "wayland" || !env.waylandDisplay.isEmpty();
    if (!waylandSession || env.x11Display.isEmpty())
        return {};
    return QByteArrayLiteral("xcb;wayland");
}

bool hasDesktop(const WindowSystemEnvironment &env)
{
    return !env.qpaPlatform.isEmpty() || env.platformArgument || !env.waylandDisplay.isEmpty()
        || !env.x11Display.isEmpty();
}

void chooseDefaultPlatform(int argc, const char *const *argv)
{
    const QByteArray platform = defaultPlatform(WindowSystemEnvironment::current(argc, argv));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}

DisplayOpenGuard::DisplayOpenGuard(const char *programPath)
{
    // "/usr/bin/zorvik" gives "zorvik"; a path without a slash is used whole. The pointer is kept,
    // not the text, so programPath must outlive the guard.
    const char *slash = std::strrchr(programPath, '/');
    guardedProgram = slash ? slash + 1 : programPath;
    previousHandler = qInstallMessageHandler(endOnFatalStart);
}

DisplayOpenGuard::~DisplayOpenGuard()
{
    qInstallMessageHandler(previousHandler);
}
