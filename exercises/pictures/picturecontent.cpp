#include "exercises/pictures/picturecontent.h"

#include "text/persons.h"
#include "text/tidy.h"

#include <initializer_list>

using namespace Qt::Literals::StringLiterals;

namespace pictures {

namespace {

// The third-person subject of each scene, in catalogue order.
const char16_t *const Subjects[PictureCount] = {
    u"a lányok",           // 0  two young women walking to the cinema
    u"a fiúk",             // 1  two young men in front of the university
    u"az orvosok",         // 2  two doctors reading newspapers
    u"Szabó úr",           // 3  renting a car
    u"Kis úr",             // 4  on a hotel balcony
    u"Éva",                // 5  cooking
    u"Anna",               // 6  paying at the cash desk
    u"Péter",              // 7  asking for a hat
    u"Anna",               // 8  doing the washing
    u"Albert",             // 9  looking for a taxi
    u"Péter",              // 10 watching television
    u"Kati",               // 11 going to the bank
    u"Péter",              // 12 sitting in a car
    u"János",              // 13 reading in a library
    u"János",              // 14 hurrying to the post office
    u"Sándor",             // 15 waiting on a square
    u"a tanárnő",          // 16 resting in a room
    u"Kati",               // 17 buying fruit
    u"Mária",              // 18 typing in an office
    u"Zsuzsa",             // 19 speaking English
    u"a tanárnő",          // 20 listening to music
    u"Péter",              // 21 dancing in a club
    u"a tanárnők",         // 22 listening to music in a classroom
    u"a lányok",           // 23 walking in a garden
    u"a lányok",           // 24 doing the washing
    u"a fiúk",             // 25 watching television
    u"a lányok",           // 26 cooking
    u"a fiúk",             // 27 looking for a taxi
    u"a diákok",           // 28 reading in a library
    u"a tanárok",          // 29 going to the university
    u"a lányok és a fiúk", // 30 dancing in a club
    u"a mérnökök",         // 31 sitting in a restaurant
};

struct WordRow
{
    const char16_t *verb;
    const char16_t *noun;
    const char16_t *complementA;
    const char16_t *complementB;
};

const WordRow Words[PictureCount] = {
    {u"megy", u"mozi", u"a moziba", u"moziba"},
    {u"áll", u"egyetem", u"az egyetem előtt", u"az egyetem előtt"},
    {u"olvas", u"újság", u"újságot", u"újságot"},
    {u"bérel", u"autó", u"autót", u"egy autót"},
    {u"lak", u"szálloda", u"szállodában", u"a szállodában"},
    {u"főz", u"konyha", u"a konyhában", u"a konyhában"},
    {u"fizet", u"forint", u"ezer forintot", u"1000 forintot"},
    {u"kér", u"kalap", u"kalapot", u"egy kalapot"},
    {u"mos", u"fürdőszoba", u"a fürdőszobában", u"a fürdőszobában"},
    {u"keres", u"taxi", u"taxit", u"egy taxit"},
    {u"néz", u"televízió", u"televíziót", u"tévét"},
    {u"megy", u"bank", u"a bankba", u"bankba"},
    {u"ül", u"autó", u"az autóban", u"egy autóban"},
    {u"olvas", u"könyvtár", u"a könyvtárban", u"a könyvtárban"},
    {u"siet", u"posta", u"a postára", u"a postára"},
    {u"vár", u"tér", u"a téren", u"egy téren"},
    {u"pihen", u"szoba", u"a szobában", u"a szobában"},
    {u"vesz", u"gyümölcs", u"gyümölcsöt", u"gyümölcsöt"},
    {u"gépel", u"iroda", u"az irodában", u"az irodában"},
    {u"beszél", u"angol", u"angolul", u"angolul"},
    {u"hallgat", u"zene", u"zenét", u"zenét"},
    {u"táncol", u"klub", u"a klubban", u"egy klubban"},
    {u"hallgat", u"zene", u"zenét", u"zenét"},
    {u"sétál", u"kert", u"a kertben", u"a kertben"},
    {u"mos", u"fürdőszoba", u"a fürdőszobában", u"a fürdőszobában"},
    {u"néz", u"televízió", u"televíziót", u"tévét"},
    {u"főz", u"konyha", u"a konyhában", u"a konyhában"},
    {u"keres", u"taxi", u"taxit", u"egy taxit"},
    {u"olvas", u"könyvtár", u"a könyvtárban", u"a könyvtárban"},
    {u"megy", u"egyetem", u"az egyetemre", u"az egyetemre"},
    {u"táncol", u"klub", u"a klubban", u"egy klubban"},
    {u"ül", u"étterem", u"az étteremben", u"egy étteremben"},
};

// Personal endings by group of pictures: the singular groups give the endings
// of codes 1, 2, 3, the plural groups those of 11, 22, 33 (and 44).
struct EndingGroup
{
    std::initializer_list<int> pictures;
    const char16_t *first;
    const char16_t *second;
    const char16_t *third;
};

const EndingGroup SingularEndings[] = {
    {{15, 20, 21}, u"ok", u"sz", u""},
    {{8, 13}, u"ok", u"ol", u""},
    {{4}, u"om", u"sz", u"ik"},
    {{3, 6, 7, 14, 16, 18, 19}, u"ek", u"sz", u""},
    {{9, 10, 17}, u"ek", u"el", u""},
    {{11}, u"ek", u"", u""},
    {{12}, u"ök", u"sz", u""},
    {{5}, u"ök", u"öl", u""},
};

const EndingGroup PluralEndings[] = {
    {{1, 2, 22, 23, 24, 28, 30}, u"unk", u"tok", u"nak"},
    {{0, 25, 27, 29}, u"ünk", u"tek", u"nek"},
    {{26, 31}, u"ünk", u"tök", u"nek"},
};

struct BasicPersonRow
{
    int personCode;
    const char16_t *subjectText;
    const char16_t *caption;
};

// The fixed persons of the basic exercise, pictures 0 to 5.
const BasicPersonRow BasicPersons[BasicLast + 1] = {
    {SecondPlural, u"ti", u"(ti)"},
    {FirstPlural, u"mi", u"(mi)"},
    {PolitePlural, u"önök", u"önök"},
    {SecondSingular, u"te", u"(te)"},
    {FirstSingular, u"én", u"(én)"},
    {SecondSingular, u"te", u"(te)"},
};

bool validIndex(int pictureIndex)
{
    return pictureIndex >= 0 && pictureIndex < PictureCount;
}

bool isMegyPicture(int pictureIndex)
{
    return pictureIndex == 0 || pictureIndex == 11 || pictureIndex == 29;
}

QString text(const char16_t *s)
{
    return QString::fromUtf16(s);
}

} // namespace

bool isSingularPicture(int pictureIndex)
{
    return pictureIndex > 2 && pictureIndex < 22;
}

const PictureTables &pictureTables()
{
    static const PictureTables tables = [] {
        PictureTables made;
        for (int i = 0; i < PictureCount; ++i) {
            made.subjects[i] = text(Subjects[i]);
            made.verbs[i] = text(Words[i].verb);
            made.complementsOfA[i] = text(Words[i].complementA);
            made.nouns[i] = text(Words[i].noun);
            made.complementsOfB[i] = text(Words[i].complementB);
        }
        return made;
    }();
    return tables;
}

PersonChoice basicPerson(int pictureIndex)
{
    PersonChoice choice;
    if (pictureIndex < BasicFirst || pictureIndex > BasicLast)
        return choice;
    const BasicPersonRow &row = BasicPersons[pictureIndex];
    choice.code = row.personCode;
    choice.subject = text(row.subjectText);
    choice.caption = text(row.caption);
    choice.showLabel = true;
    return choice;
}

PersonChoice extendedPerson(int pictureIndex, int k)
{
    PersonChoice choice;
    if (!validIndex(pictureIndex) || k < 1 || k > 3)
        return choice;
    // The person word in brackets; the third persons' captions stand alone.
    const auto drawn = [](SentencePerson code, const PersonFacts &person) {
        const QString word = personfacts::word(person);
        return PersonChoice{code, word, u'(' + word + u')', person.picture, false};
    };
    if (isSingularPicture(pictureIndex)) {
        switch (k) {
        case 1:
            choice = drawn(FirstSingular, personfacts::En);
            break;
        case 2:
            choice = drawn(SecondSingular, personfacts::Te);
            break;
        default:
            // The learner reads the subject's name instead of a person picture.
            choice = {ThirdSingular, pictureTables().subjects[pictureIndex], pictureTables().subjects[pictureIndex],
                      personfacts::O.picture, true};
            break;
        }
    } else {
        switch (k) {
        case 1:
            choice = drawn(FirstPlural, personfacts::Mi);
            break;
        case 2:
            choice = drawn(SecondPlural, personfacts::Ti);
            break;
        default:
            choice = {ThirdPlural, personfacts::word(personfacts::Ok), personfacts::word(personfacts::Ok), personfacts::Ok.picture,
                      false};
            break;
        }
    }
    return choice;
}

PersonChoice personFor(bool extendedMode, int pictureIndex, int k)
{
    return extendedMode ? extendedPerson(pictureIndex, k) : basicPerson(pictureIndex);
}

QString verbStem(int pictureIndex, int personCode)
{
    if (!validIndex(pictureIndex))
        return {};
    if (!isMegyPicture(pictureIndex))
        return pictureTables().verbs[pictureIndex];
    switch (personCode) {
    case SecondSingular:
        return megyStem(personfacts::Te.word);
    case SecondPlural:
        return megyStem(personfacts::Ti.word);
    case ThirdPlural:
    case PolitePlural:
        return megyStem(personfacts::Ok.word);
    default:
        return megyStem(personfacts::Mi.word);
    }
}

QString verbEnding(int pictureIndex, int personCode)
{
    if (!validIndex(pictureIndex))
        return {};
    const bool singular = isSingularPicture(pictureIndex);
    int column = 0; // 1, 2 or 3: first, second, third person
    if (singular) {
        if (personCode == FirstSingular)
            column = 1;
        else if (personCode == SecondSingular)
            column = 2;
        else if (personCode == ThirdSingular)
            column = 3;
    } else {
        if (personCode == FirstPlural)
            column = 1;
        else if (personCode == SecondPlural)
            column = 2;
        else if (personCode == ThirdPlural || personCode == PolitePlural)
            column = 3;
    }
    if (column == 0)
        return {};

    auto find = [&](const auto &groups) -> QString {
        for (const EndingGroup &group : groups) {
            for (int picture : group.pictures) {
                if (picture == pictureIndex)
                    return text(column == 1 ? group.first : column == 2 ? group.second : group.third);
            }
        }
        return {};
    };
    return singular ? find(SingularEndings) : find(PluralEndings);
}

QString trimmedCapitalised(const QString &text)
{
    return withUpperFirst(trimSpaces(text));
}

TargetSentences targetSentences(int pictureIndex, int personCode, const QString &subjectText,
                                const QString &verbEnding)
{
    if (!validIndex(pictureIndex))
        return {};
    // Only the third persons and the polite form write their subject; "én",
    // "te", "mi" and "ti" live in the verb's ending alone.
    const bool writesSubject =
        personCode == ThirdSingular || personCode == ThirdPlural || personCode == PolitePlural;
    const QString subject = writesSubject ? subjectText + u' ' : QString();
    const QString verb = u' ' + verbStem(pictureIndex, personCode) + verbEnding + u'.';
    return {trimmedCapitalised(subject + pictureTables().complementsOfA[pictureIndex] + verb),
            trimmedCapitalised(subject + pictureTables().complementsOfB[pictureIndex] + verb)};
}

bool isAccepted(const TargetSentences &targets, const QString &sentence)
{
    return !targets.a.isEmpty() && (sentence == targets.a || sentence == targets.b);
}

QString mainVerb(int pictureIndex)
{
    if (isMegyPicture(pictureIndex))
        return u"megy"_s;
    if (pictureIndex == 4)
        return u"lakik"_s;
    return validIndex(pictureIndex) ? pictureTables().verbs[pictureIndex] : QString();
}

QString mainWordsText(int pictureIndex, const QString &newLine)
{
    const QString noun = validIndex(pictureIndex) ? pictureTables().nouns[pictureIndex] : QString();
    return u"The main words to use in the sentence are:"_s + newLine + newLine + QString(24, u' ')
           + mainVerb(pictureIndex) + newLine + QString(23, u' ') + noun;
}

QString exampleSentence()
{
    return u"Moziba mentek."_s;
}

QString exampleCaption()
{
    return u"(ti)"_s;
}

} // namespace pictures
