// `signcast-cli transmission`: the real program builds the bytes that Send All and Preview send.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/run_command.h"
#include "support/temp_folder.h"

namespace signcast {
namespace {

using namespace std::string_literals;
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
        "\x01"
        "Z00" +
        withChecksum(
            "\x02"
            "E$"
            "AAU0028FF00"
            "\x03") +
        withChecksum(
            "\x02"
            "E 0905"
            "\x03") +
        "\x02"
        "E'S"
        "\x03"
        "00C4" +
        withChecksum(
            "\x02"
            "E;030724"
            "\x03") +
        withChecksum(
            "\x02"
            "AA"
            "\x1B\x17"
            "\x03") +
        withChecksum(
            "\x02"
            "E.TUA"
            "\x03") +
        "\x04";
    Result r = cli("-C " + ws + " transmission --all --clock 2024-03-07T09:05 --hex");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, hex(expected));
}

TEST_F(TransmissionCommand, OneAsRawBytes) {
    const std::string expected =
        "\x01\x01\x01\x01\x01\x01"
        "Z00"
        "\x02"
        "E 2359"
        "\x03"
        "\x02"
        "E'S"
        "\x03"
        "00C4"
        "\x02"
        "E;123199"
        "\x03"
        "\x02"
        "E$?AU0028FF00"
        "\x03"
        "\x02"
        "A?"
        "\x1B\x17"
        "\x03"
        "\x02"
        "E.TU?"
        "\x04"s;
    Result r = cli("-C " + ws + " transmission --one 0 --clock 1999-12-31T23:59");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, expected);
}

TEST_F(TransmissionCommand, FailuresAndUsage) {
    EXPECT_EQ(cli("-C " + ws + " transmission --one 3").status, 1);  // no such message
    EXPECT_EQ(cli("-C " + ws + " transmission").status, 2);
    EXPECT_EQ(cli("-C " + ws + " transmission --all --one 0").status, 2);
    EXPECT_EQ(cli("-C " + ws + " transmission --all --clock 2024-13-01T00:00").status, 2);
}

}  // namespace
}  // namespace signcast
