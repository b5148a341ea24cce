#include "exercises/suffix/suffixrun.h"

#include "text/compare/slips.h"
#include "text/tidy.h"

#include <tuple>
#include <utility>

using namespace Qt::Literals::StringLiterals;

using namespace suffix;

namespace {

// A random source that kept drawing answered pairs this long is broken, not
// unlucky: with at least five pairs always open the chance is below 1e-16.
constexpr int MaxExtendedPasses = 1000;

} // namespace

SuffixRun::SuffixRun(RandomSource random)
    : m_random(std::move(random))
{
}

void SuffixRun::open(int drill)
{
    // The window's controls come back as a fresh window shows them: no drill
    // button disabled but the one opened on, Start and Plus enabled, Next
    // disabled, no person, the stem box locked.
    m_drill = drill;
    m_itemStems = itemStems();
    m_rightCount = 0;
    m_currentItem = 0;
    m_extended = false;
    m_running = false;
    m_ended = false;
    clearLog();
    m_stem.clear();
    m_stemEditable = false;
    m_answerStart.clear();
    m_personWord.clear();
    m_personPicture = 0;
    m_personView = PersonView::None;
    m_startEnabled = true;
    m_plusEnabled = true;
    forgetAttempt();
}

SuffixStep SuffixRun::switchDrill(int drill)
{
    m_drill = drill;
    reset();
    SuffixStep step;
    step.reset = true;
    return step;
}

SuffixStep SuffixRun::plus()
{
    reset();
    m_extended = true;
    SuffixStep step;
    step.reset = true;
    step.focus = RunStep::Focus::StartButton;
    return step;
}

// Abandons the run. The enabled state of Plus, how the person is shown, the
// lock of the stem box and the run length of the last Start stay.
void SuffixRun::reset()
{
    m_startEnabled = true;
    m_ended = false;
    m_stem.clear();
    m_personWord.clear();
    clearLog();
    m_currentItem = 0;
    m_rightCount = 0;
    m_extended = false;
    m_personPicture = 0;
    m_itemStems = itemStems();
    // Nothing is on screen to check until Start.
    m_running = false;
    forgetAttempt();
}

SuffixStep SuffixRun::start()
{
    forgetAttempt();
    SuffixStep step;
    step.clearLog = true;
    m_running = true;
    if (!m_extended)
        m_plusEnabled = false;
    clearLog();

    const bool drill2 = m_drill != 1;
    m_personView = drill2 ? PersonView::Picture : PersonView::Word;
    if (!m_extended) {
        m_runLength = drill2 ? Drill2Length : Drill1Length;
        if (!drawItem()) {
            // No drill chosen: nothing to ask, so nothing to check either.
            m_running = false;
            return step;
        }
        showItem();
    } else {
        drawExtendedItem();
    }
    m_startEnabled = false;
    step.nextItem = true;
    step.focus = RunStep::Focus::Answer;
    return step;
}

// Draws a pending item of the current drill, uniformly. Drawing among the
// pending items directly (rather than drawing until a pending one comes up)
// keeps every draw one step and can never wait on an empty drill.
bool SuffixRun::drawItem()
{
    const QList<int> pending = pendingItems();
    if (pending.isEmpty())
        return false;
    m_currentItem = pending.at(drawIndex(m_random, int(pending.size())));
    return true;
}

QList<int> SuffixRun::pendingItems() const
{
    int first = 0;
    int length = 0;
    if (m_drill == 1) {
        first = Drill1First;
        length = Drill1Length;
    } else if (m_drill == 2) {
        first = Drill2First;
        length = Drill2Length;
    }
    QList<int> pending;
    for (int item = first; item < first + length; ++item) {
        if (isPending(item))
            pending.append(item);
    }
    return pending;
}

// The drawn basic item: its stem, its person as word and picture (the view
// chosen by Start decides which the learner sees), and its boxes.
void SuffixRun::showItem()
{
    m_stem = m_itemStems.value(m_currentItem);
    const Person person = itemPerson(m_currentItem);
    m_personWord = personfacts::word(person);
    m_personPicture = person.picture;
    m_answerStart = itemAnswerStart(m_currentItem);
    m_stemEditable = itemStemEditable(m_currentItem);
}

