#include "shell/reader/accessibletext.h"

#include "shell/reader/announcer.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocumentFragment>
#include <QTextLayout>

namespace {

constexpr char HungarianMark[] = "zorvikHungarian";
constexpr char QuietDescriptionMark[] = "zorvikQuietDescription";

bool hasMark(const QWidget *widget, const char *mark)
{
    // The few names set on the control, not the property lookup by name,
    // which first walks every property of its class.
    return widget->dynamicPropertyNames().contains(mark);
}

// A stretch of text [start, end) read as one character, word, sentence or line.
struct Span
{
    int start;
    int end;
};

// The text cut into the pieces of `type`, end to end from 0 to its length,
// as a reader moves through them: a word takes the spaces and punctuation
// after it, a line its line break (the empty line after a last break is a
// piece of its own, where the caret can stand).
QList<Span> spansOf(const QString &text, QAccessible::TextBoundaryType type)
{
    const int length = int(text.size());
    QList<Span> spans;
    const auto cutAt = [&](const QList<int> &starts) {
        for (qsizetype i = 0; i < starts.size(); ++i) {
            const int end = i + 1 < starts.size() ? starts[i + 1] : length;
            if (end > starts[i])
                spans.append({starts[i], end});
        }
    };
    const auto finderStarts = [&](QTextBoundaryFinder::BoundaryType finderType, bool wordStartsOnly) {
        QList<int> starts{0};
        QTextBoundaryFinder finder(finderType, text);
        for (qsizetype p = finder.toNextBoundary(); p > 0 && p < length; p = finder.toNextBoundary()) {
            if (!wordStartsOnly || (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem))
                starts.append(int(p));
        }
        return starts;
    };

    switch (type) {
    case QAccessible::CharBoundary:
        cutAt(finderStarts(QTextBoundaryFinder::Grapheme, false));
        break;
    case QAccessible::WordBoundary:
        cutAt(finderStarts(QTextBoundaryFinder::Word, true));
        break;
    case QAccessible::SentenceBoundary:
        cutAt(finderStarts(QTextBoundaryFinder::Sentence, false));
        break;
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary: {
        // The boxes wrap at their width; a line here is what the learner
        // wrote as one, so a wrapped entry is read whole.
        QList<int> starts{0};
        for (int i = 0; i < length; ++i) {
            if (text.at(i) == u'\n' && i + 1 < length)
                starts.append(i + 1);
        }
        cutAt(starts);
        if (length > 0 && text.endsWith(u'\n'))
            spans.append({length, length});
        break;
    }
    case QAccessible::NoBoundary:
        if (length > 0)
            spans.append({0, length});
        break;
    }
    return spans;
}

// The common part of every text read here: what the control shows, cut into
// pieces for a reader, in one attribute run with its language.
class ReaderTextInterface : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    using QAccessibleWidget::text;
    ReaderTextInterface(QWidget *widget, QAccessible::Role role, bool textOnlyWhileShown)
        : QAccessibleWidget(widget, role), m_textOnlyWhileShown(textOnlyWhileShown)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // A control hidden with its text kept from a reader has no text to
        // offer at all, as if it were no text control.
        if (type == QAccessible::TextInterface)
            return silent() ? nullptr : static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (silent())
            return {};
        if (t == QAccessible::Description) {
            if (hasMark(widget(), QuietDescriptionMark))
                return quietDescription(widget());
        }
        return QAccessibleWidget::text(t);
    }

    // QAccessibleTextInterface
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = readable();
        startOffset = qBound(0, startOffset, int(all.size()));
        endOffset = endOffset < 0 ? int(all.size()) : qBound(startOffset, endOffset, int(all.size()));
        return all.mid(startOffset, endOffset - startOffset);
    }

    int characterCount() const override { return int(readable().size()); }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *start, int *end) const override
    {
        return piece(offset, type, 0, start, end);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *start, int *end) const override
    {
        return piece(offset, type, -1, start, end);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *start, int *end) const override
    {
        return piece(offset, type, +1, start, end);
    }

    // One run over the whole text, whatever the offset: a reader cuts the
    // text where a run ends, and an empty run at the end lost it the last
    // letter.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return isHungarian(widget()) ? QStringLiteral("language:hu;") : QString();
    }

protected:
    // The text a reader may have: none while a control that keeps its text
    // for the eye is hidden.
    bool silent() const { return m_textOnlyWhileShown && !widget()->isVisible(); }
    QString readable() const { return silent() ? QString() : shownText(); }
    virtual QString shownText() const = 0;

    // An offset from a reader: -1 is the end, -2 the caret.
    int resolved(int offset) const
    {
        const int length = characterCount();
        if (offset == -1)
            return length;
        if (offset == -2)
            return cursorPosition();
        return qBound(0, offset, length);
    }

private:
    // The piece of `type` at the offset, or the one before or after it.
    QString piece(int offset, QAccessible::TextBoundaryType type, int step, int *start, int *end) const
    {
        const QString all = readable();
        const int length = int(all.size());
        offset = resolved(offset);
        const QList<Span> spans = spansOf(all, type);
        // The piece holding the offset; at the end of the text the last one
        // (the caret after a last word stands on that word), except for
        // characters, where the end holds none.
        qsizetype at = spans.size();
        for (qsizetype i = 0; i < spans.size(); ++i) {
            if (offset >= spans[i].start && offset < spans[i].end) {
                at = i;
                break;
            }
        }
        if (at == spans.size() && offset == length && type != QAccessible::CharBoundary && !spans.isEmpty())
            at = spans.size() - 1;
        const qsizetype wanted = at + step;
        if (wanted < 0 || wanted >= spans.size()) {
            *start = *end = wanted < 0 ? 0 : length;
            return {};
        }
        *start = spans[wanted].start;
        *end = spans[wanted].end;
        return all.mid(*start, *end - *start);
    }

    bool m_textOnlyWhileShown;
};

