#include "shell/reader/accessibility.h"

#include "shell/reader/accessibletext.h"
#include "shell/reader/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>

namespace {

// Marks set by the windows on the few controls read differently.
constexpr char TextWhileShown[] = "zorvikTextWhileShown";
constexpr char PaneRole[] = "zorvikPane";
constexpr char PersonBox[] = "zorvikPersonBox";
constexpr char ProgramWindow[] = "zorvikProgramWindow";

// Looked for among the few names set on the widget: asking for a property by
// name first walks all the properties of its class.
bool hasMark(const QWidget *widget, const char *mark)
{
    return widget->dynamicPropertyNames().contains(mark) && widget->property(mark).toBool();
}

// The description a window set quietly, else the one set with
// setAccessibleDescription() (captions fixed before the window opens).
QString descriptionOf(const QWidget *widget)
{
    const QString quiet = quietDescription(widget);
    return quiet.isEmpty() ? widget->accessibleDescription() : quiet;
}

// A push button whose description changes quietly (Start: the variant it
// begins, the person whose text it tells). Qt's own button interface sends
// every change as an event, which Orca 43 fails on when the button has the
// focus; this one reads as Qt's does otherwise: the caption without its
// mnemonic mark, the access key, press.
class QuietButtonInterface : public QAccessibleWidget
{
public:
    explicit QuietButtonInterface(QPushButton *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    QPushButton *button() const { return static_cast<QPushButton *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            const QString name = button()->accessibleName();
            return name.isEmpty() ? withoutMnemonicMarks(button()->text()) : name;
        }
        case QAccessible::Description:
            return descriptionOf(button());
        case QAccessible::Accelerator:
            if (button()->isDefault())
                return QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText);
            return QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = button()->isDown();
        s.defaultButton = button()->isDefault();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (button()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction()) {
            if (button()->isEnabled())
                button()->animateClick();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        if (actionName == pressAction())
            return {QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    // "&Start" reads "Start"; "&&" is one "&".
    static QString withoutMnemonicMarks(QString caption)
    {
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (caption.at(i) == u'&')
                caption.remove(i, 1); // the character after it is kept, even a second "&"
        }
        return caption;
    }
};

// A picture: a graphic, or a button when it acts on a click.
class PictureInterface : public QAccessibleWidget
{
public:
    explicit PictureInterface(ImageControl *image, bool activatable)
        : QAccessibleWidget(image, activatable ? QAccessible::Button : QAccessible::Graphic),
          m_activatable(activatable)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return descriptionOf(widget());
        return QAccessibleWidget::text(t);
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
    explicit PanelInterface(Panel3D *panel)
        : QAccessibleWidget(panel, panel->caption().isEmpty() ? QAccessible::Pane : QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return descriptionOf(widget());
        const QString own = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && own.isEmpty())
            return static_cast<Panel3D *>(widget())->caption();
        return own;
    }
};

// A window reads as its caption without the padding spaces the captions
// carry for the eye ("  Zorvik!  ---  5. lecke: 3.").
class WindowInterface : public QAccessibleWidget
{
public:
    explicit WindowInterface(QWidget *window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->windowTitle().simplified();
        if (t == QAccessible::Description)
            return descriptionOf(widget());
        return QAccessibleWidget::text(t);
    }
};

// A control whose text is for the program, or for the eye only while shown.
class TextWhileShownInterface : public QAccessibleWidget
{
public:
    explicit TextWhileShownInterface(QWidget *control)
        : QAccessibleWidget(control, qobject_cast<QLabel *>(control) ? QAccessible::StaticText
                                                                      : QAccessible::EditableText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (!widget()->isVisible())
            return {};
        if (t == QAccessible::Name) {
            if (auto *label = qobject_cast<QLabel *>(widget()))
                return label->text();
        }
        if (t == QAccessible::Value) {
            if (auto *box = qobject_cast<QLineEdit *>(widget()))
                return box->text();
        }
        return QAccessibleWidget::text(t);
    }
};

// The person box: its name says what it asks for, its value is the person
// chosen. (Qt reads an editable box by its field's text alone.) Its press
// action opens the list, where the learner picks.
class PersonBoxInterface : public QAccessibleWidget
{
public:
    explicit PersonBoxInterface(QComboBox *box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {
    }

    QComboBox *comboBox() const { return static_cast<QComboBox *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return comboBox()->currentIndex() >= 0 ? comboBox()->currentText() : QString();
        if (t == QAccessible::Description)
            return descriptionOf(widget());
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == showMenuAction() || actionName == pressAction()) {
            if (comboBox()->isEnabled())
                comboBox()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }
};

QAccessibleInterface *programInterfaces(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    // Asked for every control, scroll bars and viewports included, so the
    // names set on it are read once for all the marks.
    const QList<QByteArray> marks = widget->dynamicPropertyNames();
    const auto marked = [&](const char *mark) { return marks.contains(mark) && widget->property(mark).toBool(); };
    if (QAccessibleInterface *reader = readerInterface(widget, marked(TextWhileShown)))
        return reader;
    if (marked(TextWhileShown))
        return new TextWhileShownInterface(widget);
    if (marked(PaneRole))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    if (auto *box = qobject_cast<QComboBox *>(widget); box && marked(PersonBox))
        return new PersonBoxInterface(box);
    if (auto *button = qobject_cast<QPushButton *>(widget); button && hasQuietDescription(button))
        return new QuietButtonInterface(button);
    if (className == QLatin1String("QMainWindow") && marked(ProgramWindow))
        return new WindowInterface(widget);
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

// The focus mark: a solid ring just outside the focused control, drawn in
// the text colour of the ground it stands on with a line of the ground's own
// colour between ring and control, so it stands out from the ground and
// from the control's own frame whatever their colours. The style's focus
// marks are faint or shown only after certain keys; this one is there
// whenever a control of a window has the focus, from the window's opening.
class FocusRing : public QFocusFrame
{
public:
    static constexpr int Width = 2; // the ring
    static constexpr int Margin = Width + 1;

    FocusRing()
    {
        static RingStyle style;
        setStyle(&style);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QWidget *ground = parentWidget() ? parentWidget() : this;
        const QRect outer = rect();
        const QColor ring = ground->palette().color(QPalette::WindowText);
        const QColor gap = ground->palette().color(QPalette::Window);
        QRegion ringArea = QRegion(outer).subtracted(QRegion(outer.adjusted(Width, Width, -Width, -Width)));
        QRegion gapArea = QRegion(outer.adjusted(Width, Width, -Width, -Width))
                              .subtracted(QRegion(outer.adjusted(Margin, Margin, -Margin, -Margin)));
        for (const QRect &r : ringArea)
            painter.fillRect(r, ring);
        for (const QRect &r : gapArea)
            painter.fillRect(r, gap);
    }

private:
    // Only the ring's distance from its control, which the frame reads from its style.
    class RingStyle : public QProxyStyle
    {
    public:
        int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
        {
            if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin)
                return Margin;
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    };
};

// The control the ring goes round: the focused one, or the box whose field
// has the focus; none outside the program's windows or in a menu bar.
QWidget *ringedControl(QWidget *focus)
{
    if (!focus || focus->isWindow() || qobject_cast<QMenuBar *>(focus) || !hasMark(focus->window(), ProgramWindow))
        return nullptr;
    if (auto *box = qobject_cast<QComboBox *>(focus->parentWidget()))
        return box;
    return focus;
}

// One ring for the program, made once: it moves into the window of the
// focused control and out again before that window's controls go, so no
// opening or closing leaves one more or one less widget behind.
FocusRing *focusRing()
{
    static QPointer<FocusRing> ring;
    if (!ring)
        ring = new FocusRing;
    return ring;
}

void followFocus(QWidget *now)
{
    FocusRing *ring = focusRing();
    QWidget *control = ringedControl(now);
    ring->setWidget(control); // none: hidden
    if (control)
        ring->show();
}

} // namespace

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&programInterfaces);
        if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
            focusRing();
            QObject::connect(app, &QApplication::focusChanged, app, [](QWidget *, QWidget *now) { followFocus(now); });
        }
        return true;
    }();
    Q_UNUSED(installed);
}

