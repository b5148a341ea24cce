#pragma once
// Which window system the program runs on, decided before QApplication
// connects to one.
//
// Qt before 6.5 can abort on Wayland when a window is hidden just as the
// compositor answers its last frame: its frame thread and the hiding both
// destroy the frame callback. No public Qt API can keep a window from being
// hidden then (menus, lists and message boxes are hidden by Qt itself), so in
// a Wayland session with an X display beside it (XWayland, as GNOME gives) the
// program asks for X11 on such a Qt. A platform the user names
// (QT_QPA_PLATFORM, -platform) is always taken as given; Qt 6.5 and newer
// stay on Wayland.

#include <QByteArray>
#include <QVersionNumber>

struct WindowSystemEnvironment
{
    QVersionNumber qt;             // the Qt the program runs on, not the one it was built with
    QByteArray qpaPlatform;        // QT_QPA_PLATFORM
    bool platformArgument = false; // -platform on the command line
    QByteArray sessionType;        // XDG_SESSION_TYPE
    QByteArray waylandDisplay;     // WAYLAND_DISPLAY
    QByteArray x11Display;         // DISPLAY, or -display on the command line

    // This process's environment and command line.
    static WindowSystemEnvironment current(int argc, const char *const *argv);
};

// The platform to ask Qt for, or empty to leave the choice to Qt: X11 (with
// Wayland as the fallback should the X display refuse) in a Wayland session
// on a Qt older than 6.5 when an X display is there and the user chose none.
QByteArray defaultPlatform(const WindowSystemEnvironment &env);

// Whether there is a desktop to open windows on: a display, or a platform the
// user chose (offscreen, a framebuffer ...). Without one Qt would abort.
bool hasDesktop(const WindowSystemEnvironment &env);

// Sets QT_QPA_PLATFORM to defaultPlatform() of this process, if any, before
// the application object is made; tests/wayland.sh starts the test programs
// through the same choice.
void chooseDefaultPlatform(int argc, const char *const *argv);

// While it lives (around the making of the application object), a window
// system that cannot be opened ends the program with Qt's own lines, one of
// ours and status 1, where Qt would abort: a display that answers nobody (a
// DISPLAY left from a closed session) is the learner's setting, not a crash.
class DisplayOpenGuard
{
public:
    explicit DisplayOpenGuard(const char *programPath);
    ~DisplayOpenGuard();
    DisplayOpenGuard(const DisplayOpenGuard &) = delete;
    DisplayOpenGuard &operator=(const DisplayOpenGuard &) = delete;
};
