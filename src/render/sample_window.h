#pragma once

// The attribute sample: "ABC" drawn with the attributes the next typed character would get.

#include "render/canvas.h"
#include "render/fonts.h"
#include "render/led_drawing.h"
#include "settings/settings.h"
#include "store/message_buffer.h"

namespace signcast {

// 160 x 50 pixels, or 110 x 50 on the eight-line protocols.
Size sampleWindowSize(const Settings& settings);

// Erases the window black and draws the three letters.
void paintSample(Canvas& canvas, const Fonts& fonts, const Settings& settings, Zoom zoom,
                 const CurrentAttributes& current);

}  // namespace signcast
