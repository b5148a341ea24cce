#pragma once
// A label with Hungarian content as a screen reader reads it. Qt reads a
// label by its name alone, with no text and so no language; this one also
// gives its text, read-only, with the language.

class QAccessibleInterface;
class QLabel;

QAccessibleInterface *hungarianLabelInterface(QLabel *label, bool textOnlyWhileShown);
