#pragma once
// What the suffix drill asks and what it expects, with no widgets: the 64
// items of drills 1 and 2 (stem, suffix, person, the few irregular items), the
// 27 stems of the endless extended variant with the rule for their personal
// ending, and the expected answer of an item. The window z05d1 runs drills from
// these tables; tests compare them with the course book's answer lists.

#include "text/persons.h"

#include <QString>
#include <QStringList>

#include <array>

namespace suffix {

// A grammatical person as the window shows it: the word ("mi") on drill 1, the
// person picture on drill 2.
using Person = PersonFacts;

// What is unusual about an item: the stem box may need editing (van becomes
// vagy, megy becomes men; van in vannak and megy in megyünk keep the stem but
// the box is still editable so the learner is not told which), or the answer
// box starts with the "ik" of a lak item, which the suffix must replace.
enum class Special { None, EditableStem, StemBecomesVagy, StemBecomesMen, StartsWithIk };

struct Item
{
    const char16_t *stem;
    const char16_t *suffix;
    Special special;
};

inline constexpr int ItemCount = 64;
inline constexpr int Drill1First = 0;
inline constexpr int Drill1Length = 46; // items 0 to 45, plural persons
inline constexpr int Drill2First = 46;
inline constexpr int Drill2Length = 18; // items 46 to 63, singular and plural

extern const std::array<Item, ItemCount> Items;

// The person of a basic item, fixed by its index range.
Person itemPerson(int item);

// The 64 stems in item order: the window's working table, whose entries it
// empties as items are answered (an item is pending while its stem is there).
QStringList itemStems();

// Whether the stem box is unlocked for the item, and the text the answer box
// starts with ("ik" for the lak items, otherwise empty).
bool itemStemEditable(int item);
QString itemAnswerStart(int item);

// The answer a basic item expects; empty for an index outside 0..63.
QString basicAnswer(int item);

// --- extended variant ---

inline constexpr int ExtendedStemCount = 27;
inline constexpr int ExtendedLak = 10;
inline constexpr int ExtendedMegy = 25;
inline constexpr int ExtendedVan = 26;

extern const std::array<const char16_t *, ExtendedStemCount> ExtendedStemTable;
// The stem shown for an extended item; empty outside 0..26.
QString extendedStem(int stem);

// The five persons of the variant, in the order of the draw (person k is
// ExtendedPersons[k - 1]); there is no third person singular.
extern const std::array<Person, 5> ExtendedPersons;

// The personal ending for a person word and a stem index. For a word that is
// none of the five persons (the empty person word before the first draw) the
// ending stays `unchanged`: the run keeps the ending it had.
QString extendedEnding(const QString &personWord, int stem, const QString &unchanged);

// The answer an extended item expects: mostly stem + ending, with the
// irregular forms of van (vagy..., vannak) and megy (mész, men...).
QString extendedAnswer(int stem, const QString &personWord, const QString &ending);

// The candidate that the no-repeat test looks for in the log: the stem of the
// table followed by the ending, which for megy and van is not the answer.
QString extendedCandidate(int stem, const QString &ending);

// The answer the current item expects, in either mode.
QString expectedAnswer(bool extendedMode, int currentItem, const QString &personWord,
                       const QString &currentEnding);

// The learner's answer as Next judges it: the stem box and the answer box,
// each cleaned (cleanAnswer: composed, trimmed of spaces), joined. It is right when it equals
// the expected answer exactly.
QString learnerAnswer(const QString &stemBox, const QString &answerBox);

} // namespace suffix
