#pragma once
// Random draws for code that knows no desktop. The run models take a source
// of uniform numbers in [0, 1); the windows hand in the desktop's generator,
// tests a scripted one.

#include <functional>

using RandomSource = std::function<double()>;

// floor(n * r) + offset with r from `random`: a uniform integer in
// [offset, offset + n). A misbehaving source never steps outside the range.
inline int drawIndex(const RandomSource &random, int n, int offset = 0)
{
    if (n <= 0)
        return offset;
    double r = random();
    if (!(r >= 0.0) || r >= 1.0)
        r = 0.0;
    const int k = static_cast<int>(n * r);
    return offset + (k >= n ? n - 1 : k);
}
