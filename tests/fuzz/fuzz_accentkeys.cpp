// The accent keys. Every 16-bit code goes through both key tables once at
// start-up (exhaustive is cheaper than fuzzing 65,536 codes): only the table's
// codes change, each to its letter. The fuzzer then drives sequences of codes
// through the mapping (the result depends on the code alone, and a mapped
// letter is never mapped again) and key presses with any text and modifiers
// through the filter the boxes install: the box gets the same key with the
// mapped text, or nothing when Alt makes the key a command.

#include "tests/fuzz/fuzzsupport.h"

#include "exercises/gaptext/gapcontent.h"
#include "shell/controls/accentkeyfilter.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <array>
#include <cstdio>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Key and letter, in the order of the keyboard layout the learners use.
constexpr char16_t AccentKeys[] = u"';`\\[-0]=\":~|{_)}+";
constexpr char16_t AccentLetters[] = u"áéíűőüöúóÁÉÍŰŐÜÖÚÓ";
constexpr char16_t WordBoxKeys[] = u"';`\\[-/]=";
constexpr char16_t WordBoxLetters[] = u"áéíóöőúüű";

using Mapping = char16_t (*)(char16_t);

struct Table
{
    const char *name;
    Mapping mapping;
    const char16_t *keys;
    const char16_t *letters;
};

const Table Tables[] = {
    {"mapAccentKey", &mapAccentKey, AccentKeys, AccentLetters},
    {"mapWordBoxKey", &gaptext::mapWordBoxKey, WordBoxKeys, WordBoxLetters},
};

// What the table says a typed code becomes.
char16_t expectedLetter(const Table &table, char16_t code)
{
    for (int i = 0; table.keys[i]; ++i) {
        if (table.keys[i] == code)
            return table.letters[i];
    }
    return code;
}

void checkEveryCode()
{
    for (const Table &table : Tables) {
        int changed = 0;
        for (int code = 0; code <= 0xFFFF; ++code) {
            const char16_t unit = char16_t(code);
            const char16_t result = table.mapping(unit);
            FUZZ_CHECK(result == expectedLetter(table, unit),
                       QString::fromLatin1(table.name) + u" of code %1"_s.arg(code));
            changed += result != unit;
        }
        FUZZ_CHECK(changed == int(std::char_traits<char16_t>::length(table.keys)),
                   QString::fromLatin1(table.name));
    }
}

// A box as the filter sees it: records the key presses that reach it.
class Box : public QObject
{
public:
    struct Press
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool autoRepeat;
        quint16 count;
    };
    QList<Press> presses;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            presses.append({key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), quint16(key->count())});
            return true;
        }
        return QObject::event(event);
    }
};

void checkSequence(FuzzedDataProvider &provider)
{
    const Table &table = Tables[provider.ConsumeIntegralInRange(0, 1)];
    std::array<std::optional<char16_t>, 65536> seen{};
    while (provider.remaining_bytes() >= 2) {
        const char16_t code = provider.ConsumeIntegral<char16_t>();
        const char16_t result = table.mapping(code);
        std::optional<char16_t> &before = seen[code];
        FUZZ_CHECK(!before || *before == result, u"code %1"_s.arg(int(code)));
        before = result;
        // A letter the table produced passes a second mapping unchanged.
        FUZZ_CHECK(table.mapping(result) == result, u"code %1"_s.arg(int(code)));
    }
}

void checkFilter(FuzzedDataProvider &provider)
{
    const Table &table = Tables[provider.ConsumeIntegralInRange(0, 1)];
    const quint8 bits = provider.ConsumeIntegral<quint8>();
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, bits & 1);
    modifiers.setFlag(Qt::ControlModifier, bits & 2);
    modifiers.setFlag(Qt::AltModifier, bits & 4);
    modifiers.setFlag(Qt::MetaModifier, bits & 8);
    modifiers.setFlag(Qt::KeypadModifier, bits & 16);
    const int key = provider.ConsumeIntegral<int>();
    const bool autoRepeat = provider.ConsumeBool();
    const quint16 count = provider.ConsumeIntegralInRange<quint16>(0, 0x7FFF); // a key event keeps 15 bits
    const QString typed = consumeText(provider, 16);

    Box box;
    auto *filter = new AccentKeyFilter(&box, table.mapping);
    box.installEventFilter(filter);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, typed, autoRepeat, count);
    QCoreApplication::sendEvent(&box, &press);

    // The event's own modifiers: pressing a modifier key adds its own.
    const Qt::KeyboardModifiers held = press.modifiers();
    const bool command = (held & (Qt::AltModifier | Qt::MetaModifier)) && !(held & Qt::ControlModifier)
                         && !typed.isEmpty() && typed.front().isPrint();
    if (command) {
        FUZZ_CHECK(box.presses.isEmpty(), typed);
        return;
    }
    FUZZ_CHECK(box.presses.size() == 1, typed);
    const Box::Press &got = box.presses.first();
    QString expected;
    for (QChar c : typed)
        expected.append(QChar(expectedLetter(table, c.unicode())));
    FUZZ_CHECK(got.text == expected, typed);
    FUZZ_CHECK(got.key == key && got.modifiers == held,
               u"key %1 modifiers %2 arrived as key %3 modifiers %4, text "_s
                       .arg(key, 0, 16)
                       .arg(held.toInt(), 0, 16)
                       .arg(got.key, 0, 16)
                       .arg(got.modifiers.toInt(), 0, 16)
                   + typed);
    FUZZ_CHECK(got.autoRepeat == autoRepeat && got.count == count, typed);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Sending key events needs an application object; no window is shown.
    // Never destroyed: the keyboard device Qt makes for the first key event
    // cannot outlive it, and would at exit.
    static QCoreApplication *app = new QCoreApplication(*argc, *argv);
    Q_UNUSED(app)
    checkEveryCode();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    if (provider.ConsumeBool())
        checkFilter(provider);
    else
        checkSequence(provider);
    return 0;
}
