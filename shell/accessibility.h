#pragma once
// What a listener and a keyboard user get beyond what Qt gives by itself.
// Buttons, labels, menus and message boxes are read by Qt from their
// captions; the program's own picture and panel controls are not, so this
// file tells the accessibility layer what they are: a picture is a graphic
// named by what it shows, a picture that acts on a click is a button, a 3-D
// panel reads as its caption. Windows name their text boxes where they build
// them (a box has no caption of its own).

#include "shell/widgets.h"

// Registers the program's accessible interfaces once; every window calls it
// before building its controls.
void installAccessibility();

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
