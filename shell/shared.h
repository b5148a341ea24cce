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

// Keep-on-top request in the shape of the classic window-position call: the
// window goes above all others (HWND_TOPMOST) or is released (HWND_NOTOPMOST).
// Returns non-zero on success; the caller stores it in WinPosResult.
enum InsertAfter : int { HWND_TOPMOST = -1, HWND_NOTOPMOST = -2 };
inline constexpr int SWP_NOSIZE = 1;
inline constexpr int SWP_NOMOVE = 2;
qint16 SetWindowPos(QWidget *window, int insertAfter, int x = 0, int y = 0, int cx = 0, int cy = 0,
                    int flags = SWP_NOMOVE | SWP_NOSIZE);

// Moves the window so that it stands in the middle of its screen, in one move.
void CenterOnScreen(QWidget *window);
