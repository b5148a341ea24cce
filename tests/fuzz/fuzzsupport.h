#pragma once
// What the fuzz targets share: text made from the fuzzer's bytes the ways a
// box can hold it, a check that stops the run with a readable reason (so
// libFuzzer keeps the input), references for trimming, capitalising and
// exact comparison written apart from the program's, and near misses of a
// right answer with what the judge must say about each.

#include <QString>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <utility>

// Stops the run when a property is broken; `context` (escaped) says on what.
#define FUZZ_CHECK(condition, context)                                              \
    do {                                                                            \
        if (!(condition))                                                           \
            fuzzFail(#condition, __FILE__, __LINE__, (context));                    \
    } while (false)

[[noreturn]] void fuzzFail(const char *what, const char *file, int line, const QString &context);

// The bytes as UTF-8; invalid sequences arrive as U+FFFD, as in a paste.
QString utf8Text(const std::uint8_t *data, std::size_t size);
// The bytes as raw UTF-16 code units (little-endian pairs, an odd last byte
// dropped): the only way to reach lone surrogates and every 16-bit code.
QString utf16Text(const std::uint8_t *data, std::size_t size);
// A text of at most `maxBytes` bytes from the provider, decoded one way or the
// other as the provider's next flag says.
QString consumeText(FuzzedDataProvider &provider, std::size_t maxBytes = 48);

// The text with everything but printable ASCII written as <U+XXXX>, for
// failure reports.
QString escaped(const QString &text);

// Leading and trailing spaces (character 32, nothing else) removed.
QString referenceTrim(const QString &text);

// The first whole character (a surrogate pair is one) upper-cased by Unicode
// on its own, the rest unchanged; a lone surrogate has no upper case. Sets
// `firstLength` to the code units of that character when given.
QString referenceUpperFirst(const QString &text, qsizetype *firstLength = nullptr);

// Equal character for character: the same code units in the same order, no
// case, accent or space folded.
bool sameCharacters(const QString &a, const QString &b);

// How a judge tidies before its exact comparison: each box composed and
// trimmed (suffix drill, gap text), or the picture window's whole tidying.
enum class Judging { Trimmed, Tidied };

enum class Expect { Accept, Reject, Either };

struct NearMiss
{
    QString text;
    Expect expect;
};

// A right answer with at most one change (a letter's case or accent, an
// accent typed as a combining mark, a space turned into another blank or
// another blank at one end, a letter doubled, a letter dropped, something
// inserted) and, where the judge's answer is certain, whether it must accept
// or reject the result.
NearMiss changeAnswer(FuzzedDataProvider &provider, const QString &answer, Judging judging);

// Spaces (character 32) added at both ends: trimming takes them away again.
QString padSpaces(FuzzedDataProvider &provider, const QString &text);

// The picture window's tidying undone in ways it repairs: spaces at both ends,
// single spaces widened, the first letter in lower case, and (when
// `touchEnd`) the final full stop dropped or a space put before it.
QString untidy(FuzzedDataProvider &provider, const QString &sentence, bool touchEnd);

// The text split between two boxes (stem and answer, word box and gap).
// With `keepJoin` the cut never falls next to a space or before a combining
// mark, so composing and trimming the boxes and joining them gives the text
// back.
std::pair<QString, QString> splitBetweenBoxes(FuzzedDataProvider &provider, const QString &text, bool keepJoin);
