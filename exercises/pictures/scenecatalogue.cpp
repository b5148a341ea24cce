/*
 * Turns a picture number into its English description or the resource path of its drawing. Both
 * lookups first check the number against the shared Count, then read a fixed table or format a
 * file name. The number is the only link between a text and its drawing, so the order of the
 * descriptions must match the numbering of the files. Nothing here changes at run time, and the
 * lookups can be called in any order.
 */
#include "scenecatalogue.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace scenes {

namespace {

// In picture order; each sentence says what the drawing shows.
constexpr std::array<const char16_t *, Count> Descriptions = {
    u"Two young women walk side by side along a red arrow towards a cinema with the sign MOZI.",
    u"Two young men talk in front of the steps and entrance of a building with the sign EGYETEM.",
    u"A man and a woman, each with a doctor's bag marked with a red cross, read newspapers.",
    u"A man in a suit stands at a car-rental counter under the sign RENT A CAR, with a car behind it, a clerk behind the counter and his suitcase labelled SZABÓ J.",
    u"A man stands on the balcony of a building with the vertical sign SZÁLLODA, holding up a nameplate reading Kis J.",
    u"A woman marked É cooks at a kitchen counter, stirring a steaming pot, with cupboards behind her.",
    u"A woman marked A hands a banknote reading 1000, along a red arrow, through the window of a cash desk with the sign PÉNZTÁR.",
    u"A man marked P at the counter of a clothes shop asks the shop assistant for a hat, shown in a red speech bubble, with hats, trousers and a jacket on display.",
    u"A woman marked A does the washing in a bathroom, putting clothes into the washing machine, with a wash-basin and a laundry basket.",
    u"A man marked A with a suitcase stands in front of a railway station with a clock and a partly hidden sign PÁLYAUDVAR, thinking of a taxi, next to a taxi call box.",
    u"A man marked P sits on a chair and watches television.",
    u"A woman marked K with a handbag walks along a red arrow into a building with the sign BANK.",
    u"A man marked P sits at the wheel of a car.",
    u"A man marked J reads a book at a table in a library with bookshelves, a lamp and the sign KÖNYVTÁR.",
    u"A man marked J hurries with a letter along a red arrow to a building with the sign POSTA.",
    u"A man marked S holding flowers stands on a square with benches, trees and houses, by a signpost reading TÉR.",
    u"A woman rests in a rocking chair in a room with a curtained window, a wardrobe and a radiator, thinking of a blackboard.",
    u"A woman marked K buys fruit at a shop counter with scales, pears and apples, served by a smiling shop assistant.",
    u"A woman marked M types at a typewriter in an office with the sign IRODA, while a colleague works at a computer behind her.",
    u"A woman marked Zs speaks, saying \"Oh, yes.\" in a speech bubble.",
    u"A woman sits in an armchair in front of a blackboard reading 5. lecke and listens to music from a radio cassette player.",
    u"A man marked P dances among other dancers in a club with the sign KLUB and music notes.",
    u"Two women in a classroom with a blackboard reading 5. lecke listen to music from a radio cassette player.",
    u"Two young women walk together in a garden with trees, a fence and flowers.",
    u"Two young women do the washing in a bathroom with a washing machine, a wash-basin and a basket.",
    u"Two young men sit on chairs and watch television.",
    u"Two young women cook in a kitchen.",
    u"Two men with suitcases stand in front of a railway station, thinking of a taxi, next to a taxi call box.",
    u"A young man and a young woman read books in a library with the sign KÖNYVTÁR.",
    u"Two elderly men, one with a briefcase and one with a walking stick, walk along a red arrow to a building with the sign EGYETEM.",
    u"Young women and young men dance in a club with the sign KLUB and music notes.",
    u"Two men sit at a table in a restaurant with the sign ÉTTEREM, with a drawing instrument on the table.",
};

// Both lookups ask this before using the index, so 0 and 31 pass while -1 and 32 are turned away.
bool inRange(int index)
{
    return index >= 0 && index < Count;
}

} // namespace

// The result is a fresh QString built from the UTF-16 literal, which keeps Hungarian letters such
// as those in SZÁLLODA intact.
QString description(int index)
{
    // This has to come before the cast below: -1 converted to std::size_t would become a huge
    // index and read far outside the array.
    if (!inRange(index))
        return {};
    return QString::fromUtf16(Descriptions[static_cast<std::size_t>(index)]);
}

// Only the name is built here; whether the resource exists is not checked. SceneCache::picture
// copes with both outcomes, giving an empty pixmap for an empty path and for a file it can't
// render.
QString resourcePath(int index)
{
    if (!inRange(index))
        return {};
    // Width 2, base 10 and a zero as fill give index 7 the name scene07.svg and index 31 the name
    // scene31.svg.
    return u":/scenes/scene%1.svg"_s.arg(index, 2, 10, QLatin1Char('0'));
}

} // namespace scenes