SuffixStep SuffixRun::answer(const QString &stemBox, const QString &answerBox)
{
    SuffixStep verdict;
    if (!m_running)
        return verdict;

    const QString learner = learnerAnswer(stemBox, answerBox);
    if (m_extended)
        m_currentEnding = extendedEnding(m_personWord, m_currentItem, m_currentEnding);
    const QString expected = expectedAnswer();
    if (learner != expected) {
        verdict.verdict = RunStep::Verdict::Wrong;
        m_lastAttempt = learner;
        // With the stem box emptied, the learner typed the whole form as one
        // word: its letters are told as the word's, not as an ending's.
        const qsizetype stemLength = cleanAnswer(stemBox).size();
        m_lastEndingFrom = stemLength > 0 ? stemLength : -1;
        Notice wrong = wrongAnswerNotice();
        wrong.detail = accentSlipLine(learner, {expected}, m_lastEndingFrom).toHtmlEscaped();
        verdict.notices = {wrong};
        return verdict;
    }
    forgetAttempt();

    verdict.verdict = RunStep::Verdict::Right;
    verdict.logged = expected;
    verdict.spoken = spokenSolution();
    appendLog(expected);
    m_stem.clear();
    if (m_extended) {
        verdict.nextItem = drawExtendedItem();
        if (verdict.nextItem)
            verdict.focus = RunStep::Focus::Answer;
        return verdict;
    }

    if (m_currentItem >= 0 && m_currentItem < m_itemStems.size())
        m_itemStems[m_currentItem].clear();
    ++m_rightCount;
    if (m_rightCount < m_runLength && drawItem()) {
        showItem();
        verdict.nextItem = true;
        verdict.focus = RunStep::Focus::Answer;
        return verdict;
    }

    // The drill is done (every item of the run answered once).
    verdict.ended = true;
    verdict.notices = {doneNotice()};
    verdict.focus = RunStep::Focus::StartButton; // once the learner has closed the message
    m_running = false;
    m_ended = true;
    if (plusVisible())
        m_plusEnabled = true;
    m_itemStems = itemStems();
    m_personPicture = 0;
    m_personWord.clear();
    m_rightCount = 0;
    m_startEnabled = true;
    return verdict;
}

// Draws person and stem until the stem of the table with its ending does not
// occur anywhere in the log, as a plain substring: so a pair can be kept out by
// a longer form that contains it (ülök inside örülök), and the megy and van
// pairs whose table stem differs from the answer's are never kept out.
bool SuffixRun::drawExtendedItem()
{
    int person = 0;
    int stem = 0;
    QString ending = m_currentEnding;
    bool open = false;
    for (int pass = 0; pass < MaxExtendedPasses && !open; ++pass) {
        person = drawIndex(m_random, 5, 1);
        stem = drawIndex(m_random, ExtendedStemCount);
        ending = extendedEnding(personfacts::word(ExtendedPersons[person - 1]), stem, ending);
        open = !logContains(extendedCandidate(stem, ending));
    }
    if (!open) {
        QList<std::pair<int, int>> openPairs;
        for (int p = 1; p <= 5; ++p) {
            for (int s = 0; s < ExtendedStemCount; ++s) {
                const QString e = extendedEnding(personfacts::word(ExtendedPersons[p - 1]), s, ending);
                if (!logContains(extendedCandidate(s, e)))
                    openPairs.append({p, s});
            }
        }
        if (openPairs.isEmpty())
            return false; // cannot happen: some candidates are never an answer
        std::tie(person, stem) = openPairs.at(drawIndex(m_random, int(openPairs.size())));
    }

    const Person chosen = ExtendedPersons[person - 1];
    m_personWord = personfacts::word(chosen);
    m_personPicture = chosen.picture;
    m_currentItem = stem;
    m_currentEnding = extendedEnding(m_personWord, stem, m_currentEnding);
    m_stem = extendedStem(stem);
    prepareExtendedBoxes();
    return true;
}

void SuffixRun::prepareExtendedBoxes()
{
    m_answerStart = m_currentItem == ExtendedLak ? u"ik"_s : QString();
    m_stemEditable = m_currentItem == ExtendedMegy || m_currentItem == ExtendedVan;
}

SuffixStep SuffixRun::solution() const
{
    Notice notice{MessageIcon::Exclamation, messages::solution() + expectedAnswer(), false};
    if (m_lastAttempt)
        notice.detail = attemptBeside(compareAttempt(*m_lastAttempt, expectedAnswer(), m_lastEndingFrom)).rich;
    SuffixStep step;
    step.notices = {notice};
    step.spoken = spokenSolution();
    return step;
}

QString SuffixRun::spokenSolution() const
{
    if (m_personWord.isEmpty())
        return {};
    return m_personWord + u' ' + expectedAnswer();
}

QString SuffixRun::expectedAnswer() const
{
    return suffix::expectedAnswer(m_extended, m_currentItem, m_personWord, m_currentEnding);
}

bool SuffixRun::isPending(int item) const
{
    return !m_itemStems.value(item).isEmpty();
}

int SuffixRun::pendingCount() const
{
    int pending = 0;
    for (const QString &stem : m_itemStems)
        pending += stem.isEmpty() ? 0 : 1;
    return pending;
}

void SuffixRun::appendLog(const QString &form)
{
    m_log += logEntry(form);
    m_logForms.insert(form);
}

// Whether the candidate occurs anywhere in the log text. Neither a candidate
// nor an answer holds the "; " between entries, so a match lies inside one
// entry, and entries that are equal need searching once: the search stays as
// short as the number of different answers however long the log grows.
bool SuffixRun::logContains(const QString &candidate) const
{
    for (const QString &form : m_logForms) {
        if (form.contains(candidate))
            return true;
    }
    return false;
}

void SuffixRun::forgetAttempt()
{
    m_lastAttempt.reset();
    m_lastEndingFrom = 0;
}

void SuffixRun::clearLog()
{
    m_log.clear();
    m_logForms.clear();
}
