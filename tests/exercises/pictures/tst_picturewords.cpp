// Every word a learner meets in exercise 3, typed here from the course's word
// lists rather than taken from the program: the five words of all 32 pictures,
// and the sentences accepted in every person for a choice of pictures (one
// person, several persons, the pictures of "megy", named subjects). A letter
// wrong in any table entry makes a right sentence rejected, so each entry is
// compared.

#include "exercises/pictures/picturecontent.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace pictures;

namespace {

// The word tables of the course, one row per picture, in picture order.
struct WordsRow
{
    const char16_t *subject;
    const char16_t *verb; // the stored stem ("megy" for 0, 11 and 29 before any sentence)
    const char16_t *noun;
    const char16_t *complementA;
    const char16_t *complementB;
    const char16_t *mainWords; // what the main-words hint names: verb, noun
};

const WordsRow Words[PictureCount] = {
    /* 0 */ {u"a lányok", u"megy", u"mozi", u"a moziba", u"moziba", u"megy, mozi"},
    /* 1 */ {u"a fiúk", u"áll", u"egyetem", u"az egyetem előtt", u"az egyetem előtt", u"áll, egyetem"},
    /* 2 */ {u"az orvosok", u"olvas", u"újság", u"újságot", u"újságot", u"olvas, újság"},
    /* 3 */ {u"Szabó úr", u"bérel", u"autó", u"autót", u"egy autót", u"bérel, autó"},
    /* 4 */ {u"Kis úr", u"lak", u"szálloda", u"szállodában", u"a szállodában", u"lakik, szálloda"},
    /* 5 */ {u"Éva", u"főz", u"konyha", u"a konyhában", u"a konyhában", u"főz, konyha"},
    /* 6 */ {u"Anna", u"fizet", u"forint", u"ezer forintot", u"1000 forintot", u"fizet, forint"},
    /* 7 */ {u"Péter", u"kér", u"kalap", u"kalapot", u"egy kalapot", u"kér, kalap"},
    /* 8 */ {u"Anna", u"mos", u"fürdőszoba", u"a fürdőszobában", u"a fürdőszobában", u"mos, fürdőszoba"},
    /* 9 */ {u"Albert", u"keres", u"taxi", u"taxit", u"egy taxit", u"keres, taxi"},
    /* 10 */ {u"Péter", u"néz", u"televízió", u"televíziót", u"tévét", u"néz, televízió"},
    /* 11 */ {u"Kati", u"megy", u"bank", u"a bankba", u"bankba", u"megy, bank"},
    /* 12 */ {u"Péter", u"ül", u"autó", u"az autóban", u"egy autóban", u"ül, autó"},
    /* 13 */ {u"János", u"olvas", u"könyvtár", u"a könyvtárban", u"a könyvtárban", u"olvas, könyvtár"},
    /* 14 */ {u"János", u"siet", u"posta", u"a postára", u"a postára", u"siet, posta"},
    /* 15 */ {u"Sándor", u"vár", u"tér", u"a téren", u"egy téren", u"vár, tér"},
    /* 16 */ {u"a tanárnő", u"pihen", u"szoba", u"a szobában", u"a szobában", u"pihen, szoba"},
    /* 17 */ {u"Kati", u"vesz", u"gyümölcs", u"gyümölcsöt", u"gyümölcsöt", u"vesz, gyümölcs"},
    /* 18 */ {u"Mária", u"gépel", u"iroda", u"az irodában", u"az irodában", u"gépel, iroda"},
    /* 19 */ {u"Zsuzsa", u"beszél", u"angol", u"angolul", u"angolul", u"beszél, angol"},
    /* 20 */ {u"a tanárnő", u"hallgat", u"zene", u"zenét", u"zenét", u"hallgat, zene"},
    /* 21 */ {u"Péter", u"táncol", u"klub", u"a klubban", u"egy klubban", u"táncol, klub"},
    /* 22 */ {u"a tanárnők", u"hallgat", u"zene", u"zenét", u"zenét", u"hallgat, zene"},
    /* 23 */ {u"a lányok", u"sétál", u"kert", u"a kertben", u"a kertben", u"sétál, kert"},
    /* 24 */ {u"a lányok", u"mos", u"fürdőszoba", u"a fürdőszobában", u"a fürdőszobában", u"mos, fürdőszoba"},
    /* 25 */ {u"a fiúk", u"néz", u"televízió", u"televíziót", u"tévét", u"néz, televízió"},
    /* 26 */ {u"a lányok", u"főz", u"konyha", u"a konyhában", u"a konyhában", u"főz, konyha"},
    /* 27 */ {u"a fiúk", u"keres", u"taxi", u"taxit", u"egy taxit", u"keres, taxi"},
    /* 28 */ {u"a diákok", u"olvas", u"könyvtár", u"a könyvtárban", u"a könyvtárban", u"olvas, könyvtár"},
    /* 29 */ {u"a tanárok", u"megy", u"egyetem", u"az egyetemre", u"az egyetemre", u"megy, egyetem"},
    /* 30 */ {u"a lányok és a fiúk", u"táncol", u"klub", u"a klubban", u"egy klubban", u"táncol, klub"},
    /* 31 */ {u"a mérnökök", u"ül", u"étterem", u"az étteremben", u"egy étteremben", u"ül, étterem"},
};

// The two accepted sentences of a picture in one person; b is null where both
// complements are the same and so are the sentences.
struct Accepted
{
    const char16_t *a;
    const char16_t *b = nullptr;
};

// Sentences written out by hand for every person a picture meets in the
// extended variant: first, second and third person (singular pictures: én,
// te, the subject; plural pictures: mi, ti, ők).
struct SentencesRow
{
    const char *group;
    int picture;
    Accepted person[3];
};

const SentencesRow Sentences[] = {
    // One person on the picture; the third person writes its subject.
    {"singular_egy", 3, {{u"Autót bérelek.", u"Egy autót bérelek."}, {u"Autót bérelsz.", u"Egy autót bérelsz."},
                         {u"Szabó úr autót bérel.", u"Szabó úr egy autót bérel."}}},
    {"singular_lak_stem", 4, {{u"Szállodában lakom.", u"A szállodában lakom."}, {u"Szállodában laksz.", u"A szállodában laksz."},
                              {u"Kis úr szállodában lakik.", u"Kis úr a szállodában lakik."}}},
    {"singular_named", 5, {{u"A konyhában főzök."}, {u"A konyhában főzöl."}, {u"Éva a konyhában főz."}}},
    {"singular_digits", 6, {{u"Ezer forintot fizetek.", u"1000 forintot fizetek."},
                            {u"Ezer forintot fizetsz.", u"1000 forintot fizetsz."},
                            {u"Anna ezer forintot fizet.", u"Anna 1000 forintot fizet."}}},
    {"singular_teve", 10, {{u"Televíziót nézek.", u"Tévét nézek."}, {u"Televíziót nézel.", u"Tévét nézel."},
                           {u"Péter televíziót néz.", u"Péter tévét néz."}}},
    {"singular_named", 13, {{u"A könyvtárban olvasok."}, {u"A könyvtárban olvasol."}, {u"János a könyvtárban olvas."}}},
    {"singular_lower_case_subject", 16, {{u"A szobában pihenek."}, {u"A szobában pihensz."}, {u"A tanárnő a szobában pihen."}}},
    {"singular_named", 17, {{u"Gyümölcsöt veszek."}, {u"Gyümölcsöt veszel."}, {u"Kati gyümölcsöt vesz."}}},
    {"singular_named", 19, {{u"Angolul beszélek."}, {u"Angolul beszélsz."}, {u"Zsuzsa angolul beszél."}}},
    {"singular_last", 21, {{u"A klubban táncolok.", u"Egy klubban táncolok."}, {u"A klubban táncolsz.", u"Egy klubban táncolsz."},
                           {u"Péter a klubban táncol.", u"Péter egy klubban táncol."}}},
    // The verb "megy" changes its stem by person.
    {"megy_singular", 11, {{u"A bankba megyek.", u"Bankba megyek."}, {u"A bankba mész.", u"Bankba mész."},
                           {u"Kati a bankba megy.", u"Kati bankba megy."}}},
    {"megy_plural", 0, {{u"A moziba megyünk.", u"Moziba megyünk."}, {u"A moziba mentek.", u"Moziba mentek."},
                        {u"Ők a moziba mennek.", u"Ők moziba mennek."}}},
    {"megy_plural", 29, {{u"Az egyetemre megyünk."}, {u"Az egyetemre mentek."}, {u"Ők az egyetemre mennek."}}},
    // Several persons on the picture; the third person is "ők", never the subject.
    {"plural_back_vowels", 1, {{u"Az egyetem előtt állunk."}, {u"Az egyetem előtt álltok."}, {u"Ők az egyetem előtt állnak."}}},
    {"plural_accented_first", 2, {{u"Újságot olvasunk."}, {u"Újságot olvastok."}, {u"Ők újságot olvasnak."}}},
    {"plural_teve", 25, {{u"Televíziót nézünk.", u"Tévét nézünk."}, {u"Televíziót néztek.", u"Tévét néztek."},
                         {u"Ők televíziót néznek.", u"Ők tévét néznek."}}},
    {"plural_rounded_vowels", 26, {{u"A konyhában főzünk."}, {u"A konyhában főztök."}, {u"Ők a konyhában főznek."}}},
    {"plural_long_subject", 30, {{u"A klubban táncolunk.", u"Egy klubban táncolunk."},
                                 {u"A klubban táncoltok.", u"Egy klubban táncoltok."},
                                 {u"Ők a klubban táncolnak.", u"Ők egy klubban táncolnak."}}},
    {"plural_last", 31, {{u"Az étteremben ülünk.", u"Egy étteremben ülünk."}, {u"Az étteremben ültök.", u"Egy étteremben ültök."},
                         {u"Ők az étteremben ülnek.", u"Ők egy étteremben ülnek."}}},
};

const char *const PersonNames[2][3] = {{"en", "te", "subject"}, {"mi", "ti", "ok"}};

TargetSentences build(bool extended, int picture, int k)
{
    const PersonChoice person = personFor(extended, picture, k);
    const QString ending = verbEnding(picture, person.code);
    return targetSentences(picture, person.code, person.subject, ending);
}

} // namespace

