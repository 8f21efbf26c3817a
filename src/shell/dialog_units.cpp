#include "shell/dialog_units.h"

#include <QFontMetrics>

namespace signcast {

QFont dialogFont(int pointSize) {
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    // Pixels as a 96-dpi screen sets the template font, and a narrow cut, as the templates were
    // drawn for one: 8 points give the 6 x 13 base units the bars were measured in.
    font.setPixelSize((pointSize * 4 + 1) / 3);
    font.setStretch(QFont::SemiCondensed);
    return font;
}

BaseUnits baseUnits(const QFont& font) {
    QFontMetrics metrics(font);
    static const QString kLetters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    int averageTimesTwo = metrics.horizontalAdvance(kLetters) / 26;
    return {(averageTimesTwo + 1) / 2, metrics.height()};
}

QRect toPixels(const BaseUnits& units, int x, int y, int width, int height) {
    return {x * units.x / 4, y * units.y / 8, width * units.x / 4, height * units.y / 8};
}

QSize toPixels(const BaseUnits& units, int width, int height) {
    return {width * units.x / 4, height * units.y / 8};
}

}  // namespace signcast
