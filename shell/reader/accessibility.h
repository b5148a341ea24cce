#pragma once
// What a listener and a keyboard user get beyond what Qt gives by itself.
// Buttons, labels, menus and message boxes are read by Qt from their
// captions; the program's own picture and panel controls are not, so this
// file tells the accessibility layer what they are: a picture is a graphic
// named by what it shows, a picture that acts on a click is a button, a 3-D
// panel reads as its caption. Windows name their text boxes where they build
// them (a box has no caption of its own).

#include "shell/controls/widgets.h"

// Registers the program's accessible interfaces and the focus ring once;
// every window calls it before building its controls.
void installAccessibility();

// Marks `window` as one of the program's designed windows: it reads as its
// caption without the padding spaces, and the focus ring is shown in it.
// Every designed window marks itself when it is made.
void readAsProgramWindow(QWidget *window);

// The focus ring leaves controls that are about to be destroyed (a closing
// window's), so it outlives every window.
void releaseFocusRing(QWidget *leaving);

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

// A picture that acts on a click and also takes the keyboard: Tab stops on it,
// Space or Enter acts as the click, and a dotted frame shows the focus. A
// mouse click does not take the focus, as a click on a plain picture never did.
class ActivatableImage : public ImageControl
{
    Q_OBJECT
public:
    explicit ActivatableImage(QWidget *parent = nullptr);
    void activate() { Q_EMIT clicked(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

// Names a person picture (51 to 57) by the person it shows, and describes the
// figures; any other number clears both.
void describePersonPicture(ImageControl *image, int picture);
