#include "shell/reader/boxtext.h"

#include "shell/reader/readertext.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// What the two editable boxes share: edits from a reader go through the
// box's own editing, and only while the learner could make them too.
template<typename Box>
class EditableBoxInterface : public ReaderTextInterface, public QAccessibleEditableTextInterface
{
public:
    using ReaderTextInterface::text;
    EditableBoxInterface(Box *box, bool textOnlyWhileShown)
        : ReaderTextInterface(box, QAccessible::EditableText, textOnlyWhileShown)
    {
    }

    Box *box() const { return static_cast<Box *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::EditableTextInterface)
            return silent() ? nullptr : static_cast<QAccessibleEditableTextInterface *>(this);
        return ReaderTextInterface::interface_cast(type);
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        if (mayEdit())
            replaceAll(text);
    }

    void addSelection(int start, int end) override { setSelection(0, start, end); }

    // QAccessibleEditableTextInterface
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }

protected:
    bool mayEdit() const { return !silent() && !box()->isReadOnly() && box()->isEnabled(); }
    virtual void replaceAll(const QString &text) = 0;
};

class LineBoxInterface : public EditableBoxInterface<QLineEdit>
{
public:
    using EditableBoxInterface::EditableBoxInterface;
    using EditableBoxInterface::text;

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Qt calls a locked line box editable too, and read-only.
        s.editable = true;
        if (box()->isReadOnly())
            s.readOnly = true;
        if (box()->echoMode() != QLineEdit::Normal)
            s.passwordEdit = true;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (silent())
            return {};
        QString s;
        if (t == QAccessible::Value) {
            if (box()->echoMode() == QLineEdit::Normal)
                s = box()->text();
            else if (box()->echoMode() != QLineEdit::NoEcho)
                s = QString(box()->text().size(), u'*');
        }
        if (s.isEmpty())
            s = ReaderTextInterface::text(t);
        if (s.isEmpty() && t == QAccessible::Description)
            s = box()->placeholderText();
        return s;
    }

    // QAccessibleTextInterface
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        if (index != 0 || silent() || !box()->hasSelectedText())
            return;
        *start = box()->selectionStart();
        *end = box()->selectionEnd();
    }
    int selectionCount() const override { return !silent() && box()->hasSelectedText() ? 1 : 0; }
    void removeSelection(int index) override
    {
        if (index == 0)
            box()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index != 0 || silent())
            return;
        start = resolved(start);
        box()->setSelection(start, resolved(end) - start);
    }
    int cursorPosition() const override { return silent() ? 0 : box()->cursorPosition(); }
    void setCursorPosition(int position) override
    {
        if (!silent())
            box()->setCursorPosition(resolved(position));
    }

    QRect characterRect(int offset) const override
    {
        const QString all = readable();
        if (offset < 0 || offset >= all.size() || box()->echoMode() != QLineEdit::Normal)
            return {};
        // Where the text starts, taken from the caret the box itself places
        // (alignment, margins and scrolling included), then measured along.
        const QFontMetrics metrics(box()->font());
        const QRect caret = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int origin = caret.center().x() - metrics.horizontalAdvance(all.left(box()->cursorPosition()));
        const QRect r(origin + metrics.horizontalAdvance(all.left(offset)), caret.top(), advanceAt(metrics, all, offset),
                      caret.height());
        return QRect(box()->mapToGlobal(r.topLeft()), r.size());
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = box()->mapFromGlobal(point);
        if (silent() || !box()->rect().contains(local))
            return -1;
        return box()->cursorPositionAt(local);
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        Q_UNUSED(endIndex);
        setCursorPosition(startIndex);
    }

    QString shownText() const override
    {
        // A password box gives a reader no text at all.
        return box()->echoMode() == QLineEdit::Normal ? box()->text() : QString();
    }

    void replaceText(int start, int end, const QString &text) override
    {
        if (!mayEdit())
            return;
        start = resolved(start);
        end = qMax(start, resolved(end));
        // Through the box's own editing, so its limits and checks apply.
        box()->setSelection(start, end - start);
        if (text.isEmpty())
            box()->del();
        else
            box()->insert(text);
    }

private:
    void replaceAll(const QString &text) override { box()->setText(text); }
};

class PlainBoxInterface : public EditableBoxInterface<QPlainTextEdit>
{
public:
    using EditableBoxInterface::EditableBoxInterface;
    using EditableBoxInterface::text;

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (box()->isReadOnly())
            s.readOnly = true;
        else
            s.editable = true;
        s.selectableText = true;
        s.multiLine = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return readable();
        return ReaderTextInterface::text(t);
    }

    // QAccessibleTextInterface
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        const QTextCursor cursor = box()->textCursor();
        if (index != 0 || silent() || !cursor.hasSelection())
            return;
        *start = cursor.selectionStart();
        *end = cursor.selectionEnd();
    }
    int selectionCount() const override { return !silent() && box()->textCursor().hasSelection() ? 1 : 0; }
    void removeSelection(int index) override
    {
        if (index != 0)
            return;
        QTextCursor cursor = box()->textCursor();
        cursor.clearSelection();
        box()->setTextCursor(cursor);
    }
    void setSelection(int index, int start, int end) override
    {
        if (index != 0 || silent())
            return;
        box()->setTextCursor(spanCursor(start, end));
    }
    int cursorPosition() const override { return silent() ? 0 : box()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        if (silent())
            return;
        const int at = resolved(position);
        box()->setTextCursor(spanCursor(at, at));
    }

    QRect characterRect(int offset) const override
    {
        const QString all = readable();
        if (offset < 0 || offset >= all.size())
            return {};
        QTextCursor cursor(box()->document());
        cursor.setPosition(offset);
        QRect r = box()->cursorRect(cursor);
        r.setWidth(all.at(offset) == u'\n' ? 0 : advanceAt(QFontMetrics(box()->font()), all, offset));
        return QRect(box()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = box()->viewport()->mapFromGlobal(point);
        if (silent() || !box()->viewport()->rect().contains(local))
            return -1;
        return box()->cursorForPosition(local).position();
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        Q_UNUSED(endIndex);
        setCursorPosition(startIndex);
        box()->ensureCursorVisible();
    }

    QString shownText() const override { return box()->toPlainText(); }

    void replaceText(int start, int end, const QString &text) override
    {
        if (!mayEdit())
            return;
        QTextCursor cursor = spanCursor(start, end);
        cursor.insertText(text);
        box()->setTextCursor(cursor);
    }

private:
    void replaceAll(const QString &text) override { box()->setPlainText(text); }

    QTextCursor spanCursor(int start, int end) const
    {
        QTextCursor cursor(box()->document());
        start = resolved(start);
        cursor.setPosition(start);
        cursor.setPosition(qMax(start, resolved(end)), QTextCursor::KeepAnchor);
        return cursor;
    }
};

} // namespace

QAccessibleInterface *boxTextInterface(QWidget *widget, bool textOnlyWhileShown)
{
    if (auto *box = qobject_cast<QLineEdit *>(widget))
        return new LineBoxInterface(box, textOnlyWhileShown);
    if (auto *box = qobject_cast<QPlainTextEdit *>(widget))
        return new PlainBoxInterface(box, textOnlyWhileShown);
    return nullptr;
}
