// Send All from a script with live values: 80 messages with placeholders, loaded, filled,
// wrapped and encoded into one transmission, beside the time the same bytes take on a 9600-baud
// serial line with the protocol's pauses (466 bytes a second).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "cli/live_values.h"
#include "cli/script_commands.h"
#include "cli/transmission_command.h"
#include "support/workspace.h"

namespace signcast {
namespace {

using namespace signcast::testing;

class QuietUi final : public Ui {
public:
    BoxAnswer showBox(const MessageBox&) override { return BoxAnswer::Ok; }
};

constexpr int kMessages = 80;
constexpr double kSerialBytesPerSecond = 466.0;

void sendAllWithLiveValues(benchmark::State& state) {
    TempFolder dir;
    makeWorkspace(dir, "HALL160");
    // A sign that holds as many messages as one Send All can carry.
    writeProfileString(dir / "HALL160.ini", "Display", "Number of messages",
                       std::to_string(kMessages));
    for (const auto& font : std::filesystem::directory_iterator(
             std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "fonts"))
        if (font.path().extension() == ".asm")
            std::filesystem::copy_file(font.path(), dir / font.path().filename().string());

    QuietUi ui;
    Reports reports(ui);
    OpenedWorkspace workspace(dir.path(),
                              std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "templates", reports);
    if (workspace.open() != OpenProblem::None) return state.SkipWithError("settings");
    for (int n = 0; n < kMessages; ++n) {
        SetRequest set;
        set.message = n;
        set.text = "{green}Special " + std::to_string(n) +
                   ": {= dish}\\n{amber}only {= price} today, until {time}";
        if (runSet(workspace, set) != 0) return state.SkipWithError("set");
    }
    PlaceholderValues values{{"dish", "Roast chicken with potatoes and a green salad"},
                             {"price", "12.50"}};
    TransmissionRequest request;
    request.all = true;
    request.clock = LocalTime{2026, 12, 16, 9, 0, 0, 3};
    std::vector<std::uint8_t> bytes;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        LiveFill fill(workspace.files(), workspace.settings(), workspace.fonts(), reports, values);
        if (!buildTransmission(workspace, request, bytes, &fill))
            return state.SkipWithError("the transmission was not built");
        benchmark::DoNotOptimize(bytes.data());
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const double build = spent.count() / static_cast<double>(state.iterations());
    const double serialSeconds = static_cast<double>(bytes.size()) / kSerialBytesPerSecond;
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["serial_s"] = serialSeconds;
    // The share of the serial line's time that one build takes.
    state.counters["percent_of_serial"] = 100.0 * build / serialSeconds;
}
BENCHMARK(sendAllWithLiveValues)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace signcast

BENCHMARK_MAIN();
