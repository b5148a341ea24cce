/*
 * Holds text boxes to a length limit. In a multi-line box, pasted or dropped text is shortened to
 * fit, while a key press or input-method commit that does not fit is refused whole. These handlers
 * all measure against room() and leave the actual insertion to QPlainTextEdit. Lengths are UTF-16
 * units, so an emoji counts as two.
 */
#include "shell/controls/answerlength.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

void limitAnswerLength(QLineEdit *box, int limit)
{
    // This can only lower the maximum: a box set to 10 stays at 10.
    box->setMaxLength(qMin(box->maxLength(), limit));
}

AnswerBox::AnswerBox(QWidget *parent, int limit)
    : QPlainTextEdit(parent), m_limit(limit)
{
}

qsizetype AnswerBox::room() const
{
    const QTextCursor cursor = textCursor();
    const qsizetype length = document()->characterCount() - 1; // without the closing paragraph mark
    // With a limit of 4000, 3990 characters and 20 of them selected, 30 still fit. The result is
    // negative when the program has put in a longer text.
    return m_limit - (length - (cursor.selectionEnd() - cursor.selectionStart()));
}

void AnswerBox::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QString text = source->text();
    const qsizetype fits = qMax<qsizetype>(0, room());
    if (text.size() <= fits) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    text.truncate(fits);
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1); // never half a character
    // The copy carries plain text only, so no other format of the source brings the full length
    // back in.
    QMimeData cut;
    cut.setText(text);
    QPlainTextEdit::insertFromMimeData(&cut);
}

void AnswerBox::keyPressEvent(QKeyEvent *event)
{
    // Typing at the limit adds nothing; keys that edit or move still work.
    const QString typed = event->text();
    if (!isReadOnly() && !typed.isEmpty() && typed.front().isPrint() && typed.size() > room()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void AnswerBox::inputMethodEvent(QInputMethodEvent *event)
{
    // A commit that does not fit is dropped; the composition around it goes on.
    const QString commit = event->commitString();
    // Characters the commit replaces free their own space: at room 0, one character replacing one
    // still goes in.
    if (!isReadOnly() && !commit.isEmpty() && commit.size() > room() + event->replacementLength()) {
        QInputMethodEvent refused(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&refused);
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}
