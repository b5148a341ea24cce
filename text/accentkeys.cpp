#include "text/accentkeys.h"

#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// One accent key: the US key and the letter it types, the same key with Shift
// and the capital, and the key's name for a listener. In the order the legend
// shows them.
struct AccentKey
{
    char16_t key;
    char16_t letter;
    char16_t shiftedKey;
    char16_t capital;
    const char *name;
};

constexpr std::array<AccentKey, 9> AccentKeys{{
    {u'\'', u'á', u'"', u'Á', "apostrophe"},
    {u';', u'é', u':', u'É', "semicolon"},
    {u'`', u'í', u'~', u'Í', "grave accent"},
    {u'=', u'ó', u'+', u'Ó', "equals sign"},
    {u'0', u'ö', u')', u'Ö', "zero"},
    {u'[', u'ő', u'{', u'Ő', "left bracket"},
    {u']', u'ú', u'}', u'Ú', "right bracket"},
    {u'-', u'ü', u'_', u'Ü', "hyphen"},
    {u'\\', u'ű', u'|', u'Ű', "backslash"},
}};

} // namespace

char16_t mapAccentKey(char16_t typed)
{
    for (const AccentKey &k : AccentKeys) {
        if (typed == k.key)
            return k.letter;
        if (typed == k.shiftedKey)
            return k.capital;
    }
    return typed;
}

// "á  ( ' );  é ( ; ); ...": the first letter stands two spaces from its key.
QString accentLegendText()
{
    QString legend;
    for (const AccentKey &k : AccentKeys) {
        if (!legend.isEmpty())
            legend += u";  "_s;
        legend += QChar(k.letter) + QString(legend.isEmpty() ? 2 : 1, u' ') + u"( "_s + QChar(k.key)
                  + u" )"_s;
    }
    return legend;
}

// The legend's brackets and punctuation read badly aloud: the keys by name.
QString spokenAccentLegend()
{
    QString legend;
    for (const AccentKey &k : AccentKeys) {
        legend += legend.isEmpty() ? QString::fromUtf8(k.name) + u" types "_s
                                   : u", "_s + QString::fromUtf8(k.name) + u' ';
        legend += QChar(k.letter);
    }
    legend[0] = legend[0].toUpper();
    return legend + u"; with Shift the capital letters."_s;
}
