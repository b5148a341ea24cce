#pragma once
// Reading aloud in Hungarian, for the whole program: whether it is on, the
// phrase last given to be read, and the menu commands' texts. The exercise
// windows hand over what is to be said (a completed verb form, a sentence)
// and each window's Options menu switches it and follows its state. The voice
// itself is the desktop's (see Desktop::startSpeaking): nothing here reaches
// for it until reading aloud is on and there is something to say or the
// learner switches it on, and every phrase goes through the desktop, so
// tests hear it in the recorder.

#include <QKeySequence>
#include <QObject>
#include <QString>

class ReadAloud : public QObject
{
    Q_OBJECT
public:
    // The Options menu's commands, beside OnTop.
    static QString switchCaption() { return QStringLiteral("&Read aloud in Hungarian"); }
    static QString sayAgainCaption() { return QStringLiteral("&Say it again"); }
    // Ctrl+R: taken by no answer box and by no screen reader's keys.
    static QKeySequence sayAgainShortcut() { return QKeySequence(Qt::CTRL | Qt::Key_R); }
    // What gives the program its Hungarian voice on Debian: Speech
    // Dispatcher and its eSpeak NG module (the client library is linked).
    static QString voicePackages()
    {
        return QStringLiteral("speech-dispatcher and speech-dispatcher-espeak-ng");
    }
    // Shown when no Hungarian voice can be had.
    static QString noVoiceMessage()
    {
        return QStringLiteral("Reading aloud needs a Hungarian voice, and none was found. Install the packages "
                              "%1, then try again.")
            .arg(voicePackages());
    }

    bool isOn() const { return m_on; }
    // On from the start (zorvik --speak): the voice is connected with the first
    // phrase, so starting costs nothing more. If it then finds no voice, the
    // learner is told and reading aloud goes off.
    void switchOnAtStart();
    // The menu command. Asks the desktop for the voice: where none can be had
    // the learner is told, reading aloud stays off and false is returned. A
    // voice that fails later switches it off again, with the same message.
    bool switchOn();
    void switchOff();
    // For a checkable menu item's toggled(bool).
    void setOn(bool on) { on ? (void)switchOn() : switchOff(); }

    // Says a Hungarian phrase if reading aloud is on, replacing the one still
    // being spoken; remembered either way for sayAgain().
    void say(const QString &hungarian);
    // Says the last phrase again (the "Say it again" command); nothing when
    // off or when nothing was said since the last stop().
    void sayAgain();
    QString lastPhrase() const { return m_last; }
    // Silences the voice and forgets the last phrase: the window it belonged
    // to has closed.
    void stop();

    // Back to a fresh program's state (tests): off, nothing said, no voice
    // asked for.
    void reset();

Q_SIGNALS:
    // After every switch, a refused one included, so that each window's check
    // mark (which a click may already have set) shows the state.
    void switched(bool on);

private:
    // Asks the desktop for the voice once; false if none can be had.
    bool haveVoice();
    void voiceFailed();
    // Tells the learner there is no voice (after the state has changed, so
    // the check marks are right while the message is up).
    void refuse();

    bool m_on = false;
    bool m_voiceAsked = false; // startSpeaking() succeeded and has not failed since
    QString m_last;
};

// The program's one reading-aloud state.
ReadAloud &readAloud();
