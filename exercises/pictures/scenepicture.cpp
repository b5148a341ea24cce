/*
 * Draws an SVG scene stretched over a widget and reports left clicks on it. Setting a picture only
 * records its path and schedules a repaint; the paint step then asks the cache for a pixmap, which
 * is rendered on a miss. The widget holds the cache by reference, so the cache must outlive it.
 */
#include "exercises/pictures/scenepicture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

QPixmap SceneCache::picture(const QString &resource, const QSize &size, qreal ratio)
{
    if (resource.isEmpty() || size.isEmpty())
        return {};
    // Sizes are compared in device pixels: 200x100 at ratio 1.5 needs 300x150. A stored pixmap of
    // another size is rendered again and replaced.
    const QSize pixels = size * ratio;
    auto found = m_rendered.constFind(resource);
    if (found != m_rendered.constEnd() && found->size() == pixels)
        return *found;

    QSvgRenderer renderer(resource);
    if (!renderer.isValid())
        return {}; // a scene not drawn yet: the frame stays empty
    QPixmap pixmap(pixels);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is copied into the cache.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    m_rendered.insert(resource, pixmap);
    return pixmap;
}

ScenePicture::ScenePicture(SceneCache &cache, QWidget *parent)
    : QFrame(parent), m_cache(cache)
{
    setFrameStyle(QFrame::NoFrame);
}

void ScenePicture::setPicture(const QString &resource)
{
    if (resource == m_resource)
        return;
    m_resource = resource;
    update();
}

void ScenePicture::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    const QRect area = contentsRect();
    const QPixmap pixmap = m_cache.picture(m_resource, area.size(), devicePixelRatioF());
    if (!pixmap.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(area.topLeft(), pixmap);
    }
}

void ScenePicture::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QFrame::mouseReleaseEvent(event);
}
