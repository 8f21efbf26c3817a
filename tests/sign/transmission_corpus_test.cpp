// Complete transmissions worked out by hand (tests/transmissions), checked against both ends of
// the wire: the send operations must build them byte for byte, and the virtual sign, which checks
// framing and checksums with its own code, must take them whole and read what was typed.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "protocol/protocol_level.h"
#include "protocol/send_operations.h"
#include "protocol_fixture.h"
#include "settings/settings.h"
#include "sign_state.h"
#include "support/byte_notation.h"
#include "support/signsim_process.h"

namespace signcast::testing {
namespace {

using namespace std::string_literals;

// Reads a corpus file, written in byte notation; line ends and comment lines (starting with
// '#') are no part of the transmission.
std::string corpus(const std::string& name) {
    std::ifstream in(std::string(SIGNCAST_TRANSMISSIONS_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    std::string out, line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        out += bytesOf(line);
    }
    return out;
}

struct Sender : Workspace {
    TransportObject transport;
    RecordingLink link;
    FixedClock clock{{2024, 3, 7, 9, 5, 0, 4}};
    std::unique_ptr<SendOperations> ops;

    explicit Sender(std::string_view display) : Workspace(display) {
        transport.protocolLevel = protocolLevelFor(settings.protocol);
        transport.portNumber = 1;
        ops = std::make_unique<SendOperations>(
            SendContext{settings, *buffer, *files, reports, transport, link, clock});
    }
    Typist fresh() {
        clearBuffer(*buffer, ClearKind::KeepAttributes);
        return Typist{*buffer};
    }
    void save(int number, bool on = true) {
        buffer->lineTables.messageOff() = on ? 0 : kMessageOff;
        files->saveMessage(*buffer, number);
    }
};

// The virtual sign of the same profile, after taking one transmission.
struct Sign {
    std::vector<std::string> log;
    SignMemory sign;

    Sign(const Settings& settings, const std::string& transmission)
        : sign({settings.signature, {protocolLevelFor(settings.protocol), settings.pageSize()}},
               [this](const std::string& line) { log.push_back(line); }) {
        sign.receive(
            {reinterpret_cast<const std::uint8_t*>(transmission.data()), transmission.size()});
    }
    nlohmann::json state() const { return signsim::stateJson(sign); }
};

// The items of one text file that match a key, as "text" values joined with '|'.
std::string runsWith(const nlohmann::json& file, const std::string& key,
                     const nlohmann::json& value) {
    std::string out;
    for (const auto& frame : file["frames"])
        for (const auto& item : frame["items"])
            if (item.contains("text") && item.value(key, nlohmann::json()) == value) {
                if (!out.empty()) out += '|';
                out += item["text"].get<std::string>();
            }
    return out;
}

void expectTaken(const Sign& s, int checksums) {
    const nlohmann::json state = s.state();
    EXPECT_EQ(state["rejected"], 0) << (s.log.empty() ? "" : s.log.front());
    EXPECT_EQ(state["checksumsVerified"], checksums);
}

TEST(TransmissionCorpus, PaletteSendAll) {
    const std::string expected = corpus("palette_send_all.txt");
    Sender s("SHOP80");
    s.fresh().type("Fresh bread");
    s.save(0);
    s.fresh().type("off");
    s.save(1, false);
    Typist t = s.fresh();
    t.type("Caf\xE9 open\rHot ");
    t.colour = kFlashBit;
    t.type("soup");
    t.colour = 0;
    t.type("\rtoday ");
    t.colour = 1;  // dim red
    t.type("only");
    t.colour = 0;
    t.type("\r");
    for (int k = 0; k < 14; ++k) t.type("coffee and cake all day ");
    s.save(2);
    s.files->loadMessage(*s.buffer, 0);
    ASSERT_TRUE(s.ops->sendAll().ok());
    EXPECT_EQ(s.link.last(), expected);

    const Sign sign(s.settings, expected);
    expectTaken(sign, 7);
    const nlohmann::json state = sign.state();
    EXPECT_EQ(state["runSequence"], "AB");
    EXPECT_EQ(textOf(state["textFiles"]["A"]), "Fresh bread");
    const nlohmann::json& b = state["textFiles"]["B"];
    EXPECT_EQ(runsWith(b, "flash", true), "soup");
    EXPECT_EQ(runsWith(b, "colour", "4"), "only");
    EXPECT_EQ(textOf(b).substr(0, 10), "Caf\u00e9 open");
}

TEST(TransmissionCorpus, RgbSendAll) {
    const std::string expected = corpus("rgb_send_all.txt");
    Sender s("COLOR96");
    Typist t = s.fresh();
    t.colour = 0x0080FFu;  // red FF, green 80, blue 00 as 0x00BBGGRR
    t.type("Open\r");
    t.colour = 0x00FF00u | kRgbFlashBit;
    t.type("late");
    s.save(0);
    Typist sale = s.fresh();
    sale.colour = 9;
    sale.mode = 2;
    sale.speed = 5;
    sale.type("Sale");
    s.save(1);
    s.files->loadMessage(*s.buffer, 0);
    ASSERT_TRUE(s.ops->sendAll().ok());
    EXPECT_EQ(s.link.last(), expected);

    const Sign sign(s.settings, expected);
    expectTaken(sign, 7);
    const nlohmann::json state = sign.state();
    const nlohmann::json& a = state["textFiles"]["A"];
    EXPECT_EQ(runsWith(a, "colour", "#FF8000"), "Open");
    EXPECT_EQ(runsWith(a, "flash", true), "late");
    EXPECT_EQ(runsWith(a, "colour", "#00FF00"), "late");
    const nlohmann::json& b = state["textFiles"]["B"];
    EXPECT_EQ(b["frames"][0]["mode"], "b");
    EXPECT_EQ(runsWith(b, "speed", 5), "Sale");
}

TEST(TransmissionCorpus, PreviewWithAHeader) {
    const std::string expected = corpus("preview_with_header.txt");
    Sender s("CAFE120");
    Typist t = s.fresh();
    t.type("Soup 4.50\rTea 2.00\r");
    t.speed = 1;
    t.type("Cake 3.00");
    s.save(0);
    s.fresh().type("Menu");
    s.buffer->headerMode = true;
    ASSERT_TRUE(s.ops->preview().ok());
    EXPECT_EQ(s.link.last(), expected);

    const Sign sign(s.settings, expected);
    expectTaken(sign, 1);
    const nlohmann::json file = sign.state()["textFiles"]["?"];
    ASSERT_EQ(file["frames"].size(), 2u);
    EXPECT_EQ(file["frames"][0]["position"], "\"");
    EXPECT_EQ(textOf(file), "MenuSoup 4.50Tea 2.00Cake 3.00");
    // Under a one-line header each message line is a page of the sign's own.
    EXPECT_EQ(runsWith(file, "speed", 3), "Menu|Soup 4.50|Tea 2.00");
    EXPECT_EQ(runsWith(file, "speed", 1), "Cake 3.00");
}

// A transmission the sender got wrong shows at the sign as a rejection: one byte changed in each
// packet that carries a checksum, or a checksum digit changed, is refused.
TEST(TransmissionCorpus, TheSignRefusesAPacketWhoseChecksumDoesNotMatch) {
    const std::string good = corpus("palette_send_all.txt");
    Settings shop;
    shop.signature = "215";
    shop.protocol = 1;
    shop.linesPerPage = 1;
    for (const std::string& wrong :
         {"AU0035"s, "E 0905"s, "Fresh"s, "coffee"s, "E.TUAB"s, bytesOf("<ETX>0595")}) {
        std::string bad = good;
        const std::size_t at = bad.find(wrong);
        ASSERT_NE(at, std::string::npos) << wrong;
        bad[at + wrong.size() - 1] ^= 1;
        const Sign sign(shop, bad);
        EXPECT_EQ(sign.state()["rejected"], 1) << wrong;
        EXPECT_EQ(sign.state()["runSequence"], "") << wrong;
    }
    // A sender that lost bit 15 of the sum: the long text packet sums to 0x81CF.
    std::string bad = good;
    const std::size_t at = bad.find(bytesOf("<ETX>81CF"));
    ASSERT_NE(at, std::string::npos);
    bad[at + 1] = '0';
    EXPECT_EQ(Sign(shop, bad).state()["rejected"], 1);
}

}  // namespace
}  // namespace signcast::testing
