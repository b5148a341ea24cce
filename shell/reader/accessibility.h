#pragma once
// What a window tells a listener and a keyboard user beyond what Qt reads by
// itself: which window is the program's, the task beside the box that keeps
// the focus, controls that read differently (a pane, the person box, text
// kept while hidden) and who a person picture shows. The interfaces that
// read these marks are in interfaces.h. Windows name their text boxes where
// they build them (a box has no caption of its own).

#include "shell/controls/widgets.h"

// Registers the program's accessible interfaces and the focus ring once;
// every window calls it before building its controls.
void installAccessibility();

// Marks `window` as one of the program's designed windows: it reads as its
// caption without the padding spaces, and the focus ring is shown in it.
// Every designed window marks itself when it is made.
void readAsProgramWindow(QWidget *window);

// What a listener hears change beside the box they are in. Text changing in
// an unfocused control is not spoken, so a window gives the box that keeps
// the focus what the learner now has to do (the new verb and person, the
// scene and person, the solution) as its description, read with the box's
// name whenever the box gets the focus. The description changes quietly (the
// screen reader of Debian 12 says nothing for a changed description); while
// the box has the focus already, `news` (or the task itself when empty) is
// announced instead, once. A window that moves the focus to the box right
// after calls this first, so the focus move reads the new task.
void describeTask(QWidget *box, const QString &task, const QString &news = {});

// A control that holds text only for the program (a hidden target sentence)
// or only while it is shown (the solution line): a listener finds no text
// in it while it is hidden. Call before anything asks for its interface.
void keepTextWhileHidden(QWidget *control);

// A container read as a plain pane inside its window (a framed area holds
// a picture; left alone a frame reads as a window of its own).
void readAsPane(QWidget *container, const QString &name);

// The person box of the gap text: named by what it asks for, its value the
// person chosen (empty while it shows its prompt); its press action opens
// the list.
void readAsPersonBox(QWidget *comboBox, const QString &name);


// Names a person picture (51 to 57) by the person it shows, and describes the
// figures; any other number clears both.
void describePersonPicture(ImageControl *image, int picture);
