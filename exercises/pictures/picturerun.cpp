#include "exercises/pictures/picturerun.h"

#include "text/tidy.h"

#include <QList>

#include <utility>

namespace {

// The end of a picture run beeps before its message, unlike the other windows'.
Notice doneWithBeep()
{
    Notice done = doneNotice();
    done.beepFirst = true;
    return done;
}

} // namespace

PictureRun::PictureRun(RandomSource random)
    : m_random(std::move(random))
{
    m_pending.fill(true);
}

void PictureRun::load()
{
    m_extended = false;
    m_pictureIndex = 0;
    m_acceptedCount = 0;
    m_running = false;
    m_ended = false;
    m_lastAttempt.reset();
    m_restartOffered = false;
}

void PictureRun::chooseExtended()
{
    m_extended = true;
}

PictureStep PictureRun::start()
{
    m_pending.fill(true);
    m_running = true;
    m_ended = false;
    const int first = m_extended ? pictures::ExtendedFirst : pictures::BasicFirst;
    const int last = m_extended ? pictures::ExtendedLast : pictures::BasicLast;
    // The first picture needs no pending test: all are pending.
    drawPicture(drawIndex(m_random, last - first + 1, first));
    PictureStep step;
    step.runStarted = true;
    step.newPicture = true;
    step.focus = RunStep::Focus::Answer; // after the draw, so the focus move reads the new task
    return step;
}

PictureStep PictureRun::answer(const QString &typed)
{
    const TidiedSentence tidied = tidySentence(typed);
    PictureStep verdict;
    verdict.sentence = tidied.sentence;
    verdict.repairs = tidied.notices();
    // Where Next was pressed, the focus comes back to the box, or goes to
    // Restart once the run has ended.
    verdict.focus = RunStep::Focus::Answer;
    if (!pictures::isAccepted(m_sentences, tidied.sentence)) {
        // Same picture, same person: the learner may try again.
        verdict.verdict = RunStep::Verdict::Wrong;
        m_lastAttempt = tidied.sentence;
        Notice wrong = wrongAnswerNotice();
        wrong.detail = accentSlipLine(tidied.sentence, {m_sentences.a, m_sentences.b}).toHtmlEscaped();
        verdict.notices = {wrong};
        return verdict;
    }
    verdict.verdict = RunStep::Verdict::Right;
    verdict.spoken = tidied.sentence;
    bool drawn;
    if (m_extended) {
        // Nothing is marked or counted: the variant never ends.
        drawn = drawNextPicture(pictures::ExtendedFirst, pictures::ExtendedLast);
    } else {
        m_pending[std::size_t(m_pictureIndex)] = false;
        ++m_acceptedCount;
        drawn = drawNextPicture(pictures::BasicFirst, pictures::BasicLast);
    }
    if (!drawn) {
        verdict.ended = true;
        verdict.notices = {doneWithBeep()};
        verdict.focus = RunStep::Focus::StartButton;
    } else {
        verdict.newPicture = true;
    }
    return verdict;
}

MarkedText PictureRun::markedSolution() const
{
    if (!m_lastAttempt)
        return {{m_sentences.a, false}};
    return markWrongWords(*m_lastAttempt, m_sentences.a);
}

AttemptBeside PictureRun::attemptBesideSolution() const
{
    if (!m_lastAttempt)
        return {};
    return attemptBeside(compareAttempt(*m_lastAttempt, m_sentences.a), false);
}

QString PictureRun::mainWords(const QString &newLine) const
{
    return pictures::mainWordsText(m_pictureIndex, newLine);
}

QString PictureRun::verbStem() const
{
    return pictures::verbStem(m_pictureIndex, m_person.code);
}

bool PictureRun::isPending(int picture) const
{
    return picture >= 0 && picture < pictures::PictureCount && m_pending[std::size_t(picture)];
}

void PictureRun::drawPicture(int index)
{
    m_lastAttempt.reset();
    m_pictureIndex = index;
    const int k = m_extended ? drawIndex(m_random, 3, 1) : 0;
    m_person = pictures::personFor(m_extended, m_pictureIndex, k);
    m_verbEnding = pictures::verbEnding(m_pictureIndex, m_person.code);
    m_sentences = pictures::targetSentences(m_pictureIndex, m_person.code,
                                                 m_person.subject, m_verbEnding);
}

bool PictureRun::drawNextPicture(int first, int last)
{
    const int n = last - first + 1;
    // One draw among the pictures still pending, instead of drawing over all
    // of them until a pending one comes up: the same chance for each, and no
    // loop that could spin. The count decides the end: a Start in mid-run
    // makes every picture pending again but keeps the count.
    QList<int> pending;
    if (m_acceptedCount < n) {
        for (int i = first; i <= last; ++i) {
            if (m_pending[std::size_t(i)])
                pending.append(i);
        }
    }
    if (pending.isEmpty()) {
        resetRun();
        return false;
    }
    drawPicture(pending[drawIndex(m_random, int(pending.size()))]);
    return true;
}

void PictureRun::resetRun()
{
    m_lastAttempt.reset();
    m_pictureIndex = 0;
    m_acceptedCount = 0;
    m_extended = false;
    m_pending.fill(true);
    m_running = false;
    m_ended = true;
    m_restartOffered = true;
}
