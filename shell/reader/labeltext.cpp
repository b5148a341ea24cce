/*
 * Gives a screen reader a label's words as read-only text and tells it where each character stands
 * on the screen. Words come from the label's caption, stripped of markup, through shownText() and
 * the base's readable(), which is empty while a label that keeps its text for the eye is hidden.
 * Both geometry queries lay that text out afresh with lay(), so no layout is kept that could fall
 * behind the label's text, font or size.
 */
#include "shell/reader/labeltext.h"

#include "shell/reader/readertext.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QTextLayout>

namespace {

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

    // An accessible name set on the label wins; without one, the name is the same plain text that
    // the offsets count in. A silent label goes to the base, which returns nothing.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && !silent() && label()->accessibleName().isEmpty())
            return readable();
        return ReaderTextInterface::text(t);
    }

    // A label has no caret or selection, so the setters do nothing. With the caret fixed at 0, a
    // reader's offset -2 resolves to the first character.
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
        // The offset just past the last character holds none, so it gets an empty rectangle.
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
        // The reverse of characterRect(): from screen to label, then relative to the layout's
        // origin.
        const QPointF local = label()->mapFromGlobal(point) - layout.position();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            // The lower edge belongs to the next line, so a point matches one line at most; above
            // or below the text the result is -1.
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
        // Call once the layout has its text and font; line positions count from 0, and the
        // layout's own position carries the offset into the label.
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
        // With an area 40 high and two lines of 15, y is 30: centred text starts 5 below the
        // area's top, bottom-aligned text 10 below.
        if (label()->alignment() & Qt::AlignVCenter)
            top += (area.height() - y) / 2;
        else if (label()->alignment() & Qt::AlignBottom)
            top += area.height() - y;
        layout.setPosition(QPointF(area.left(), top));
    }
};

} // namespace

QAccessibleInterface *hungarianLabelInterface(QLabel *label, bool textOnlyWhileShown)
{
    return new LabelInterface(label, textOnlyWhileShown);
}
