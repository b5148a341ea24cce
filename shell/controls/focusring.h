#pragma once
// The focus mark: a solid ring just outside the focused control of a
// program window, whatever the desktop's style and colours. The style's
// focus marks are faint or shown only after certain keys; this one is there
// whenever a control of a window has the focus, from the window's opening.

class QWidget;

// Makes the one ring and lets it follow the focus; once for the program,
// after QApplication exists.
void installFocusRing();

// Marks `window` as one of the program's own windows: the ring is shown in
// it, and the screen reader's interfaces read it as the program's (see
// readAsProgramWindow in shell/reader/accessibility.h). One mark for both.
void markProgramWindow(QWidget *window);
bool isProgramWindow(const QWidget *window);

// The ring leaves controls that are about to be destroyed (a closing
// window's), so it outlives every window.
void releaseFocusRing(QWidget *leaving);
