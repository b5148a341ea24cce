#include "shell/reader/interfaces.h"

#include "shell/controls/focusring.h"
#include "shell/controls/widgets.h"
#include "shell/reader/accessibletext.h"
#include "shell/reader/announcer.h"
#include "shell/reader/boxtext.h"
#include "shell/reader/labeltext.h"
#include "text/messages.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocument>

using namespace Qt::Literals::StringLiterals;

namespace {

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

// An exercise window's caption said as it stands is noise to a listener
// ("Zorvik! dash dash dash 5. lecke colon 3."): it reads in words, "Zorvik,
// lesson 5, exercise 3". Any other caption reads without the padding spaces
// it carries for the eye.
QString spokenCaption(const QString &caption)
{
    const QString base = messages::baseTitle();
    if (!caption.startsWith(base))
        return caption.simplified();
    QString spoken = u"Zorvik, lesson 5"_s;
    static const QRegularExpression exercise(u"^: (\\d+)\\.$"_s);
    if (const QRegularExpressionMatch m = exercise.match(caption.mid(base.size())); m.hasMatch())
        spoken += u", exercise "_s + m.captured(1);
    return spoken;
}

// A window reads as its caption in words.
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
            return spokenCaption(widget()->windowTitle());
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

// The label under a message box's text (Qt names it
// qt_msgbox_informativelabel; it holds the detail of a wrong answer or a
// Solution). The box is named by its message and the detail, so that a
// braille display, which shows a box by its name and role, shows the detail
// too; the label then labels the box. Orca reads an alert by its name and
// then every label in it that labels nothing: this one is not read twice.
// The relation is worked out when asked, as the label is made, and its
// interface with it, before the box has its name.
class DetailLabelInterface : public QAccessibleWidget
{
public:
    explicit DetailLabelInterface(QLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    static bool isDetailLabel(const QLabel *label)
    {
        return label->objectName() == QLatin1String("qt_msgbox_informativelabel");
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            QTextDocument document;
            document.setHtml(static_cast<QLabel *>(widget())->text());
            return document.toPlainText();
        }
        return QAccessibleWidget::text(t);
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto related = QAccessibleWidget::relations(match);
        QWidget *box = widget()->window();
        const QString words = text(QAccessible::Name);
        if ((match & QAccessible::Labelled) && box != widget() && !words.isEmpty()) {
            QAccessibleInterface *boxInterface = QAccessible::queryAccessibleInterface(box);
            if (boxInterface && oneLine(boxInterface->text(QAccessible::Name)).contains(oneLine(words)))
                related.append({boxInterface, QAccessible::Labelled});
        }
        return related;
    }

private:
    // The words alone: the box's name has the detail's lines as sentences.
    static QString oneLine(const QString &text)
    {
        static const QRegularExpression apart(u"[.:!?]*\\s+"_s);
        return QString(text).replace(apart, u" "_s);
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

} // namespace

QAccessibleInterface *programInterfaces(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    // Asked for every control, scroll bars and viewports included, so the
    // names set on it are read once for all the marks.
    const QList<QByteArray> marks = widget->dynamicPropertyNames();
    const auto marked = [&](const char *mark) { return marks.contains(mark) && widget->property(mark).toBool(); };
    if (QAccessibleInterface *box = boxTextInterface(widget, marked(readermark::TextWhileShown)))
        return box;
    if (auto *announcer = qobject_cast<Announcer *>(widget))
        return announcerInterface(announcer);
    if (QAccessibleInterface *label = announcementInterface(widget))
        return label;
    if (auto *label = qobject_cast<QLabel *>(widget); label && isHungarian(label))
        return hungarianLabelInterface(label, marked(readermark::TextWhileShown));
    if (marked(readermark::TextWhileShown))
        return new TextWhileShownInterface(widget);
    if (auto *label = qobject_cast<QLabel *>(widget); label && DetailLabelInterface::isDetailLabel(label))
        return new DetailLabelInterface(label);
    if (marked(readermark::Pane))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    if (auto *box = qobject_cast<QComboBox *>(widget); box && marked(readermark::PersonBox))
        return new PersonBoxInterface(box);
    if (auto *button = qobject_cast<QPushButton *>(widget); button && hasQuietDescription(button))
        return new QuietButtonInterface(button);
    if (className == QLatin1String("QMainWindow") && isProgramWindow(widget))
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
