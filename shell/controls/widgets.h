#pragma once
// Small controls of our own where Qt has no ready-made one: a
// picture that stretches to its control (image), a bevelled 3-D panel with a
// caption, and a picture button with a caption (the main menu's exercise
// buttons). They keep only what the windows use: caption, font, colours,
// picture, pointer and click.

#include <QAbstractButton>
#include <QFrame>
#include <QHash>
#include <QPixmap>
#include <QString>

class QIcon;

// An SVG from the resources as an icon, rendered at each size asked for, as
// Qt's own SVG icons are; it needs no icon plugin, whose loading costs more
// at start-up than building a window (the program's icon, for instance).
QIcon svgIcon(const QString &resource);

// A picture from the resources rendered at `size` (device-independent
// pixels) for a screen of pixel ratio `ratio`: the one rendering every
// control, icon and message box shares, made once per picture and size.
QPixmap sharedPicture(const QString &resource, const QSize &size, qreal ratio);

// Shows an SVG (or any image) from the resources, stretched to the control.
// picture() names what is shown, so windows can compare and copy pictures.
class ImageControl : public QFrame
{
    Q_OBJECT
public:
    explicit ImageControl(QWidget *parent = nullptr);

    void setPicture(const QString &resource); // empty: show nothing
    QString picture() const { return m_resource; }
    void setBordered(bool bordered);

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_resource;
    QPixmap m_rendered; // what was drawn last, kept until the picture or size changes
};

// A bevelled panel with a centred caption.
class Panel3D : public QFrame
{
public:
    explicit Panel3D(QWidget *parent = nullptr);
    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }
    void setCaptionColour(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
};

// A button showing a picture with its caption beside it; the ampersand in
// the caption gives the access key.
class PictureButton : public QAbstractButton
{
public:
    explicit PictureButton(QWidget *parent = nullptr);
    void setPicture(const QString &resource);
    QString picture() const { return m_resource; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // Enter presses it, as Enter presses every focused button of the program
    // (Qt's own button only knows Space).
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_resource;
};

// A picture that acts on a click and also takes the keyboard: Tab stops on it,
// Space or Enter acts as the click, and a dotted frame shows the focus. A
// mouse click does not take the focus, as a click on a plain picture never did.
class ActivatableImage : public ImageControl
{
    Q_OBJECT
public:
    explicit ActivatableImage(QWidget *parent = nullptr);
    void activate() { Q_EMIT clicked(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

// The pointing-hand pointer of the main menu's exercise buttons.
QCursor pointingHandCursor();
