#pragma once
// The state that all windows share for the whole run, and the shell's shared
// routines. A number never assigned reads as 0 and a text never assigned is
// empty, which the about window and the suffix drill rely on.

#include <QString>
#include <QtGlobal>

class QWidget;

struct SharedState
{
    qint16 WinPosResult = 0;  // result of the last keep-on-top request; nothing reads it
    int AboutSeen = 0;        // 1 once the about window has been closed
    int DrillNumber = 0;      // which drill the suffix window runs: 1 or 2
    QString LearnerSentence;  // the picture exercise's sentence while it is tidied
    QString NewLine;          // "\r\n", set by the main menu's load step
    QString MsgFullStop;
    QString WindowTitle;      // caption and message-box title of the exercise windows
    QString MsgWrong;
    QString MsgCapital;
    QString MsgDone;
    QString MsgSolution;
};

SharedState &shared();

// Resets the base window title and the five shared messages.
void InitMessages();

// Places the window above all others (on) or releases it through the
// desktop seam; 1 when the window system took the request, else 0 (the
// value kept in WinPosResult).
qint16 keepOnTop(QWidget *window, bool on);

// Moves the window so that it stands in the middle of its screen, in one move.
void CenterOnScreen(QWidget *window);