void readAsProgramWindow(QWidget *window)
{
    window->setProperty(ProgramWindow, true);
    // Made with the window, not at its first news: a window lives on between
    // openings, and its widgets stay the same in number.
    Announcer::of(window);
}

void releaseFocusRing(QWidget *leaving)
{
    FocusRing *ring = focusRing();
    if (!leaving->isAncestorOf(ring))
        return;
    ring->setWidget(nullptr);
    ring->setParent(nullptr);
}

void describeTask(QWidget *box, const QString &task, const QString &news)
{
    setQuietDescription(box, task);
    // The focus coming to the box reads the description: announced as well,
    // it would be said twice. The same text is announced again, as a new
    // item can read like the last one.
    if (box->window()->focusWidget() == box && !task.isEmpty())
        announce(box, news.isEmpty() ? task : news);
}

void keepTextWhileHidden(QWidget *control)
{
    control->setProperty(TextWhileShown, true);
}

void readAsPane(QWidget *container, const QString &name)
{
    container->setProperty(PaneRole, true);
    container->setAccessibleName(name);
}

void readAsPersonBox(QWidget *comboBox, const QString &name)
{
    comboBox->setProperty(PersonBox, true);
    comboBox->setAccessibleName(name);
}

ActivatableImage::ActivatableImage(QWidget *parent)
    : ImageControl(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void ActivatableImage::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        event->accept();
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
        if (p.number == picture) {
            image->setAccessibleName(QStringLiteral("Person: ") + QString::fromUtf8(p.person));
            setQuietDescription(image, QString::fromUtf8(p.figures));
            return;
        }
    }
    image->setAccessibleName(QString());
    setQuietDescription(image, QString());
}
