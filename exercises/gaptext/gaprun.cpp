/*
 * Carries a gap-text run from one learner action to the next without touching a widget. Each
 * action updates the run's members and returns a step telling the window what to write, say and
 * focus. start() must come before answer() can judge anything, because the gaps are closed until
 * then and again after choosePerson(). The current gap links the actions: answer() and takeGap()
 * set it, and solution() looks up its answer.
 */
#include "exercises/gaptext/gaprun.h"

#include "text/compare/slips.h"
#include "text/tidy.h"

namespace gaptext {

namespace {

bool validGap(int gap)
{
    return gap >= 0 && gap < GapCount;
}

Notice solutionNotice(const QString &answer)
{
    return {MessageIcon::Exclamation, messages::solution() + u'-' + answer, false};
}

} // namespace

QString GapRun::prefilledGapText(int gap)
{
    return gap == 0 ? expectedAnswer(0, 0) : QString();
}

GapRun::State GapRun::state() const
{
    // Running is tested first; with neither flag set the run is Ready, which is how choosePerson()
    // leaves it.
    if (m_running)
        return State::Running;
    return m_finished ? State::Finished : State::Ready;
}

bool GapRun::isOpen(int gap) const
{
    return validGap(gap) && m_open[gap];
}

GapColours GapRun::colours(int gap) const
{
    const CategoryColours category = categoryColours(gapCategory(gap));
    if (!validGap(gap))
        return {category.openBackground, std::nullopt};
    // The colours don't depend on m_open, so a gap reopened by start() keeps its solved
    // background.
    return {m_solvedBackground[gap] ? category.solvedBackground : category.openBackground,
            m_solvedText[gap] ? category.solvedText : std::nullopt};
}

void GapRun::refill(GapRunStep &step)
{
    step.refillGaps = true;
    m_solvedText[0] = false; // "ik" is written in the normal colour
    m_solvedCount = 0;
}

GapRunStep GapRun::start()
{
    GapRunStep step;
    m_open.fill(true);
    refill(step);
    m_running = true;
    m_finished = false;
    m_currentGap = 0;
    forgetAttempt();
    step.focus = RunStep::Focus::Answer;
    step.focusGap = 0;
    return step;
}

void GapRun::takeGap(int gap)
{
    if (!validGap(gap))
        return;
    // Taking the same gap again keeps the wrong answer, so solution() can still set it beside the
    // right form.
    if (gap != m_currentGap)
        forgetAttempt();
    m_currentGap = gap;
}

std::optional<QString> GapRun::lastAttempt() const
{
    // answer() and moveToNextGap() can change the current gap without dropping the attempt, so its
    // gap is compared here.
    if (!m_lastAttempt || m_lastAttempt->gap != m_currentGap)
        return std::nullopt;
    return m_lastAttempt->text;
}

void GapRun::forgetAttempt()
{
    m_lastAttempt.reset();
}

GapRunStep GapRun::answer(int gap, const QString &gapText, const QString &wordBoxText)
{
    GapRunStep step;
    if (!validGap(gap))
        return step;
    m_currentGap = gap;
    if (!m_open[gap]) {
        // Judged and counted already.
        moveToNextGap(step);
        return step;
    }

    m_gapSolution = expectedAnswer(m_person, gap);
    if (!isRightAnswer(m_person, gap, gapText, wordBoxText)) {
        step.verdict = RunStep::Verdict::Wrong;
        // A joined gap is judged, and so told, as the whole word.
        const JoinedGap *joined = joinedGap(gap);
        const QString wordPart = joined ? cleanAnswer(wordBoxText) : QString();
        // The size of the word part marks where the ending begins: "szoba" in the word box and
        // "ban" in the gap give "szobaban" with the ending from 5. For an ordinary gap the word
        // part is empty and the ending starts at 0.
        m_lastAttempt = Attempt{gap, wordPart + cleanAnswer(gapText),
                                joined ? QString::fromUtf16(joined->joinedText) : m_gapSolution, wordPart.size()};
        Notice wrong = wrongAnswerNotice();
        wrong.detail = accentSlipLine(m_lastAttempt->text, {m_lastAttempt->right}, m_lastAttempt->endingFrom)
                           .toHtmlEscaped();
        step.notices << wrong;
        step.focus = RunStep::Focus::Answer;
        step.focusGap = gap;
        return step;
    }

    step.verdict = RunStep::Verdict::Right;
    forgetAttempt();
    step.spoken = completedWord(m_person, gap);
    m_solvedBackground[gap] = true;
    m_solvedText[gap] = categoryColours(gapCategory(gap)).solvedText.has_value();
    m_open[gap] = false;
    // Closed gaps return early above, so each gap counts once per run and the count reaches
    // GapCount only when all are solved.
    ++m_solvedCount;
    if (m_solvedCount >= GapCount) {
        // The focus stays where closing the last gap leaves it.
        step.notices << doneNotice();
        // Replaces the completed word set above.
        step.spoken = wholeText(m_person);
        m_running = false;
        m_finished = true;
        m_restartOffered = true;
        m_open.fill(false);
        return step;
    }
    moveToNextGap(step);
    return step;
}

void GapRun::moveToNextGap(GapRunStep &step)
{
    // One round at most: with no gap open, the current gap comes back to where it was.
    for (int round = 0; round < GapCount; ++round) {
        // With only gap 3 open, 17 steps through 0, 1 and 2 to 3. The last of the GapCount steps
        // lands on the starting gap again.
        m_currentGap = m_currentGap < GapCount - 1 ? m_currentGap + 1 : 0;
        if (m_open[m_currentGap]) {
            step.focus = RunStep::Focus::Answer;
            step.focusGap = m_currentGap;
            return;
        }
    }
}

GapRunStep GapRun::choosePerson(const QString &comboItem)
{
    GapRunStep step;
    const int person = personIndexOf(comboItem);
    if (person < 0)
        return step; // not one of the six: nothing changes
    m_person = person;
    forgetAttempt();
    m_open.fill(false);
    refill(step);
    step.refillWordBoxes = true;
    m_running = false;
    m_finished = false;
    step.focus = RunStep::Focus::StartButton;
    return step;
}

GapRunStep GapRun::solution()
{
    GapRunStep step;
    m_gapSolution = expectedAnswer(m_person, m_currentGap);
    Notice notice = solutionNotice(m_gapSolution);
    // An attempt from another gap would be compared with the wrong form, so it is left out.
    if (m_lastAttempt && m_lastAttempt->gap == m_currentGap)
        notice.detail = attemptBeside(compareAttempt(m_lastAttempt->text, m_lastAttempt->right, m_lastAttempt->endingFrom)).rich;
    step.notices << notice;
    if (isOpen(m_currentGap)) {
        step.focus = RunStep::Focus::Answer;
        step.focusGap = m_currentGap;
    }
    return step;
}

} // namespace gaptext
