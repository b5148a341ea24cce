// How long telling a wrong answer takes when the learner pasted a wall of
// text: everything a window asks of the comparison for one wrong answer and
// its Solution (the accent check, the letter alignment with its words, the
// marked lines, the wrong words of a sentence), for a 4,000-character paste
// against a word, against a sentence, against another long text that differs
// throughout (the band of the alignment at its widest) and against the same
// text with one letter changed. Median processor time of 200 runs each.
//   bench_slips

#include "text/compare/slips.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

QString repeated(const QString &piece, qsizetype length)
{
    QString text;
    while (text.size() < length)
        text += piece;
    text.truncate(length);
    return text;
}

double tell(const QString &attempt, const QString &right)
{
    std::vector<double> runs;
    qsizetype sink = 0;
    for (int i = 0; i < 200; ++i) {
        const double start = cpuMs();
        const SlipComparison comparison = compareAttempt(attempt, right);
        sink += attemptBeside(comparison).rich.size();
        sink += accentSlipLine(attempt, {right}).size();
        sink += markWrongWords(attempt, right).size();
        runs.push_back(cpuMs() - start);
    }
    std::sort(runs.begin(), runs.end());
    if (sink < 0)
        std::puts("");
    return runs[runs.size() / 2];
}

} // namespace

int main()
{
    const QString paste = repeated(u"Az egyetem előtt állunk, és örülünk. "_s, 4000);
    const QString other = repeated(u"Önök újságot olvasnak a szobában. "_s, 4000);
    QString oneLetter = paste;
    oneLetter[2001] = u'x';

    struct Case
    {
        const char *name;
        QString attempt;
        QString right;
    };
    const Case cases[] = {
        {"4,000-character paste against a word", paste, u"ültök"_s},
        {"4,000-character paste against a sentence", paste, u"Az egyetem előtt állunk."_s},
        {"4,000 characters against 4,000 others", paste, other},
        {"4,000 characters, one letter changed", oneLetter, paste},
    };
    constexpr double GoalMs = 5.0;
    std::printf("telling a wrong answer (all the comparison's work for the message and Solution), median processor time:\n");
    for (const Case &c : cases) {
        const double ms = tell(c.attempt, c.right);
        std::printf("  %-44s %7.3f ms   goal <= %.0f ms %s\n", c.name, ms, GoalMs, ms <= GoalMs ? "met" : "MISSED");
    }
    return 0;
}
