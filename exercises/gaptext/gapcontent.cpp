/*
 * Holds the running text of a gap exercise as constant tables and answers questions about it:
 * which ending a person needs in a gap, whether typed text is right, how a sentence or the whole
 * text reads. The order of Elements is the reading order; its gap indexes pick the rows of
 * AnswersByGap, whose columns follow the order of Persons. Gaps that also depend on a word box are
 * checked and read through JoinedGaps instead. No state is kept between calls, so every result
 * comes from the tables and the arguments alone.
 */
#include "exercises/gaptext/gapcontent.h"

#include "text/tidy.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace gaptext {

namespace {

// Default texts of the word boxes, used both in the text and by the joined gaps.
constexpr const char16_t *szobaWordBoxDefault = u"szoba";
constexpr const char16_t *franciaWordBoxDefault = u", francia";
// The article is part of the box text, so code that needs the bare noun goes through lastWord.
constexpr const char16_t *aSzobaWordBoxDefault = u"A szoba";
constexpr const char16_t *zeneWordBoxDefault = u"és zene";

using K = ElementKind;

// Entries must stay in reading order: completedWord takes the entry just before a gap as that
// gap's word, and gapSentences and wholeText join the pieces from first to last. An index is
// unique only within its kind: 3 is a label, a gap and a fixed box.
constexpr std::array<TextElement, 42> Elements{{
    {1, K::PersonLabel, 18, u"Péter"},
    {1, K::Label, 0, u"Budapesten lak"},
    {1, K::Gap, 0, u""},
    {1, K::Label, 1, u". Kelenföld"},
    {1, K::Gap, 1, u""},
    {1, K::Label, 2, u"bérel"},
    {1, K::Gap, 2, u""},
    {1, K::FixedBox, 3, u"egy szép\r\n"},

    {2, K::WordBox, 7, szobaWordBoxDefault},
    {2, K::Gap, 3, u""},
    {2, K::Label, 3, u"."},
    {2, K::Label, 4, u"Az egyetem"},
    {2, K::Gap, 4, u""},
    {2, K::Label, 5, u"tanul"},
    {2, K::Gap, 5, u""},
    {2, K::Label, 6, u".  Jól beszél"},
    {2, K::Gap, 6, u""},

    {3, K::FixedBox, 2, u"német\r\n"},
    {3, K::Gap, 7, u""},
    {3, K::WordBox, 6, franciaWordBoxDefault},
    {3, K::Gap, 8, u""},
    {3, K::Label, 8, u"és magyar"},
    {3, K::Gap, 9, u""},
    {3, K::Label, 9, u".  Most nem tanul"},
    {3, K::Gap, 10, u""},
    {3, K::FixedBox, 8, u".\r\n"},

    {4, K::WordBox, 4, aSzobaWordBoxDefault},
    {4, K::Gap, 11, u""},
    {4, K::Label, 10, u"ül"},
    {4, K::Gap, 12, u""},
    {4, K::Label, 11, u"és pihen"},
    {4, K::Gap, 13, u""},
    {4, K::Label, 12, u".  Újság"},
    {4, K::Gap, 14, u""},
    {4, K::Label, 14, u"olvas"},
    {4, K::Gap, 15, u""},
    {4, K::FixedBox, 9, u",\r\n"},

    {5, K::WordBox, 5, zeneWordBoxDefault},
    {5, K::Gap, 16, u""},
    {5, K::Label, 15, u"hallgat"},
    {5, K::Gap, 17, u""},
    {5, K::Label, 16, u"."},
}};

using C = GapCategory;

// The row number is the gap index and the column the person index. Only verb rows differ between
// persons.
struct GapRow
{
    GapCategory category;
    std::array<const char16_t *, PersonCount> answers; // Péter, én, te, mi, ti, ők
};

// AnswersByGap, one row per gap. Péter leaves eight verb gaps empty; te reads
// "olvasol", not "olvassz"; ti sits "ültök" ("ültek" is the past tense).
constexpr std::array<GapRow, GapCount> AnswersByGap{{
    /*  0 lak       */ {C::Verb, {u"ik", u"om", u"sz", u"unk", u"tok", u"nak"}},
    /*  1 Kelenföld */ {C::Adverb, {u"ön", u"ön", u"ön", u"ön", u"ön", u"ön"}},
    /*  2 bérel     */ {C::Verb, {u"", u"ek", u"sz", u"ünk", u"tek", u"nek"}},
    /*  3 szoba     */ {C::DirectObject, {u"t", u"t", u"t", u"t", u"t", u"t"}},
    /*  4 egyetem   */ {C::Adverb, {u"en", u"en", u"en", u"en", u"en", u"en"}},
    /*  5 tanul     */ {C::Verb, {u"", u"ok", u"sz", u"unk", u"tok", u"nak"}},
    /*  6 beszél    */ {C::Verb, {u"", u"ek", u"sz", u"ünk", u"tek", u"nek"}},
    /*  7 német     */ {C::Adverb, {u"ül", u"ül", u"ül", u"ül", u"ül", u"ül"}},
    /*  8 francia   */ {C::Adverb, {u"ul", u"ul", u"ul", u"ul", u"ul", u"ul"}},
    /*  9 magyar    */ {C::Adverb, {u"ul", u"ul", u"ul", u"ul", u"ul", u"ul"}},
    /* 10 tanul     */ {C::Verb, {u"", u"ok", u"sz", u"unk", u"tok", u"nak"}},
    /* 11 A szoba   */ {C::Adverb, {u"ban", u"ban", u"ban", u"ban", u"ban", u"ban"}},
    /* 12 ül        */ {C::Verb, {u"", u"ök", u"sz", u"ünk", u"tök", u"nek"}},
    /* 13 pihen     */ {C::Verb, {u"", u"ek", u"sz", u"ünk", u"tek", u"nek"}},
    /* 14 Újság     */ {C::DirectObject, {u"ot", u"ot", u"ot", u"ot", u"ot", u"ot"}},
    /* 15 olvas     */ {C::Verb, {u"", u"ok", u"ol", u"unk", u"tok", u"nak"}},
    /* 16 és zene   */ {C::DirectObject, {u"t", u"t", u"t", u"t", u"t", u"t"}},
    /* 17 hallgat   */ {C::Verb, {u"", u"ok", u"sz", u"unk", u"tok", u"nak"}},
}};

// Each row ties a gap to its word box, with the full text both must make together. The noun's last
// vowel changes before the ending, so the default box text plus the ending is not enough: "szoba"
// and "t" give "szobat", not "szobát". For these gaps joinedText decides what is accepted, not the
// row in AnswersByGap.
constexpr std::array<JoinedGap, 4> JoinedGaps{{
    {3, 7, szobaWordBoxDefault, u"szobát"},
    {8, 6, franciaWordBoxDefault, u", franciául"},
    {11, 4, aSzobaWordBoxDefault, u"A szobában"},
    {16, 5, zeneWordBoxDefault, u"és zenét"},
}};

// The position here is the person index used throughout, so reordering the rows means reordering
// the columns of AnswersByGap too.
constexpr std::array<Person, PersonCount> Persons{{
    {u"Péter", u"Péter"},
    {u"én", u"(Én)"},
    {u"te", u"(Te)"},
    {u"mi", u"(Mi)"},
    {u"ti", u"(Ti)"},
    {u"ők", u"Ők"},
}};

// Key typed, letter put in the box: the own table of the word boxes before
// gaps 11 and 16.
constexpr std::array<std::pair<char16_t, char16_t>, 9> WordBoxKeys{{
    {u'\'', u'á'}, {u';', u'é'}, {u'`', u'í'}, {u'\\', u'ó'}, {u'[', u'ö'},
    {u'-', u'ő'}, {u'/', u'ú'}, {u']', u'ü'}, {u'=', u'ű'},
}};

bool validGap(int gap) { return gap >= 0 && gap < GapCount; }
bool validPerson(int person) { return person >= 0 && person < PersonCount; }

// Searches by kind and index together, since different kinds share index numbers. A pair that is
// not in the table, such as label 7, gives an empty string.
QString elementText(ElementKind kind, int index)
{
    for (const TextElement &e : Elements) {
        if (e.kind == kind && e.index == index)
            return QString::fromUtf16(e.text);
    }
    return {};
}

// A text as it is read: line breaks and runs of spaces are one space.
QString readingText(const QString &text)
{
    return text.simplified();
}

QString lastWord(const QString &text)
{
    // Tidied first, so that a trailing line break does not hide the word: "német\r\n" gives
    // "német". With no space in the text, lastIndexOf gives -1 and the whole text is returned.
    const QString reading = readingText(text);
    return reading.mid(reading.lastIndexOf(u' ') + 1);
}

// Joins the next piece read, as the window lays them out: a punctuation mark
// follows the word before it directly.
void appendReading(QString &text, const QString &piece)
{
    // An empty piece would otherwise leave a stray space behind.
    if (piece.isEmpty())
        return;
    if (!text.isEmpty() && !piece.startsWith(u'.') && !piece.startsWith(u','))
        text += u' ';
    text += piece;
}

} // namespace

