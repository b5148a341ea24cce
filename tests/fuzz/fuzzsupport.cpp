#include "tests/fuzz/fuzzsupport.h"

#include <QList>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace Qt::Literals::StringLiterals;

void fuzzFail(const char *what, const char *file, int line, const QString &context)
{
    std::fprintf(stderr, "\n*** property broken at %s:%d\n    %s\n    on: %s\n", file, line, what,
                 escaped(context).toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

QString utf8Text(const std::uint8_t *data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

QString utf16Text(const std::uint8_t *data, std::size_t size)
{
    QString text;
    text.reserve(qsizetype(size / 2));
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text.append(QChar(char16_t(data[i] | (data[i + 1] << 8))));
    return text;
}

QString consumeText(FuzzedDataProvider &provider, std::size_t maxBytes)
{
    const bool raw = provider.ConsumeBool();
    const std::string bytes = provider.ConsumeRandomLengthString(maxBytes);
    const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.data());
    return raw ? utf16Text(data, bytes.size()) : utf8Text(data, bytes.size());
}

QString escaped(const QString &text)
{
    QString out;
    for (QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            out.append(c);
        else
            out.append(u"<U+%1>"_s.arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper());
    }
    return u'"' + out + u'"';
}

QString referenceTrim(const QString &text)
{
    std::u16string units(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()));
    const std::size_t first = units.find_first_not_of(u' ');
    if (first == std::u16string::npos)
        return QString();
    const std::size_t last = units.find_last_not_of(u' ');
    // Not fromUtf16(): it would take a leading U+FEFF or U+FFFE for a byte-order mark.
    return QString(reinterpret_cast<const QChar *>(units.data() + first), qsizetype(last - first + 1));
}

QString referenceUpperFirst(const QString &text, qsizetype *firstLength)
{
    if (text.isEmpty()) {
        if (firstLength)
            *firstLength = 0;
        return text;
    }
    const bool pair = text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate();
    const qsizetype length = pair ? 2 : 1;
    if (firstLength)
        *firstLength = length;
    if (!pair && text[0].isSurrogate())
        return text;
    // Unicode's full mapping of that one character (ß becomes SS). Not
    // fromUcs4(): it would take a leading U+FEFF for a byte-order mark.
    const char32_t codePoint = pair ? QChar::surrogateToUcs4(text[0], text[1]) : char32_t(text[0].unicode());
    const auto character = QChar::fromUcs4(codePoint);
    const QStringView first = character;
    return first.toString().toUpper() + text.mid(length);
}

bool sameCharacters(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].unicode() != b[i].unicode())
            return false;
    }
    return true;
}

namespace {

// Letters a learner (or a keyboard, or a font) confuses with each other.
// Every pair differs, so swapping one for the other is always a wrong answer.
const std::pair<char16_t, const char16_t *> Confusions[] = {
    {u'a', u"áàä"}, {u'á', u"aàâ"}, {u'e', u"éë"}, {u'é', u"eè"}, {u'i', u"íì"}, {u'í', u"iî"},
    {u'o', u"óöő"}, {u'ó', u"oò"}, {u'ö', u"oőõô"}, {u'ő', u"öõôó"}, {u'u', u"úü"},
    {u'ú', u"uù"}, {u'ü', u"uűû"}, {u'ű', u"üûú"},
    {u'A', u"Á"}, {u'Á', u"AÀ"}, {u'E', u"É"}, {u'É', u"E"}, {u'Í', u"I"}, {u'O', u"ÓÖ"},
    {u'Ó', u"O"}, {u'Ö', u"OŐÕ"}, {u'Ő', u"ÖÕÔ"}, {u'Ú', u"U"}, {u'Ü', u"UŰ"}, {u'Ű', u"ÜÛ"},
};

const char16_t *confusionsOf(QChar c)
{
    for (const auto &[letter, others] : Confusions) {
        if (c == QChar(letter))
            return others;
    }
    return nullptr;
}

// Positions of `text` from `from` on whose character passes `test`.
template <typename Test>
QList<qsizetype> positions(const QString &text, qsizetype from, Test test)
{
    QList<qsizetype> found;
    for (qsizetype i = from; i < text.size(); ++i) {
        if (test(text[i]))
            found.append(i);
    }
    return found;
}

qsizetype pick(FuzzedDataProvider &provider, const QList<qsizetype> &candidates)
{
    return candidates[provider.ConsumeIntegralInRange<qsizetype>(0, candidates.size() - 1)];
}

bool hasOtherCase(QChar c)
{
    if (c.isSurrogate())
        return false;
    const QChar other = c.isUpper() ? c.toLower() : c.toUpper();
    return other != c && (c.isUpper() ? other.toUpper() : other.toLower()) == c;
}

} // namespace

