// Serial send of a 2,000-byte transmission to a pseudo-terminal with the real pacing: the time
// beyond the mandated pauses (20 x 100 ms) is what the link itself costs.

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "support/pty_serial_port.h"
#include "support/recording_ui.h"
#include "support/temp_folder.h"
#include "transport/serial_link.h"

namespace signcast {
namespace {

void serialSend2000(benchmark::State& state) {
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ::grantpt(master);
    ::unlockpt(master);
    testing::TempFolder dir;
    testing::RecordingUi ui;
    Reports reports(ui);
    Settings settings;
    settings.protocol = 1;
    SystemSleeper sleeper;
    testing::PtySerialPort port;
    LinkConfig config;
    config.comDevices[1] = ::ptsname(master);
    LinkContext context{dir.path(), settings, reports, sleeper};
    SerialLink link(context, port, config);
    link.open(1);  // the port in use, as the sign search leaves it
    link.close();

    // The sign's side reads everything so that the pty never fills up.
    std::atomic<bool> running = true;
    std::thread sign([&] {
        char buffer[4096];
        while (running) {
            pollfd ready{master, POLLIN, 0};
            if (::poll(&ready, 1, 20) > 0) ::read(master, buffer, sizeof buffer);
        }
    });

    std::vector<std::uint8_t> transmission(2000, 'A');
    const double pausesSeconds = static_cast<double>(transmission.size() / kPaceBlockBytes * kPaceMs) / 1000;
    double beyond = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (link.sendTransmission(transmission) != SendStatus::Sent) state.SkipWithError("send failed");
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        beyond += took.count() - pausesSeconds;
    }
    running = false;
    sign.join();
    ::close(master);
    const double perSend = beyond / static_cast<double>(state.iterations());
    state.counters["pauses_ms"] = pausesSeconds * 1000;
    state.counters["beyond_pauses_ms"] = perSend * 1000;
    state.counters["beyond_pauses_pct"] = perSend / pausesSeconds * 100;
}

BENCHMARK(serialSend2000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
}  // namespace signcast

BENCHMARK_MAIN();
