#pragma once
// Content and rules of exercise 3 (sentences about scene pictures), without
// widgets: the five word tables of the 32 pictures, the persons of the basic
// exercise and of the extended variant, the personal ending of the verb and
// the two sentences accepted for a picture in a person.
//
// The word tables are content, made once (pictureTables()); every rule here
// is a pure function of the picture and the person, the verb's stem on the
// pictures of "megy" (megy, mész, men) included. The random draw of the
// extended person is made by the run and passed in.

#include "text/persons.h"

#include <QString>

#include <array>

namespace pictures {

inline constexpr int PictureCount = 32;
inline constexpr int BasicFirst = 0;
inline constexpr int BasicLast = 5;
inline constexpr int ExtendedFirst = 0;
inline constexpr int ExtendedLast = 31;

// Person codes of the sentences.
enum SentencePerson : int {
    FirstSingular = 1,
    SecondSingular = 2,
    ThirdSingular = 3,
    FirstPlural = 11,
    SecondPlural = 22,
    ThirdPlural = 33,
    PolitePlural = 44,
};

// Pictures 3 to 21 show one person; the others show two or more.
bool isSingularPicture(int pictureIndex);

// The five word tables, indexed by picture.
struct PictureTables
{
    std::array<QString, PictureCount> subjects;
    std::array<QString, PictureCount> verbs; // "megy" on pictures 0, 11, 29: see verbStem()
    std::array<QString, PictureCount> complementsOfA;
    std::array<QString, PictureCount> nouns;
    std::array<QString, PictureCount> complementsOfB;
};

// The five tables, made once for the whole program.
const PictureTables &pictureTables();

// The person of one sentence and how the window shows it.
struct PersonChoice
{
    int code = 0;
    QString subject;   // before targetSentences: the person word or subject
    QString caption;       // the person label's caption
    int personPicture = 0; // 51..57 in the extended variant; 0 in the basic exercise
    bool showLabel = true; // extended: label (code 3) or person picture (the rest)
};

// Basic exercise: the fixed person of pictures 0 to 5 (other pictures give
// code 0 and empty texts).
PersonChoice basicPerson(int pictureIndex);
// Extended variant: `k` is the drawn 1, 2 or 3 (first, second, third person).
PersonChoice extendedPerson(int pictureIndex, int k);
// Both: the extended draw `k` is ignored in the basic exercise.
PersonChoice personFor(bool extendedMode, int pictureIndex, int k);

// The verb's stem for the picture and person: on the pictures of "megy" the
// stem the person needs (megy, mész, men), elsewhere the table's verb.
QString verbStem(int pictureIndex, int personCode);
// The ending of the verb for the picture and person (code 44 takes that of
// 33). A combination that never occurs gives "".
QString verbEnding(int pictureIndex, int personCode);

// Trims leading and trailing spaces and puts the first whole character in
// upper case; the rest stays.
QString trimmedCapitalised(const QString &text);

struct TargetSentences
{
    QString a; // also the solution shown
    QString b;
};

// The two accepted sentences: subject (third persons and "önök" only),
// complement, verb with its ending, full stop; each capitalised.
TargetSentences targetSentences(int pictureIndex, int personCode, const QString &subjectText,
                                const QString &verbEnding);

// A tidied sentence is right only if it equals one of the two exactly.
bool isAccepted(const TargetSentences &targets, const QString &sentence);

// What the main-words hint names: the verb ("megy" and "lakik" in their
// dictionary form), then the noun.
QString mainVerb(int pictureIndex);
QString mainWordsText(int pictureIndex, const QString &newLine);

// The example of the window: picture 0, second person plural.
inline constexpr int ExamplePicture = 0;
inline constexpr int ExamplePersonPicture = personfacts::Ti.picture;
QString exampleSentence();
QString exampleCaption();

} // namespace pictures
