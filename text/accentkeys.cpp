#include "text/accentkeys.h"

#include <array>
#include <utility>

namespace {

// Typed code, letter. The second half is the first with Shift on a US keyboard.
constexpr std::array<std::pair<char16_t, char16_t>, 18> Substitutions{{
    {u'\'', u'á'}, {u';', u'é'}, {u'`', u'í'}, {u'\\', u'ű'}, {u'[', u'ő'}, {u'-', u'ü'},
    {u'0', u'ö'}, {u']', u'ú'}, {u'=', u'ó'},
    {u'"', u'Á'}, {u':', u'É'}, {u'~', u'Í'}, {u'|', u'Ű'}, {u'{', u'Ő'}, {u'_', u'Ü'},
    {u')', u'Ö'}, {u'}', u'Ú'}, {u'+', u'Ó'},
}};

} // namespace

char16_t MapAccentKey(char16_t typed)
{
    for (const auto &[key, letter] : Substitutions) {
        if (typed == key)
            return letter;
    }
    return typed;
}

QString accentLegendText()
{
    return QStringLiteral("á  ( ' );  é ( ; );  í ( ` );  ó ( = );  ö ( 0 );  ő ( [ );  ú ( ] );  ü ( - );  ű ( \\ )");
}
