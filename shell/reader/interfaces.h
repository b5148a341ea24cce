#pragma once
// What a listener gets beyond what Qt gives by itself, control by control.
// Buttons, labels, menus and message boxes are read by Qt from their
// captions; the program's own picture and panel controls are not, so these
// interfaces say what they are: a picture is a graphic named by what it
// shows, a picture that acts on a click is a button, a 3-D panel reads as its
// caption. The boxes and Hungarian labels read with whole words and their
// language, the announcer as a notification.

class QAccessibleInterface;
class QObject;
class QString;

// Marks a window sets (through accessibility.h) on the few controls that
// read differently; each is a boolean property.
namespace readermark {
inline constexpr char TextWhileShown[] = "zorvikTextWhileShown";
inline constexpr char Pane[] = "zorvikPane";
inline constexpr char PersonBox[] = "zorvikPersonBox";
} // namespace readermark

// The accessibility factory: the program's interface for `object`, or null
// where Qt's own serves.
QAccessibleInterface *programInterfaces(const QString &className, QObject *object);
