#pragma once
// Exercise 5: a short text about one person's everyday life with 18 gaps for
// endings, told in one of six grammatical persons. This file holds the whole
// content and its rule as plain data: the text in reading order, the category
// and the expected answer of every gap for every person, the four joined gaps
// judged together with the word box in front of them, the persons of the "Ki?"
// box, the own accent keys of two word boxes, and the verdict on a typed gap.
// The window z05d5 only lays these out and runs the exercise on them.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>
#include <span>

namespace gaptext {

inline constexpr int GapCount = 18;
inline constexpr int PersonCount = 6;

// ---------------------------------------------------------------- the text

enum class ElementKind {
    PersonLabel, // names the person; changes with the person
    Label,       // a fixed caption
    Gap,         // the learner types an ending
    WordBox,     // the word before a joined gap; the learner lengthens its last vowel
    FixedBox,    // a fixed piece of text that the program never reads
};

struct TextElement
{
    int line;            // 1..5, the line of the window
    ElementKind kind;
    int index;           // the label's or gap's number, or the box's
    const char16_t *text; // text when the window opens (gaps: empty)
};

// The text in reading order, 5 lines, 42 elements.
std::span<const TextElement> textElements();

// Caption of text label i (i = 0..16 without 7 and 13, or 18, the person
// label); empty for an index that has no label.
QString labelCaption(int labelIndex);
// Text of the fixed box numbered 2, 3, 8 or 9, CR LF included; empty for others.
QString fixedBoxText(int boxNumber);

// The sentence that gap `gap` stands in, for the ear: every other gap of it
// read as "blank", the person label as `personCaption`, the word boxes with
// their opening text ("Budapesten lak blank."). A gap for which `solved`
// holds reads as the word it completed for `person` ("Budapesten lakik."),
// as the eye sees it filled. Empty for no gap.
QString gapSentence(int gap, const QString &personCaption, int person = 0,
                    const std::function<bool(int)> &solved = {});
// The sentences of all 18 gaps at once, as gapSentence() gives each: the
// text is put together once for all of them.
std::array<QString, GapCount> gapSentences(const QString &personCaption, int person = 0,
                                           const std::function<bool(int)> &solved = {});

// ---------------------------------------------------------------- the gaps

enum class GapCategory { Verb, Adverb, DirectObject };

GapCategory gapCategory(int gap);

// The cell of AnswersByGap: what gap `gap` expects for person `person`. For a
// joined gap it is the ending alone, which is what Solution shows.
QString expectedAnswer(int person, int gap);

struct JoinedGap
{
    int gap;
    int wordBox;                 // N of the word box TextN in front of the gap
    const char16_t *defaultText; // written at opening and at every person change
    const char16_t *joinedText;  // word box + gap, trimmed, must equal this
};

// The four joined gaps (3, 8, 11, 16) in gap order.
std::span<const JoinedGap> joinedGaps();
// The joined-gap row of `gap`, or nullptr for an ordinary gap.
const JoinedGap *joinedGap(int gap);

// The verdict on gap `gap` for person `person`: the gap text, cleaned
// (cleanAnswer: composed, trimmed of spaces), must equal the expected answer
// exactly; for a joined gap the cleaned word box text followed by the cleaned
// gap text must equal the joined text. `wordBoxText`
// is read only for joined gaps.
bool isRightAnswer(int person, int gap, const QString &gapText, const QString &wordBoxText = {});

// ---------------------------------------------------------------- read aloud

// The word gap `gap` completes for `person`, as it is read aloud once solved:
// the last word in front of the gap with the expected ending ("Kelenföldön",
// "lakom"; a joined gap's lengthened word, "szobában"). Empty for no gap.
QString completedWord(int person, int gap);
// The whole text for `person` with every gap filled, as it reads on screen,
// lines run together: "Péter Budapesten lakik. Kelenföldön bérel ...". The
// person label's brackets (an optional subject) are not read.
QString wholeText(int person);

// ---------------------------------------------------------------- colours

// Colours as 0xRRGGBB. A right answer repaints the gap by its category; only
// verb gaps change their text colour.
struct CategoryColours
{
    quint32 openBackground;
    quint32 solvedBackground;
    std::optional<quint32> solvedText;
};

CategoryColours categoryColours(GapCategory category);

// ---------------------------------------------------------------- persons

struct Person
{
    const char16_t *comboItem; // as listed in "Ki?"
    const char16_t *label;     // caption of the person label
};

std::span<const Person> persons(); // in the order of "Ki?", Péter first
QStringList personComboItems();
// The person's place in persons() for a combo item text, or -1 when the text
// is none of them.
int personIndexOf(const QString &comboItem);
QString personLabel(int person);

// ---------------------------------------------------------------- typing

// The own key table of the word boxes before gaps 11 and 16. Unlike the shared
// mapping it has no capitals and leaves the digit 0 alone, and several keys
// give other letters (backslash ó, hyphen ő, equals ű ...); the two letters
// these boxes need, á and é, come from the same keys as everywhere.
char16_t mapWordBoxKey(char16_t typed);

} // namespace gaptext
