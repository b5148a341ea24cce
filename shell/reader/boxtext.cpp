/*
 * Gives a screen reader one interface object for each line box or plain-text box, and turns its
 * calls into calls on the Qt widget. A shared template does the checking: it asks whether the box
 * is silent or may be edited, resolves the reader's offsets, and only then calls a small virtual
 * step which the class for each box supplies. Those steps therefore check nothing themselves and
 * must not be reached another way with raw offsets. No text, caret or selection is stored here;
 * each answer is taken from the widget when asked. The two boxes differ in how they report state,
 * place characters on screen and treat a selection whose end lies before its start.
 */
#include "shell/reader/boxtext.h"

#include "shell/reader/readertext.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// What the two editable boxes share: the caret and selection a reader reads
// and moves (one selection at most; none, and no caret, while the box keeps
// its text from a reader), and edits from a reader made through the box's
// own editing, only while the learner could make them too. Each box gives
// the few steps its own editing takes.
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
        // The cast matters: the result travels as a void pointer, and with two base classes a
        // plain `this` need not point at the editable-text part. A silent box offers no editing
        // interface at all.
        if (type == QAccessible::EditableTextInterface)
            return silent() ? nullptr : static_cast<QAccessibleEditableTextInterface *>(this);
        return ReaderTextInterface::interface_cast(type);
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        // Only the value is the box's content; a name or description goes to Qt's own handling and
        // needs no right to edit.
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        if (mayEdit())
            replaceAll(text);
    }

    // QAccessibleTextInterface
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        // The ends are zeroed before this check, so a wrong index or a silent box still leaves the
        // caller an empty selection, 0 to 0.
        if (index != 0 || silent())
            return;
        const Span selected = selectedSpan();
        if (selected.start == selected.end)
            return;
        *start = selected.start;
        *end = selected.end;
    }
    int selectionCount() const override
    {
        if (silent())
            return 0;
        const Span selected = selectedSpan();
        return selected.start != selected.end ? 1 : 0;
    }
    // With one selection at most, adding one replaces whatever was selected before.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            clearSelection();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index != 0 || silent())
            return;
        start = resolved(start);
        select(start, resolved(end));
    }
    int cursorPosition() const override { return silent() ? 0 : caret(); }
    void setCursorPosition(int position) override
    {
        if (!silent())
            moveCaret(resolved(position));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // Scrolling is done by moving the caret to the start of the span, so the end plays no
        // part.
        Q_UNUSED(endIndex);
        setCursorPosition(startIndex);
        showCaret();
    }

    // QAccessibleEditableTextInterface
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString &text) override
    {
        if (!mayEdit())
            return;
        // An end before the start is raised to it: 5 to 2 becomes the empty span at 5, never a
        // backward one.
        start = resolved(start);
        replaceSpan(start, qMax(start, resolved(end)), text);
    }

