#pragma once
// The grammatical persons as the exercises show them, kept once: the person
// word ("mi"), the number of its person picture (51 to 57; there is no 54),
// the picture's resource and what a listener hears of the picture. The suffix
// drill shows the word or the picture, the picture exercise's extended
// variant the picture, and the screen reader says the word and the figures.

#include <QString>
#include <QStringView>

#include <array>

struct PersonFacts
{
    const char16_t *word;
    int picture;
    const char *figures; // what the person picture shows, for a listener
};

namespace personfacts {

inline constexpr PersonFacts En{u"én", 51, "one figure marked 1: first person singular"};
inline constexpr PersonFacts Te{u"te", 52, "one figure marked 2: second person singular"};
inline constexpr PersonFacts O{u"ő", 53, "one figure marked 3: third person singular"};
inline constexpr PersonFacts Mi{u"mi", 55, "two figures marked 1: first person plural"};
inline constexpr PersonFacts Ti{u"ti", 56, "two figures marked 2: second person plural"};
inline constexpr PersonFacts Ok{u"ők", 57, "two figures marked 3: third person plural"};

inline constexpr std::array<PersonFacts, 6> All{En, Te, O, Mi, Ti, Ok};

// The person whose picture is `picture`; nullptr for none.
constexpr const PersonFacts *byPicture(int picture)
{
    for (const PersonFacts &p : All) {
        if (p.picture == picture)
            return &p;
    }
    return nullptr;
}

// The person picture's resource, ":/person51.svg" for én.
inline QString picturePath(int picture)
{
    return QStringLiteral(":/person%1.svg").arg(picture);
}

inline QString word(const PersonFacts &person)
{
    return QString::fromUtf16(person.word);
}

} // namespace personfacts

// The stem of "megy" a person's form is built on: "mész" is te's whole form,
// ti and ők (and önök, which goes like ők) take "men", the rest "megy".
inline QString megyStem(QStringView personWord)
{
    if (personWord == QStringView(personfacts::Te.word))
        return QStringLiteral("mész");
    if (personWord == QStringView(personfacts::Ti.word) || personWord == QStringView(personfacts::Ok.word))
        return QStringLiteral("men");
    return QStringLiteral("megy");
}