std::span<const TextElement> textElements()
{
    return Elements;
}

// Caption 18 is stored under the person kind, so a search among plain labels would not find it. It
// gives the table's "Péter", whoever is chosen; personLabel gives the chosen person's caption.
QString labelCaption(int labelIndex)
{
    if (labelIndex == 18)
        return elementText(ElementKind::PersonLabel, 18);
    return elementText(ElementKind::Label, labelIndex);
}

QString fixedBoxText(int boxNumber)
{
    return elementText(ElementKind::FixedBox, boxNumber);
}

// The person matters only for gaps reported as solved, whose words are written out. The caption
// goes into the text as given, so a full stop in it would cut the first sentence short.
std::array<QString, GapCount> gapSentences(const QString &personCaption, int person,
                                           const std::function<bool(int)> &solved)
{
    // The whole text once, each gap marked by a character of its own; each
    // gap's sentence is cut from it at the full stops around its mark. A gap
    // is an ending: it joins the word before it.
    constexpr char16_t FirstMark = u'\uE000';
    const auto markOf = [](QChar c) {
        // The subtraction is done in int, so an ordinary letter gives a negative number, which
        // validGap rejects.
        const int gap = c.unicode() - FirstMark;
        return validGap(gap) ? gap : -1;
    };
    QString text;
    for (const TextElement &e : Elements) {
        switch (e.kind) {
        case ElementKind::Gap:
            // No space before the mark, unlike the other pieces: the mark has to touch its word so
            // that a solved gap can replace that word.
            text += QChar(FirstMark + e.index);
            break;
        case ElementKind::PersonLabel:
            text += u' ' + personCaption;
            break;
        default:
            text += u' ' + QString::fromUtf16(e.text);
            break;
        }
    }
    std::array<bool, GapCount> isSolved{};
    std::array<QString, GapCount> completed;
    // An empty function skips the loop, which leaves every gap unsolved. All gaps are asked before
    // any sentence is cut, because a sentence can hold several of them.
    for (int gap = 0; solved && gap < GapCount; ++gap) {
        isSolved[gap] = solved(gap);
        if (isSolved[gap])
            completed[gap] = completedWord(person, gap);
    }
    std::array<QString, GapCount> sentences;
    for (int gap = 0; gap < GapCount; ++gap) {
        const qsizetype here = text.indexOf(QChar(FirstMark + gap));
        // For gap 1 this is the position after the stop that ends "Budapesten lak", so the
        // sentence starts at "Kelenföld".
        const qsizetype start = text.lastIndexOf(u'.', here) + 1; // 0 when none
        qsizetype end = text.indexOf(u'.', here);
        end = end < 0 ? text.size() : end + 1;
        QString sentence;
        for (qsizetype i = start; i < end; ++i) {
            const QChar c = text.at(i);
            const int other = markOf(c);
            if (other < 0) {
                // The gap asked about stays blank even when solved; only the other solved gaps are
                // filled in. With gap 2 solved for Péter, gap 1 reads "Kelenföld blank bérel egy
                // szép szoba blank."
                sentence += c;
            } else if (other != gap && isSolved[other]) {
                // The word before the gap, or the word box's word, read whole.
                sentence.truncate(sentence.lastIndexOf(u' ') + 1);
                sentence += completed[other];
            } else {
                sentence += u" blank"_s;
            }
        }
        // Must come before the replacements: it turns line breaks and double spaces into single
        // spaces, so that one space at most is left before a stop or comma.
        sentence = sentence.simplified();
        sentence.replace(u" ."_s, u"."_s);
        sentence.replace(u" ,"_s, u","_s);
        sentences[gap] = sentence;
    }
    return sentences;
}

