#include "shell/controls/focusring.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusFrame>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>

namespace {

constexpr char ProgramWindow[] = "zorvikProgramWindow";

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
    if (!focus || focus->isWindow() || qobject_cast<QMenuBar *>(focus) || !isProgramWindow(focus->window()))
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

void installFocusRing()
{
    static const bool installed = [] {
        auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
        if (!app)
            return false;
        focusRing();
        QObject::connect(app, &QApplication::focusChanged, app, [](QWidget *, QWidget *now) { followFocus(now); });
        return true;
    }();
    Q_UNUSED(installed);
}

void markProgramWindow(QWidget *window)
{
    window->setProperty(ProgramWindow, true);
}

bool isProgramWindow(const QWidget *window)
{
    return window->dynamicPropertyNames().contains(ProgramWindow) && window->property(ProgramWindow).toBool();
}

void releaseFocusRing(QWidget *leaving)
{
    FocusRing *ring = focusRing();
    if (!leaving->isAncestorOf(ring))
        return;
    ring->setWidget(nullptr);
    ring->setParent(nullptr);
}
