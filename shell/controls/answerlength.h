#pragma once
// A length limit on the boxes a learner types answers into. An answer is a
// word or a sentence, under a hundred characters; without a limit, a stray
// paste of a long text into a wrapping box is laid out line by line (seconds
// and hundreds of megabytes for a few megabytes of text). The limit is far
// above any answer, so no learner meets it while answering.
//
// A one-line box has the limit as Qt's maximum length (Form gives it to every
// line edit of a window as it opens); a multi-line answer box is an AnswerBox.
// Either way a paste (keys or context menu), drop or selection paste is cut to
// what still fits before it goes in, so a long paste costs no more than a
// short one, and typing stops at the limit.

#include <QPlainTextEdit>

class QLineEdit;

constexpr int AnswerLengthLimit = 4000;

// The limit as the box's maximum length, unless the box keeps a smaller one.
// Qt applies a maximum length to the program's setText() too; no text the
// program puts into a one-line box comes near the limit.
void limitAnswerLength(QLineEdit *box, int limit = AnswerLengthLimit);

// A multi-line box whose learner's input stops at `limit` characters: what is
// inserted from outside (QPlainTextEdit hands every paste, drop and selection
// paste to insertFromMimeData) is cut to what fits, and a key press or an
// input-method commit that would go past the limit is refused. Text the
// program itself puts in (setPlainText) is not limited. No Q_OBJECT of its
// own: to anything that asks for its class (the accessibility layer, style
// sheets) it stays a plain QPlainTextEdit.
class AnswerBox : public QPlainTextEdit
{
public:
    explicit AnswerBox(QWidget *parent = nullptr, int limit = AnswerLengthLimit);

protected:
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    // Characters that still fit, counting the selection as already gone (the
    // insertion replaces it).
    qsizetype room() const;

    int m_limit;
};
