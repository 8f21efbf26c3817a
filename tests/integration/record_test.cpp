// signsim --record: after a transmission, one loop of what the sign runs is written as a GIF.

#include <arpa/inet.h>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/byte_notation.h"
#include "support/signsim_process.h"
#include "support/temp_folder.h"
#include "support/workspace.h"

namespace signcast::testing {
namespace {

// Sends the bytes to a port on this machine over one connection. True means the connection was
// made and a single send took every byte; a partial send counts as failure.
bool sendTo(int port, const std::string& bytes) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // MSG_NOSIGNAL turns a connection closed by the other side into an error result, where SIGPIPE
    // would kill the test process.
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
    // Without a port there is nothing to send to, so the test stops here.
    ASSERT_NE(sim.tcpPort, 0);

    // "SALE" in Hold at speed 3: three seconds, 75 frames at 25 a second.
    const std::string transmission = testing::bytesOf(
        "<NUL><NUL><NUL><NUL><NUL><SOH>Z00<STX>E$AAU0030FF00<ETX>02F4"
        "<STX>AA<ESC>0b<FS>1<BEL>0<SUB>3<GS>00<GS>10<ETB>SALE<ETX>043C<STX>E.TUA<ETX>0162<EOT>");
    ASSERT_TRUE(sendTo(sim.tcpPort, transmission));
    // The recording appears some time after the send, so the wait polls for up to 300 x 20 ms = 6
    // seconds. If it never appears, opening the file below fails the test.
    for (int tries = 0; tries < 300 && !std::filesystem::exists(dir / "run.gif"); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));

    int error = 0;
    GifFileType* gif = DGifOpenFileName((dir / "run.gif").c_str(), &error);
    ASSERT_NE(gif, nullptr);
    // Opening reads only the file's header; the slurp reads the frames, which ImageCount and
    // SavedImages depend on.
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_EQ(gif->ImageCount, 75);
    // 80 x 3 = 240 pixels across.
    EXPECT_EQ(gif->SWidth, 80 * 3);
    // Some dot is lit in red.
    const SavedImage& first = gif->SavedImages[0];
    // RasterBits holds palette indices, so each pixel is looked up in the colour map. The limit on
    // green keeps yellow and white from passing as red.
    bool red = false;
    for (int k = 0; k < gif->SWidth * gif->SHeight; ++k) {
        const GifColorType c = gif->SColorMap->Colors[first.RasterBits[k]];
        red = red || (c.Red > 200 && c.Green < 80);
    }
    EXPECT_TRUE(red);
    // Closing frees the frames and the colour map, so it comes after the last read of them.
    DGifCloseFile(gif, &error);
}

}  // namespace
}  // namespace signcast::testing
