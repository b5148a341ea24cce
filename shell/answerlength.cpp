#include "shell/answerlength.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <optional>

namespace {

// Watches one box (and the viewport of a multi-line box, which gets the
// mouse, drops and context menus). Text comes in from outside by the paste
// keys, the context menu's Paste, a drop or a selection paste with the middle
// button; the filter takes each of them before the box inserts the text, and
// inserts what fits itself.
class LengthLimit : public QObject
{
public:
    LengthLimit(QPlainTextEdit *box, int limit)
        : QObject(box), m_text(box), m_surface(box->viewport()), m_limit(limit)
    {
        box->installEventFilter(this);
        box->viewport()->installEventFilter(this);
    }

    LengthLimit(QLineEdit *box, int limit)
        : QObject(box), m_line(box), m_surface(box), m_limit(limit)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the four ways text comes in are looked at: the box is asked
        // nothing for other events, some of which arrive while it is being
        // destroyed and is no longer a whole box.
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::ContextMenu && type != QEvent::Drop
            && type != QEvent::MouseButtonRelease)
            return false;
        if (m_text ? m_text->isReadOnly() : m_line->isReadOnly())
            return false;
        switch (type) {
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->matches(QKeySequence::Paste))
                return insertLimited(QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard), {});
            // Typing at the limit adds nothing (keys that edit or move still work).
            if (!key->text().isEmpty() && key->text().at(0).isPrint() && room() <= 0)
                return true;
            return false;
        }
        case QEvent::ContextMenu:
            return showContextMenu(static_cast<QContextMenuEvent *>(event), watched);
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            if (watched != m_surface || !tooLong(drop->mimeData()))
                return false;
            insertLimited(drop->mimeData(), drop->position().toPoint());
            drop->acceptProposedAction();
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            QClipboard *clipboard = QGuiApplication::clipboard();
            if (watched != m_surface || mouse->button() != Qt::MiddleButton || !clipboard->supportsSelection())
                return false;
            const QMimeData *selection = clipboard->mimeData(QClipboard::Selection);
            if (!tooLong(selection))
                return false;
            return insertLimited(selection, mouse->position().toPoint());
        }
        default:
            return false;
        }
    }

private:
    // Characters that still fit, counting a selection as already gone.
    int room() const
    {
        if (m_line)
            return m_limit - int(m_line->text().size() - m_line->selectedText().size());
        const QTextCursor cursor = m_text->textCursor();
        const int length = m_text->document()->characterCount() - 1; // without the closing paragraph mark
        return m_limit - (length - int(cursor.selectionEnd() - cursor.selectionStart()));
    }

    bool tooLong(const QMimeData *mime) const
    {
        return mime && mime->hasText() && mime->text().size() > room();
    }

    // Inserts what fits of the text at `at` (a point of the box's surface;
    // the box's cursor when none). A text that fits is left to the box, which
    // inserts it as it always does.
    bool insertLimited(const QMimeData *mime, std::optional<QPoint> at)
    {
        if (!mime || !mime->hasText())
            return false;
        QString text = mime->text();
        const int fits = qMax(0, room());
        if (text.size() <= fits)
            return false;
        text.truncate(fits);
        if (!text.isEmpty() && text.back().isHighSurrogate())
            text.chop(1); // never half a character
        if (m_line) {
            if (at)
                m_line->setCursorPosition(m_line->cursorPositionAt(*at));
            m_line->insert(text);
            return true;
        }
        QTextCursor cursor = at ? m_text->cursorForPosition(*at) : m_text->textCursor();
        cursor.insertText(text);
        m_text->setTextCursor(cursor);
        m_text->ensureCursorVisible();
        return true;
    }

    // The box's own menu, with its Paste cut to what fits.
    bool showContextMenu(QContextMenuEvent *event, QObject *watched)
    {
        QMenu *menu = nullptr;
        if (m_line) {
            menu = m_line->createStandardContextMenu();
        } else {
            const QPoint inViewport = watched == m_text ? m_surface->mapFrom(m_text, event->pos()) : event->pos();
            menu = m_text->createStandardContextMenu(inViewport);
        }
        if (!menu)
            return false;
        if (QAction *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
            disconnect(paste, &QAction::triggered, nullptr, nullptr);
            connect(paste, &QAction::triggered, this, [this] {
                if (insertLimited(QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard), {}))
                    return;
                if (m_line)
                    m_line->paste();
                else
                    m_text->paste();
            });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
        return true;
    }

    QPlainTextEdit *m_text = nullptr; // one of these two
    QLineEdit *m_line = nullptr;
    QWidget *m_surface;               // gets the mouse and the drops
    int m_limit;
};

} // namespace

void limitAnswerLength(QLineEdit *box, int limit)
{
    new LengthLimit(box, limit);
}

void limitAnswerLength(QPlainTextEdit *box, int limit)
{
    new LengthLimit(box, limit);
}

void limitAnswerLengths(QWidget *area, int limit)
{
    for (QLineEdit *box : area->findChildren<QLineEdit *>())
        limitAnswerLength(box, limit);
    for (QPlainTextEdit *box : area->findChildren<QPlainTextEdit *>())
        limitAnswerLength(box, limit);
}
