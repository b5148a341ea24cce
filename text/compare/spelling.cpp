/*
 * Cuts text into letters and words, and names letters and numbers for a listener. Letters groups a
 * base character with the marks after it and stores where each group starts; the views it hands
 * out point into its own text, so it must outlive them. The letter tests and letterInWords take
 * one such group. Accents are found by canonical decomposition, which splits a letter into its
 * base and separate marks.
 */
#include "text/compare/spelling.h"

#include <QHash>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

bool isMarkCategory(QChar::Category category)
{
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
        || category == QChar::Mark_Enclosing;
}

// `i` must lie inside the text. Half a surrogate pair on its own is returned as it is with length
// 1, so a loop that adds `length` moves on even in broken text.
char32_t codePointAt(QStringView text, qsizetype i, qsizetype &length)
{
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        length = 2;
        return QChar::surrogateToUcs4(text[i], text[i + 1]);
    }
    length = 1;
    return text[i].unicode();
}

// The letter without its accents, case kept: ő gives o, Ű gives U.
QString bareLetter(QStringView letter)
{
    // Most letters are one character: each is taken apart once.
    thread_local QHash<char16_t, QString> known;
    // Only letters of one character are cached, as the key is a single UTF-16 unit. The map
    // belongs to the thread, so no lock is needed.
    if (letter.size() == 1) {
        const auto found = known.constFind(letter[0].unicode());
        if (found != known.cend())
            return *found;
        // Keeps the cache bounded: once it has grown past the limit, the next unknown letter
        // empties it and filling starts again.
        if (known.size() > 4096)
            known.clear();
    }
    const QString decomposed = letter.toString().normalized(QString::NormalizationForm_D);
    QString bare;
    for (qsizetype i = 0; i < decomposed.size();) {
        qsizetype length = 0;
        const char32_t point = codePointAt(decomposed, i, length);
        // Dropping the marks leaves the base: ő splits into o and U+030B and gives "o". A letter
        // with no decomposition, such as ø, stays whole.
        if (!isMarkCategory(QChar::category(point)))
            bare.append(QStringView(decomposed).mid(i, length));
        i += length;
    }
    if (letter.size() == 1)
        known.insert(letter[0].unicode(), bare);
    return bare;
}

bool isVowel(QStringView letter)
{
    // Plain ASCII skips the decomposition. Other letters are judged by their bare form, so ű
    // counts as a vowel; y does not, with or without an accent.
    if (letter.size() == 1 && letter[0].unicode() < 0x80)
        return u"aeiouAEIOU"_s.contains(letter[0]);
    const QString bare = bareLetter(letter);
    return bare.size() == 1 && u"aeiouAEIOU"_s.contains(bare[0]);
}

// Digits count as letters here. The first code point decides, so accents that follow do not
// matter.
bool isWordLetter(QStringView letter)
{
    qsizetype length = 0;
    return !letter.isEmpty() && QChar::isLetterOrNumber(codePointAt(letter, 0, length));
}

bool isSpaceLetter(QStringView letter)
{
    // A space that carries a combining mark is longer than one character and does not count as a
    // space.
    return letter.size() == 1 && letter[0].isSpace();
}

QString joinWithAnd(const QStringList &parts)
{
    // value(0) gives an empty string for an empty list, where back() below would need an element.
    if (parts.size() <= 1)
        return parts.value(0);
    return parts.mid(0, parts.size() - 1).join(u", "_s) + u" and "_s + parts.back();
}

Letters::Letters(const QString &composed)
    : text(composed)
{
    starts.reserve(text.size() + 1);
    qsizetype i = 0;
    while (i < text.size()) {
        // The first code point starts a letter whatever it is, so a text that opens with a loose
        // mark still moves forward. For x, U+0301, k the starts are 0, 2 and the closing 3.
        starts.append(i);
        qsizetype length = 0;
        codePointAt(text, i, length);
        i += length;
        while (i < text.size()) {
            const char32_t next = codePointAt(text, i, length);
            if (!isMarkCategory(QChar::category(next)))
                break;
            i += length;
        }
    }
    // The closing entry gives the last letter its end and lets count() be the size less one. An
    // empty text has just this entry, so its count is 0.
    starts.append(text.size());
}

