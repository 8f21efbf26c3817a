/*
 * Drives Links over simulated serial ports and a simulated USB device and checks what reaches the
 * sign, when the link pauses and what the user is told. LinksFixture records opens, writes,
 * drains, pauses and closes in `events` and boxes in `ui`, and a sent transmission also lands in
 * out.txt. A serial send goes to the port that an earlier ask() found, so those tests ask first
 * and often clear the events before the part they check. Signs, devices and failures are set up on
 * the fixture beforehand.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "support/links_fixture.h"

namespace signcast::testing {
namespace {

// Repeats A to Z, so byte 26 is 'A' again. No byte is zero, which keeps the transmission apart
// from the zero synchronisation bytes in front of it.
std::vector<std::uint8_t> transmissionOf(std::size_t length) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>('A' + i % 26);
    return bytes;
}

// How many transmission bytes (after the synchronisation bytes) had been written at each pause.
std::vector<int> pausePositions(const LinkEvents& events) {
    std::vector<int> positions;
    // Starts below zero by the number of synchronisation bytes, so the count reaches 0 when the
    // last of them is written. A pause after the hundredth transmission byte is then reported as
    // 100 and not 105.
    int written = -static_cast<int>(kSyncBytes.size());
    for (const LinkEvent& e : events) {
        if (e.kind == LinkEvent::Write) ++written;
        if (e.kind == LinkEvent::Pause) positions.push_back(written);
    }
    return positions;
}

// The settings are listed as speed, parity, data bits and stop bits.
struct LineCase {
    int protocol;
    LineSettings expected;
};

class LineSettingsByProtocol : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineSettingsByProtocol, OpensThePortWithThem) {
    LinksFixture f(GetParam().protocol);
    f.signOn(3);
    f.make();
    // ask() takes the port by reference and may change it, so it needs a variable.
    int port = 3;
    EXPECT_GT(f.ask(port), 0u);
    ASSERT_FALSE(f.events.empty());
    EXPECT_EQ(f.events.front().device, "/dev/ttyS3");
    EXPECT_EQ(f.events.front().settings, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Protocols, LineSettingsByProtocol,
                         ::testing::Values(LineCase{0, {9600, Parity::Even, 7, 2}},
                                           LineCase{2, {9600, Parity::Even, 7, 2}},
                                           LineCase{3, {9600, Parity::Even, 7, 2}},
                                           LineCase{4, {9600, Parity::None, 8, 1}},
                                           LineCase{5, {9600, Parity::None, 8, 1}}),
                         [](const auto& info) {
                             // Names each case after its protocol, such as "Protocol4", so a
                             // failure shows which one it was.
                             return "Protocol" + std::to_string(info.param.protocol);
                         });

TEST(SerialLink, DrainsEveryByteAndPausesAfterEachHundred) {
    LinksFixture f;
    f.signOn(2);
    Links& links = f.make();
    int port = 2;
    ASSERT_GT(f.ask(port), 0u);
    // Drops the events of the question, leaving only those of the send.
    f.events.clear();

    const auto transmission = transmissionOf(250);
    EXPECT_EQ(links.send(transmission), SendStatus::Sent);

    EXPECT_EQ(openedDevices(f.events), std::vector<std::string>{"/dev/ttyS2"});
    EXPECT_EQ(writtenBytes(f.events),
              std::string(5, '\0') + std::string(transmission.begin(), transmission.end()));
    // 250 bytes give pauses after 100 and 200 and none at the end; the five synchronisation bytes
    // are not counted.
    EXPECT_EQ(pausePositions(f.events), (std::vector<int>{100, 200}));
    // A drain must come directly after each write. A pause may follow the drain but never come
    // between the two.
    for (std::size_t i = 0; i + 1 < f.events.size(); ++i) {
        if (f.events[i].kind == LinkEvent::Write) {
            EXPECT_EQ(f.events[i + 1].kind, LinkEvent::Drain) << i;
        }
    }
    EXPECT_EQ(f.events.back().kind, LinkEvent::Close);
    // out.txt holds the transmission without the synchronisation bytes.
    EXPECT_EQ(f.dir.read("out.txt"), std::string(transmission.begin(), transmission.end()));
    EXPECT_TRUE(f.ui.boxes.empty());
}

TEST(SerialLink, WriteFailureIsReportedOnceAsErrorFour) {
    LinksFixture f;
    f.signOn(1);
    Links& links = f.make();
    int port = 1;
    ASSERT_GT(f.ask(port), 0u);
    // Set after the question, so that the question's own writes do not use up the allowance.
    f.serial.writesLeft = 60;

    EXPECT_EQ(links.send(transmissionOf(250)), SendStatus::Failed);
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].caption, "Error # 4");
    EXPECT_EQ(f.ui.boxes[0].text, "Check communication port\nCOM 1");
    // The port is closed after a failed write too, and the failure gives one box, not one for each
    // byte left.
    EXPECT_EQ(f.events.back().kind, LinkEvent::Close);
}

TEST(SerialLink, NoPortInUseSendsNothingAndSaysSo) {
    LinksFixture f;
    // Without an ask() beforehand no port is in use, so the send stops before it opens a port or
    // writes out.txt.
    Links& links = f.make();
    EXPECT_EQ(links.send(transmissionOf(10)), SendStatus::Failed);
    EXPECT_TRUE(f.events.empty());
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].caption, "Info # 9");
    EXPECT_FALSE(f.outTxtExists());
}

TEST(SerialLink, PortThatNoLongerOpensIsErrorFourAndLeavesOutTxt) {
    LinksFixture f;
    f.signOn(3);
    Links& links = f.make();
    int port = 3;
    ASSERT_GT(f.ask(port), 0u);
    // The sign answered a moment ago, but now its device is gone. The send has to open the port
    // again and meets the failure there.
    f.serial.present.clear();
    f.serial.failure = "Permission denied";

    // The report names the device and the system's reason, not the COM number alone.
    EXPECT_EQ(links.send(transmissionOf(10)), SendStatus::Failed);
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].text,
              "Check communication port\nCOM 3 (/dev/ttyS3: Permission denied)");
    EXPECT_FALSE(f.outTxtExists());
}

TEST(SerialLink, ComNumberNamesTheConfiguredDeviceOrTheListedOne) {
    LinksFixture f;
    // A configured device wins for its COM number. The other numbers count through the listed
    // devices from 1, so COM 2 is /dev/ttyB and COM 5 is past the end.
    f.config.comDevices[3] = "/dev/sign";
    f.serial.listed = {"/dev/ttyA", "/dev/ttyB"};
    f.make();
    for (int port : {2, 3, 5}) {
        // A copy, since ask() may change the number it is given.
        int asked = port;
        f.ask(asked);
    }
    // COM 5 names no device: nothing is opened for it.
    EXPECT_EQ(openedDevices(f.events), (std::vector<std::string>{"/dev/ttyB", "/dev/sign"}));
    EXPECT_TRUE(f.ui.boxes.empty());
}

TEST(SerialLink, ReplyWaitsForTheSignAndIsBounded) {
    LinksFixture f;
    f.signOn(1);
    auto& reply = f.serial.replies["/dev/ttyS1"];
    // Adds 400 bytes behind the sign's answer, more than the link is willing to take.
    reply.insert(reply.end(), 400, 'x');
    Links& links = f.make();
    Reply got;
    int port = 1;
    // The count stops at one above kReplyCapacity, however much is still waiting, and the reply is
    // still accepted as a sign's.
    EXPECT_EQ(links.ask(port, kQuestion, got), kReplyCapacity + 1);
    EXPECT_EQ(std::count_if(
                  f.events.begin(), f.events.end(),
                  [](const LinkEvent& e) { return e.kind == LinkEvent::Pause && e.value == 2000; }),
              1);
    EXPECT_EQ(links.serialPortInUse(), 1);
}

TEST(SerialLink, SilentPortWaitsTwiceAndIsForgotten) {
    LinksFixture f;
    // The port exists and opens, but no sign is attached to answer.
    f.serial.present.insert("/dev/ttyS4");
    Links& links = f.make();
    int port = 4;
    EXPECT_EQ(f.ask(port), 0u);
    EXPECT_EQ(pausePositions(f.events).size(), 2u);
    // 0 means that no port is in use, so a later send does not go to a port that stayed silent.
    EXPECT_EQ(links.serialPortInUse(), 0);
    EXPECT_TRUE(f.ui.boxes.empty());
}

TEST(Selection, RgbSignFoundOnSerialIsSentThereNotOnUsb) {
    LinksFixture f(4);
    f.signOn(2);
    Links& links = f.make();
    // ask() replaces the -2 with the port that answered, and the send below must go to that same
    // port.
    int port = -2;  // USB first: not there, so COM 2
    ASSERT_GT(f.ask(port), 0u);
    EXPECT_EQ(port, 2);
    f.events.clear();
    EXPECT_EQ(links.send(transmissionOf(20)), SendStatus::Sent);
    EXPECT_EQ(openedDevices(f.events), std::vector<std::string>{"/dev/ttyS2"});
}

TEST(UsbLink, SignThatCannotBeReachedIsReported) {
    // A device that is configured but absent and one that is not configured at all give the same
    // report.
    for (bool configured : {true, false}) {
        LinksFixture f(4);
        if (!configured) f.config.usbDevice.reset();
        Links& links = f.make();
        EXPECT_EQ(links.send(transmissionOf(20)), SendStatus::Failed);
        ASSERT_EQ(f.ui.boxes.size(), 1u);
        EXPECT_EQ(f.ui.boxes[0].text, "Check communication port\nUSB");
        EXPECT_FALSE(f.outTxtExists());
    }
}

// Unlike a serial send, this one needs no ask() first: the link opens the USB device itself.
// Pacing is the same as on a serial port.
TEST(UsbLink, WritesPacedBehindTheSyncBytes) {
    LinksFixture f(4);
    f.usb.present = true;
    Links& links = f.make();
    const auto transmission = transmissionOf(250);
    EXPECT_EQ(links.send(transmission), SendStatus::Sent);
    EXPECT_EQ(writtenBytes(f.events),
              std::string(5, '\0') + std::string(transmission.begin(), transmission.end()));
    EXPECT_EQ(pausePositions(f.events), (std::vector<int>{100, 200}));
    EXPECT_EQ(f.usb.readTimeoutMs, 10);
    EXPECT_EQ(f.dir.read("out.txt"), std::string(transmission.begin(), transmission.end()));
}

TEST(UsbLink, AnswerOnUsbMakesThePortNumber255) {
    LinksFixture f(4);
    f.usb.present = true;
    f.usb.reply = signAnswer();
    Links& links = f.make();
    Reply reply;
    // A negative number asks for USB first; after the answer it has become kUsbPort.
    int port = -255;
    EXPECT_EQ(links.ask(port, kQuestion, reply), signAnswer().size());
    EXPECT_EQ(port, kUsbPort);
    EXPECT_EQ(f.usb.readTimeoutMs, 10);
}

TEST(UsbLink, SilentSignGivesUpAfterTenAttempts) {
    LinksFixture f(4);
    f.usb.present = true;
    f.make();
    int port = 0;
    EXPECT_EQ(f.ask(port), 0u);
    // Ten attempts of a read and ten retries, then position 1 with a read and three retries.
    EXPECT_EQ(f.usb.reads, 10 * 11 + 4);
    EXPECT_EQ(pausePositions(f.events).size(), 10u * 11 + 3);
}

// Cancel in the progress window stops a serial or USB send at the next pause: the rest is not
// written, the link is closed, and nothing reports a failure that the user asked for.
TEST(CancelledSend, StopsAtTheNextPauseOnSerialAndUsb) {
    for (const bool usb : {false, true}) {
        SCOPED_TRACE(usb ? "USB" : "serial");
        LinksFixture f(usb ? 4 : 1);
        f.usb.present = usb;
        f.signOn(2);
        Links& links = f.make();
        // Only the serial send needs a port found beforehand. The question also has to come before
        // cancelAfterWaits is set, or its own pauses would count.
        if (!usb) {
            int port = 2;
            ASSERT_GT(f.ask(port), 0u);
            f.events.clear();
        }
        // Two pauses go by, after 100 and 200 bytes, and the third one, after 300, sees the
        // cancel. That is why exactly 300 of the 1000 bytes are written.
        f.ui.cancelAfterWaits = 2;

        const auto transmission = transmissionOf(1000);
        EXPECT_EQ(links.send(transmission), SendStatus::Cancelled);
        EXPECT_EQ(
            writtenBytes(f.events),
            std::string(5, '\0') + std::string(transmission.begin(), transmission.begin() + 300));
        EXPECT_EQ(f.events.back().kind, LinkEvent::Close);
        EXPECT_TRUE(f.ui.boxes.empty());
    }
}

TEST(SignAnswer, NeedsEAndQuoteSideBySideInTheFirstText) {
    // Leading zeros are skipped and the text then ends at the next zero, so "AB\0E\"" fails
    // although the pair is there. Strings with a zero inside need an explicit length, and the
    // literals are split because an E directly after \x02 would be read as part of the hexadecimal
    // number.
    struct Case {
        std::string reply;
        bool answer;
    } cases[] = {
        {"E\"", true},
        {std::string("\0\0\x01Z00\x02"
                     "E\"",
                     9),
         true},
        {"\x01Z00\x02"
         "E'\"",
         false},
        {std::string("\x01"
                     "E\0\"",
                     4),
         false},
        {std::string("AB\0E\"", 5), false},
        {"", false},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes(c.reply.begin(), c.reply.end());
        EXPECT_EQ(isSignAnswer(bytes), c.answer) << c.reply;
    }
}

}  // namespace
}  // namespace signcast::testing
