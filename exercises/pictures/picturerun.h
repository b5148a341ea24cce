#pragma once
// Where a run of exercise 3 stands, without widgets: the mode (basic or
// extended), the pictures still pending, the picture and person now shown,
// the two accepted sentences and the count of
// accepted answers. Its operations are the learner's actions; each returns or
// leaves what the window must show. Draws come from the RandomSource handed
// in (the desktop's generator in the program, a script in tests).
//
// A basic run shows pictures 0 to 5 once each with fixed persons and ends
// after the sixth accepted answer; the extended variant draws any of the 32
// pictures with a random person and never ends.

#include "exercises/pictures/picturecontent.h"
#include "text/messages.h"
#include "text/random.h"
#include "text/compare/slips.h"

#include <QString>

#include <array>
#include <optional>

// What the window must do after one of the learner's actions, besides
// showing the run's state. Right: the tidied sentence is read aloud (before
// the end's message, so heard while it is up).
struct PictureStep : RunStep
{
    QString sentence;        // Next: the tidied sentence, which the answer box shows
    Notices repairs;         // Next: told first, the capital warning, then the full-stop reminder
    bool runStarted = false; // Start: the answer box, Next and Solution come, Example goes
    bool newPicture = false; // a picture was drawn: its scene, person and sentences are shown
    bool ended = false;      // the answer completed a basic run: back to the waiting state
};

class PictureRun
{
public:
    explicit PictureRun(RandomSource random);

    // The window opens: basic mode, picture 0,
    // nothing accepted yet.
    void load();
    // Plus: the extended variant, from the next Start on.
    void chooseExtended();
    // Start (or Restart): every picture pending again and a first picture
    // drawn with its person and sentences. The accepted count is kept.
    PictureStep start();
    // Next with the answer box's text: tidied, then judged against the two
    // accepted sentences. Right: the next picture is drawn, or the run ends
    // and everything returns to the basic mode's waiting state.
    PictureStep answer(const QString &typed);

    // Sentence A of the picture now shown: what the Solution line shows.
    QString solution() const { return m_sentences.a; }
    // The last wrong sentence for the picture now shown, as judged (tidied);
    // none once another picture has come.
    const std::optional<QString> &lastAttempt() const { return m_lastAttempt; }
    // Sentence A with the words the last wrong sentence got wrong marked;
    // nothing marked without one.
    MarkedText markedSolution() const;
    // The last wrong sentence set against sentence A, letters marked, and
    // the slips in words; empty without one.
    AttemptBeside attemptBesideSolution() const;
    // The main-words hint for the picture now shown, lines split by `newLine`.
    QString mainWords(const QString &newLine) const;

    bool extended() const { return m_extended; }
    int pictureIndex() const { return m_pictureIndex; }
    int acceptedCount() const { return m_acceptedCount; }
    bool isPending(int picture) const;
    // Between Start and the end of the run.
    bool running() const { return m_running; }
    // The last run ended with its sixth accepted answer (until the next Start).
    bool ended() const { return m_ended; }
    // Once a run has ended in this opening, Start offers to restart.
    bool restartOffered() const { return m_restartOffered; }

    int personCode() const { return m_person.code; }
    const QString &subjectText() const { return m_person.subject; }
    // The person as the window shows it: caption, person picture, label or picture.
    const pictures::PersonChoice &person() const { return m_person; }
    const QString &verbEnding() const { return m_verbEnding; }
    const pictures::TargetSentences &sentences() const { return m_sentences; }
    // The verb's stem in the accepted sentences: on the pictures of "megy"
    // the one the person needs.
    QString verbStem() const;

private:
    void drawPicture(int index);
    // After an accepted answer: the next pending picture, or false when the
    // run is complete.
    bool drawNextPicture(int first, int last);
    void resetRun();

    RandomSource m_random;
    bool m_extended = false;
    int m_pictureIndex = 0;
    int m_acceptedCount = 0;
    std::array<bool, pictures::PictureCount> m_pending{};
    bool m_running = false;
    bool m_ended = false;
    bool m_restartOffered = false;
    pictures::PersonChoice m_person;
    QString m_verbEnding;
    pictures::TargetSentences m_sentences;
    std::optional<QString> m_lastAttempt;
};
