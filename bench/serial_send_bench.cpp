// Serial send of a 2,000-byte transmission with the real pacing, to a port that keeps the line's
// own time. The physical floor is the line time of every byte (the synchronisation bytes
// included) plus the mandated pauses (20 x 100 ms); what the send takes beyond it is what the
// link costs, and the machine: on a busy machine the drains of the line model itself return late,
// and that share is reported apart.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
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

using Clock = std::chrono::steady_clock;

// The time one byte takes on the line: a start bit, the data bits, the parity bit if any and the
// stop bits, at the baud rate (1.15 ms at 9600 baud 7E2).
std::chrono::nanoseconds byteTime(const LineSettings& line) {
    const int bits = 1 + line.dataBits + (line.parity == Parity::None ? 0 : 1) + line.stopBits;
    return std::chrono::nanoseconds(1'000'000'000LL * bits / line.baud);
}

// A serial port as a real line paces it: a byte starts when the one before it has left, and a
// drain returns when the last byte written has left the line. The pseudo-terminal underneath
// takes bytes at once, whatever the baud rate.
class LineTimedPort final : public SerialPort {
public:
    explicit LineTimedPort(SerialPort& device) : device_(device) {}

    std::vector<std::string> devices() override { return device_.devices(); }
    bool open(std::string_view device, const LineSettings& settings) override {
        byteTime_ = byteTime(settings);
        lineFree_ = Clock::now();
        return device_.open(device, settings);
    }
    bool writeByte(std::uint8_t byte) override {
        lineFree_ = std::max(lineFree_, Clock::now()) + byteTime_;
        return device_.writeByte(byte);
    }
    bool drain() override {
        if (!device_.drain()) return false;
        // A sleep wakes some tens of microseconds late; the last stretch is watched on the clock so
        // that the drain ends when a real line would be empty.
        const auto wake = lineFree_ - std::chrono::microseconds(200);
        if (Clock::now() < wake) std::this_thread::sleep_until(wake);
        while (Clock::now() < lineFree_) {
        }
        late += Clock::now() - lineFree_;
        return true;
    }
    int bytesWaiting() override { return device_.bytesWaiting(); }
    bool readByte(std::uint8_t& byte) override { return device_.readByte(byte); }
    void close() override { device_.close(); }

    // How much later than the line the drains returned, in all.
    std::chrono::duration<double> late{};

private:
    SerialPort& device_;
    std::chrono::nanoseconds byteTime_{};
    Clock::time_point lineFree_;
};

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
    testing::PtySerialPort pty;
    LineTimedPort port(pty);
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

    const std::vector<std::uint8_t> transmission(2000, 'A');
    const std::chrono::duration<double> lineTime =
        byteTime(lineSettingsFor(settings.protocol)) * (kSyncBytes.size() + transmission.size());
    const std::chrono::duration<double> pauses =
        std::chrono::milliseconds(transmission.size() / kPaceBlockBytes * kPaceMs);
    const std::chrono::duration<double> floor = lineTime + pauses;
    std::chrono::duration<double> beyond{};
    port.late = {};
    for (auto _ : state) {
        const auto start = Clock::now();
        if (link.sendTransmission(transmission) != SendStatus::Sent)
            state.SkipWithError("send failed");
        beyond += Clock::now() - start - floor;
    }
    running = false;
    sign.join();
    ::close(master);
    const auto sends = static_cast<double>(state.iterations());
    const double perSend = beyond.count() / sends;
    const double latePerSend = port.late.count() / sends;
    state.counters["line_ms"] = lineTime.count() * 1000;
    state.counters["pauses_ms"] = pauses.count() * 1000;
    state.counters["beyond_floor_ms"] = perSend * 1000;
    state.counters["beyond_floor_pct"] = perSend / floor.count() * 100;
    state.counters["line_model_late_ms"] = latePerSend * 1000;
    state.counters["link_pct"] = (perSend - latePerSend) / floor.count() * 100;
}

BENCHMARK(serialSend2000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
}  // namespace signcast

BENCHMARK_MAIN();
