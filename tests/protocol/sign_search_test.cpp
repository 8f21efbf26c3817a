/*
 * Checks which ports a search for the sign opens and in what order, and what an answer or a
 * silence leaves behind. Each test chooses a protocol and a COM number, arranges who answers, runs
 * the search and reads the recorded device events. An answer puts the port into the transport
 * object and the profile on disk, and sendTimeFormat then uses that same transport object to reach
 * the sign. The ports and answers have to be set up before the search runs.
 */
#include "protocol/sign_search.h"

#include <gtest/gtest.h>

#include "platform/profile_file.h"
#include "settings/settings.h"
#include "support/links_fixture.h"

namespace signcast::testing {
namespace {

struct SearchFixture : LinksFixture {
    TransportObject transport;

    // Marks every listed serial device as present, so a silent port is one that opens without
    // answering. The COM number is set before make() is called.
    SearchFixture(int protocol, int com) : LinksFixture(protocol) {
        settings.comPort = com;
        for (const std::string& device : serial.listed) serial.present.insert(device);
        make();
    }
    SearchResult search() { return searchSign(*links, transport, reports); }
    // Reads the profile from disk again; -1 means that no port was saved.
    int savedCom() const {
        return ProfileFile::open(editorIniPath(dir.path())).readInt("Lumitext", "COM", -1);
    }
};

std::vector<std::string> ttys(std::initializer_list<int> numbers) {
    std::vector<std::string> devices;
    // COM n is /dev/ttySn here, with no shift by one.
    for (int n : numbers) devices.push_back("/dev/ttyS" + std::to_string(n));
    return devices;
}

TEST(SignSearch, SilentPortsAreEachAskedOnceFromTheConfiguredOne) {
    SearchFixture f(2, 3);
    EXPECT_FALSE(f.search().found);
    // The order runs from 3 up to 9, then wraps to 1 and 2.
    EXPECT_EQ(openedDevices(f.events), ttys({3, 4, 5, 6, 7, 8, 9, 1, 2}));
    // The progress names each port as it is asked.
    ASSERT_EQ(f.ui.activities.size(), 9u);
    EXPECT_EQ(f.ui.activities[0], "Looking for the sign on COM 3");
    EXPECT_EQ(f.ui.activities[8], "Looking for the sign on COM 2");
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].caption, "Error # 1");
    // The box names the configured port, not the last one asked.
    EXPECT_EQ(f.ui.boxes[0].text, "Display not connected\nCOM  3");
    EXPECT_FALSE(f.transport.signFound);
    EXPECT_EQ(f.transport.protocolLevel, 2);
    EXPECT_EQ(f.savedCom(), -1);
}

TEST(SignSearch, RgbSignTriesUsbFirst) {
    for (bool usbPresent : {true, false}) {
        SearchFixture f(4, kPortNotSet);
        f.usb.present = usbPresent;
        f.search();
        // Nine questions are asked either way. With USB present they are USB and COM 1 to 8.
        // Without it the first one moves on to COM 1, so the second is COM 2 and the last COM 9.
        std::vector<std::string> expected =
            usbPresent ? ttys({1, 2, 3, 4, 5, 6, 7, 8}) : ttys({1, 2, 3, 4, 5, 6, 7, 8, 9});
        expected.insert(expected.begin(), "USB");
        EXPECT_EQ(openedDevices(f.events), expected) << usbPresent;
        EXPECT_EQ(f.ui.activities.front(), "Looking for the sign on USB");
        // Without the USB device the first question falls through to COM 1 at once.
        EXPECT_EQ(f.ui.activities[1],
                  usbPresent ? "Looking for the sign on COM 1" : "Looking for the sign on COM 2");
        EXPECT_EQ(f.ui.boxes.size(), 1u);
    }
}

