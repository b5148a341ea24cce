#include "shell/controls/widgets.h"

#include <QApplication>
#include <QIconEngine>
#include <QStyle>
#include <QStyleOption>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QSvgRenderer>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

QPixmap renderPicture(const QString &resource, const QSize &size, qreal ratio)
{
    if (resource.isEmpty() || size.isEmpty())
        return {};
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (resource.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer renderer(resource);
        if (renderer.isValid())
            renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    } else {
        painter.drawPixmap(QRect(QPoint(0, 0), size), QPixmap(resource));
    }
    return pixmap;
}

// Renderings shared by every control that shows a small picture: the main
// menu's buttons, the person pictures, the splash's emblems. Parsing and
// rendering an SVG costs far more than building the control, and each of
// these is shown again at every opening of its window and every repaint.
// Keyed by picture, size and pixel ratio, so a new scale renders afresh.
struct RenderedKey
{
    QString resource;
    QSize size;
    qreal ratio;
    bool operator==(const RenderedKey &) const = default;
};

size_t qHash(const RenderedKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.resource, key.size.width(), key.size.height(), key.ratio);
}

QHash<RenderedKey, QPixmap> *renderedPictures = nullptr;

// The program shows its 32 scenes (rendering one costs milliseconds, a lookup
// nothing) and a few dozen small pictures, each at one or two sizes; a cache
// that grows past this was handed sizes that keep changing, and starts over.
constexpr qsizetype MaxRenderedPictures = 128;

// Renders like the SVG icon plugin: the picture's own proportions fitted into
// the size asked for, on a transparent pixmap. The rendering is the one the
// pictures share (sharedPicture), rendered once per size; only the greyed
// modes are made afresh from it.
class SvgIconEngine : public QIconEngine
{
public:
    explicit SvgIconEngine(const QString &resource) : m_resource(resource) {}

    QIconEngine *clone() const override { return new SvgIconEngine(m_resource); }
    QString key() const override { return u"svg"_s; }
    bool isNull() override { return m_resource.isEmpty(); }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        Q_UNUSED(state);
        if (!m_defaultSize) {
            const QSvgRenderer renderer(m_resource);
            m_defaultSize = renderer.isValid() ? renderer.defaultSize() : QSize();
        }
        if (!m_defaultSize->isValid())
            return {};
        QSize fitted = *m_defaultSize;
        if (!fitted.isNull())
            fitted.scale(size, Qt::KeepAspectRatio);
        QPixmap pixmap = sharedPicture(m_resource, fitted, 1.0);
        if (!pixmap.isNull() && mode != QIcon::Normal) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        return pixmap;
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return pixmap(size, mode, state).size();
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        QSize size = rect.size();
        if (painter->device())
            size *= painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(size, mode, state));
    }

private:
    QString m_resource;
    std::optional<QSize> m_defaultSize; // the picture's own size, read once
};

} // namespace

QPixmap sharedPicture(const QString &resource, const QSize &size, qreal ratio)
{
    if (resource.isEmpty() || size.isEmpty())
        return {};
    if (!renderedPictures) {
        renderedPictures = new QHash<RenderedKey, QPixmap>;
        // Pixmaps go with the application that made them.
        qAddPostRoutine([] {
            delete renderedPictures;
            renderedPictures = nullptr;
        });
    }
    const RenderedKey key{resource, size, ratio};
    const auto found = renderedPictures->constFind(key);
    if (found != renderedPictures->constEnd())
        return *found;
    if (renderedPictures->size() >= MaxRenderedPictures)
        renderedPictures->clear();
    const QPixmap pixmap = renderPicture(resource, size, ratio);
    renderedPictures->insert(key, pixmap);
    return pixmap;
}

QIcon svgIcon(const QString &resource)
{
    return QIcon(new SvgIconEngine(resource));
}

ImageControl::ImageControl(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::NoFrame);
}

void ImageControl::setPicture(const QString &resource)
{
    if (resource == m_resource)
        return;
    m_resource = resource;
    m_rendered = QPixmap();
    update();
}

void ImageControl::setBordered(bool bordered)
{
    setFrameStyle(bordered ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
}

void ImageControl::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    const QRect area = contentsRect();
    const qreal ratio = devicePixelRatioF();
    if (m_rendered.isNull() || m_rendered.size() != area.size() * ratio)
        m_rendered = sharedPicture(m_resource, area.size(), ratio);
    if (!m_rendered.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(area.topLeft(), m_rendered);
    }
}

void ImageControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QFrame::mouseReleaseEvent(event);
}

Panel3D::Panel3D(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
}

void Panel3D::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void Panel3D::setCaptionColour(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

void Panel3D::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_caption.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextWordWrap, m_caption);
}

PictureButton::PictureButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setCursor(pointingHandCursor());
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
}

void PictureButton::setPicture(const QString &resource)
{
    m_resource = resource;
    update();
}

QSize PictureButton::sizeHint() const
{
    return {49, 58};
}

void PictureButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat())
        click();
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool sunken = isDown();
    QRect r = rect();
    painter.fillRect(r, palette().color(QPalette::Button));

    // Bevel: light top-left, dark bottom-right; swapped while pressed.
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    painter.setPen(sunken ? dark : light);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(sunken ? light : dark);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());

    const QPoint shift = sunken ? QPoint(1, 1) : QPoint(0, 0);
    const QFontMetrics metrics(font());
    const int captionHeight = metrics.height();
    QRect pictureArea = r.adjusted(4, 3, -4, -captionHeight - 2);
    QSize pictureSize = QSize(32, 32).scaled(pictureArea.size(), Qt::KeepAspectRatio);
    if (m_resource.contains(QLatin1String("speaker")))
        pictureSize = QSize(50, 46).scaled(pictureArea.size(), Qt::KeepAspectRatio);
    const QRect pictureRect(pictureArea.center() - QPoint(pictureSize.width() / 2, pictureSize.height() / 2), pictureSize);
    const QPixmap picture = sharedPicture(m_resource, pictureSize, devicePixelRatioF());
    if (!picture.isNull())
        painter.drawPixmap(pictureRect.topLeft() + shift, picture);

    painter.setPen(palette().color(QPalette::ButtonText));
    painter.setFont(font());
    const QRect captionRect(r.left(), r.bottom() - captionHeight - 1, r.width(), captionHeight);
    painter.drawText(captionRect.translated(shift), Qt::AlignCenter | Qt::TextShowMnemonic, text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = r.adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

QCursor pointingHandCursor()
{
    // Built once: every opening of the main menu gives it to four buttons.
    static QCursor *hand = nullptr;
    if (!hand) {
        const QPixmap picture = renderPicture(u":/hand.svg"_s, QSize(32, 32), 1.0);
        // The artwork's fingertip is the hot spot.
        hand = picture.isNull() ? new QCursor(Qt::PointingHandCursor) : new QCursor(picture, 12, 1);
        qAddPostRoutine([] {
            delete hand;
            hand = nullptr;
        });
    }
    return *hand;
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
