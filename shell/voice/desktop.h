#pragma once
// The one seam between the program and the desktop: modal message boxes, the
// beep, keep-on-top, the end of the program, random draws and the voice that
// reads Hungarian aloud. Windows call it (speech through ReadAloud); content
// and rule code never does. Tests install a recorder with setDesktop(), so no
// dialog opens, nothing is spoken and every draw is scripted.

#include "text/messages.h"
#include "text/random.h"

#include <QString>

#include <functional>

class QPixmap;
class QWidget;

// What switching the voice on found out at once.
enum class SpeechStart {
    Started,     // Speech Dispatcher is there; it may still fail later (see startSpeaking)
    Unavailable, // nothing to speak with: reading aloud must stay off
};

class Desktop
{
public:
    virtual ~Desktop() = default;

    // A modal box with the icon, the title, the text and one OK button; returns
    // when the learner has closed it. `detail`, rich text, is shown under the
    // text (the box's informative text) and read as plain words.
    virtual void message(QWidget *parent, MessageIcon icon, const QString &title, const QString &text,
                         const QString &detail = {}) = 0;
    virtual void beep() = 0;
    // Places the window above all others (on) or releases it; false when the
    // window system refused.
    virtual bool keepOnTop(QWidget *window, bool on) = 0;
    // Stops the program at once: no further load or unload steps run.
    virtual void endProgram() = 0;
    // Uniform in [0, 1); successive draws are independent.
    virtual double random() = 0;

    // Makes the Hungarian voice ready; the system desktop connects to Speech
    // Dispatcher on the first call, never before. Returns at once: what can be known at
    // once decides the result, and `failedLater` is called (on the UI thread)
    // if the voice then turns out to have no Hungarian voice, fails, or does
    // not answer in time. Each call replaces the previous `failedLater`.
    virtual SpeechStart startSpeaking(std::function<void()> failedLater) = 0;
    // Speaks Hungarian text, cutting off whatever is still being spoken. Never
    // waits for the voice; before it is ready only the latest text is kept.
    virtual void say(const QString &hungarian) = 0;
    // Silences what is being spoken (a window closing).
    virtual void stopSpeaking() = 0;
};

// The desktop in force; the system one unless a test installed another.
Desktop &desktop();
// Installs a replacement (not owned); nullptr restores the system desktop.
void setDesktop(Desktop *replacement);

// floor(n * r) + offset with r from the desktop's generator: a uniform integer
// in [offset, offset + n).
int drawIndex(int n, int offset = 0);

// The desktop's generator as a source for the run models.
RandomSource desktopRandom();

// A message box's icon, `side` pixels square, drawn for a screen with this
// pixel ratio.
QPixmap messageIcon(MessageIcon icon, int side, qreal ratio);

// Shows a run's notices in order over `parent`, each titled `title`, with the
// beep before those that ask for one.
void tell(QWidget *parent, const QString &title, const Notices &notices);
