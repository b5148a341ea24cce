#include "shell/reader/announcer.h"

#include <QAccessibleWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// The announcer: a notification without a name of its own, holding one label
// named by the text last announced. A reader speaks the notification's role
// and its labels; a braille display flashes the labels, and only labels
// whose text is not in the notification's name. The text is read from the
// announcer itself, so no name change is sent.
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
            return {};
        return QAccessibleWidget::text(t);
    }
};

class AnnouncementInterface : public QAccessibleWidget
{
public:
    explicit AnnouncementInterface(QWidget *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            if (auto *announcer = qobject_cast<Announcer *>(widget()->parentWidget()))
                return announcer->announcement();
        }
        return QAccessibleWidget::text(t);
    }
};

} // namespace

Announcer::Announcer(QWidget *window)
    : QWidget(window), m_label(new QWidget(this))
{
    m_label->setObjectName(u"announcement"_s);
    m_label->setFocusPolicy(Qt::NoFocus);
    m_label->setGeometry(0, 0, 0, 0);
    setObjectName(u"announcer"_s);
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
    // The label's name is read from m_text by its interface, so no name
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

QAccessibleInterface *announcementInterface(QWidget *widget)
{
    auto *announcer = widget ? qobject_cast<Announcer *>(widget->parentWidget()) : nullptr;
    return announcer && announcer->label() == widget ? new AnnouncementInterface(widget) : nullptr;
}
