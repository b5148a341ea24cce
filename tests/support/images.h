#pragma once
// What the tests ask of a drawn picture.

#include <QImage>

// Whether the image holds more than one colour: a picture that failed to load
// or to draw leaves it flat (all transparent, or all one fill).
inline bool hasDrawing(const QImage &image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}
