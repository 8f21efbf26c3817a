// `signcast-cli play`: the real program on a real workspace writes the loop that Preview or
// Send All would start, as an animated GIF that reads back frame for frame.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "protocol/protocol_level.h"
#include "sign/gif_recording.h"
#include "sign/player.h"
#include "support/run_command.h"
#include "support/temp_folder.h"
#include "support/workspace.h"

namespace signcast::testing {
namespace {

// Standard error is folded into standard output, so a test finds results, warnings and errors in
// the one `out`. The arguments reach the shell as they are, without added quoting.
CommandResult cli(const std::string& args) {
    return runCommand(std::string(SIGNCAST_CLI) + " " + args + " 2>&1");
}

// The `\r` stays an escape in the raw string and becomes a carriage return in the JSON, ending the
// first line. The two entries of `lines` thus belong to SALE and to the time object, and the test
// below counts two pages.
constexpr const char* kMessage = R"({
  "format": "signcast-message", "version": 1, "colours": "palette", "on": true,
  "message": {"lines": [{"mode": 8, "speed": 2, "justify": "centre"}, {"mode": 2, "speed": 5, "justify": "centre"}],
              "runs": [{"text": "SALE\r", "colour": 0, "flash": false, "font": 1, "aspect": 0},
                       {"text": "23:30", "colour": 0, "flash": true, "font": 1, "aspect": 0, "object": "time"}]}
})";

// Two routes lead to the frame count and must agree: the GIF that `play` writes, and the bytes of
// `transmission` taken into a SignMemory and played by a Player here. Both commands and the Player
// need the same clock, because the message shows the time.
TEST(PlayCommand, WritesOneLoopOfWhatPreviewSends) {
    TempFolder dir;
    const std::string ws = (dir / "ws").string();
    ASSERT_EQ(cli("init " + ws + " --display SHOP80").status, 0);
    dir.write("m.json", kMessage);
    ASSERT_EQ(cli("-C " + ws + " import 1 " + (dir / "m.json").string()).status, 0);
    const CommandResult play =
        cli("-C " + ws + " play --one 1 --fps 20 --clock 2024-03-07T09:05 -o " +
            (dir / "out.gif").string());
    ASSERT_EQ(play.status, 0) << play.out;

    // The same transmission, read by the sign model and played here.
    const CommandResult sent = runCommand(std::string(SIGNCAST_CLI) + " -C " + ws +
                                          " transmission --one 1 --clock 2024-03-07T09:05 --hex");
    ASSERT_EQ(sent.status, 0);
    std::vector<std::uint8_t> bytes;
    // Two hexadecimal digits make one byte. The bound `i + 1 < size` leaves out a lone last
    // character: for "5A" and a newline, size 3, the loop reads at 0 and stops at 2, so `stoi`
    // never sees the newline.
    for (std::size_t i = 0; i + 1 < sent.out.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(sent.out.substr(i, 2), nullptr, 16)));
    Settings settings;
    RecordingUi ui;
    Reports reports(ui);
    // The sign model, the fonts and the player are all built from these settings, so nothing after
    // this line means much if they were not read.
    ASSERT_EQ(readSettings(ws, settings, reports), ReadStatus::Ok);
    const SignModel model{settings.signature,
                          {protocolLevelFor(settings.protocol), settings.pageSize()}};
    SignMemory memory(model, [](const std::string&) {});
    memory.receive(bytes);
    auto fonts = std::make_unique<Fonts>();
    loadFonts(ws, settings.protocol, settings.xres, *fonts);
    Player player({settings.xres, settings.yres, settings.numberOfLines, settings.protocol, model},
                  *fonts, {2024, 3, 7, 9, 5, 0, 4});
    player.play(memory);
    ASSERT_EQ(player.pages().size(), 2u);

    int error = 0;
    GifFileType* gif = DGifOpenFileName((dir / "out.gif").c_str(), &error);
    ASSERT_NE(gif, nullptr);
    // ImageCount grows as the images are read, so it holds the full number only after the slurp.
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    GifRecording recording;
    // Must equal the `--fps` given to `play` above.
    recording.fps = 20;
    EXPECT_EQ(gif->ImageCount, gifFrameCount(player, recording));
    // Works the count out again without gifFrameCount. A part of a frame counts as a whole one: a
    // loop of 3.01 s at 20 frames a second is 60.2, so 61 frames.
    EXPECT_EQ(gif->ImageCount, static_cast<int>(std::ceil(player.loopSeconds() * 20)));
    // Frees `gif`, so ImageCount has to be read before this.
    DGifCloseFile(gif, &error);
}

TEST(PlayCommand, WarningsNameTheMessageAndPage) {
    TempFolder dir;
    const std::string ws = (dir / "ws").string();
    ASSERT_EQ(cli("init " + ws + " --display SHOP80").status, 0);  // message 0: on and empty
    dir.write("off.json",
              R"({"format": "signcast-message", "version": 1, "colours": "palette", "on": false,
        "message": {"lines": [{"mode": 2, "speed": 3, "justify": "centre"}],
                    "runs": [{"text": "OFF", "colour": 0, "flash": false, "font": 1, "aspect": 0}]}})");
    dir.write("fast.json",
              R"({"format": "signcast-message", "version": 1, "colours": "palette", "on": true,
        "message": {"lines": [{"mode": 2, "speed": 0, "justify": "centre"}],
                    "runs": [{"text": "BIG SALE NOW", "colour": 0, "flash": false, "font": 1, "aspect": 0}]}})");
    ASSERT_EQ(cli("-C " + ws + " import 2 " + (dir / "off.json").string()).status, 0);
    ASSERT_EQ(cli("-C " + ws + " import 3 " + (dir / "fast.json").string()).status, 0);
    const CommandResult all = cli("-C " + ws + " play --all --warnings");
    EXPECT_EQ(all.status, 0);
    // The whole output is compared, so message 2, which is off, is shown to give no warning.
    EXPECT_EQ(all.out,
              "message 1 page 1: Shows nothing\nmessage 3 page 1: Up for less than 0.3 s a word\n");
    EXPECT_EQ(cli("-C " + ws + " play --one 3 --warnings").out,
              "message 3 page 1: Up for less than 0.3 s a word\n");
}

TEST(PlayCommand, RefusesWhatItCannotDo) {
    TempFolder dir;
    const std::string ws = (dir / "ws").string();
    ASSERT_EQ(cli("init " + ws + " --display SHOP80").status, 0);
    // Status 2 answers a command line that is refused as it stands; status 1, below, a proper
    // command that fails while it runs.
    EXPECT_EQ(cli("-C " + ws + " play --one 1").status, 2);  // no output file
    EXPECT_EQ(cli("-C " + ws + " play --all --fps 60 -o x.gif").status, 2);
    EXPECT_EQ(cli("-C " + ws + " play --one 1 -o no/such/folder/x.gif").status, 1);
}

}  // namespace
}  // namespace signcast::testing
