#pragma once
// What every text a screen reader is given here shares: the text the control
// shows, cut into characters, words, sentences and lines as a reader moves
// through them, in one attribute run over the whole text (a reader cuts the
// text where a run ends, and Qt's empty run at the end lost it the last
// letter), with the language of Hungarian content. The boxes and labels
// (boxtext.h, labeltext.h) add what each kind of control does.

#include "shell/reader/accessibletext.h"

#include <QAccessibleWidget>
#include <QWidget>

class QFontMetrics;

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
            if (hasQuietDescription(widget()))
                return quietDescription(widget());
        }
        // A braille display shows a box as its name and its text, never its
        // description: the task a box is described with goes into its name
        // too (a reader does not say a description its name holds).
        if (t == QAccessible::Name && role() == QAccessible::EditableText) {
            const QString name = QAccessibleWidget::text(t);
            const QString task = quietDescription(widget());
            return name.isEmpty() || task.isEmpty() ? name : name + QStringLiteral(". ") + task;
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
    QString piece(int offset, QAccessible::TextBoundaryType type, int step, int *start, int *end) const;

    bool m_textOnlyWhileShown;
};

// The width of the character at `offset`, a pair of surrogates taken whole.
int advanceAt(const QFontMetrics &metrics, const QString &text, int offset);
