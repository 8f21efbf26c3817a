// `signcast-cli transmission`: the real program builds the bytes that Send All and Preview send.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/byte_notation.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace signcast {
namespace {

using testing::bytesOf;
using testing::TempFolder;

using Result = testing::CommandResult;

// Runs signcast-cli; stdout only, so raw bytes arrive untouched.
Result cli(const std::string& args) {
    return testing::runCommand(std::string(SIGNCAST_CLI) + " " + args + " 2>/dev/null");
}

std::string withChecksum(const std::string& packet) {
    int sum = 0;
    for (char c : packet) sum += static_cast<signed char>(c);
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04X", sum & 0xFFFF);
    return packet + digits;
}

std::string hex(const std::string& bytes) {
    std::string out;
    char two[4];
    for (unsigned char b : bytes) {
        std::snprintf(two, sizeof two, "%02x", b);
        out += two;
    }
    return out + "\n";
}

struct TransmissionCommand : ::testing::Test {
    TempFolder dir;
    std::string ws;
    void SetUp() override {
        ws = (dir / "ws").string();
        ASSERT_EQ(cli("init " + ws + " --display SHOP80").status, 0);
    }
};

// A new SHOP80 workspace holds one empty message: 0 characters reserve 40 (0x28); its text is
// ESC and speed 3.
TEST_F(TransmissionCommand, AllAsHex) {
    const std::string expected =
        bytesOf("<SOH>Z00") + withChecksum(bytesOf("<STX>E$AAU0028FF00<ETX>")) +
        withChecksum(bytesOf("<STX>E 0905<ETX>")) + bytesOf("<STX>E'S<ETX>00C4") +
        withChecksum(bytesOf("<STX>E;030724<ETX>")) +
        withChecksum(bytesOf("<STX>AA<ESC><ETB><ETX>")) + withChecksum(bytesOf("<STX>E.TUA<ETX>")) +
        "\x04";
    Result r = cli("-C " + ws + " transmission --all --clock 2024-03-07T09:05 --hex");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, hex(expected));
}

TEST_F(TransmissionCommand, OneAsRawBytes) {
    const std::string expected = bytesOf(
        "<SOH><SOH><SOH><SOH><SOH><SOH>Z00<STX>E "
        "2359<ETX><STX>E'S<ETX>00C4<STX>E;123199<ETX><STX>E$?AU0028FF00<ETX><STX>A?<ESC><ETB><ETX><"
        "STX>E.TU?<EOT>");
    Result r = cli("-C " + ws + " transmission --one 1 --clock 1999-12-31T23:59");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, expected);
}

TEST_F(TransmissionCommand, FailuresAndUsage) {
    EXPECT_EQ(cli("-C " + ws + " transmission --one 4").status, 1);  // no such message
    EXPECT_EQ(cli("-C " + ws + " transmission").status, 2);
    EXPECT_EQ(cli("-C " + ws + " transmission --all --one 1").status, 2);
    EXPECT_EQ(cli("-C " + ws + " transmission --all --clock 2024-13-01T00:00").status, 2);
}

// The demo workspace of every shipped profile, sent whole and each message previewed, gives the
// bytes kept in tests/transmissions/demo: a change to the code that makes a message's bytes
// shows here. SIGNCAST_UPDATE_GOLDEN=1 writes them anew, for a change that is meant.
TEST(DemoTransmissions, EveryShippedProfileSendsAsKept) {
    const bool update = std::getenv("SIGNCAST_UPDATE_GOLDEN") != nullptr;
    for (const char* display : {"SHOP80", "CAFE120", "HALL160", "BOARD8", "COLOR96"}) {
        SCOPED_TRACE(display);
        TempFolder dir;
        const std::string ws = (dir / "ws").string();
        ASSERT_EQ(cli("init " + ws + " --display " + display + " --demo").status, 0);
        const std::string clock = " --clock 2024-03-07T09:05 --hex";
        std::string sent = cli("-C " + ws + " transmission --all" + clock).out;
        for (int n = 1; n <= 3; ++n)
            sent += cli("-C " + ws + " transmission --one " + std::to_string(n) + clock).out;
        const std::filesystem::path kept = std::filesystem::path(SIGNCAST_TRANSMISSIONS_DIR) /
                                           "demo" / (display + std::string(".hex"));
        if (update) {
            std::ofstream(kept, std::ios::binary) << sent;
            continue;
        }
        std::ifstream in(kept, std::ios::binary);
        ASSERT_TRUE(in.good()) << kept;
        std::ostringstream expected;
        expected << in.rdbuf();
        EXPECT_EQ(sent, expected.str());
    }
}

}  // namespace
}  // namespace signcast
