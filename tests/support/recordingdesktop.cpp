/*
 * Installs itself as the program's desktop while it lives and puts each request but a random draw
 * in one ordered list, so that a test can check the sequence too.
 */
#include "recordingdesktop.h"

#include <QWidget>

using namespace Qt::Literals::StringLiterals;

RecordingDesktop::RecordingDesktop()
{
    setDesktop(this);
}

RecordingDesktop::~RecordingDesktop()
{
    setDesktop(nullptr);
}

void RecordingDesktop::message(QWidget *, MessageIcon icon, const QString &title, const QString &text,
                               const QString &detail)
{
    messages.append({icon, title, text, detail});
    events << u"message:"_s + text;
}

void RecordingDesktop::beep()
{
    ++beeps;
    events << u"beep"_s;
}

bool RecordingDesktop::keepOnTop(QWidget *window, bool on)
{
    events << u"ontop:%1:%2"_s.arg(window ? window->objectName() : QString()).arg(on ? 1 : 0);
    return keepOnTopResult;
}

void RecordingDesktop::endProgram()
{
    ++ends;
    events << u"end"_s;
}

double RecordingDesktop::random()
{
    if (!m_script.empty()) {
        const double r = m_script.front();
        m_script.pop_front();
        return r;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_fallback);
}

SpeechStart RecordingDesktop::startSpeaking(std::function<void()> failedLater)
{
    events << u"speech:start"_s;
    m_speechFailed = std::move(failedLater);
    return speechResult;
}

void RecordingDesktop::say(const QString &hungarian)
{
    events << u"say:"_s + hungarian;
}

void RecordingDesktop::stopSpeaking()
{
    events << u"speech:stop"_s;
}

void RecordingDesktop::failSpeech()
{
    // Before the first startSpeaking() there is nothing to call, and calling an empty
    // std::function would throw.
    if (m_speechFailed)
        m_speechFailed();
}

void RecordingDesktop::script(std::initializer_list<double> values)
{
    m_script.insert(m_script.end(), values.begin(), values.end());
}

void RecordingDesktop::scriptIndex(int n, int index)
{
    // The middle of the index's share of 0 to 1, away from rounding at its edges: index 1 of 4
    // gives 0.375, and 0.375 * 4 = 1.5 rounds down to 1.
    m_script.push_back((index + 0.5) / n);
}

void RecordingDesktop::clear()
{
    // The queued draws, the preset results and the speech callback stay.
    messages.clear();
    events.clear();
    beeps = 0;
    ends = 0;
}
