// Replies of any content to the detection question, on the serial port and on USB: the search
// reads at most its reply buffer, tells the sign's answer from anything else, and takes the
// signature only from within the reply.

#include <memory>

#include "fuzz_support.h"
#include "protocol/encoder.h"
#include "protocol/sign_search.h"
#include "support/fake_links.h"

// Byte 0 picks the sign, byte 1 the COM port asked first and (bit 7) whether a USB sign is there;
// the rest is what every device answers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace signcast;
    using namespace signcast::testing;
    if (size < 2) return 0;
    Settings settings = fuzz::shippedSettings(data[0]);
    settings.comPort = 1 + (data[1] & 0x7F) % kHighestComPort;
    settings.ipAddress.clear();  // the serial and USB paths only: no connection leaves the process
    const auto folder = fuzz::scratchFolder() / "search";
    std::filesystem::create_directories(folder);

    LinkEvents events;
    FakeSerialPort serial(events);
    FakeUsbPipes usb(events);
    RecordingSleeper sleeper(events);
    const std::deque<std::uint8_t> reply(data + 2, data + size);
    for (int n = 1; n <= kHighestComPort; ++n) {
        const std::string device = "/dev/ttyS" + std::to_string(n);
        serial.listed.push_back(device);
        serial.present.insert(device);
        serial.replies[device] = reply;
    }
    usb.present = (data[1] & 0x80) != 0;
    usb.reply = reply;
    LinkConfig config;
    config.usbDevice = UsbDeviceId{0x1234, 0x5678};

    fuzz::QuietUi ui;
    Reports reports(ui);
    Links links(folder, settings, config, reports, LinkDevices{serial, usb, sleeper});
    TransportObject transport;
    const SearchResult result = searchSign(links, transport, reports);
    if (result.signature.size() > 4 || (result.found != transport.signFound)) __builtin_trap();
    volatile bool tableF1 = signatureTakesTableF1(result.signature);
    (void)tableF1;
    volatile SendStatus sent = sendTimeFormat(links, settings, transport);
    (void)sent;
    return 0;
}