// Builds the sentences of all gaps to return one, and calls solved for each gap; use gapSentences
// when several are needed.
QString gapSentence(int gap, const QString &personCaption, int person, const std::function<bool(int)> &solved)
{
    if (!validGap(gap))
        return {};
    return gapSentences(personCaption, person, solved)[gap];
}

GapCategory gapCategory(int gap)
{
    return validGap(gap) ? AnswersByGap[gap].category : GapCategory::Verb;
}

// Empty has two meanings: a number out of range, or a gap that is rightly left empty, such as gap
// 2 for Péter.
QString expectedAnswer(int person, int gap)
{
    if (!validGap(gap) || !validPerson(person))
        return {};
    return QString::fromUtf16(AnswersByGap[gap].answers[person]);
}

std::span<const JoinedGap> joinedGaps()
{
    return JoinedGaps;
}

// Null means the gap stands alone. Otherwise the pointer leads into the constant table and stays
// valid.
const JoinedGap *joinedGap(int gap)
{
    const auto it = std::find_if(JoinedGaps.begin(), JoinedGaps.end(),
                                 [gap](const JoinedGap &j) { return j.gap == gap; });
    return it == JoinedGaps.end() ? nullptr : &*it;
}

bool isRightAnswer(int person, int gap, const QString &gapText, const QString &wordBoxText)
{
    // Needed because expectedAnswer returns an empty string for bad numbers, which an empty answer
    // would match.
    if (!validGap(gap) || !validPerson(person))
        return false;
    // Only the two parts put together are compared, so "szobá" with "t" is right for gap 3. The
    // person plays no part, and for other gaps the box text is ignored.
    if (const JoinedGap *joined = joinedGap(gap))
        return cleanAnswer(wordBoxText) + cleanAnswer(gapText) == QString::fromUtf16(joined->joinedText);
    return cleanAnswer(gapText) == expectedAnswer(person, gap);
}

