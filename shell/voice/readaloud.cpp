/*
 * Keeps whether reading aloud is on, the last phrase, and whether a voice has been obtained, and
 * passes phrases on to the desktop. A voice is asked for by switchOn() or by the first phrase said
 * while on, both through haveVoice(). On failure the state changes first and switched(false) goes
 * out, then refuse() opens its box, which blocks until closed.
 */
#include "shell/voice/readaloud.h"

#include "shell/voice/desktop.h"
#include "shell/frame/shared.h"

#include <QApplication>

void ReadAloud::switchOnAtStart()
{
    m_on = true;
    Q_EMIT switched(true);
}

bool ReadAloud::switchOn()
{
    if (!m_on && !haveVoice()) {
        Q_EMIT switched(false);
        refuse();
        return false;
    }
    m_on = true;
    Q_EMIT switched(true);
    return true;
}

void ReadAloud::switchOff()
{
    m_on = false;
    if (m_voiceAsked)
        desktop().stopSpeaking();
    Q_EMIT switched(false);
}

void ReadAloud::say(const QString &hungarian)
{
    // Stored before the checks, so a phrase given while off can still be repeated once reading is
    // on.
    m_last = hungarian;
    if (!m_on || hungarian.isEmpty())
        return;
    if (!haveVoice()) {
        m_on = false;
        Q_EMIT switched(false);
        refuse();
        return;
    }
    desktop().say(hungarian);
}

void ReadAloud::sayAgain()
{
    if (!m_last.isEmpty())
        say(m_last);
}

void ReadAloud::stop()
{
    m_last.clear();
    if (m_voiceAsked)
        desktop().stopSpeaking();
}

void ReadAloud::reset()
{
    m_on = false;
    m_voiceAsked = false;
    m_last.clear();
}

bool ReadAloud::haveVoice()
{
    if (m_voiceAsked)
        return true;
    // On failure m_voiceAsked stays false, so the next call tries again.
    if (desktop().startSpeaking([this] { voiceFailed(); }) == SpeechStart::Unavailable)
        return false;
    m_voiceAsked = true;
    return true;
}

void ReadAloud::voiceFailed()
{
    // The next switch or phrase asks again: the learner may have installed
    // the voice meanwhile.
    m_voiceAsked = false;
    // Already switched off: the failure is only noted, with no message.
    if (!m_on)
        return;
    m_on = false;
    Q_EMIT switched(false);
    refuse();
}

void ReadAloud::refuse()
{
    // Over the window in use, titled like its other messages.
    const QString title = shared().exerciseTitle.isEmpty() ? messages::baseTitle() : shared().exerciseTitle;
    desktop().message(QApplication::activeWindow(), MessageIcon::Exclamation, title, noVoiceMessage());
}

ReadAloud &readAloud()
{
    static ReadAloud state;
    return state;
}
