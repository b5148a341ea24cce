#pragma once
// What a window tells a screen reader about the text of its controls: which
// hold Hungarian content, and descriptions that change without an event.
// Qt 6.4's own text interfaces lose a reader the last letter of a line box,
// hang on the word at the end of a line box, and carry no language, so a
// reader speaks Hungarian words with an English voice; the program's own
// (readertext.h, boxtext.h, labeltext.h) read these marks. The screen reader
// of Debian 12 fails on every description change it is sent (and says
// nothing), so a description set here changes quietly and what is new is
// announced instead (announcer.h).

#include <functional>

class QString;
class QWidget;

// The control's text is Hungarian content (a stem, a person, a sentence, a
// word or gap of the gap text, an answer box): a reader reads it as
// Hungarian. Interface captions stay English. Call before anything asks for
// the control's interface (where the window builds it).
void markHungarian(QWidget *control);
bool isHungarian(const QWidget *control);

// A description a reader finds when it asks (the control gets the focus,
// "where am I"), set without telling it: no change event is sent, so nothing
// is said at the change itself. It stands in for the description set with
// setAccessibleDescription() on the line and plain-text boxes, on the
// labels marked Hungarian, on pictures and on push buttons.
void setQuietDescription(QWidget *control, const QString &description);
// The quiet description set; empty if none was.
QString quietDescription(const QWidget *control);
// Whether the control's description is set quietly (set once, even empty,
// before a reader first asks for the control: its interface is made then).
bool hasQuietDescription(const QWidget *control);

// Runs `change` (a new caption, a window title) with no name or description
// change of `control` sent: a reader fails on one for the control it is on
// (Orca 43: the window, the focused button), where the control reads its
// new name when next asked. What else the change sends goes out as ever.
void changeQuietly(QWidget *control, const std::function<void()> &change);

// Runs `fill` (a window's controls given their texts and carets before the
// window is shown) with no caret move sent from the window's controls while
// it is hidden. Orca 43 handles an event when it gets to it: a caret move
// from a box that has the focus by then, in the window it already takes for
// the active one (it looks at the window when a key is released), becomes
// the focus without a word, and then neither the window nor the focus is
// said. Nothing of a window not yet shown is news.
void fillUnseen(QWidget *window, const std::function<void()> &fill);