class TestPictureWords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void words_data();
    void words();
    void sentences_data();
    void sentences();
};

void TestPictureWords::words_data()
{
    QTest::addColumn<int>("picture");
    for (int i = 0; i < PictureCount; ++i)
        QTest::addRow("picture%02d", i) << i;
}

void TestPictureWords::words()
{
    QFETCH(int, picture);
    const WordsRow &row = Words[picture];
    const PictureTables &tables = pictureTables();
    QCOMPARE(tables.subjects[picture], QString::fromUtf16(row.subject));
    QCOMPARE(tables.verbs[picture], QString::fromUtf16(row.verb));
    QCOMPARE(tables.nouns[picture], QString::fromUtf16(row.noun));
    QCOMPARE(tables.complementsOfA[picture], QString::fromUtf16(row.complementA));
    QCOMPARE(tables.complementsOfB[picture], QString::fromUtf16(row.complementB));
    QCOMPARE(mainVerb(picture) + u", "_s + tables.nouns[picture], QString::fromUtf16(row.mainWords));
    // Third person singular shows the subject itself as the person label.
    if (picture > 2 && picture < 22)
        QCOMPARE(personFor(true, picture, 3).caption, QString::fromUtf16(row.subject));
}

void TestPictureWords::sentences_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    for (const SentencesRow &row : Sentences) {
        const bool singular = row.picture > 2 && row.picture < 22;
        for (int k = 1; k <= 3; ++k) {
            const Accepted &s = row.person[k - 1];
            const QString a = QString::fromUtf16(s.a);
            QTest::addRow("%s_picture%02d_%s", row.group, row.picture, PersonNames[singular ? 0 : 1][k - 1])
                << row.picture << k << a << (s.b ? QString::fromUtf16(s.b) : a);
        }
    }
}

void TestPictureWords::sentences()
{
    QFETCH(int, picture);
    QFETCH(int, k);
    QFETCH(QString, a);
    QFETCH(QString, b);
    // Another person of the same picture first: the working stem of "megy"
    // holds what that sentence needed.
    build(true, picture, k % 3 + 1);
    const TargetSentences targets = build(true, picture, k);
    QCOMPARE(targets.a, a);
    QCOMPARE(targets.b, b);
}

QTEST_GUILESS_MAIN(TestPictureWords)
#include "tst_picturewords.moc"
