#include "transport/link_config.h"

#include <string_view>

#include "platform/profile_file.h"
#include "settings/settings.h"

namespace signcast {
namespace {

constexpr std::size_t kDevicePathSize = 256;

// One to four hexadecimal digits, with or without "0x"; anything else names no device.
std::optional<std::uint16_t> hexId(std::string_view text) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    if (text.empty() || text.size() > 4) return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return std::nullopt;
        value = value * 16 + digit;
    }
    return static_cast<std::uint16_t>(value);
}

}  // namespace

LinkConfig readLinkConfig(const std::filesystem::path& folder) {
    const ProfileFile ini = ProfileFile::open(editorIniPath(folder));
    LinkConfig config;
    for (int n = 1; n <= kHighestComPort; ++n)
        config.comDevices[static_cast<std::size_t>(n)] =
            ini.readString("Ports", "COM" + std::to_string(n), "", kDevicePathSize);
    auto vendor = hexId(ini.readString("USB", "VendorID", "", 16));
    auto product = hexId(ini.readString("USB", "ProductID", "", 16));
    if (vendor && product) config.usbDevice = UsbDeviceId{*vendor, *product};
    return config;
}

}  // namespace signcast
