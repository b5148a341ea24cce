#pragma once
// The line and plain-text boxes as a screen reader reads and edits them:
// whole words at every offset, the caret and selection, and edits from a
// reader made through the box's own editing, only while the learner could
// make them too.

class QAccessibleInterface;
class QWidget;

// The interface for a line or plain-text box; null for any other control.
// A box whose text a reader may find only while it is shown says nothing
// while hidden.
QAccessibleInterface *boxTextInterface(QWidget *widget, bool textOnlyWhileShown);
