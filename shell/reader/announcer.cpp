#include "shell/reader/announcer.h"

#include <QAccessibleWidget>

namespace {

// The announcer: a notification named by the text last announced, read from
// the announcer itself so that no name change is sent.
class AnnouncerInterface : public QAccessibleWidget
{
public:
    explicit AnnouncerInterface(Announcer *announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<Announcer *>(widget())->announcement();
        return QAccessibleWidget::text(t);
    }
};

} // namespace

Announcer::Announcer(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Nothing to paint and no room taken: the window looks and lays out the same.
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(0, 0, 0, 0);
    hide();
}

bool Announcer::announce(const QString &text)
{
    if (!window()->isVisible())
        return false;
    // The name is read from m_text by the announcer's interface, so no name
    // change is sent (the reader fails on those); hiding first makes the
    // showing an event of its own even for the same text.
    hide();
    m_text = text;
    show();
    return true;
}

Announcer *Announcer::of(QWidget *window)
{
    QWidget *top = window->window();
    if (auto *existing = top->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new Announcer(top);
}

void Announcer::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The window closes: were the announcer left shown, it would appear with
    // the window again, and a reader would hear the old text once more.
    if (!isHidden())
        setVisible(false);
}

bool announce(QWidget *control, const QString &text)
{
    return Announcer::of(control)->announce(text);
}

QAccessibleInterface *announcerInterface(Announcer *announcer)
{
    return new AnnouncerInterface(announcer);
}
