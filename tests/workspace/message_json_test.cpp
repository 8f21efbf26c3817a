// The JSON exchange against the editor: what `export` and `import` write is what the editor
// saves, byte for byte.

#include "workspace/message_json.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/profile_file.h"
#include "store/pages.h"
#include "support/json_workspace.h"

namespace signcast {
namespace {

using nlohmann::json;
using testing::difference;
using testing::EditorFixture;
using testing::JsonWorkspace;
using testing::makeFontWorkspace;
using testing::TempFolder;

using testing::kDisplays;

// Message 0 as a sign owner makes it in the editor: a header where the sign has one, colours,
// flash, a time, a date and an animation, pages with their own modes and speeds, lines the wrap
// breaks, and the message switched off. Left saved.
void composeInEditor(EditorFixture& f) {
    Editor& e = f.e();
    // Only what the sign offers can be clicked.
    auto click = [&](int control) {
        ASSERT_TRUE(e.controlEnabled(control)) << control;
        e.command(control);
    };
    // The colour buttons the sign offers, effects last.
    std::vector<int> colours;
    const bool rgb = e.settings().isRgb();
    const int first = static_cast<int>(rgb ? Control::RgbColour0 : Control::Colour0) + 1;
    for (int control = first + (rgb ? 27 : 10); control >= first; --control)
        if (e.controlEnabled(control)) colours.push_back(control);
    ASSERT_FALSE(colours.empty());

    if (e.settings().headerAllowed()) {
        click(static_cast<int>(Control::Header));
        f.type("Menu");
        click(static_cast<int>(Control::Header));
    }
    f.type("Open ");
    click(colours.front());
    f.type("now ");
    click(static_cast<int>(Control::Flash));
    f.type("!");
    click(static_cast<int>(Control::Flash));
    e.command(Control::InsertTime);
    f.type(" ");
    e.command(Control::InsertDate);
    f.type("\r");
    e.selectListValue(Control::ModeList, 6);
    e.selectListValue(Control::SpeedList, 1);
    click(colours.back());
    f.type("A second page that is far too long for one line of the sign\r");
    e.command(Control::Animation1);
    f.type("\r");
    e.selectListValue(Control::ModeList, 2);
    e.selectListValue(Control::SpeedList, 5);
    click(colours[colours.size() / 2]);
    f.type("Last");
    click(static_cast<int>(Control::MessageOnOff));
    e.command(Control::FirstMessage);
}

TEST(MessageJson, AnEditorMessageComesBackByteForByteOnEveryProfile) {
    for (const char* display : kDisplays) {
        EditorFixture made(display);
        composeInEditor(made);
        ASSERT_TRUE(made.buffer().messageIsOff()) << display;

        JsonWorkspace from(made.dir);
        const json message = from.exported(0);
        const std::string text = message.dump();
        EXPECT_NE(text.find("\"animation\""), std::string::npos) << display;
        EXPECT_NE(text.find("\"code\""), std::string::npos) << display;

        TempFolder other;
        makeFontWorkspace(other, display);
        JsonWorkspace to(other);
        ASSERT_EQ(to.import(0, message), "") << display;
        for (const char* name : {"msg0", "msh0", "dms0", "dmh0"})
            EXPECT_EQ(difference(made.dir, other, name), "") << display;
        EXPECT_EQ(to.exported(0).dump(), text) << display;
    }
}

// A message written by hand, with no soft breaks, is saved by import with --fit as the editor saves
// it once opened: the same breaks, the same bytes, for the header too, cut to its lines.
TEST(MessageJson, AnImportedMessageIsTheOneTheEditorSaves) {
    for (const char* display : kDisplays) {
        Settings settings;
        TempFolder importedCopy;
        const bool rgb = std::string_view(display) == "COLOR96";
        const json colour = rgb ? json("#FF0000") : json(0);
        const json message = {{"format", "signcast-message"},
                              {"colours", rgb ? "rgb" : "palette"},
                              {"header",
                               {{"lines", {{{"mode", 2}, {"speed", 3}, {"justify", "centre"}}}},
                                {"runs",
                                 {{{"text", "A header far too long for the one line a header has"},
                                   {"colour", colour},
                                   {"font", 1},
                                   {"aspect", 0}}}}}},
                              {"message",
                               {{"lines",
                                 {{{"mode", 2}, {"speed", 3}, {"justify", "centre"}},
                                  {{"mode", 6}, {"speed", 1}, {"justify", "left"}}}},
                                {"runs",
                                 {{{"text", "Coffee and cake for two, every day until six\rNow"},
                                   {"colour", colour},
                                   {"font", 1},
                                   {"aspect", 0}}}}}}};
        EditorFixture f(display, [&](const TempFolder& dir) {
            JsonWorkspace ws(dir);
            settings = ws.settings;
            ASSERT_EQ(ws.import(0, message, HeaderFit::Cut), "") << display;
            for (const auto& file : std::filesystem::directory_iterator(dir.path()))
                std::filesystem::copy_file(file.path(),
                                           importedCopy / file.path().filename().string());
        });
        const std::string messageFile = f.e().files().messagePath(0).filename().string();
        const std::string headerFile = f.e().files().headerPath(0).filename().string();
        EXPECT_NE(importedCopy.read(messageFile).find('\f'), std::string::npos) << display;
        // Entering header mode saves the message as the editor shows it, leaving it the header.
        if (settings.headerAllowed()) {
            f.e().command(Control::Header);
            EXPECT_EQ(difference(importedCopy, f.dir, messageFile), "") << display;
            f.e().command(Control::Header);
            EXPECT_EQ(difference(importedCopy, f.dir, headerFile), "") << display;
        } else {
            f.e().command(Control::FirstMessage);
        }
        EXPECT_EQ(difference(importedCopy, f.dir, messageFile), "") << display;
    }
}

// An animation is one the sign's palette offers, at the start of a line; anything else is
// refused before a file is written.
TEST(MessageJson, AnimationsAreOnesThePaletteOffersAtALineStart) {
    struct Case {
        const char* display;
        json before;  // the run before the animation, or null
        json code;
        const char* refusal;  // empty when taken
    };
    const json line = {{"text", "A\r"}, {"colour", 0}, {"font", 1}, {"aspect", 0}};
    const json midLine = {{"text", "A"}, {"colour", 0}, {"font", 1}, {"aspect", 0}};
    const Case cases[] = {
        {"SHOP80", nullptr, "W", ""},
        {"SHOP80", line, "9", ""},
        {"SHOP80", nullptr, "\u0004",
         "message run 1: code 4 is not an animation this sign offers; it offers 8 (Welcome), 9 "
         "(Slot machine), S (Thank You), U (No smoking), W (Animal), X (Fireworks), Y (Turbo "
         "Car), Z (Cherry Bomb), V (Don't Drink)"},
        {"BOARD8", nullptr, "7", "message run 1: code \"7\" is not an animation this sign offers"},
        // After other text it is given a line: by the wrap where it does not fit beside it.
        {"SHOP80", midLine, "W", ""},
        {"BOARD8", midLine, "W", ""},
        {"CAFE120", midLine, "W",
         "message run 2: an animation has a page of its own on this sign and must start a line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.display) + " " + c.code.dump() + " " + c.before.dump());
        TempFolder dir;
        makeFontWorkspace(dir, c.display);
        JsonWorkspace ws(dir);
        json runs = json::array();
        if (!c.before.is_null()) runs.push_back(c.before);
        runs.push_back({{"text", "\u00FE"},
                        {"colour", 0},
                        {"font", 1},
                        {"aspect", 0},
                        {"object", "animation"},
                        {"code", c.code}});
        const json message = {{"format", "signcast-message"},
                              {"colours", "palette"},
                              {"message", {{"lines", json::array()}, {"runs", runs}}}};
        const std::string problem = ws.import(0, message);
        EXPECT_EQ(problem.substr(0, std::string(c.refusal).size()), c.refusal);
        EXPECT_EQ(problem.empty(), *c.refusal == 0) << problem;
        EXPECT_EQ(std::filesystem::exists(ws.files->messagePath(0)), *c.refusal == 0);
        if (!problem.empty()) continue;
        clearBuffer(*ws.buffer, ClearKind::FullReset);
        ws.files->loadMessage(*ws.buffer, 0);
        const MessageBuffer& buffer = *ws.buffer;
        const int at = buffer.length - 1;
        ASSERT_EQ(buffer.charAt(at), kAnimationPlaceholder);
        EXPECT_TRUE(at == 0 || isLineBreak(buffer.charAt(at - 1)));
        EXPECT_EQ(json(std::string(
                      1, static_cast<char>(buffer.text.objectCodes[static_cast<std::size_t>(at)]))),
                  c.code);
    }
}

// RGB colours: the four effects by name, every other colour as "#RRGGBB" with red first, and
// every one comes back as it was stored; palette codes stay numbers.
TEST(MessageJson, EveryColourSurvivesTheRoundTrip) {
    struct Case {
        const char* display;
        std::uint32_t stored;  // flash included
        json written;
    };
    const Case cases[] = {
        {"COLOR96", 0x0000FF, "#FF0000"},
        {"COLOR96", 0xFF0000, "#0000FF"},
        {"COLOR96", 0x563412, "#123456"},
        {"COLOR96", 0x000000, "#000000"},
        {"COLOR96", 0x000001, "#010000"},
        {"COLOR96", 0x000008, "#080000"},
        {"COLOR96", 9, "rainbow 1"},
        {"COLOR96", 10, "rainbow 2"},
        {"COLOR96", 11, "colour mix"},
        {"COLOR96", 12 | kRgbFlashBit, "auto colour"},
        {"COLOR96", 0x00000D, "#0D0000"},
        {"COLOR96", 0x090000, "#000009"},
        {"SHOP80", 0, 0},
        {"SHOP80", 1 | kFlashBit, 1},
    };
    for (const Case& c : cases) {
        TempFolder a, b;
        makeFontWorkspace(a, c.display);
        makeFontWorkspace(b, c.display);
        JsonWorkspace from(a), to(b);
        MessageBuffer& buffer = *from.buffer;
        clearBuffer(buffer, ClearKind::FullReset);
        buffer.text.chars[0] = 'A';
        buffer.setColourAt(0, c.stored);
        buffer.length = 1;
        from.files->saveMessage(buffer, 0);

        const json message = from.exported(0);
        const json& run = message["message"]["runs"][0];
        EXPECT_EQ(run["colour"], c.written) << c.display << " " << c.stored;
        const std::uint32_t flash = from.settings.isRgb() ? kRgbFlashBit : kFlashBit;
        EXPECT_EQ(run["flash"], (c.stored & flash) != 0) << c.stored;
        ASSERT_EQ(to.import(0, message), "") << c.stored;
        clearBuffer(*to.buffer, ClearKind::FullReset);
        to.files->loadMessage(*to.buffer, 0);
        EXPECT_EQ(to.buffer->colourAt(0), c.stored) << c.display << " " << c.written;
        EXPECT_EQ(difference(a, b, "msg0"), "") << c.stored;
    }
}

// Message 0 as it loads, one entry per position that is not a soft break: the character with
// every attribute it carries, its page's mode and speed and its line's alignment.
std::vector<std::string> withoutSoftBreaks(JsonWorkspace& ws) {
    clearBuffer(*ws.buffer, ClearKind::FullReset);
    ws.files->loadMessage(*ws.buffer, 0);
    const MessageBuffer& buffer = *ws.buffer;
    std::vector<std::string> out;
    for (int p = 0; p < buffer.length; ++p) {
        const auto i = static_cast<std::size_t>(p);
        if (buffer.charAt(p) == kSoftBreak) continue;
        out.push_back(std::to_string(buffer.charAt(p)) + " " + std::to_string(buffer.colourAt(p)) +
                      " " + std::to_string(buffer.text.fontSlots[i]) + " " +
                      std::to_string(buffer.text.aspects[i]) + " " +
                      std::to_string(static_cast<int>(buffer.text.objectMarks[i])) + " " +
                      std::to_string(modeAt(buffer, p)) + " " + std::to_string(speedAt(buffer, p)) +
                      " " + std::to_string(justificationAt(buffer, p)));
    }
    return out;
}

// Messages written by hand, their text not yet wrapped, on every profile (some lack colours,
// fonts and aspects): each character keeps its colour, flash, font and aspect, its page's mode
// and speed and its line's alignment, whatever lines the wrap adds; and what export then writes,
// import of the same workspace takes and saves byte for byte.
TEST(MessageJson, GeneratedMessagesKeepTheirAttributesThroughWrapAndRoundTrip) {
    std::mt19937 random(27);
    for (const char* display : kDisplays) {
        TempFolder dir;
        makeFontWorkspace(dir, display);
        JsonWorkspace ws(dir);
        for (int round = 0; round < 12; ++round) {
            std::vector<testing::GivenCharacter> given;
            const json message = testing::generatedMessage(ws.settings, random, given);
            ASSERT_EQ(ws.import(0, message), "") << display << " round " << round;

            clearBuffer(*ws.buffer, ClearKind::FullReset);
            ws.files->loadMessage(*ws.buffer, 0);
            const MessageBuffer& buffer = *ws.buffer;
            std::size_t k = 0;
            for (int p = 0; p < buffer.length; ++p) {
                if (isLineBreak(buffer.charAt(p))) continue;
                ASSERT_LT(k, given.size()) << display << " round " << round;
                const testing::GivenCharacter& g = given[k++];
                const std::string where = std::string(display) + " round " + std::to_string(round) +
                                          " position " + std::to_string(p);
                ASSERT_EQ(buffer.charAt(p), static_cast<std::uint8_t>(g.c)) << where;
                EXPECT_EQ(buffer.text.fontSlots[static_cast<std::size_t>(p)], g.font) << where;
                EXPECT_EQ(buffer.text.aspects[static_cast<std::size_t>(p)], g.aspect) << where;
                EXPECT_EQ(modeAt(buffer, p), g.mode) << where;
                EXPECT_EQ(speedAt(buffer, p), g.speed) << where;
                EXPECT_EQ(justificationAt(buffer, p), g.left) << where;
            }
            EXPECT_EQ(k, given.size()) << display << " round " << round;

            // Soft breaks aside: the wrap does not always place them alike a second time.
            const std::vector<std::string> first = withoutSoftBreaks(ws);
            ASSERT_EQ(ws.import(0, ws.exported(0)), "") << display << " round " << round;
            EXPECT_EQ(withoutSoftBreaks(ws), first) << display << " round " << round;
        }
    }
}

// A header holding a colour the sign lacks is held to the sign's colours as its message is, so
// that what export writes import takes: on a sign without brown, and on one without red.
TEST(MessageJson, AColourTheSignLacksExportsAsImportTakesIt) {
    for (const char* lacking : {"Color7", "Color0"}) {
        TempFolder dir;
        makeFontWorkspace(dir, "CAFE120");
        writeProfileString(dir / "CAFE120.ini", "Colors", lacking, "No");
        JsonWorkspace ws(dir);
        MessageBuffer& buffer = *ws.buffer;
        for (FileKind kind : {FileKind::Header, FileKind::Message}) {
            clearBuffer(buffer, ClearKind::FullReset);
            buffer.text.chars[0] = 'A';
            buffer.text.chars[1] = 'B';
            buffer.setColourAt(1, 7);
            buffer.length = 2;
            if (kind == FileKind::Header)
                ws.files->saveHeader(buffer, 0);
            else
                ws.files->saveMessage(buffer, 0);
        }
        const json message = ws.exported(0);
        EXPECT_EQ(message["header"]["runs"].size(), std::string(lacking) == "Color7" ? 1u : 2u)
            << lacking;
        EXPECT_EQ(ws.import(0, message), "") << lacking;
        EXPECT_EQ(ws.exported(0), message) << lacking;
    }
}

}  // namespace
}  // namespace signcast
