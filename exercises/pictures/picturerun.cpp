#include "exercises/pictures/picturerun.h"

#include "text/tidy.h"

#include <QList>

#include <utility>

namespace {

// The picture window's MsgDone beeps first, unlike the other windows'.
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
    Pictures::fillAllTables(m_tables);
    m_extended = false;
    m_pictureIndex = 0;
    m_acceptedCount = 0;
    m_running = false;
    m_ended = false;
    m_lastAttempt.reset();
}

void PictureRun::chooseExtended()
{
    m_extended = true;
}

void PictureRun::start()
{
    m_pending.fill(true);
    m_running = true;
    m_ended = false;
    const int first = m_extended ? Pictures::ExtendedFirst : Pictures::BasicFirst;
    const int last = m_extended ? Pictures::ExtendedLast : Pictures::BasicLast;
    // The first picture needs no pending test: all are pending.
    drawPicture(drawIndex(m_random, last - first + 1, first));
}

PictureVerdict PictureRun::answer(const QString &typed)
{
    const TidiedSentence tidied = TidySentence(typed);
    PictureVerdict verdict;
    verdict.sentence = tidied.sentence;
    verdict.repairs = tidied.notices();
    if (!Pictures::isAccepted(m_sentences, tidied.sentence)) {
        // Same picture, same person: the learner may try again.
        m_lastAttempt = tidied.sentence;
        Notice wrong = wrongAnswerNotice();
        wrong.detail = accentSlipLine(tidied.sentence, {m_sentences.a, m_sentences.b}).toHtmlEscaped();
        verdict.outcome = {wrong};
        return verdict;
    }
    verdict.right = true;
    bool drawn;
    if (m_extended) {
        // Nothing is marked or counted: the variant never ends.
        drawn = drawNextPicture(Pictures::ExtendedFirst, Pictures::ExtendedLast);
    } else {
        m_pending[std::size_t(m_pictureIndex)] = false;
        ++m_acceptedCount;
        drawn = drawNextPicture(Pictures::BasicFirst, Pictures::BasicLast);
    }
    if (!drawn) {
        verdict.ended = true;
        verdict.outcome = {doneWithBeep()};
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
    return Pictures::mainWordsText(m_tables, m_pictureIndex, newLine);
}

bool PictureRun::isPending(int picture) const
{
    return picture >= 0 && picture < Pictures::PictureCount && m_pending[std::size_t(picture)];
}

void PictureRun::drawPicture(int index)
{
    m_lastAttempt.reset();
    m_pictureIndex = index;
    const int k = m_extended ? drawIndex(m_random, 3, 1) : 0;
    m_person = Pictures::ChoosePerson(m_tables, m_extended, m_pictureIndex, k);
    m_verbEnding = Pictures::ChooseVerbEnding(m_tables, m_pictureIndex, m_person.PersonCode);
    m_sentences = Pictures::BuildTargetSentences(m_tables, m_pictureIndex, m_person.PersonCode,
                                                 m_person.SubjectText, m_verbEnding);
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
}
