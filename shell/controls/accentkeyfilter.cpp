#include "shell/controls/accentkeyfilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

AccentKeyFilter::AccentKeyFilter(QObject *parent, Mapping mapping)
    : QObject(parent), m_mapping(mapping)
{
}

bool AccentKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || m_replacing)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const QString typed = key->text();
    if (typed.isEmpty())
        return false;
    // Alt with a character key is a command (an access key that no enabled
    // control has, say), never typing: the box keeps its text. Boxes already
    // refuse Ctrl combinations; Ctrl with Alt is AltGr on some systems and
    // does type.
    const Qt::KeyboardModifiers mods = key->modifiers();
    if ((mods & (Qt::AltModifier | Qt::MetaModifier)) && !(mods & Qt::ControlModifier) && typed.front().isPrint())
        return true;

    QString mapped;
    mapped.reserve(typed.size());
    for (QChar c : typed)
        mapped.append(QChar(m_mapping(c.unicode())));
    if (mapped == typed)
        return false;

    // Hand the box an event with the letter in place of the typed character.
    // The modifiers are copied as stored: QKeyEvent::modifiers() reports a
    // Shift, Ctrl, Alt or Meta press with its own modifier flipped, and a copy
    // made from that report would be flipped once more, so the box would see
    // Ctrl held where the typed press had none, or the other way round.
    QKeyEvent replacement(QEvent::KeyPress, key->key(), key->QInputEvent::modifiers(), mapped,
                          key->isAutoRepeat(), key->count());
    m_replacing = true;
    QCoreApplication::sendEvent(watched, &replacement);
    m_replacing = false;
    return true;
}

void installAccentKeys(QWidget *box, AccentKeyFilter::Mapping mapping)
{
    box->installEventFilter(new AccentKeyFilter(box, mapping));
}