qsizetype Letters::letterAtCharacter(qsizetype index) const
{
    // Finds the first start beyond `index`; the letter before it holds the character. With starts
    // 0, 2 and the closing 3, character 1 belongs to letter 0.
    const auto it = std::upper_bound(starts.cbegin(), starts.cend() - 1, index);
    return qsizetype(it - starts.cbegin()) - 1;
}

QString quoted(QStringView text, qsizetype maxLetters)
{
    const Letters letters{text.toString()};
    if (letters.count() <= maxLetters)
        return letters.text;
    return letters.span(0, maxLetters).toString() + QChar(0x2026);
}

// Each letter of both texts as a number, equal numbers for equal letters, so
// the alignment compares numbers.

QString ordinal(int n)
{
    // 11, 12 and 13 take "th" in any hundred: 111 gives "111th", but 121 gives "121st".
    const int lastTwo = n % 100;
    const char *suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (n % 10) {
        case 1: suffix = "st"; break;
        case 2: suffix = "nd"; break;
        case 3: suffix = "rd"; break;
        default: break;
        }
    }
    return QString::number(n) + QLatin1String(suffix);
}

QString letterInWords(QStringView letter)
{
    // Signs that are hard to hear get a name. The length test comes first, so a sign with a mark
    // on it is spelt out below instead.
    if (letter.size() == 1) {
        switch (letter[0].unicode()) {
        case u' ': return u"a space"_s;
        case u'\t': return u"a tab"_s;
        case u'\n':
        case u'\r': return u"a line break"_s;
        case u'.': return u"a full stop"_s;
        case u',': return u"a comma"_s;
        case u'?': return u"a question mark"_s;
        case u'!': return u"an exclamation mark"_s;
        case u'-': return u"a hyphen"_s;
        default: break;
        }
    }
    const QString decomposed = letter.toString().normalized(QString::NormalizationForm_D);
    QStringList accents;
    bool capital = false;
    bool first = true;
    for (qsizetype i = 0; i < decomposed.size();) {
        qsizetype length = 0;
        const char32_t point = codePointAt(decomposed, i, length);
        i += length;
        // The base comes first in the decomposition and settles the capital; what follows it is
        // looked up as an accent.
        if (first) {
            capital = QChar::isUpper(point);
            first = false;
            continue;
        }
        switch (point) {
        case 0x0301: accents << u"acute"_s; break;
        case 0x0308: accents << u"two dots"_s; break;
        case 0x030B: accents << u"double acute"_s; break;
        case 0x0300: accents << u"grave"_s; break;
        case 0x0302: accents << u"circumflex"_s; break;
        case 0x0303: accents << u"tilde"_s; break;
        case 0x030C: accents << u"caron"_s; break;
        case 0x0306: accents << u"breve"_s; break;
        case 0x0304: accents << u"macron"_s; break;
        case 0x030A: accents << u"ring"_s; break;
        case 0x0327: accents << u"cedilla"_s; break;
        case 0x0328: accents << u"ogonek"_s; break;
        default:
            // A mark without a name is still mentioned. Other code points are passed over, since
            // some letters decompose into further letters.
            if (isMarkCategory(QChar::category(point)))
                accents << u"an accent"_s;
            break;
        }
    }
    // The letter is repeated as given, not decomposed. Ő gives "capital Ő with double acute", and
    // ǖ gives "ǖ with two dots and macron".
    QString words = (capital ? u"capital "_s : QString()) + letter.toString();
    if (!accents.isEmpty())
        words += u" with "_s + joinWithAnd(accents);
    return words;
}

// Runs of spaces and of other characters alternate, and joined in order they give the text back.
// "hi, you" becomes "hi,", " " and "you": punctuation stays with its word. An empty text gives two
// empty lists.
Words wordsOf(const QString &text)
{
    Words words;
    qsizetype i = 0;
    while (i < text.size()) {
        const bool space = text[i].isSpace();
        qsizetype end = i;
        // The first test holds at `i` itself, so each piece has at least one character and the
        // outer loop ends.
        while (end < text.size() && text[end].isSpace() == space)
            ++end;
        words.words << text.mid(i, end - i);
        words.isWord << !space;
        i = end;
    }
    return words;
}
