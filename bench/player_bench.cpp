// The Player: one frame of the largest shipped sign (BOARD8, 80 x 64 dots, eight lines) drawn
// as LED dots at 100 %, as a window playing at 60 frames a second asks for it (target: median
// CPU time under 1.7 ms, a tenth of a core); and a 60-second loop of HALL160 written to a GIF at
// 30 frames a second (target: at least 20 times faster than real time; the counter
// "times_real_time" says how many).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "render/raster_canvas.h"
#include "sign/gif_recording.h"
#include "sign/player.h"

namespace signcast {
namespace {

using namespace std::string_literals;

const std::filesystem::path kFonts = std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "fonts";

std::span<const std::uint8_t> bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Eight lines a page in the eight-line font code, every page coming on with its own motion.
std::string boardText() {
    std::string text;
    const char* modes[] = {"i", "j", "k", "l", "r", "s", "c", "b"};
    for (int page = 0; page < 8; ++page) {
        text +=
            "\x1B"
            "0"s +
            modes[page] +
            "\x1C"
            "2\x1A"
            "3\x17";
        for (int line = 0; line < 8; ++line) {
            if (line > 0) text += '\r';
            text += "LINE ";
            text += std::to_string(line);
            text += " OF 8";
        }
    }
    return text;
}

void playerFrame(benchmark::State& state) {
    auto fonts = std::make_unique<Fonts>();
    loadFonts(kFonts, 2, 80, *fonts);
    Player player({80, 64, 8, 2, {"1840", {2, 8}}}, *fonts, {2024, 3, 7, 9, 5, 0, 4});
    player.play(bytes(boardText()));
    const Zoom zoom = zoomFor(2);
    BitmapLibrary none;
    RasterCanvas canvas(80 * zoom.pitch, 64 * zoom.pitch, none);
    double t = 0;
    for (auto _ : state) {
        player.draw(t, canvas, zoom);
        benchmark::DoNotOptimize(canvas.pixel(0, 0));
        t += 1.0 / 60;
    }
}
BENCHMARK(playerFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Fifteen pages on three lines, rolling, wiping and scrolling, about a minute in all.
std::string hallText() {
    std::string text;
    const char* modes[] = {"g", "i", "m", "n3", "n2"};
    for (int page = 0; page < 15; ++page)
        text +=
            "\x1B"
            "0"s +
            modes[page % 5] +
            "\x1C"
            "3\x1A"
            "3\x17"
            "TODAY IN HALL " +
            std::to_string(page) + "\rDOORS OPEN AT 7\rWELCOME";
    return text;
}

void hallLoopToGif(benchmark::State& state) {
    auto fonts = std::make_unique<Fonts>();
    loadFonts(kFonts, 1, 160, *fonts);
    Player player({160, 24, 3, 1, {"966", {1, 3}}}, *fonts, {2024, 3, 7, 9, 5, 0, 4});
    player.play(bytes(hallText()));
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "signcast_player_bench.gif";
    GifRecording recording;
    recording.seconds = 60;
    recording.fps = 30;
    for (auto _ : state) benchmark::DoNotOptimize(writeGif(file, player, recording));
    state.counters["loop_seconds"] = player.loopSeconds();
    state.counters["times_real_time"] = benchmark::Counter(
        60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    std::filesystem::remove(file);
}
BENCHMARK(hallLoopToGif)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace signcast

BENCHMARK_MAIN();