protected:
    struct Span
    {
        int start, end; // equal when nothing is selected
    };

    // Qt's calls that change text from code work on a read-only box too, so setText() and
    // replaceText() must ask this before any step that edits.
    bool mayEdit() const { return !silent() && !box()->isReadOnly() && box()->isEnabled(); }

    // The box's own steps, on offsets already resolved.
    virtual Span selectedSpan() const = 0;
    virtual int caret() const = 0;
    virtual void moveCaret(int at) = 0;
    // From `start` to `end` (a line box selects backwards from an `end`
    // before `start`, a plain-text box selects nothing then).
    virtual void select(int start, int end) = 0;
    virtual void clearSelection() = 0;
    // Empty for the line box, which scrolls along with its caret by itself; the plain-text box
    // overrides it.
    virtual void showCaret() {}
    virtual void replaceSpan(int start, int end, const QString &text) = 0;
    // In both boxes this drops the undo history, while an edit made by replaceSpan() can be
    // undone.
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
        // Comes before any kind of text is looked at, so a silent box withholds its name and
        // description as well as its value.
        if (silent())
            return {};
        QString s;
        // A password box gives one star for each character, "abc" as "***"; with NoEcho even the
        // length is kept back, and the value falls through to the base class like that of an empty
        // box.
        if (t == QAccessible::Value) {
            if (box()->echoMode() == QLineEdit::Normal)
                s = box()->text();
            else if (box()->echoMode() != QLineEdit::NoEcho)
                s = QString(box()->text().size(), u'*');
        }
        if (s.isEmpty())
            s = ReaderTextInterface::text(t);
        // The placeholder is the last resort, used only when no other description was found.
        if (s.isEmpty() && t == QAccessible::Description)
            s = box()->placeholderText();
        return s;
    }

    // QAccessibleTextInterface
    QRect characterRect(int offset) const override
    {
        const QString all = readable();
        if (offset < 0 || offset >= all.size() || box()->echoMode() != QLineEdit::Normal)
            return {};
        // Where the text starts, taken from the caret the box itself places
        // (alignment, margins and scrolling included), then measured along.
        const QFontMetrics metrics(box()->font());
        const QRect caret = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // Suppose the caret's middle is at x 40 and the text before it is 24 wide: the text starts
        // at 16, and a character with 8 of text before it is placed at 24. Scrolled text can give
        // a negative start.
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

    QString shownText() const override
    {
        // A password box gives a reader no text at all.
        return box()->echoMode() == QLineEdit::Normal ? box()->text() : QString();
    }

private:
    Span selectedSpan() const override
    {
        // Qt answers -1 for both ends when nothing is selected; 0 to 0 keeps that from the reader.
        if (!box()->hasSelectedText())
            return {0, 0};
        return {box()->selectionStart(), box()->selectionEnd()};
    }
    int caret() const override { return box()->cursorPosition(); }
    void moveCaret(int at) override { box()->setCursorPosition(at); }
    // Qt takes a start and a length here: 5 to 2 gives length -3, which selects backwards and
    // leaves the caret at 2.
    void select(int start, int end) override { box()->setSelection(start, end - start); }
    void clearSelection() override { box()->deselect(); }
    void replaceSpan(int start, int end, const QString &text) override
    {
        // Through the box's own editing, so its limits and checks apply.
        box()->setSelection(start, end - start);
        if (text.isEmpty())
            box()->del();
        else
            box()->insert(text);
    }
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
        // Unlike the line box, a locked plain-text box is reported as read-only and not as
        // editable.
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
    QRect characterRect(int offset) const override
    {
        const QString all = readable();
        if (offset < 0 || offset >= all.size())
            return {};
        QTextCursor cursor(box()->document());
        cursor.setPosition(offset);
        QRect r = box()->cursorRect(cursor);
        // The caret's rectangle supplies place and height, but its width is the caret's own and
        // must be replaced. A line break takes up an offset yet has no width: in "ab\ncd" offset 2
        // is empty and offset 3 is the "c".
        r.setWidth(all.at(offset) == u'\n' ? 0 : advanceAt(QFontMetrics(box()->font()), all, offset));
        return QRect(box()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = box()->viewport()->mapFromGlobal(point);
        // Measured against the viewport, so a point on the frame or a scroll bar gives -1.
        if (silent() || !box()->viewport()->rect().contains(local))
            return -1;
        return box()->cursorForPosition(local).position();
    }

    QString shownText() const override { return box()->toPlainText(); }

private:
    Span selectedSpan() const override
    {
        const QTextCursor cursor = box()->textCursor();
        if (!cursor.hasSelection())
            return {0, 0};
        return {cursor.selectionStart(), cursor.selectionEnd()};
    }
    int caret() const override { return box()->textCursor().position(); }
    void moveCaret(int at) override { box()->setTextCursor(spanCursor(at, at)); }
    // Here 5 to 2 selects nothing and puts the caret at 5.
    void select(int start, int end) override { box()->setTextCursor(spanCursor(start, qMax(start, end))); }
    void clearSelection() override
    {
        // textCursor() hands out a copy, so the change shows only once it is set back; the caret
        // stays where it was.
        QTextCursor cursor = box()->textCursor();
        cursor.clearSelection();
        box()->setTextCursor(cursor);
    }
    void showCaret() override { box()->ensureCursorVisible(); }
    void replaceSpan(int start, int end, const QString &text) override
    {
        QTextCursor cursor = spanCursor(start, end);
        // Inserting replaces what the cursor has selected, so an empty text simply deletes the
        // span. Setting the cursor afterwards leaves the box's caret behind the new text.
        cursor.insertText(text);
        box()->setTextCursor(cursor);
    }
    void replaceAll(const QString &text) override { box()->setPlainText(text); }

    // The anchor is at `start` and the caret at `end`. Both must lie within the document, as Qt
    // ignores a position outside it and the cursor would stay where it was.
    QTextCursor spanCursor(int start, int end) const
    {
        QTextCursor cursor(box()->document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        return cursor;
    }
};

} // namespace

// programInterfaces() asks this first and goes on to its other choices on null, so a box marked as
// text while shown is served here. The casts accept subclasses of both boxes too.
QAccessibleInterface *boxTextInterface(QWidget *widget, bool textOnlyWhileShown)
{
    if (auto *box = qobject_cast<QLineEdit *>(widget))
        return new LineBoxInterface(box, textOnlyWhileShown);
    if (auto *box = qobject_cast<QPlainTextEdit *>(widget))
        return new PlainBoxInterface(box, textOnlyWhileShown);
    return nullptr;
}
