#pragma once
// What a listener must hear when it happens, wherever the focus is: a new
// item, the solution, a result. Text changing in a control that has not the
// focus is not spoken, and the screen reader of Debian 12 says nothing for a
// changed name or description or an alert from Qt; a notification that
// appears is spoken once, as "notification <text>". So a window holds one
// announcer, never seen and never reached with Tab, and announce() shows it
// anew with the text. The text is the notification's one label, not its
// name: a braille display flashes a notification's labels (and an empty line
// for a notification that has only a name).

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

    // The text last announced: its label's name for a reader.
    QString announcement() const { return m_text; }
    // The label that carries the text, never seen (the announcer has no size).
    QWidget *label() const { return m_label; }

    // The window's announcer, made on first use.
    static Announcer *of(QWidget *window);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    QString m_text;
    QWidget *m_label;
};

// Shorthand for Announcer::of(control->window())->announce(text).
bool announce(QWidget *control, const QString &text);

// What a reader is given for the announcer: a notification named by the text
// last announced, read from the announcer itself so that no name change is
// sent. Asked by the program's accessibility factory.
QAccessibleInterface *announcerInterface(Announcer *announcer);
// The interface of an announcer's label, or null for any other widget.
QAccessibleInterface *announcementInterface(QWidget *widget);
