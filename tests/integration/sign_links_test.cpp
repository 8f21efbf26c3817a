// Send All, Send one and the detection question from a workspace to signsim, over loopback TCP and
// over a pseudo-terminal.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/clock.h"
#include "protocol/send_operations.h"
#include "protocol/sign_search.h"
#include "support/fake_links.h"
#include "support/pty_serial_port.h"
#include "support/signsim_process.h"
#include "support/store_fixture.h"

namespace signcast::testing {
namespace {

using nlohmann::json;

// Pauses a tenth as long: the pty answers at once, and the pacing is measured by the benchmark.
class ShortSleeper final : public Sleeper {
public:
    void pauseMs(int ms) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms / 10));
    }
};

// The loop variable is unsigned so that a byte from 0x80 up is not sign-extended: 0xE9 must give
// "e9", where a negative int would print as "ffffffe9" and be cut to "ff". The three chars of
// `pair` hold two digits and the terminator.
std::string hex(const std::string& bytes) {
    std::string out;
    char pair[3];
    for (unsigned char b : bytes) {
        std::snprintf(pair, sizeof pair, "%02x", b);
        out += pair;
    }
    return out;
}

// One workspace, one simulated sign and the links between them. Choose the route with overTcp() or
// overPty() first, then call connect(), which builds `links` from `settings` and `config`;
// sendAll() and sendOne() dereference `links`, so they need it set. It is declared last and
// therefore destroyed first, before the ports and the sleeper it was given.
struct EndToEnd : StoreFixture {
    LinkEvents events;
    PtySerialPort serial;
    FakeUsbPipes usb{events};
    ShortSleeper sleeper;
    LinkConfig config;
    TransportObject transport;
    FixedClock clock{{2024, 3, 7, 9, 5, 0, 4}};
    std::unique_ptr<Signsim> sim;
    std::unique_ptr<Links> links;

    EndToEnd() : StoreFixture("CAFE120") {
        const char* texts[] = {"HELLO", "OFF", "WORLD"};
        for (int n = 0; n < 3; ++n) {
            setText(texts[n]);
            // Only message 1 is switched off, so Send All has two texts to send, messages 0 and 2.
            buffer->lineTables.messageOff() = n == 1;
            files->saveMessage(*buffer, n);
        }
        sim = std::make_unique<Signsim>(SIGNSIM_PATH, dir / "state.json", dir / "CAFE120.ini");
        // The port number is the index that overPty() uses in `comDevices`, so the two must agree.
        settings.comPort = 1;
    }
    void overTcp() { settings.ipAddress = "127.0.0.1", settings.ipPort = sim->tcpPort; }
    void overPty() { config.comDevices[1] = sim->pty; }
    Links& connect() {
        links = std::make_unique<Links>(dir.path(), settings, config, reports,
                                        LinkDevices{serial, usb, sleeper});
        return *links;
    }
    // The sign's state once it has taken `count` transmissions.
    json state(int count) { return signsimState(dir / "state.json", count); }
    SendResult sendAll() {
        SendOperations ops({settings, *buffer, *files, reports, transport, *links, clock});
        buffer->currentMessage = 0;
        // AlreadySaved below says that the buffer matches its file, so message 0 is loaded again
        // before the sequence starts.
        files->loadMessage(*buffer, 0);
        return ops.sendAllSequence(EditedMessage::AlreadySaved);
    }
    SendResult sendOne(int n) {
        // Each send gets a new SendOperations, while `transport` and `links` live on in the
        // fixture, as they do from one send to the next in the test below.
        SendOperations ops({settings, *buffer, *files, reports, transport, *links, clock});
        buffer->currentMessage = n;
        ops.resetSendState();
        return ops.sendOne(n);
    }
    void expectReceivedAsCopied(const json& s) {
        EXPECT_EQ(s["rejected"], 0);
        // The simulator reports the bytes in hex, so the copy in out.txt is converted before the
        // two are compared.
        EXPECT_EQ(s["lastTransmission"], hex(dir.read("out.txt")));
    }
};

class SignOverLink : public ::testing::TestWithParam<bool> {};

TEST_P(SignOverLink, SearchThenSendAllAndSendOneReachTheSign) {
    const bool tcp = GetParam();
    EndToEnd e;
    ASSERT_NE(e.sim->tcpPort, 0);
    ASSERT_FALSE(e.sim->pty.empty());
    tcp ? e.overTcp() : e.overPty();
    e.connect();

    SearchResult found = searchSign(*e.links, e.transport, e.reports);
    ASSERT_TRUE(found.found);
    EXPECT_EQ(found.signature, "364");
    // The counts given to state() run on through the whole test: the search is 1, this time format
    // 2, Send All 3 and Send one 4. A transmission added in between shifts the later ones.
    EXPECT_EQ(sendTimeFormat(*e.links, e.settings, e.transport), SendStatus::Sent);
    // The question was the first transmission the sign took.
    EXPECT_EQ(e.state(2)["timeFormat"], "M");

    ASSERT_TRUE(e.sendAll().ok());
    json s = e.state(3);
    e.expectReceivedAsCopied(s);
    // Every packet of Send All carries a checksum: configuration, time, time format, date, two
    // text files and the run sequence.
    EXPECT_EQ(s["checksumsVerified"], 7);
    EXPECT_EQ(s["time"], "09:05");
    EXPECT_EQ(s["date"], "03/07/24");
    // Files are lettered without gaps: message 1 is off, so A holds message 0 and B holds message
    // 2.
    EXPECT_EQ(s["runSequence"], "AB");
    EXPECT_EQ(textOf(s["textFiles"]["A"]), "HELLO");
    EXPECT_EQ(textOf(s["textFiles"]["B"]), "WORLD");

    ASSERT_TRUE(e.sendOne(2).ok());
    s = e.state(4);
    e.expectReceivedAsCopied(s);
    // Send one puts its text in file "?" and makes that the run sequence.
    EXPECT_EQ(s["runSequence"], "?");
    EXPECT_EQ(textOf(s["textFiles"]["?"]), "WORLD");
    // Still one question after both sends: they use the link that the search found and do not ask
    // again.
    EXPECT_EQ(s["questions"], 1);
    if (!tcp) {
        // Line settings exist only on the serial route, so TCP has nothing to compare here.
        EXPECT_EQ(e.serial.asked.back(), (LineSettings{9600, Parity::Even, 7, 2}));
    }
}

INSTANTIATE_TEST_SUITE_P(TcpAndPty, SignOverLink, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Tcp" : "Pty"; });

TEST(EndToEndFailure, SignGoneIsErrorFourOnceAndOutTxtStays) {
    EndToEnd e;
    e.overTcp();
    e.connect();
    ASSERT_TRUE(searchSign(*e.links, e.transport, e.reports).found);
    // The sign stops only after a successful search, so the failure falls in the send and not in
    // finding the sign.
    e.sim->stop();
    EXPECT_EQ(e.sendAll().outcome, SendOutcome::LinkFailed);
    int portErrors = 0;
    // The comparison adds 1 for each matching box. Send All has several packets to send, yet the
    // user must see one box, not one for each.
    for (const MessageBox& box : e.ui.boxes) portErrors += box.caption == "Error # 4";
    EXPECT_EQ(portErrors, 1);
    EXPECT_FALSE(std::filesystem::exists(e.dir / "out.txt"));
}

}  // namespace
}  // namespace signcast::testing
