// The work done after every keystroke on a long message: the wrap pass and a full paint, on a
// two-line sign 120 columns wide, in the 16-row font at 100 %. A plain clear of the same pixel
// buffer is the yardstick for the paint. And reading the ten font slots, as every start does.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "render/edit_surface.h"
#include "render/raster_canvas.h"

namespace signcast {
namespace {

class NoUi final : public Ui {
public:
    BoxAnswer showBox(const MessageBox&) override { return BoxAnswer::Ok; }
};

struct LongMessage {
    LongMessage()
        : buffer(std::make_unique<MessageBuffer>(ColourModel::Palette)),
          raw(std::make_unique<MessageBuffer>(ColourModel::Palette)) {
        settings.protocol = 1;
        settings.xres = 120;
        settings.yres = 16;
        settings.numberOfLines = 2;
        settings.linesPerPage = 2;
        loadFonts(std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "fonts", settings.protocol,
                  settings.xres, *fonts);
        samples = makeSamples(settings);

        context.layout = layoutFor(settings);
        recomputeSpacing(context.layout, settings, *buffer);
        // Typed as the editor takes it, wrapping as it goes, until the text (soft breaks
        // included) holds the most a message may.
        clearBuffer(*buffer, ClearKind::FullReset);
        const std::string words = "Fresh bread and coffee every morning from seven, ";
        for (int typed = 0; buffer->length < kMaxTypedLength; ++typed) {
            const auto i = static_cast<std::size_t>(buffer->length);
            buffer->text.chars[i] =
                static_cast<std::uint8_t>(words[static_cast<std::size_t>(typed) % words.size()]);
            buffer->text.fontSlots[i] = 3;
            buffer->text.colours[i] = static_cast<std::uint8_t>(typed / 40 % 12);
            buffer->text.chars[i + 1] = 0;
            ++buffer->length;
            wrapLines(context, *buffer, starts);
        }
        buffer->caret = buffer->length;
        // The same text with its soft breaks taken out.
        *raw = *buffer;
        for (int p = raw->length - 1; p >= 0; --p)
            if (raw->text.chars[static_cast<std::size_t>(p)] == kSoftBreak)
                deletePositions(*raw, p, 1);
        const Size size = surfaceSize(context, 900, 600);
        surface.width = size.width;
        surface.height = size.height;
    }

    NoUi ui;
    Reports reports{ui};
    Settings settings;
    std::unique_ptr<Fonts> fonts = std::make_unique<Fonts>();
    Samples samples;
    std::unique_ptr<MessageBuffer> buffer;
    std::unique_ptr<MessageBuffer> raw;  // the text before any soft break
    RenderContext context{settings, *fonts, samples, reports, {}, zoomFor(2)};
    LineStarts starts;
    EditSurface surface;
    BitmapLibrary bitmaps{std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "bitmaps"};
};

LongMessage& message() {
    static LongMessage m;
    return m;
}

// After a keystroke the text is already wrapped but for the change: the pass re-measures it all.
void BM_WrapPass(benchmark::State& state) {
    LongMessage& m = message();
    for (auto _ : state) {
        wrapLines(m.context, *m.buffer, m.starts);
        benchmark::DoNotOptimize(m.starts.x.data());
    }
}
BENCHMARK(BM_WrapPass);

// Text that carries no soft break yet (a message just imported): every break is inserted.
void BM_WrapPassFromRawText(benchmark::State& state) {
    LongMessage& m = message();
    auto work = std::make_unique<MessageBuffer>(*m.raw);
    for (auto _ : state) {
        work->text = m.raw->text;
        work->length = m.raw->length;
        wrapLines(m.context, *work, m.starts);
        benchmark::DoNotOptimize(work->length);
    }
}
BENCHMARK(BM_WrapPassFromRawText);

void BM_Paint(benchmark::State& state) {
    LongMessage& m = message();
    RasterCanvas canvas(m.surface.width, m.surface.height, m.bitmaps);
    for (auto _ : state) {
        paintEditSurface(m.context, *m.buffer, m.starts, m.surface, canvas);
        benchmark::DoNotOptimize(canvas.image().pixels.data());
    }
}
BENCHMARK(BM_Paint);

void BM_Clear(benchmark::State& state) {
    LongMessage& m = message();
    RasterCanvas canvas(m.surface.width, m.surface.height, m.bitmaps);
    for (auto _ : state) {
        canvas.fillRect({0, 0, m.surface.width, m.surface.height}, 0xC0C0C0);
        benchmark::DoNotOptimize(canvas.image().pixels.data());
    }
}
BENCHMARK(BM_Clear);

void BM_LoadFonts(benchmark::State& state) {
    auto fonts = std::make_unique<Fonts>();
    for (auto _ : state) {
        *fonts = Fonts{};
        loadFonts(std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "fonts", 1, 120, *fonts);
        benchmark::DoNotOptimize(fonts.get());
    }
}
BENCHMARK(BM_LoadFonts)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace signcast

BENCHMARK_MAIN();