NearMiss changeAnswer(FuzzedDataProvider &provider, const QString &answer, Judging judging)
{
    // The picture window puts the first letter in upper case itself, so a
    // change of case only counts after it.
    const qsizetype from = judging == Judging::Tidied ? 1 : 0;
    QString text = answer;
    switch (provider.ConsumeIntegralInRange(0, 8)) {
    case 1: {
        const auto at = positions(text, from, hasOtherCase);
        if (at.isEmpty())
            break;
        const qsizetype i = pick(provider, at);
        text[i] = text[i].isUpper() ? text[i].toLower() : text[i].toUpper();
        return {text, Expect::Reject};
    }
    case 2: {
        const auto at = positions(text, 0, [](QChar c) { return confusionsOf(c) != nullptr; });
        if (at.isEmpty())
            break;
        const qsizetype i = pick(provider, at);
        const QString others = QString::fromUtf16(confusionsOf(text[i]));
        text[i] = others[provider.ConsumeIntegralInRange<qsizetype>(0, others.size() - 1)];
        return {text, Expect::Reject};
    }
    case 3: {
        // Blanks that are not the space: tidying and trimming must leave them.
        const auto at = positions(text, 0, [](QChar c) { return c == u' '; });
        if (at.isEmpty())
            break;
        static const char16_t Blanks[] = u"\t\u00A0\n\r\u2007\u3000";
        text[pick(provider, at)] = QChar(Blanks[provider.ConsumeIntegralInRange(0, 5)]);
        return {text, Expect::Reject};
    }
    case 4: {
        const auto at = positions(text, 0, [](QChar c) { return c != u' '; });
        if (at.isEmpty())
            break;
        const qsizetype i = pick(provider, at);
        text.insert(i, text[i]);
        return {text, Expect::Reject};
    }
    case 5: {
        // An accented letter typed as its base letter and a combining accent
        // is the same letter once composed; the base letter with another
        // accent is another letter.
        static const std::pair<char16_t, const char16_t *> Decomposed[] = {
            {u'á', u"a\u0301"}, {u'é', u"e\u0301"}, {u'í', u"i\u0301"}, {u'ó', u"o\u0301"},
            {u'ö', u"o\u0308"}, {u'ő', u"o\u030B"}, {u'ú', u"u\u0301"}, {u'ü', u"u\u0308"},
            {u'ű', u"u\u030B"}, {u'Á', u"A\u0301"}, {u'É', u"E\u0301"}, {u'Í', u"I\u0301"},
            {u'Ó', u"O\u0301"}, {u'Ö', u"O\u0308"}, {u'Ő', u"O\u030B"}, {u'Ú', u"U\u0301"},
            {u'Ü', u"U\u0308"}, {u'Ű', u"U\u030B"},
        };
        // Accents that make other letters of a Hungarian vowel (õ, ô, à, û ...).
        static const char16_t OtherAccents[] = u"\u0300\u0302\u0303\u0306\u030C";
        QList<qsizetype> at;
        for (qsizetype i = 0; i < text.size(); ++i) {
            for (const auto &[letter, parts] : Decomposed) {
                if (text[i] == QChar(letter))
                    at.append(i);
            }
        }
        if (at.isEmpty())
            break;
        const qsizetype i = pick(provider, at);
        for (const auto &[letter, parts] : Decomposed) {
            if (text[i] != QChar(letter))
                continue;
            QString letterText = QString::fromUtf16(parts);
            const bool other = provider.ConsumeBool();
            if (other)
                letterText[1] = QChar(OtherAccents[provider.ConsumeIntegralInRange(0, 4)]);
            text.replace(i, 1, letterText);
            return {text, other ? Expect::Reject : Expect::Accept};
        }
        break;
    }
    case 6: {
        // A letter left out: usually wrong, but dropping the article of one
        // accepted sentence can give the other.
        if (text.isEmpty())
            break;
        text.remove(provider.ConsumeIntegralInRange<qsizetype>(0, text.size() - 1), 1);
        return {text, Expect::Either};
    }
    case 7: {
        const qsizetype i = provider.ConsumeIntegralInRange<qsizetype>(0, text.size());
        text.insert(i, consumeText(provider, 8));
        return {text, Expect::Either};
    }
    case 8: {
        // A blank other than the space at one end: only spaces are trimmed.
        static const char16_t Blanks[] = u"\t\u00A0\n\r\u2007\u3000";
        const QChar blank(Blanks[provider.ConsumeIntegralInRange(0, 5)]);
        if (provider.ConsumeBool())
            text.prepend(blank);
        else
            text.append(blank);
        return {text, Expect::Reject};
    }
    default:
        break;
    }
    return {answer, Expect::Accept};
}

QString padSpaces(FuzzedDataProvider &provider, const QString &text)
{
    const int before = provider.ConsumeIntegralInRange(0, 3);
    const int after = provider.ConsumeIntegralInRange(0, 3);
    return QString(before, u' ') + text + QString(after, u' ');
}

QString untidy(FuzzedDataProvider &provider, const QString &sentence, bool touchEnd)
{
    QString text;
    for (QChar c : sentence) {
        text.append(c);
        if (c == u' ')
            text.append(QString(provider.ConsumeIntegralInRange(0, 2), u' '));
    }
    if (!text.isEmpty() && provider.ConsumeBool()) {
        const QChar first = text.front();
        // Only where the capital comes back as it was.
        if (!first.isSurrogate() && first.toLower().toUpper() == first)
            text[0] = first.toLower();
    }
    if (touchEnd && text.endsWith(u'.')) {
        switch (provider.ConsumeIntegralInRange(0, 2)) {
        case 1:
            text.chop(1);
            break;
        case 2:
            text.insert(text.size() - 1, u' ');
            break;
        default:
            break;
        }
    }
    return padSpaces(provider, text);
}

std::pair<QString, QString> splitBetweenBoxes(FuzzedDataProvider &provider, const QString &text, bool keepJoin)
{
    QList<qsizetype> cuts;
    for (qsizetype k = 0; k <= text.size(); ++k) {
        const bool spaceNext = (k > 0 && text[k - 1] == u' ') || (k < text.size() && text[k] == u' ');
        // Each box is composed alone: an accent at the start of the second
        // box does not reach back to the letter at the end of the first.
        const bool markNext = k < text.size() && text[k].isMark();
        if (!keepJoin || !(spaceNext || markNext))
            cuts.append(k);
    }
    const qsizetype k = cuts.isEmpty() ? 0 : pick(provider, cuts);
    return {padSpaces(provider, text.left(k)), padSpaces(provider, text.mid(k))};
}
