// signsim --record: after a transmission, one loop of what the sign runs is written as a GIF.

#include <arpa/inet.h>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/signsim_process.h"
#include "support/temp_folder.h"
#include "support/workspace.h"

namespace signcast::testing {
namespace {

using namespace std::string_literals;

bool sendTo(int port, const std::string& bytes) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok =
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    ::close(fd);
    return ok;
}

TEST(Record, WritesOneLoopOfWhatTheSignRuns) {
    TempFolder dir;
    makeWorkspace(dir, "SHOP80");
    for (const auto& font : std::filesystem::directory_iterator(
             std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "fonts"))
        std::filesystem::copy_file(font.path(), dir.path() / font.path().filename());
    Signsim sim(SIGNSIM_PATH, dir / "state.json", dir / "SHOP80.ini", dir / "run.gif");
    ASSERT_NE(sim.tcpPort, 0);

    // "SALE" in Hold at speed 3: three seconds, 75 frames at 25 a second.
    const std::string transmission =
        "\0\0\0\0\0\x01Z00\x02"
        "E$AAU0030FF00\x03"
        "02F4"
        "\x02"
        "AA\x1B"
        "0b\x1C"
        "1\x07"
        "0\x1A"
        "3\x1D"
        "00\x1D"
        "10\x17SALE\x03"
        "043C"
        "\x02"
        "E.TUA\x03"
        "0162\x04"s;
    ASSERT_TRUE(sendTo(sim.tcpPort, transmission));
    for (int tries = 0; tries < 300 && !std::filesystem::exists(dir / "run.gif"); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));

    int error = 0;
    GifFileType* gif = DGifOpenFileName((dir / "run.gif").c_str(), &error);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_EQ(gif->ImageCount, 75);
    EXPECT_EQ(gif->SWidth, 80 * 3);
    // Some dot is lit in red.
    const SavedImage& first = gif->SavedImages[0];
    bool red = false;
    for (int k = 0; k < gif->SWidth * gif->SHeight; ++k) {
        const GifColorType c = gif->SColorMap->Colors[first.RasterBits[k]];
        red = red || (c.Red > 200 && c.Green < 80);
    }
    EXPECT_TRUE(red);
    DGifCloseFile(gif, &error);
}

}  // namespace
}  // namespace signcast::testing
