#pragma once
// The forms of the extended variant as the course book lists them, typed out
// independently of the program's tables and rules: the answer of every stem
// with every person, and the text the no-repeat test searches the log for
// where it is not that answer (the stem of the table followed by the ending,
// which for megy and van differs from the form the learner writes).

#include <QString>

#include <array>

namespace forms {

inline constexpr std::array<const char16_t *, 5> Persons{u"én", u"te", u"mi", u"ti", u"ők"};
inline constexpr std::array<int, 5> PersonPictures{51, 52, 55, 56, 57};

struct ExtendedRow
{
    const char16_t *stem;
    std::array<const char16_t *, 5> answers; // én, te, mi, ti, ők
};

inline constexpr ExtendedRow ExtendedRows[] = {
    {u"áll", {u"állok", u"állsz", u"állunk", u"álltok", u"állnak"}},
    {u"csinál", {u"csinálok", u"csinálsz", u"csinálunk", u"csináltok", u"csinálnak"}},
    {u"ír", {u"írok", u"írsz", u"írunk", u"írtok", u"írnak"}},
    {u"hallgat", {u"hallgatok", u"hallgatsz", u"hallgatunk", u"hallgattok", u"hallgatnak"}},
    {u"mosogat", {u"mosogatok", u"mosogatsz", u"mosogatunk", u"mosogattok", u"mosogatnak"}},
    {u"parancsol", {u"parancsolok", u"parancsolsz", u"parancsolunk", u"parancsoltok", u"parancsolnak"}},
    {u"sétál", {u"sétálok", u"sétálsz", u"sétálunk", u"sétáltok", u"sétálnak"}},
    {u"tanul", {u"tanulok", u"tanulsz", u"tanulunk", u"tanultok", u"tanulnak"}},
    {u"táncol", {u"táncolok", u"táncolsz", u"táncolunk", u"táncoltok", u"táncolnak"}},
    {u"vár", {u"várok", u"vársz", u"várunk", u"vártok", u"várnak"}},
    {u"lak", {u"lakom", u"laksz", u"lakunk", u"laktok", u"laknak"}},
    {u"bérel", {u"bérelek", u"bérelsz", u"bérelünk", u"béreltek", u"bérelnek"}},
    {u"beszél", {u"beszélek", u"beszélsz", u"beszélünk", u"beszéltek", u"beszélnek"}},
    {u"beszélget", {u"beszélgetek", u"beszélgetsz", u"beszélgetünk", u"beszélgettek", u"beszélgetnek"}},
    {u"fizet", {u"fizetek", u"fizetsz", u"fizetünk", u"fizettek", u"fizetnek"}},
    {u"gépel", {u"gépelek", u"gépelsz", u"gépelünk", u"gépeltek", u"gépelnek"}},
    {u"kér", {u"kérek", u"kérsz", u"kérünk", u"kértek", u"kérnek"}},
    {u"pihen", {u"pihenek", u"pihensz", u"pihenünk", u"pihentek", u"pihennek"}},
    {u"siet", {u"sietek", u"sietsz", u"sietünk", u"siettek", u"sietnek"}},
    {u"ül", {u"ülök", u"ülsz", u"ülünk", u"ültök", u"ülnek"}},
    {u"örül", {u"örülök", u"örülsz", u"örülünk", u"örültök", u"örülnek"}},
    {u"mos", {u"mosok", u"mosol", u"mosunk", u"mostok", u"mosnak"}},
    {u"olvas", {u"olvasok", u"olvasol", u"olvasunk", u"olvastok", u"olvasnak"}},
    {u"keres", {u"keresek", u"keresel", u"keresünk", u"kerestek", u"keresnek"}},
    {u"főz", {u"főzök", u"főzöl", u"főzünk", u"főztök", u"főznek"}},
    {u"megy", {u"megyek", u"mész", u"megyünk", u"mentek", u"mennek"}},
    {u"van", {u"vagyok", u"vagy", u"vagyunk", u"vagytok", u"vannak"}},
};

// Person index (0 én .. 4 ők) of a person word; -1 for any other text.
inline int personIndex(const QString &word)
{
    for (int p = 0; p < int(Persons.size()); ++p) {
        if (word == QString::fromUtf16(Persons[p]))
            return p;
    }
    return -1;
}

// The row of a stem as shown in the stem box; -1 if none.
inline int stemIndex(const QString &stem)
{
    for (int s = 0; s < int(std::size(ExtendedRows)); ++s) {
        if (stem == QString::fromUtf16(ExtendedRows[s].stem))
            return s;
    }
    return -1;
}

inline QString answer(int stem, int person)
{
    return QString::fromUtf16(ExtendedRows[stem].answers[person]);
}

// What the no-repeat test looks for in the log when the pair is drawn.
inline QString candidate(int stem, int person)
{
    const QString shown = QString::fromUtf16(ExtendedRows[stem].stem);
    if (shown == u"megy") {
        static constexpr std::array<const char16_t *, 5> megy{u"megyek", u"megy", u"megyünk", u"megytek", u"megynek"};
        return QString::fromUtf16(megy[person]);
    }
    if (shown == u"van") {
        static constexpr std::array<const char16_t *, 5> van{u"vanok", u"van", u"vanunk", u"vantok", u"vannak"};
        return QString::fromUtf16(van[person]);
    }
    return answer(stem, person);
}

} // namespace forms
