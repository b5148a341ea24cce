#pragma once
// A length limit on the boxes a learner types answers into. An answer is a
// word or a sentence, under a hundred characters; without a limit, a stray
// paste of a long text into a wrapping box is laid out line by line (seconds
// and hundreds of megabytes for a few megabytes of text). The limit is far
// above any answer, so no learner meets it while answering.
//
// Form installs it on every box of a window right after building the
// controls, so the windows need nothing of their own.

class QLineEdit;
class QPlainTextEdit;
class QWidget;

constexpr int AnswerLengthLimit = 4000;

// The learner's input into the box stops at the limit: a paste (keys or
// context menu), drop or selection paste is cut to what still fits before
// the box inserts it (so a long paste costs no more than a short one), and
// typing stops at the limit. Text the program itself puts in (setText,
// setPlainText) is not limited; a line edit keeps its own maximum length.
void limitAnswerLength(QLineEdit *box, int limit = AnswerLengthLimit);
void limitAnswerLength(QPlainTextEdit *box, int limit = AnswerLengthLimit);

// Both, on every box inside `area`.
void limitAnswerLengths(QWidget *area, int limit = AnswerLengthLimit);
