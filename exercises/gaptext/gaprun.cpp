#include "exercises/gaptext/gaprun.h"

namespace gaptext {

namespace {

bool validGap(int gap)
{
    return gap >= 0 && gap < GapCount;
}

Notice solutionNotice(const QString &answer)
{
    return {MessageIcon::Exclamation, Msg::solution() + u'-' + answer, false};
}

} // namespace

QString GapRun::prefilledGapText(int gap)
{
    return gap == 0 ? expectedAnswer(0, 0) : QString();
}

GapRun::State GapRun::state() const
{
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
    step.focus = GapRunStep::Focus::Gap;
    step.focusGap = 0;
    return step;
}

void GapRun::takeGap(int gap)
{
    if (validGap(gap))
        m_currentGap = gap;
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
        step.verdict = GapRunStep::Verdict::Wrong;
        step.notices << wrongAnswerNotice();
        step.focus = GapRunStep::Focus::Gap;
        step.focusGap = gap;
        return step;
    }

    step.verdict = GapRunStep::Verdict::Right;
    step.spoken = completedWord(m_person, gap);
    m_solvedBackground[gap] = true;
    m_solvedText[gap] = categoryColours(gapCategory(gap)).solvedText.has_value();
    m_open[gap] = false;
    ++m_solvedCount;
    if (m_solvedCount >= GapCount) {
        // The focus stays where closing the last gap leaves it.
        step.notices << doneNotice();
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
        m_currentGap = m_currentGap < GapCount - 1 ? m_currentGap + 1 : 0;
        if (m_open[m_currentGap]) {
            step.focus = GapRunStep::Focus::Gap;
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
    m_open.fill(false);
    refill(step);
    step.refillWordBoxes = true;
    m_running = false;
    m_finished = false;
    step.focus = GapRunStep::Focus::StartButton;
    return step;
}

GapRunStep GapRun::solution()
{
    GapRunStep step;
    m_gapSolution = expectedAnswer(m_person, m_currentGap);
    step.notices << solutionNotice(m_gapSolution);
    if (isOpen(m_currentGap)) {
        step.focus = GapRunStep::Focus::Gap;
        step.focusGap = m_currentGap;
    }
    return step;
}

} // namespace gaptext
