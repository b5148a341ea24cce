#include "text/accentkeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <array>
#include <utility>

namespace {

// Typed code, letter. The second half is the first with Shift on a US keyboard.
constexpr std::array<std::pair<char16_t, char16_t>, 18> Substitutions{{
    {u'\'', u'á'}, {u';', u'é'}, {u'`', u'í'}, {u'\\', u'ű'}, {u'[', u'ő'}, {u'-', u'ü'},
    {u'0', u'ö'}, {u']', u'ú'}, {u'=', u'ó'},
    {u'"', u'Á'}, {u':', u'É'}, {u'~', u'Í'}, {u'|', u'Ű'}, {u'{', u'Ő'}, {u'_', u'Ü'},
    {u')', u'Ö'}, {u'}', u'Ú'}, {u'+', u'Ó'},
}};

} // namespace

void MapAccentKey(qint16 &KeyAscii)
{
    for (const auto &[typed, letter] : Substitutions) {
        if (KeyAscii == static_cast<qint16>(typed)) {
            KeyAscii = static_cast<qint16>(letter);
            return;
        }
    }
}

QString accentLegendText()
{
    return QStringLiteral("á  ( ' );  é ( ; );  í ( ` );  ó ( = );  ö ( 0 );  ő ( [ );  ú ( ] );  ü ( - );  ű ( \\ )");
}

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
    for (QChar c : typed) {
        qint16 code = static_cast<qint16>(c.unicode());
        // Only codes that fit the 16-bit signed argument can be in the table;
        // anything else (surrogates, other scripts) passes untouched.
        if (c.unicode() < 0x8000)
            m_mapping(code);
        mapped.append(QChar(static_cast<char16_t>(static_cast<quint16>(code))));
    }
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
