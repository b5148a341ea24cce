#pragma once
// The 32 scene pictures of exercise 3, as data: where each picture lives in
// the resources and a one-sentence English description of what it shows.
// The description is what a screen reader announces for the shown picture,
// so it names the people (green subjects), what they do, where, and the
// details a learner needs to make the sentence (signs, labels, bubbles).
// The pictures themselves are SVG files in assets/scenes, listed in
// assets/scenes.qrc under the prefix /scenes.

#include <QString>

namespace scenes {

inline constexpr int Count = 32;

// One sentence describing picture `index`; empty for an index outside 0..31.
QString description(int index);

// ":/scenes/sceneNN.svg" with a two-digit index; empty outside 0..31.
QString resourcePath(int index);

} // namespace scenes
