#include "shell/frame/shared.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

SharedState &shared()
{
    static SharedState state;
    return state;
}

void centerOnScreen(QWidget *window)
{
    if (!window)
        return;
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // The window frame is known only once the window is on screen (and not
    // even then at its first showing), so the window is centred by its client
    // area: the same place at every opening.
    const QSize size = window->size();
    const int left = area.left() + (area.width() - size.width()) / 2;
    const int top = area.top() + (area.height() - size.height()) / 2;
    window->setGeometry(QRect(QPoint(left, top), size));
}
