// Copying a message into a workspace of another sign: what the other sign lacks becomes the
// nearest it offers, and every change is reported.

#include "workspace/message_copy.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/profile_file.h"
#include "store/pages.h"
#include "support/json_workspace.h"

namespace signcast {
namespace {

using nlohmann::json;
using testing::JsonWorkspace;
using testing::makeFontWorkspace;
using testing::TempFolder;

// A source and a target workspace, each of a shipped profile.
struct CopyPair {
    // Declared before the workspaces, so that the folders outlive them: members are destroyed in
    // reverse order.
    TempFolder a, b;
    std::unique_ptr<JsonWorkspace> from, to;

    // `tweak` changes the target's profile before it is read: "Section/Key=Value".
    CopyPair(const char* source, const char* target, const std::string& tweak = "") {
        makeFontWorkspace(a, source);
        makeFontWorkspace(b, target);
        if (!tweak.empty()) {
            // "Animations/ani6=Fish" has its slash at 10 and its equals sign at 15, which gives
            // the section "Animations", the key of 15 - 10 - 1 = 4 characters "ani6" and the value
            // "Fish". The write comes before the workspaces are made, as they read the profile
            // then.
            const auto slash = tweak.find('/'), equals = tweak.find('=');
            writeProfileString(b / (std::string(target) + ".ini"), tweak.substr(0, slash),
                               tweak.substr(slash + 1, equals - slash - 1),
                               tweak.substr(equals + 1));
        }
        from = std::make_unique<JsonWorkspace>(a);
        to = std::make_unique<JsonWorkspace>(b);
    }
    // Copies with the source's own buffer and reports. A test that wants to look at the source
    // message afterwards loads it again from its file.
    CopyOutcome copy(CopyRequest request = {}) {
        return copyMessage({*from->files, from->fonts, from->animations},
                           {*to->files, to->fonts, to->animations}, *from->buffer, from->reports,
                           request);
    }
};

// Each mapping ends in a line break, so a test can search for "font 3 -> 1\n" without also
// matching "font 3 -> 10".
std::string lines(const CopyOutcome& outcome) {
    std::string out;
    for (const Mapping& m : outcome.mappings) out += mappingLine(m) + "\n";
    return out;
}

// A run with plain attributes unless told otherwise, so that a case can vary one thing at a time.
// The colour is a number for a palette sign and a string for an RGB one.
json run(const std::string& text, const json& colour, int font = 1, int aspect = 0,
         bool flash = false) {
    return {
        {"text", text}, {"colour", colour}, {"flash", flash}, {"font", font}, {"aspect", aspect}};
}

// Wraps runs and lines as a whole message. The kind of colours comes from the settings given, so
// these must be the source's, the workspace that imports it. Without a header argument the header
// is null.
json message(const Settings& settings, json runs, json lines = json::array(),
             const json& header = nullptr) {
    return {{"format", "signcast-message"},
            {"colours", settings.isRgb() ? "rgb" : "palette"},
            {"header", header},
            {"message", {{"lines", std::move(lines)}, {"runs", std::move(runs)}}}};
}

// Speed and alignment are fixed, so two lines made here differ in their mode alone.
json line(int mode) { return {{"mode", mode}, {"speed", 1}, {"justify", "centre"}}; }

// Mode numbers as the messages give them; the reports write the same modes by name.
constexpr int kSlide = 13, kSnow = 14, kScroll = 12;

// One case per kind of mapping: the message given on the source, the line its copy reports,
// and what the target then holds at the first character.
TEST(MessageCopy, EachThingTheOtherSignLacksIsMappedAndReported) {
    struct Case {
        const char* from;
        const char* to;
        std::string tweak;
        json runs;
        // Where a case gives {} this is null, not an empty array, and import is handed null for
        // the lines.
        json lines;
        const char* reported;
    };
    const std::string animation = "\xc3\xbe";  // the placeholder, as UTF-8
    // Runs and pages are counted from 1 in the reports. In the animation case source and target
    // share a profile, but the tweak puts Fish in one of the target's animation entries, so the
    // Animal that code W means on the source has no counterpart and is left out.
    const Case cases[] = {
        {"CAFE120", "SHOP80", "", {run("Hi", 4)}, {}, "message run 1 (\"Hi\"): colour 4 -> 0\n"},
        {"COLOR96",
         "CAFE120",
         "",
         {run("Hi", "#12AB34")},
         {},
         "message run 1 (\"Hi\"): colour #12AB34 -> 2\n"},
        {"CAFE120",
         "COLOR96",
         "",
         {run("Hi", 4)},
         {},
         "message run 1 (\"Hi\"): colour 4 -> #FFFF00\n"},
        {"COLOR96",
         "CAFE120",
         "",
         {run("Hi", "colour mix")},
         {},
         "message run 1 (\"Hi\"): colour colour mix -> 10\n"},
        {"CAFE120", "SHOP80", "", {run("Hi", 0, kSlot16)}, {}, "font 3 -> 1\n"},
        {"CAFE120", "SHOP80", "", {run("Hi", 0, 1, 4)}, {}, "aspect 4 -> 0\n"},
        {"CAFE120",
         "CAFE120",
         "Font aspect/Character flash=0",
         {run("Hi", 0, 1, 0, true)},
         {},
         "flash on -> off\n"},
        {"CAFE120",
         "SHOP80",
         "",
         {run("Hi", 0)},
         {line(kSlide)},
         "message page 1: mode Slide -> Hold\n"},
        // Two one-line pages become one page of two lines: the second takes the first's mode.
        {"SHOP80",
         "CAFE120",
         "",
         {run("A\rB", 0)},
         {line(kSnow), line(kScroll)},
         "message page 2: mode Scroll -> Snow\n"},
        {"CAFE120",
         "CAFE120",
         "Animations/ani6=Fish",
         json::array({{{"text", animation},
                       {"colour", 0},
                       {"flash", false},
                       {"font", 1},
                       {"aspect", 0},
                       {"object", "animation"},
                       {"code", "W"}},
                      run("\rHi", 0)}),
         {},
         "animation Animal -> left out\n"},
        {"HALL160",
         "SHOP80",
         "",
         {run("Fresh coffee and cake", 0)},
         {},
         "message: wrapped: 1 line -> 2 lines\n"},
    };
    // A fresh pair for each case, so that no profile tweak or saved message reaches the next one.
    for (const Case& c : cases) {
        CopyPair pair(c.from, c.to, c.tweak);
        const std::string where = std::string(c.from) + " -> " + c.to + ": " + c.reported;
        ASSERT_EQ(pair.from->import(0, message(pair.from->settings, c.runs, c.lines)), "") << where;
        const CopyOutcome outcome = pair.copy();
        EXPECT_EQ(outcome.problem, "") << where;
        // Searched for rather than compared whole, because a copy may report other mappings
        // besides the one the case is about.
        EXPECT_NE(lines(outcome).find(c.reported), std::string::npos) << where << lines(outcome);
        // What was reported is what the target's files hold.
        const json copied = pair.to->exported(0);
        // Import refuses what a sign does not offer, so taking the copied message back, into
        // another slot, shows that nothing foreign to the target was left in it.
        EXPECT_EQ(pair.to->import(1, copied), "") << where;
    }
}

// The two palettes differ by the tweak, and the code in a copied run must be the target's. The
// picture itself is unchanged, so the report has to be empty.
TEST(MessageCopy, AnAnimationTheOtherPaletteHasKeepsItsPictureUnderItsOwnCode) {
    CopyPair pair("CAFE120", "CAFE120", "Animations/ani6=Fish");
    const json placeholder = {{"text", "\xc3\xbe"}, {"colour", 0}, {"flash", false},
                              {"font", 1},          {"aspect", 0}, {"object", "animation"},
                              {"code", "B"}};  // "Thank You" on the old palette
    ASSERT_EQ(pair.from->import(0, message(pair.from->settings, {placeholder})), "");
    const CopyOutcome outcome = pair.copy();
    EXPECT_EQ(outcome.problem, "");
    EXPECT_EQ(lines(outcome), "");
    const json copied = pair.to->exported(0)["message"]["runs"];
    // Looked up by caption in the target's own list, so the test does not depend on which letter
    // that palette gives the picture.
    const auto thanks = std::find_if(pair.to->animations.begin(), pair.to->animations.end(),
                                     [](const auto& a) { return a.caption == "Thank You"; });
    ASSERT_NE(thanks, pair.to->animations.end());
    bool found = false;
    // Text runs may carry no "object" key, hence the default; the code is read only once the run
    // is known to be an animation.
    for (const json& r : copied)
        found = found ||
                (r.value("object", "") == "animation" && r["code"] == std::string(1, thanks->code));
    EXPECT_TRUE(found) << copied.dump();
}

// A header of two lines on a sign that gives a header one: refused, or cut with Cut.
TEST(MessageCopy, AHeaderTheOtherSignHasNoRoomForIsRefusedOrCut) {
    CopyPair pair("HALL160", "CAFE120");
    // The hard break makes this two lines, where the target has room for one.
    const json header = {{"lines", json::array()}, {"runs", {run("Menu\rToday", 0)}}};
    ASSERT_EQ(pair.from->import(0, message(pair.from->settings, {run("Soup", 0)}, {}, header)), "");
    // Message and header are separate files, so both are checked after the refusal: the first must
    // keep its bytes and the second must not appear.
    const auto before = pair.b.read("msg0");
    const CopyOutcome refused = pair.copy();
    EXPECT_NE(refused.problem.find("header"), std::string::npos) << refused.problem;
    EXPECT_EQ(pair.b.read("msg0"), before);
    EXPECT_FALSE(std::filesystem::exists(pair.b / "msh0"));

    // The refused copy left the source's files as they were, so the same pair can be copied again
    // with another request.
    const CopyOutcome cut = pair.copy({.fit = HeaderFit::Cut});
    EXPECT_EQ(cut.problem, "");
    EXPECT_NE(lines(cut).find("header: cut to fit: 2 lines -> 1 line\n"), std::string::npos)
        << lines(cut);
    EXPECT_TRUE(std::filesystem::exists(pair.b / "msh0"));
}

// Strict refuses any mapping and writes nothing; a wrap alone is no reason to refuse.
TEST(MessageCopy, StrictRefusesAMappingButNotAWrap) {
    CopyPair pair("CAFE120", "SHOP80");
    ASSERT_EQ(pair.from->import(0, message(pair.from->settings, {run("Hi", 4)})), "");
    const auto before = pair.b.read("msg0");
    const CopyOutcome refused = pair.copy({.check = CopyCheck::Strict});
    EXPECT_NE(refused.problem, "");
    // A refusal still lists the mappings that caused it.
    EXPECT_EQ(lines(refused), "message run 1 (\"Hi\"): colour 4 -> 0\n");
    EXPECT_EQ(pair.b.read("msg0"), before);

    // Replaces the first message in the same slot. Colour 0 needs no mapping on the target, which
    // leaves the wrap as the one change.
    ASSERT_EQ(pair.from->import(0, message(pair.from->settings, {run("Fresh coffee and cake", 0)})),
              "");
    const CopyOutcome wrapped = pair.copy({.check = CopyCheck::Strict});
    EXPECT_EQ(wrapped.problem, "");
    // An empty problem alone would not show that anything was written; the changed bytes do.
    EXPECT_NE(pair.b.read("msg0"), before);
}

// A target file that cannot be read is not written over.
TEST(MessageCopy, AnUnreadableTargetFileIsKept) {
    CopyPair pair("CAFE120", "SHOP80");
    ASSERT_EQ(pair.from->import(0, message(pair.from->settings, {run("Hi", 0)})), "");
    // A directory under the file's name exists but cannot be read as a file. The file has to go
    // first, as a directory cannot be created over it.
    std::filesystem::remove(pair.b / "msg0");
    std::filesystem::create_directory(pair.b / "msg0");
    const CopyOutcome outcome = pair.copy();
    EXPECT_NE(outcome.problem.find("cannot read"), std::string::npos) << outcome.problem;
    EXPECT_TRUE(std::filesystem::is_directory(pair.b / "msg0"));
}

// A text with its breaks made visible: | hard, / soft.
std::string textOf(const MessageBuffer& buffer) {
    // Serves the failure output, where two texts that wrap differently can be compared by eye.
    std::string text;
    for (int p = 0; p < buffer.length; ++p)
        text += buffer.charAt(p) == kHardBreak   ? '|'
                : buffer.charAt(p) == kSoftBreak ? '/'
                                                 : static_cast<char>(buffer.charAt(p));
    return text;
}

// The attributes of a character as a mapping line writes them.
struct Shown {
    // All strings, so that a value can be searched for in the report exactly as it is written
    // there.
    std::string colour, flash, font, aspect, mode, speed, justify;
};

Shown shownAt(const MessageBuffer& buffer, const Settings& settings, int p) {
    const auto i = static_cast<std::size_t>(p);
    Shown out;
    // The flash flag shares the stored value with the colour, so each branch takes its own flash
    // bit off before it writes the colour.
    const std::uint32_t stored = buffer.colourAt(p);
    if (buffer.isRgb()) {
        const std::uint32_t colour = stored & ~kRgbFlashBit;
        const char* effects[] = {"rainbow 1", "rainbow 2", "colour mix", "auto colour"};
        char hex[8];
        // Red is in the lowest byte: a stored 0x34AB12 is written "#12AB34". The buffer holds
        // exactly the sign, six digits and the closing zero.
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF,
                      (colour >> 16) & 0xFF);
        // Stored values 9 to 12 are effects, not shades, and go by name: 11 gives index 2, "colour
        // mix".
        out.colour = colour >= 9 && colour <= 12 ? effects[colour - 9] : hex;
        out.flash = stored & kRgbFlashBit ? "on" : "off";
    } else {
        out.colour = std::to_string(stored & ~kFlashBit & 0xFFu);
        out.flash = stored & kFlashBit ? "on" : "off";
    }
    out.font = std::to_string(buffer.text.fontSlots[i]);
    out.aspect = std::to_string(buffer.text.aspects[i]);
    // Mode, speed and alignment are not kept per character like font and aspect; these helpers
    // find them from the position.
    out.mode = std::string(modeName(modeAt(buffer, p), settings.colourModel()));
    out.speed = std::to_string(speedAt(buffer, p));
    out.justify = justificationAt(buffer, p) == 1 ? "left" : "centre";
    return out;
}

// Generated messages of every shipped profile copied into every other: the text stays (soft
// breaks aside, and the empty lines that keep pages whole), and every attribute that differs is
// named, with what it was and what it became, by a line of the report.
TEST(MessageCopy, GeneratedMessagesKeepTheirTextAndNothingChangesSilently) {
    // A fixed seed makes failures repeatable. The generator runs on through all pairs, so a change
    // to the profiles or the number of rounds changes the messages that follow.
    std::mt19937 random(2727);
    for (const char* source : testing::kDisplays)
        for (const char* target : testing::kDisplays) {
            if (std::string(source) == target) continue;
            for (int round = 0; round < 4; ++round) {
                CopyPair pair(source, target);
                const std::string where =
                    std::string(source) + " -> " + target + " round " + std::to_string(round);
                // The generator fills this in, but the comparison below is with the source message
                // as it loads from its file.
                std::vector<testing::GivenCharacter> given;
                ASSERT_EQ(pair.from->import(
                              0, testing::generatedMessage(pair.from->settings, random, given)),
                          "")
                    << where;
                const CopyOutcome outcome = pair.copy();
                ASSERT_EQ(outcome.problem, "") << where;
                const std::string report = lines(outcome);

                MessageBuffer& was = *pair.from->buffer;
                // The copy was given this buffer to work with, so the source message is loaded
                // afresh. Each buffer is reset first so that nothing from earlier use remains.
                clearBuffer(was, ClearKind::FullReset);
                pair.from->files->loadMessage(was, 0);
                MessageBuffer& now = *pair.to->buffer;
                clearBuffer(now, ClearKind::FullReset);
                pair.to->files->loadMessage(now, 0);
                // Finds the change anywhere in the report, whatever run or page it names. The
                // closing line break keeps "speed 1 -> 2" from matching "speed 1 -> 20".
                auto reported = [&](const char* what, const std::string& from,
                                    const std::string& to) {
                    return report.find(std::string(what) + " " + from + " -> " + to + "\n") !=
                           std::string::npos;
                };
                // Follows the target while p follows the source; the two drift apart wherever a
                // break was added or dropped.
                int q = 0;
                for (int p = 0; p < was.length; ++p) {
                    // The target wraps for its own width, so the source's soft breaks need no
                    // counterpart.
                    if (was.charAt(p) == kSoftBreak) continue;
                    // Steps over breaks the target added. With "ab" copied as "a/b", p = 1 meets
                    // the soft break at q = 1, skips it and finds the b at q = 2.
                    while (q < now.length && now.charAt(q) != was.charAt(p) &&
                           isLineBreak(now.charAt(q))) {
                        // Only a hard break the wrap report speaks of may be added.
                        EXPECT_TRUE(now.charAt(q) == kSoftBreak ||
                                    report.find("message: wrapped") != std::string::npos)
                            << where << report;
                        ++q;
                    }
                    // A hard break missing from the target is an empty line that was dropped,
                    // which the report must mention. q stays put, because its character belongs to
                    // a later source position.
                    if (q < now.length && now.charAt(q) != was.charAt(p) &&
                        was.charAt(p) == kHardBreak) {
                        EXPECT_NE(report.find("empty left out"), std::string::npos)
                            << where << report;
                        continue;
                    }
                    // Stops the test when the target ends too early, before the next check reads
                    // past its text.
                    ASSERT_LT(q, now.length) << where;
                    ASSERT_EQ(now.charAt(q), was.charAt(p)) << where << " position " << p << "\n"
                                                            << textOf(was) << "\n"
                                                            << textOf(now);
                    // Breaks are matched as text only; their attributes are not compared.
                    if (!isLineBreak(was.charAt(p))) {
                        const Shown a = shownAt(was, pair.from->settings, p);
                        const Shown b = shownAt(now, pair.to->settings, q);
                        const std::string at = where + " position " + std::to_string(p) + "\n";
                        const std::pair<const char*, std::pair<std::string, std::string>>
                            attributes[] = {{"colour", {a.colour, b.colour}},
                                            {"flash", {a.flash, b.flash}},
                                            {"font", {a.font, b.font}},
                                            {"aspect", {a.aspect, b.aspect}},
                                            {"mode", {a.mode, b.mode}},
                                            {"speed", {a.speed, b.speed}},
                                            {"alignment", {a.justify, b.justify}}};
                        // An attribute passes if it is unchanged or if the report holds its old
                        // and new value.
                        for (const auto& [what, values] : attributes)
                            EXPECT_TRUE(values.first == values.second ||
                                        reported(what, values.first, values.second))
                                << at << what << " " << values.first << " -> " << values.second
                                << "\n"
                                << report;
                    }
                    ++q;
                }
                // Whatever the target has beyond the source's last character may be breaks, but
                // not text.
                for (; q < now.length; ++q) EXPECT_TRUE(isLineBreak(now.charAt(q))) << where;
            }
        }
}

}  // namespace
}  // namespace signcast