// The width of the character at `offset`, a pair of surrogates taken whole.
int advanceAt(const QFontMetrics &metrics, const QString &text, int offset)
{
    const int size = text.at(offset).isHighSurrogate() && offset + 1 < text.size() ? 2 : 1;
    return metrics.horizontalAdvance(text.mid(offset, size));
}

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

// A label with Hungarian content. Qt reads a label by its name alone, with
// no text and so no language; this one also gives its text, read-only.
class LabelInterface : public ReaderTextInterface
{
public:
    using ReaderTextInterface::text;
    LabelInterface(QLabel *label, bool textOnlyWhileShown)
        : ReaderTextInterface(label, QAccessible::StaticText, textOnlyWhileShown)
    {
    }

    QLabel *label() const { return static_cast<QLabel *>(widget()); }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && !silent() && label()->accessibleName().isEmpty())
            return readable();
        return ReaderTextInterface::text(t);
    }

    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}

    QRect characterRect(int offset) const override
    {
        const QString all = readable();
        if (offset < 0 || offset >= all.size())
            return {};
        QTextLayout layout(all, label()->font());
        lay(layout);
        const QTextLine line = layout.lineForTextPosition(offset);
        if (!line.isValid())
            return {};
        const int x = qRound(line.cursorToX(offset));
        const QRect r(x, qRound(line.y()), advanceAt(QFontMetrics(label()->font()), all, offset), qRound(line.height()));
        return QRect(label()->mapToGlobal(r.topLeft() + layout.position().toPoint()), r.size());
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        const QString all = readable();
        QTextLayout layout(all, label()->font());
        lay(layout);
        const QPointF local = label()->mapFromGlobal(point) - layout.position();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            if (local.y() >= line.y() && local.y() < line.y() + line.height())
                return line.xToCursor(local.x());
        }
        return -1;
    }

    void scrollToSubstring(int, int) override {}

    QString shownText() const override
    {
        const QString caption = label()->text();
        if (label()->textFormat() == Qt::RichText
            || (label()->textFormat() == Qt::AutoText && Qt::mightBeRichText(caption)))
            return QTextDocumentFragment::fromHtml(caption).toPlainText();
        return caption;
    }

private:
    // The text laid out as the label shows it: its width, wrapping and
    // alignment; placed by its vertical alignment.
    void lay(QTextLayout &layout) const
    {
        const QRect area = label()->contentsRect().adjusted(label()->margin(), label()->margin(), -label()->margin(),
                                                            -label()->margin());
        QTextOption option(label()->alignment());
        option.setWrapMode(label()->wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        qreal y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(area.width());
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        qreal top = area.top();
        if (label()->alignment() & Qt::AlignVCenter)
            top += (area.height() - y) / 2;
        else if (label()->alignment() & Qt::AlignBottom)
            top += area.height() - y;
        layout.setPosition(QPointF(area.left(), top));
    }
};

// The announcer: a notification named by the text last announced, read from
// the announcer itself so that no name change is sent.
class AnnouncerInterface : public QAccessibleWidget
{
public:
    explicit AnnouncerInterface(Announcer *announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<Announcer *>(widget())->announcement();
        return QAccessibleWidget::text(t);
    }
};

} // namespace

void markHungarian(QWidget *control)
{
    control->setProperty(HungarianMark, true);
    // A label asks for its interface as it is made, and Qt's has no text to
    // carry the language: that one is dropped, and the next asked for is
    // this file's. (A box's interface reads the mark as it answers.)
    if (qobject_cast<QLabel *>(control)) {
        QAccessibleInterface *made = QAccessible::queryAccessibleInterface(control);
        if (made && !made->textInterface())
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

bool isHungarian(const QWidget *control)
{
    return hasMark(control, HungarianMark) && control->property(HungarianMark).toBool();
}

void setQuietDescription(QWidget *control, const QString &description)
{
    // A property, not the accessible description: setting that sends the change.
    control->setProperty(QuietDescriptionMark, description);
}

bool hasQuietDescription(const QWidget *control)
{
    return hasMark(control, QuietDescriptionMark);
}

QString quietDescription(const QWidget *control)
{
    if (!hasMark(control, QuietDescriptionMark))
        return {};
    return control->property(QuietDescriptionMark).toString();
}

QAccessibleInterface *readerInterface(QWidget *widget, bool textOnlyWhileShown)
{
    if (auto *box = qobject_cast<QLineEdit *>(widget))
        return new LineBoxInterface(box, textOnlyWhileShown);
    if (auto *box = qobject_cast<QPlainTextEdit *>(widget))
        return new PlainBoxInterface(box, textOnlyWhileShown);
    if (auto *announcer = qobject_cast<Announcer *>(widget))
        return new AnnouncerInterface(announcer);
    if (auto *label = qobject_cast<QLabel *>(widget); label && isHungarian(label))
        return new LabelInterface(label, textOnlyWhileShown);
    return nullptr;
}
