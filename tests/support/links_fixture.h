#pragma once

#include <memory>
#include <string>

#include "support/fake_links.h"
#include "support/recording_ui.h"
#include "support/temp_folder.h"
#include "transport/links.h"

namespace signcast::testing {

// SOH "Z00" STX "F" '"' EOT, as the sign search asks it.
inline constexpr std::uint8_t kQuestion[] = {0x01, 'Z', '0', '0', 0x02, 'F', '"', 0x04};

inline std::deque<std::uint8_t> signAnswer() {
    std::string text =
        "\x01Z00\x02"
        "E\"01RGB1\x03"
        "0000\x04";
    return {text.begin(), text.end()};
}

// Links over fakes, with settings set by hand and the workspace in a temporary folder.
struct LinksFixture {
    TempFolder dir;
    RecordingUi ui;
    Reports reports{ui};
    Settings settings;
    LinkEvents events;
    FakeSerialPort serial{events};
    FakeUsbPipes usb{events};
    RecordingSleeper sleeper{events};
    LinkConfig config;
    std::unique_ptr<Links> links;

    explicit LinksFixture(int protocol = 1) {
        settings.protocol = protocol;
        for (int n = 1; n <= kHighestComPort; ++n)
            serial.listed.push_back("/dev/ttyS" + std::to_string(n));
        config.usbDevice = UsbDeviceId{0x1234, 0x5678};
    }
    Links& make() {
        links = std::make_unique<Links>(dir.path(), settings, config, reports,
                                        LinkDevices{serial, usb, sleeper});
        return *links;
    }
    // A sign on COM n that answers the detection question.
    void signOn(int n) {
        const std::string device = "/dev/ttyS" + std::to_string(n);
        serial.present.insert(device);
        serial.replies[device] = signAnswer();
    }
    std::size_t ask(int& port) {
        Reply reply;
        return links->ask(port, kQuestion, reply);
    }
    bool outTxtExists() const { return std::filesystem::exists(dir / "out.txt"); }
};

}  // namespace signcast::testing
