// Font files of any content, for any protocol and sign width: the loader keeps every glyph row
// and width inside its tables, and every glyph it loaded measures and draws.

#include <memory>

#include "fuzz_support.h"
#include "render/raster_canvas.h"
#include "render/render_context.h"

namespace {

using namespace signcast;

constexpr const char* kFontFiles[] = {"Char_5.asm",  "Char_7.asm",  "Char_10f.asm", "Char_16.asm",
                                      "Char_15.asm", "Char_7f.asm", "Char_16f.asm", "Char_15f.asm"};

}  // namespace

// Byte 0 is the protocol, byte 1 the sign's width in pairs of columns, byte 2 the character drawn;
// the rest is written to every font file, so each slot reads it in its own row format.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const int protocol = data[0] % 6;
    const int xres = 2 * data[1];
    const int code = data[2];
    const auto folder = fuzz::scratchFolder() / "fonts";
    std::filesystem::create_directories(folder);
    for (const char* file : kFontFiles) fuzz::writeFile(folder / file, {data + 3, size - 3});

    auto fonts = std::make_unique<Fonts>();
    if (loadFonts(folder, protocol, xres, *fonts) != 0) __builtin_trap();

    const BitmapLibrary noBitmaps;
    const LedState led{protocol, zoomFor(2), 0};
    RasterCanvas canvas(kCellColumns * 2 * led.zoom.pitch, kCellRows * led.zoom.pitch + 16,
                        noBitmaps);
    int units = 0;
    for (int slot = 0; slot < kFontSlots; ++slot) {
        for (int aspect = 0; aspect < kAspects; ++aspect) {
            units += widthUnits(*fonts, code, slot, aspect);
            LedCharacter c;
            c.code = code;
            c.colourCode = 5;
            c.colourValue = 0x00FF00;
            c.slot = slot;
            c.aspect = aspect;
            c.selected = aspect == kShadow;
            drawCharacter(canvas, *fonts, led, c, 0, 0);
        }
    }
    volatile int sink = units + static_cast<int>(canvas.pixel(6, 6));
    (void)sink;
    return 0;
}
