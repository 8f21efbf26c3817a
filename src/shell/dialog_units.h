#pragma once

// Dialog units to pixels: a dialog unit is a quarter of the dialog font's average character
// width across and an eighth of its height down, so a palette keeps its proportions whatever
// font the desktop gives it.

#include <QFont>
#include <QRect>

namespace signcast {

struct BaseUnits {
    int x = 6;
    int y = 13;
};

// The font that templates of `pointSize` are laid out in.
QFont dialogFont(int pointSize);
BaseUnits baseUnits(const QFont& font);

QRect toPixels(const BaseUnits& units, int x, int y, int width, int height);
QSize toPixels(const BaseUnits& units, int width, int height);

}  // namespace signcast
