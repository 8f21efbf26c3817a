/*
 * Reads the device names and USB ids from the ini file, and checks ids that a person types. Both
 * ways share one hexadecimal parser, so a typed id is accepted by the same rule as a stored one.
 */
#include "transport/link_config.h"

#include <string_view>

#include "platform/profile_file.h"
#include "settings/settings.h"

namespace signcast {
namespace {

constexpr std::size_t kDevicePathSize = 256;

// Text of blanks alone gives an empty view. For " 1a2b " the first and last kept positions are 1
// and 4, so the length is 4 - 1 + 1 = 4.
std::string_view withoutBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::optional<std::uint16_t> usbIdFromHex(std::string_view text) {
    // A bare "0x" is too short to lose its prefix and then fails at the 'x'.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    // Four digits reach at most 0xFFFF, so the narrowing at the end loses nothing.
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
        // "1A2B" runs through 1, 26, 418 and 6699.
        value = value * 16 + digit;
    }
    return static_cast<std::uint16_t>(value);
}

std::optional<TypedUsbIds> typedUsbIds(std::string_view typed) {
    // A second colon stays in the product part, where the hexadecimal check refuses it.
    const std::size_t colon = typed.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view vendor = withoutBlanks(typed.substr(0, colon));
    const std::string_view product = withoutBlanks(typed.substr(colon + 1));
    if (!usbIdFromHex(vendor) || !usbIdFromHex(product)) return std::nullopt;
    return TypedUsbIds{std::string(vendor), std::string(product)};
}

LinkConfig readLinkConfig(const std::filesystem::path& folder) {
    const ProfileFile ini = ProfileFile::open(editorIniPath(folder));
    LinkConfig config;
    for (int n = 1; n <= kHighestComPort; ++n)
        config.comDevices[static_cast<std::size_t>(n)] =
            ini.readString("Ports", "COM" + std::to_string(n), "", kDevicePathSize);
    auto vendor = usbIdFromHex(ini.readString("USB", "VendorID", "", 16));
    auto product = usbIdFromHex(ini.readString("USB", "ProductID", "", 16));
    // One valid id alone does not identify a device, so usbDevice then stays unset.
    if (vendor && product) config.usbDevice = UsbDeviceId{*vendor, *product};
    return config;
}

}  // namespace signcast
