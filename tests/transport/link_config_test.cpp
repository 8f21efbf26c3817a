// A USB device typed as "vendor:product" is kept as typed for Editor.ini, and only in a form that
// the links read back as the same device.

#include "transport/link_config.h"

#include <gtest/gtest.h>

#include "platform/profile_file.h"
#include "settings/settings.h"
#include "support/temp_folder.h"

namespace signcast {
namespace {

TEST(LinkConfig, TypedUsbIdsAreWhatTheLinksRead) {
    struct Case {
        const char* typed;
        std::optional<UsbDeviceId> device;  // none: refused
        const char* vendor = "";            // as kept
        const char* product = "";
    };
    const Case cases[] = {
        {"1a2b:3C4D", UsbDeviceId{0x1A2B, 0x3C4D}, "1a2b", "3C4D"},
        {" 12 : 0x34 ", UsbDeviceId{0x12, 0x34}, "12", "0x34"},
        {"1a2b3:1", std::nullopt},
        {"1:2:3", std::nullopt},
        {"g1:2", std::nullopt},
        {":12", std::nullopt},
        {"12", std::nullopt},
        {"0x:1", std::nullopt},
        {"1 2:3", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<TypedUsbIds> ids = typedUsbIds(c.typed);
        ASSERT_EQ(ids.has_value(), c.device.has_value());
        if (!ids) continue;
        EXPECT_EQ(ids->vendor, c.vendor);
        EXPECT_EQ(ids->product, c.product);
        testing::TempFolder dir;
        writeProfileString(editorIniPath(dir.path()), "USB", "VendorID", ids->vendor);
        writeProfileString(editorIniPath(dir.path()), "USB", "ProductID", ids->product);
        const std::optional<UsbDeviceId> read = readLinkConfig(dir.path()).usbDevice;
        ASSERT_TRUE(read);
        EXPECT_EQ(read->vendor, c.device->vendor);
        EXPECT_EQ(read->product, c.device->product);
    }
}

}  // namespace
}  // namespace signcast
