/*
 * Supplies the stems, endings and expected answers of a Hungarian verb-ending exercise. In the
 * basic drills an item number selects a row that carries its own suffix, and its person follows
 * from the range the number falls in. In the extended mode the ending is worked out first from a
 * stem number and a person word, then joined to the stem, with van and megy changing their stem on
 * the way. Item and stem numbers are positions in the tables, so reordering a table means updating
 * the number ranges tested in the code.
 */
#include "exercises/suffix/suffixcontent.h"

#include "text/tidy.h"

using namespace Qt::Literals::StringLiterals;

namespace suffix {

namespace {

using personfacts::En;
using personfacts::Mi;
using personfacts::Ok;
using personfacts::Te;
using personfacts::Ti;

// Both ends are inclusive. The ranges below must cover the items without gaps, since an item in
// none of them gets the empty person.
struct PersonRange
{
    int first, last;
    Person person;
};

// Drill 1 runs through the plural persons, drill 2 through all but the third
// person singular.
constexpr std::array<PersonRange, 8> PersonRanges{{
    {0, 12, Mi},
    {13, 28, Ti},
    {29, 45, Ok},
    {46, 50, En},
    {51, 55, Te},
    {56, 57, Mi},
    {58, 60, Ti},
    {61, 63, Ok},
}};

bool inRange(int item)
{
    return item >= 0 && item < ItemCount;
}

bool validStem(int stem)
{
    return stem >= 0 && stem < ExtendedStemCount;
}

// The four groups of the extended stems, by the vowels of their endings.
enum class Group { Back, Lak, Front, Rounded };

// Stem numbers are positions in ExtendedStemTable, so a stem inserted there shifts the numbers
// tested here. For example, 19 (ül) is Rounded and takes ök for én, while 21 (mos) falls through
// to Back and takes ok.
Group stemGroup(int stem)
{
    if (stem == ExtendedLak)
        return Group::Lak;
    if ((stem >= 11 && stem <= 18) || stem == 23 || stem == 25)
        return Group::Front;
    if (stem == 19 || stem == 20 || stem == 24)
        return Group::Rounded;
    return Group::Back; // 0 to 9, 21, 22, 26
}

struct EndingRow
{
    const char16_t *person;
    std::array<const char16_t *, 4> byGroup; // Back, Lak, Front, Rounded
};

// The columns are indexed by the numeric value of Group, so their order must stay that of the
// enum. Lak differs from Back only in the én row, om against ok. There is no row for te, which is
// handled before this table is searched.
constexpr std::array<EndingRow, 4> EndingTable{{
    {u"én", {u"ok", u"om", u"ek", u"ök"}},
    {u"mi", {u"unk", u"unk", u"ünk", u"ünk"}},
    {u"ti", {u"tok", u"tok", u"tek", u"tök"}},
    {u"ők", {u"nak", u"nak", u"nek", u"nek"}},
}};

// "te" goes by the stem alone.
QString teEnding(int stem)
{
    // The tests rely on ascending order: 0 to 20 give sz, 21 and 22 ol, 23 el, 24 öl, and 25 and
    // 26 end with no ending.
    if (stem <= 20)
        return u"sz"_s;
    if (stem <= 22)
        return u"ol"_s;
    if (stem == 23)
        return u"el"_s;
    if (stem == 24)
        return u"öl"_s;
    return QString(); // megy (mész) and van (vagy)
}

} // namespace

// The position of a row is its item number and also decides its person through PersonRanges, so a
// row added or moved needs those ranges adjusted and a suffix that fits the person.
const std::array<Item, ItemCount> Items{{
    // drill 1: mi
    {u"áll", u"unk", Special::None},                 // 0
    {u"siet", u"ünk", Special::None},                // 1
    {u"van", u"unk", Special::StemBecomesVagy},      // 2
    {u"lak", u"unk", Special::StartsWithIk},         // 3
    {u"főz", u"ünk", Special::None},                 // 4
    {u"bérel", u"ünk", Special::None},               // 5
    {u"megy", u"ünk", Special::EditableStem},        // 6
    {u"ül", u"ünk", Special::None},                  // 7
    {u"beszélget", u"ünk", Special::None},           // 8
    {u"ír", u"unk", Special::None},                  // 9
    {u"mos", u"unk", Special::None},                 // 10
    {u"mosogat", u"unk", Special::None},             // 11
    {u"táncol", u"unk", Special::None},              // 12
    // drill 1: ti
    {u"beszél", u"tek", Special::None},              // 13
    {u"ül", u"tök", Special::None},                  // 14
    {u"sétál", u"tok", Special::None},               // 15
    {u"olvas", u"tok", Special::None},               // 16
    {u"kér", u"tek", Special::None},                 // 17
    {u"főz", u"tök", Special::None},                 // 18
    {u"van", u"tok", Special::StemBecomesVagy},      // 19
    {u"megy", u"tek", Special::StemBecomesMen},      // 20
    {u"örül", u"tök", Special::None},                // 21
    {u"keres", u"tek", Special::None},               // 22
    {u"mos", u"tok", Special::None},                 // 23
    {u"bérel", u"tek", Special::None},               // 24
    {u"lak", u"tok", Special::StartsWithIk},         // 25
    {u"pihen", u"tek", Special::None},               // 26
    {u"mosogat", u"tok", Special::None},             // 27
    {u"gépel", u"tek", Special::None},               // 28
    // drill 1: ők
    {u"vár", u"nak", Special::None},                 // 29
    {u"keres", u"nek", Special::None},               // 30
    {u"mos", u"nak", Special::None},                 // 31
    {u"főz", u"nek", Special::None},                 // 32
    {u"siet", u"nek", Special::None},                // 33
    {u"tanul", u"nak", Special::None},               // 34
    {u"beszél", u"nek", Special::None},              // 35
    {u"bérel", u"nek", Special::None},               // 36
    {u"megy", u"nek", Special::StemBecomesMen},      // 37
    {u"van", u"nak", Special::EditableStem},         // 38
    {u"lak", u"nak", Special::StartsWithIk},         // 39
    {u"ül", u"nek", Special::None},                  // 40
    {u"sétál", u"nak", Special::None},               // 41
    {u"parancsol", u"nak", Special::None},           // 42
    {u"táncol", u"nak", Special::None},              // 43
    {u"néz", u"nek", Special::None},                 // 44
    {u"hallgat", u"nak", Special::None},             // 45
    // drill 2: én
    {u"vár", u"ok", Special::None},                  // 46
    {u"lak", u"om", Special::StartsWithIk},          // 47
    {u"siet", u"ek", Special::None},                 // 48
    {u"fizet", u"ek", Special::None},                // 49
    {u"örül", u"ök", Special::None},                 // 50
    // drill 2: te
    {u"beszél", u"sz", Special::None},               // 51
    {u"sétál", u"sz", Special::None},                // 52
    {u"olvas", u"ol", Special::None},                // 53
    {u"keres", u"el", Special::None},                // 54
    {u"főz", u"öl", Special::None},                  // 55
    // drill 2: mi, ti, ők
    {u"lak", u"unk", Special::StartsWithIk},         // 56
    {u"keres", u"ünk", Special::None},               // 57
    {u"tanul", u"tok", Special::None},               // 58
    {u"olvas", u"tok", Special::None},               // 59
    {u"ül", u"tök", Special::None},                  // 60
    {u"csinál", u"nak", Special::None},              // 61
    {u"örül", u"nek", Special::None},                // 62
    {u"főz", u"nek", Special::None},                 // 63
}};

// Item 20 lies in 13 to 28 and so belongs to ti. A number outside the ranges yields a person with
// an empty word.
Person itemPerson(int item)
{
    for (const PersonRange &range : PersonRanges) {
        if (item >= range.first && item <= range.last)
            return range.person;
    }
    return {u"", 0, ""};
}

// Entry i is the stem of item i. Repeated stems are kept, as with mos at 10, 23 and 31, because
// removing them would break that match.
QStringList itemStems()
{
    QStringList stems;
    stems.reserve(ItemCount);
    for (const Item &item : Items)
        stems.append(QString::fromUtf16(item.stem));
    return stems;
}

// True for the van and megy rows, which are items 2, 6, 19, 20, 37 and 38. Items 6 and 38 are
// included although their stem stays as it is in the answer.
bool itemStemEditable(int item)
{
    if (!inRange(item))
        return false;
    const Special special = Items[item].special;
    return special == Special::EditableStem || special == Special::StemBecomesVagy
           || special == Special::StemBecomesMen;
}

// This ik is not part of the expected answer: basicAnswer ignores it and gives lakunk for item 3.
QString itemAnswerStart(int item)
{
    if (inRange(item) && Items[item].special == Special::StartsWithIk)
        return u"ik"_s;
    return QString();
}

QString basicAnswer(int item)
{
    if (!inRange(item))
        return QString();
    const Item &row = Items[item];
    const QString suffix = QString::fromUtf16(row.suffix);
    // Only two cases replace the stem: item 2 becomes vagy + unk, vagyunk. The remaining kinds
    // join stem and suffix as they stand, so item 38 gives vannak.
    switch (row.special) {
    case Special::StemBecomesVagy:
        return u"vagy"_s + suffix;
    case Special::StemBecomesMen:
        return megyStem(QStringView(itemPerson(item).word)) + suffix;
    default:
        return QString::fromUtf16(row.stem) + suffix;
    }
}

// stemGroup and teEnding test these positions directly, so a new stem in the middle would give the
// later ones wrong endings.
const std::array<const char16_t *, ExtendedStemCount> ExtendedStemTable{
    u"áll",       // 0
    u"csinál",    // 1
    u"ír",        // 2
    u"hallgat",   // 3
    u"mosogat",   // 4
    u"parancsol", // 5
    u"sétál",     // 6
    u"tanul",     // 7
    u"táncol",    // 8
    u"vár",       // 9
    u"lak",       // 10
    u"bérel",     // 11
    u"beszél",    // 12
    u"beszélget", // 13
    u"fizet",     // 14
    u"gépel",     // 15
    u"kér",       // 16
    u"pihen",     // 17
    u"siet",      // 18
    u"ül",        // 19
    u"örül",      // 20
    u"mos",       // 21
    u"olvas",     // 22
    u"keres",     // 23
    u"főz",       // 24
    u"megy",      // 25
    u"van",       // 26
};

QString extendedStem(int stem)
{
    return validStem(stem) ? QString::fromUtf16(ExtendedStemTable[stem]) : QString();
}

const std::array<Person, 5> ExtendedPersons{En, Te, Mi, Ti, Ok};

// Works out the ending for a person and stem; the caller's own value comes back for a bad stem
// number or a person word without a rule. An empty result is different: it is the real ending for
// te with megy or van.
QString extendedEnding(const QString &personWord, int stem, const QString &unchanged)
{
    if (!validStem(stem))
        return unchanged;
    if (personWord == u"te")
        return teEnding(stem);
    for (const EndingRow &row : EndingTable) {
        if (personWord == row.person)
            return QString::fromUtf16(row.byGroup[static_cast<int>(stemGroup(stem))]);
    }
    return unchanged;
}

// Expects the ending that extendedEnding gives for the same stem and person; it is joined on
// without being checked.
QString extendedAnswer(int stem, const QString &personWord, const QString &ending)
{
    if (!validStem(stem))
        return QString();
    // With ők the stem stays van, giving vannak; otherwise it is vagy, as in vagyok. For te the
    // ending must be empty to give plain vagy.
    if (stem == ExtendedVan)
        return (personWord == u"ők" ? u"van"_s : u"vagy"_s) + ending;
    if (stem == ExtendedMegy) {
        const QString megy = megyStem(personWord);
        return personWord == personfacts::word(Te) ? megy : megy + ending; // mész takes no ending
    }
    return QString::fromUtf16(ExtendedStemTable[stem]) + ending;
}

// Joins the unchanged stem and the ending, without the van and megy rules: stem 26 with unk gives
// vanunk here but vagyunk from extendedAnswer.
QString extendedCandidate(int stem, const QString &ending)
{
    if (!validStem(stem))
        return QString();
    return extendedStem(stem) + ending;
}

// The meaning of currentItem depends on the mode: a stem number from 0 to 26 in the extended mode,
// an item number from 0 to 63 otherwise. The basic mode ignores the person word and the ending.
QString expectedAnswer(bool extendedMode, int currentItem, const QString &personWord,
                       const QString &currentEnding)
{
    return extendedMode ? extendedAnswer(currentItem, personWord, currentEnding) : basicAnswer(currentItem);
}

// Each box is cleaned separately before joining, so vagy in one and unk in the other form vagyunk,
// the single-word shape expectedAnswer returns.
QString learnerAnswer(const QString &stemBox, const QString &answerBox)
{
    return cleanAnswer(stemBox) + cleanAnswer(answerBox);
}

} // namespace suffix