TEST(SignSearch, AnswerKeepsThePortAndTheTimeFormatGoesThere) {
    SearchFixture f(1, 3);
    f.signOn(5);
    f.settings.timeFormat = 1;
    SearchResult result = f.search();
    EXPECT_TRUE(result.found);
    EXPECT_EQ(result.signature, "RGB1");
    EXPECT_TRUE(f.transport.signFound);
    EXPECT_EQ(f.transport.portNumber, 5);
    EXPECT_EQ(f.savedCom(), 5);
    EXPECT_TRUE(f.ui.boxes.empty());

    // Drops the search's events, leaving only those of the time format.
    f.events.clear();
    EXPECT_EQ(sendTimeFormat(*f.links, f.settings, f.transport), SendStatus::Sent);
    // The literal is split because E is a hex digit: "\x02E" would be read as a single escape.
    const std::string transmission =
        "\x01\x01\x01\x01\x01\x01Z00\x02"
        "E'M\x04";
    EXPECT_EQ(openedDevices(f.events), ttys({5}));
    // Five zero bytes go to the serial port ahead of the transmission; out.txt holds the
    // transmission without them.
    EXPECT_EQ(writtenBytes(f.events), std::string(5, '\0') + transmission);
    EXPECT_EQ(f.dir.read("out.txt"), transmission);
}

TEST(SignSearch, AnswerOnUsbIsKeptAs255) {
    SearchFixture f(4, 2);
    f.usb.present = true;
    f.usb.reply = signAnswer();
    EXPECT_TRUE(f.search().found);
    EXPECT_EQ(f.transport.portNumber, kUsbPort);
    EXPECT_EQ(f.savedCom(), kUsbPort);
    // An answer over USB leaves no serial port in use.
    EXPECT_EQ(f.links->serialPortInUse(), 0);
}

TEST(SignSearch, NoSearchOnLevelThreeOrWithComZero) {
    for (auto [protocol, com] : {std::pair{3, 1}, {-1, 1}, {7, 1}, {1, 0}}) {
        SearchFixture f(protocol, com);
        EXPECT_FALSE(f.search().found);
        EXPECT_TRUE(f.events.empty()) << protocol << " " << com;
        EXPECT_TRUE(f.ui.boxes.empty());
        // With nothing to search or send to, the time format still reports Sent but opens no
        // device.
        EXPECT_EQ(sendTimeFormat(*f.links, f.settings, f.transport), SendStatus::Sent);
        EXPECT_TRUE(f.events.empty());
    }
}

// The link says why it could not connect; one failure gets no second box from the search.
TEST(SignSearch, AnAddressThatCannotBeReachedIsOneBox) {
    SearchFixture f(1, 1);
    f.settings.ipAddress = "0.0.0.0";
    f.settings.ipPort = 3001;
    EXPECT_FALSE(f.search().found);
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].caption, "Error # 4");
    // Compares only the start, since the text in the brackets gives the reason for the failure.
    EXPECT_EQ(f.ui.boxes[0].text.rfind("Check communication port\n0.0.0.0 3001; (", 0), 0u);
    EXPECT_EQ(f.ui.activities, std::vector<std::string>{"Looking for the sign at 0.0.0.0:3001"});
    EXPECT_TRUE(f.events.empty());
}

TEST(SignSearch, SignatureSitsFourPlacesAfterTheFirstE) {
    auto of = [](std::string_view reply) {
        return replySignature({reinterpret_cast<const std::uint8_t*>(reply.data()), reply.size()});
    };
    EXPECT_EQ(of("\x01Z00\x02"
                 "E\"01RGB1\x03"),
              "RGB1");
    EXPECT_EQ(of("E\"01364\x03"
                 "00"),
              "364");
    // The reply ends before the fourth place after E, so there is no signature. The next one has
    // only a lower-case e, which does not count.
    EXPECT_EQ(of("E\"0"), "");
    EXPECT_EQ(of("no answer"), "");
}

}  // namespace
}  // namespace signcast::testing
