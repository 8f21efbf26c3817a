#pragma once

// What the three links share: the workspace, the settings, where failures are reported, the
// pauses, the copy of each transmission in "out.txt", the pacing and the sign's reply.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "settings/settings.h"
#include "texts/reports.h"
#include "transport/pause.h"
#include "transport/transport_object.h"

namespace signcast {

struct LinkContext {
    std::filesystem::path folder;  // the workspace, where "out.txt" goes
    const Settings& settings;
    Reports& reports;
    Sleeper& sleeper;
};

// Every transmission and question goes out behind five bytes 0x00.
inline constexpr std::array<std::uint8_t, 5> kSyncBytes{};

// The sign's reply to the detection question is read into a fixed buffer: a reply may fill the
// capacity and one byte more, and nothing beyond.
inline constexpr std::size_t kReplyCapacity = 97;
struct Reply {
    std::array<std::uint8_t, kReplyCapacity + 1> bytes{};
    std::size_t length = 0;

    std::span<const std::uint8_t> view() const { return {bytes.data(), length}; }
};

// Replaces "out.txt" in the workspace with the transmission. The transmission does not depend
// on the copy, so a copy that cannot be written does not stop it.
void copyTransmission(const std::filesystem::path& folder, std::span<const std::uint8_t> bytes);

// Sign links pause 100 ms after every 100 bytes so that the sign keeps up.
inline constexpr std::size_t kPaceBlockBytes = 100;
inline constexpr int kPaceMs = 100;

enum class Written { All, Failed, Cancelled };

// Writes the bytes one at a time with the pacing above, showing the progress with its Cancel
// button; stops at the first byte that cannot be written, or when the user cancels.
template <typename WriteByte>
Written writePaced(std::span<const std::uint8_t> bytes, Sleeper& sleeper, Reports& reports,
                   WriteByte&& writeByte) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (!writeByte(bytes[i])) return Written::Failed;
        if ((i + 1) % kPaceBlockBytes == 0) {
            reports.progress("Sending", i + 1, bytes.size());
            if (reports.ui().cancelled()) return Written::Cancelled;
            sleeper.pauseMs(kPaceMs);
        }
    }
    return Written::All;
}

inline SendStatus sendStatusOf(Written written) {
    switch (written) {
        case Written::All:
            return SendStatus::Sent;
        case Written::Cancelled:
            return SendStatus::Cancelled;
        case Written::Failed:
            break;
    }
    return SendStatus::Failed;
}

// The wait cursor for the length of one sign operation.
class BusyCursor {
public:
    explicit BusyCursor(Ui& ui) : ui_(ui) { ui_.setBusy(true); }
    ~BusyCursor() { ui_.setBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    Ui& ui_;
};

}  // namespace signcast
