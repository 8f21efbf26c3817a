// Message and header files of any content, loaded as the editor loads them, then wrapped and
// painted on the edit surface: the layout stays inside its tables and the paint inside the
// canvas, whatever the files hold.

#include <algorithm>
#include <memory>

#include "fuzz_support.h"
#include "render/edit_surface_input.h"
#include "render/raster_canvas.h"
#include "store/message_files.h"

namespace {

using namespace signcast;

constexpr std::uint8_t kHeaderOption = 1;  // byte 1, bit 0: paint the header instead
constexpr int kLargestSurface = 2000;      // pixels a side

// The shipped fonts, loaded once per sign because the widths depend on its protocol and width.
const Fonts& fontsFor(std::uint8_t which) {
    static std::array<std::unique_ptr<Fonts>, fuzz::kShippedSigns> all;
    auto& fonts = all[which % fuzz::kShippedSigns];
    if (!fonts) {
        const Settings& settings = fuzz::shippedSettings(which);
        fonts = std::make_unique<Fonts>();
        const auto folder = std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "fonts";
        if (loadFonts(folder, settings.protocol, settings.xres, *fonts) != 0) __builtin_trap();
    }
    return *fonts;
}

const BitmapLibrary& bitmaps() {
    static const BitmapLibrary library(std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "bitmaps");
    return library;
}

}  // namespace

// Byte 0 picks the sign, byte 1 the options and the zoom level, bytes 2 and 3 where the pointer
// rests for the hit test; the rest is the message file, "\n--\n", the header file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const Settings& settings = fuzz::shippedSettings(data[0]);
    const Fonts& fonts = fontsFor(data[0]);
    const std::uint8_t options = data[1];
    auto parts = fuzz::splitInput(data + 4, size - 4, 2);
    fuzz::ScratchMessage set(settings, "render", parts[0], parts[1]);
    auto& buffer = set.buffer;
    if (options & kHeaderOption) {
        clearBuffer(*buffer, ClearKind::KeepAttributes);
        set.files.loadHeader(*buffer, 0);
        buffer->headerMode = true;
    }

    const Samples samples = makeSamples(settings);
    RenderContext context{
        settings, fonts, samples, set.reports, layoutFor(settings), zoomFor(options >> 1 & 3)};
    recomputeSpacing(context.layout, settings, *buffer);
    auto starts = std::make_unique<LineStarts>();
    wrapLines(context, *buffer, *starts);
    fuzz::checkTerminated(*buffer);

    const Size standard = surfaceSize(context, settings.windowDX, settings.windowDY);
    EditSurface surface;
    surface.width = std::clamp(standard.width, 1, kLargestSurface);
    surface.height = std::clamp(standard.height, 1, kLargestSurface);
    RasterCanvas canvas(surface.width, surface.height, bitmaps());
    paintEditSurface(context, *buffer, *starts, surface, canvas);

    surface.pointerX = data[2] * surface.width / 256;
    surface.pointerY = data[3] * surface.height / 256;
    const int hit = hitTest(context, *buffer, *starts, surface);
    if (hit < 0 || hit > buffer->length) __builtin_trap();
    volatile Colour atCaret = canvas.pixel(surface.caretX, surface.caretY);
    (void)atCaret;
    return 0;
}