CategoryColours categoryColours(GapCategory category)
{
    switch (category) {
    case GapCategory::Verb:
        return {0xFFFFFF, 0xFFFFFF, 0xFF0000};
    case GapCategory::Adverb:
        return {0xFFE0C0, 0xFFC080, std::nullopt};
    case GapCategory::DirectObject:
        return {0xFFFFC0, 0xFFFF00, std::nullopt};
    }
    // Reached only by a value outside the enumeration.
    return {0xFFFFFF, 0xFFFFFF, std::nullopt};
}

std::span<const Person> persons()
{
    return Persons;
}

QStringList personComboItems()
{
    QStringList items;
    for (const Person &p : Persons)
        items << QString::fromUtf16(p.comboItem);
    return items;
}

// Compares with the combo box text, not the label: "én" gives 1, while "(Én)" gives -1, which
// validPerson rejects.
int personIndexOf(const QString &comboItem)
{
    for (int i = 0; i < PersonCount; ++i) {
        if (comboItem == QString::fromUtf16(Persons[i].comboItem))
            return i;
    }
    return -1;
}

QString personLabel(int person)
{
    return validPerson(person) ? QString::fromUtf16(Persons[person].label) : QString();
}

// A character without an entry comes back unchanged, so ordinary letters pass through.
char16_t mapWordBoxKey(char16_t typed)
{
    for (const auto &[key, letter] : WordBoxKeys) {
        if (typed == key)
            return letter;
    }
    return typed;
}


QString completedWord(int person, int gap)
{
    if (!validGap(gap) || !validPerson(person))
        return {};
    // The stem itself changes in a joined word, so it is taken whole from the table: gap 11 gives
    // "szobában", without its article.
    if (const JoinedGap *joined = joinedGap(gap))
        return lastWord(QString::fromUtf16(joined->joinedText));
    const auto at = std::find_if(Elements.begin(), Elements.end(),
                                 [gap](const TextElement &e) { return e.kind == ElementKind::Gap && e.index == gap; });
    // Guards std::prev, which needs an entry before the gap.
    if (at == Elements.begin() || at == Elements.end())
        return {};
    // For gap 0 and "én", "Budapesten lak" gives "lak", and with "om" the result is "lakom".
    return lastWord(QString::fromUtf16(std::prev(at)->text)) + expectedAnswer(person, gap);
}

QString wholeText(int person)
{
    if (!validPerson(person))
        return {};
    QString text;
    for (const TextElement &e : Elements) {
        switch (e.kind) {
        case ElementKind::PersonLabel:
            // The brackets belong to the caption on screen, not to the sentence: "(Én)" is read as
            // "Én".
            appendReading(text, personLabel(person).remove(u'(').remove(u')'));
            break;
        case ElementKind::Label:
        case ElementKind::FixedBox:
            appendReading(text, readingText(QString::fromUtf16(e.text)));
            break;
        case ElementKind::WordBox: {
            // The word box and its gap read as the one word they make.
            const auto joined = std::find_if(JoinedGaps.begin(), JoinedGaps.end(),
                                             [&e](const JoinedGap &j) { return j.wordBox == e.index; });
            appendReading(text, QString::fromUtf16(joined != JoinedGaps.end() ? joined->joinedText : e.text));
            break;
        }
        case ElementKind::Gap:
            // A joined gap's ending was already added with its word box; adding it again would
            // give "szobátt".
            if (!joinedGap(e.index))
                text += expectedAnswer(person, e.index); // the ending follows its word directly
            break;
        }
    }
    return text;
}

} // namespace gaptext
