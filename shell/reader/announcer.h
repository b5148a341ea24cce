#pragma once
// What a listener must hear when it happens, wherever the focus is: a new
// item, the solution, a result. Text changing in a control that has not the
// focus is not spoken, and the screen reader of Debian 12 says nothing for a
// changed name or description or an alert from Qt; a notification that
// appears is spoken once, as "notification <text>". So a window holds one
// announcer, never seen and never reached with Tab, and announce() shows it
// anew with the text as its name.

#include <QWidget>

class QAccessibleInterface;

class Announcer : public QWidget
{
    Q_OBJECT
public:
    // Made hidden, without size, in `window`.
    explicit Announcer(QWidget *window);

    // Says `text` once. The same text again is said again (a new item can
    // read like the last one). Nothing is said while the window is hidden,
    // as a reader would hear it only when the window next opens, out of
    // place. Returns whether it was sent.
    bool announce(const QString &text);

    // The text last announced: the announcer's name for a reader.
    QString announcement() const { return m_text; }

    // The window's announcer, made on first use.
    static Announcer *of(QWidget *window);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    QString m_text;
};

// Shorthand for Announcer::of(control->window())->announce(text).
bool announce(QWidget *control, const QString &text);

// What a reader is given for the announcer: a notification named by the text
// last announced, read from the announcer itself so that no name change is
// sent. Asked by the program's accessibility factory.
QAccessibleInterface *announcerInterface(Announcer *announcer);
