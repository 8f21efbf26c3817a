#pragma once

// Where the links find the sign's devices, from Editor.ini: section Ports names the device of a
// COM number (COM3=/dev/ttyUSB0), section USB the vendor and product of the USB sign (hex).

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace signcast {

inline constexpr int kHighestComPort = 9;

struct UsbDeviceId {
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
};

struct LinkConfig {
    std::array<std::string, kHighestComPort + 1> comDevices;  // by COM number; empty when not set
    std::optional<UsbDeviceId> usbDevice;
};

LinkConfig readLinkConfig(const std::filesystem::path& folder);

}  // namespace signcast
