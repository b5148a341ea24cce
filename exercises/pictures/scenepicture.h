#pragma once
// The shown scene of the picture window. Rendering one scene costs a few
// milliseconds, so each scene is rendered only when it is first shown, and the
// window keeps the rendering (SceneCache, a window member that outlives the
// controls) for the next time the same scene comes up.

#include <QFrame>
#include <QHash>
#include <QPixmap>
#include <QString>

class SceneCache
{
public:
    // The picture rendered at this pixel size; empty if the resource is
    // missing or not a picture (nothing is drawn then).
    QPixmap picture(const QString &resource, const QSize &size, qreal ratio);

private:
    QHash<QString, QPixmap> m_rendered; // by resource, at the one size the window uses
};

// Shows a picture from the resources stretched to the control, through the
// cache; clicked() on a left-button click.
class ScenePicture : public QFrame
{
    Q_OBJECT
public:
    ScenePicture(SceneCache &cache, QWidget *parent = nullptr);

    void setPicture(const QString &resource); // empty: show nothing
    QString picture() const { return m_resource; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    SceneCache &m_cache;
    QString m_resource;
};
