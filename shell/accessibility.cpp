/*
 * Tells Qt's accessibility layer how to present picture and panel controls, and lets the keyboard
 * work a clickable picture. Qt calls the installed factory with a class name and an object; the
 * factory answers with an interface for the classes it knows and null for the rest. A press from a
 * screen reader and a Space or Enter key press both end in activate(), so whoever listens to
 * clicked() need not tell them apart. Person pictures get their spoken text separately, from a
 * table keyed by picture number.
 */
#include "shell/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>

namespace {

// A picture: a graphic, or a button when it acts on a click.
class PictureInterface : public QAccessibleWidget
{
public:
    explicit PictureInterface(ImageControl *image, bool activatable)
        : QAccessibleWidget(image, activatable ? QAccessible::Button : QAccessible::Graphic),
          m_activatable(activatable)
    {
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (m_activatable)
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        // A press on a disabled picture is swallowed here, not passed on to the base class.
        if (m_activatable && actionName == pressAction()) {
            if (auto *image = qobject_cast<ActivatableImage *>(object()); image && image->isEnabled())
                image->activate();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

private:
    bool m_activatable;
};

// A 3-D panel reads as its caption; one without a caption only holds others.
class PanelInterface : public QAccessibleWidget
{
public:
    // The role is settled once, from the caption at creation, whereas text() reads the caption
    // afresh on each request.
    explicit PanelInterface(Panel3D *panel)
        : QAccessibleWidget(panel, panel->caption().isEmpty() ? QAccessible::Pane : QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        // A name set on the widget itself wins; the caption only fills in for an empty one.
        if (t == QAccessible::Name && own.isEmpty())
            return static_cast<Panel3D *>(widget())->caption();
        return own;
    }
};

QAccessibleInterface *programInterfaces(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    // Qt asks with the object's own class name first and then with its bases', so an
    // ActivatableImage is caught here before it could match as a plain ImageControl.
    if (className == QLatin1String("ActivatableImage"))
        return new PictureInterface(static_cast<ImageControl *>(widget), true);
    if (className == QLatin1String("ImageControl"))
        return new PictureInterface(static_cast<ImageControl *>(widget), false);
    // Panel3D has no meta-object of its own: it is asked for as a QFrame.
    if (className == QLatin1String("QFrame")) {
        if (auto *panel = dynamic_cast<Panel3D *>(widget))
            return new PanelInterface(panel);
    }
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&programInterfaces);
        return true;
    }();
    Q_UNUSED(installed);
}

ActivatableImage::ActivatableImage(QWidget *parent)
    : ImageControl(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void ActivatableImage::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Shift and the keypad flag are not in the mask, so Enter on the keypad still acts.
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        event->accept();
        // A held key clicks once; its repeats are accepted but do nothing.
        if (!event->isAutoRepeat())
            activate();
        return;
    }
    ImageControl::keyPressEvent(event);
}

void ActivatableImage::paintEvent(QPaintEvent *event)
{
    ImageControl::paintEvent(event);
    if (!hasFocus())
        return;
    // Drawn by hand rather than by the style, which shows its focus frame only
    // after certain keys: the frame must be there whenever the picture has it.
    QPainter painter(this);
    QPen pen(palette().color(QPalette::WindowText), 1, Qt::DotLine);
    painter.setPen(pen);
    // The outline reaches one pixel past the rectangle's width: on a picture 100 pixels wide it
    // runs from 1 to 98, leaving a pixel free at either edge.
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

void ActivatableImage::focusInEvent(QFocusEvent *event)
{
    ImageControl::focusInEvent(event);
    update();
}

void ActivatableImage::focusOutEvent(QFocusEvent *event)
{
    ImageControl::focusOutEvent(event);
    update();
}

void describePersonPicture(ImageControl *image, int picture)
{
    struct PersonPicture
    {
        int number;
        const char *person;
        const char *figures;
    };
    static constexpr PersonPicture Pictures[] = {
        {51, "én", "one figure marked 1: first person singular"},
        {52, "te", "one figure marked 2: second person singular"},
        {53, "ő", "one figure marked 3: third person singular"},
        {55, "mi", "two figures marked 1: first person plural"},
        {56, "ti", "two figures marked 2: second person plural"},
        {57, "ők", "two figures marked 3: third person plural"},
    };
    for (const PersonPicture &p : Pictures) {
        // 55 gives the name "Person: mi"; 54 has no row and falls through to the clearing below.
        if (p.number == picture) {
            image->setAccessibleName(QStringLiteral("Person: ") + QString::fromUtf8(p.person));
            image->setAccessibleDescription(QString::fromUtf8(p.figures));
            return;
        }
    }
    // Without this, a control that changes its picture would keep the previous person's name.
    image->setAccessibleName(QString());
    image->setAccessibleDescription(QString());
}
