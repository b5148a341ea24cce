#pragma once
// The desktop as tests see it: message boxes, beeps, keep-on-top requests,
// speech and the end of the program are recorded instead of shown or heard;
// random draws come from a script, and whether a voice is found is set by the
// test. Installed for its lifetime.

#include "shell/voice/desktop.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <random>

struct RecordedMessage
{
    MessageIcon icon;
    QString title;
    QString text;
    QString detail; // the rich text under the text, if any
};

class RecordingDesktop : public Desktop
{
public:
    RecordingDesktop();
    ~RecordingDesktop() override;

    // The event keeps the text alone; the detail is in `messages`.
    void message(QWidget *parent, MessageIcon icon, const QString &title, const QString &text,
                 const QString &detail = {}) override;
    void beep() override;
    bool keepOnTop(QWidget *window, bool on) override;
    void endProgram() override;
    double random() override;
    SpeechStart startSpeaking(std::function<void()> failedLater) override;
    void say(const QString &hungarian) override;
    void stopSpeaking() override;

    // As an engine that started but then found no Hungarian voice or failed:
    // calls what the last startSpeaking() was handed.
    void failSpeech();

    // Queues draws: the next random() calls return these values in order.
    void script(std::initializer_list<double> values);
    // Queues the value that makes drawIndex(n) give `index`.
    void scriptIndex(int n, int index);
    // Draws left in the script.
    qsizetype scripted() const { return qsizetype(m_script.size()); }
    void clear();

    QList<RecordedMessage> messages;
    int beeps = 0;
    // Every event in order: "beep", "message:<text>", "ontop:<window>:1|0", "end",
    // "speech:start", "say:<text>", "speech:stop".
    QStringList events;
    int ends = 0;
    bool keepOnTopResult = true; // what keep-on-top requests report
    SpeechStart speechResult = SpeechStart::Started; // what startSpeaking() reports

private:
    std::deque<double> m_script;
    std::mt19937_64 m_fallback{12345}; // after the script runs out: repeatable draws
    std::function<void()> m_speechFailed;
};
