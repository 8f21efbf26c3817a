#pragma once

// Where the links find the sign's devices, from Editor.ini: section Ports names the device of a
// COM number (COM3=/dev/ttyUSB0), section USB the vendor and product of the USB sign (hex).

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

// A USB id as [USB] VendorID and ProductID hold it: one to four hexadecimal digits, with or
// without "0x"; anything else names no device.
std::optional<std::uint16_t> usbIdFromHex(std::string_view text);

// A USB device as a person types it, "1a2b:3c4d": the vendor's and the product's ids around one
// colon, blanks around each left out, kept as typed for [USB].
struct TypedUsbIds {
    std::string vendor;
    std::string product;
};
std::optional<TypedUsbIds> typedUsbIds(std::string_view typed);

}  // namespace signcast
