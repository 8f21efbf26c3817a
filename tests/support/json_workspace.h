#pragma once

// Workspaces of the shipped profiles that the JSON functions work on without the editor,
// messages generated for them, and a comparison of the message files of two folders.

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "editing/editor_fixture.h"
#include "support/message_set.h"
#include "workspace/message_json.h"

namespace signcast::testing {

inline constexpr const char* kDisplays[] = {"SHOP80", "CAFE120", "HALL160", "BOARD8", "COLOR96"};

// A workspace of one shipped profile, opened as the programs open one, that the JSON functions
// work on without the editor.
struct JsonWorkspace {
    const TempFolder& dir;
    RecordingUi ui;
    Reports reports{ui};
    OpenedWorkspace workspace{dir.path(), kTemplates, reports};
    // Opened before the parts below are taken from it.
    bool opened = workspace.open() == OpenProblem::None;
    Settings& settings = workspace.settings();
    const Fonts& fonts = workspace.fonts();
    MessageBuffer* buffer = &workspace.buffer();
    MessageFiles* files = &workspace.files();
    std::string animationProblem;
    const std::vector<OfferedAnimation>& animations = *workspace.animations(animationProblem);

    explicit JsonWorkspace(const TempFolder& folder) : dir(folder) { EXPECT_TRUE(opened); }

    std::string import(int number, const nlohmann::json& message,
                       HeaderFit fit = HeaderFit::Refuse) {
        return importMessage(*files, *buffer, fonts, reports, animations, number, message,
                             Strictness::Transliterate, nullptr, fit);
    }
    nlohmann::json exported(int number) { return exportMessage(*files, *buffer, number); }
};

// A workspace made as EditorFixture makes one, with the fonts, but no editor open on it.
inline void makeFontWorkspace(const TempFolder& dir, std::string_view display) {
    makeWorkspace(dir, display);
    for (const auto& font : std::filesystem::directory_iterator(kResources / "fonts"))
        if (font.path().extension() == ".asm")
            std::filesystem::copy_file(font.path(), dir / font.path().filename().string());
}

// One character of a generated message with what it was given.
struct GivenCharacter {
    char c;
    nlohmann::json colour;
    bool flash;
    int font, aspect, mode, speed, left;
};

// A message written by hand for sign `s`, its text not yet wrapped: up to six lines of words,
// enough that some take two or three lines of the sign, each word in a colour, flash, font and
// aspect the sign offers, each page with a mode and speed, each line its alignment. `given`
// gets each character but the line breaks.
inline nlohmann::json generatedMessage(const Settings& s, std::mt19937& random,
                                       std::vector<GivenCharacter>& given) {
    using nlohmann::json;
    std::vector<json> colours;
    if (s.isRgb())
        colours = {"#FF0000", "#12AB34", "rainbow 1"};
    else
        for (int code = 0; code < kColourCodes; ++code)
            if (s.colourKeyOffered[static_cast<std::size_t>(code)]) colours.push_back(code);
    std::vector<int> fonts;
    for (int slot : {0, 1, 5})
        if (s.fontSlotOffered(slot)) fonts.push_back(slot);
    const auto aspects = s.aspectsOffered();
    const auto modes = s.modesOffered();
    json lines = json::array(), runs = json::array();
    const int lineCount = 1 + static_cast<int>(random() % 6);
    int mode = 0, speed = 0;
    for (int line = 0; line < lineCount; ++line) {
        if (line % s.pageSize() == 0) {
            mode = modes[random() % modes.size()];
            speed = static_cast<int>(random() % kSpeedCodes);
        }
        const int left = static_cast<int>(random() % 2);
        lines.push_back({{"mode", mode}, {"speed", speed}, {"justify", left ? "left" : "centre"}});
        const int words = 1 + static_cast<int>(random() % 9);
        for (int w = 0; w < words; ++w) {
            const GivenCharacter g{static_cast<char>('A' + random() % 26),
                                   colours[random() % colours.size()],
                                   s.flashOffered() && random() % 4 == 0,
                                   fonts[random() % fonts.size()],
                                   aspects[random() % aspects.size()],
                                   mode,
                                   speed,
                                   left};
            const std::string word =
                std::string(1 + random() % 7, g.c) + (w + 1 < words ? " " : "");
            runs.push_back({{"text", word},
                            {"colour", g.colour},
                            {"flash", g.flash},
                            {"font", g.font},
                            {"aspect", g.aspect}});
            for (char c : word)
                given.push_back({c, g.colour, g.flash, g.font, g.aspect, mode, speed, left});
        }
        if (line + 1 < lineCount)
            runs.back()["text"] = runs.back()["text"].get<std::string>() + "\r";
    }
    return {{"format", "signcast-message"},
            {"colours", s.isRgb() ? "rgb" : "palette"},
            {"message", {{"lines", lines}, {"runs", runs}}}};
}

// Where two files first differ, or "" when they are the same (or both missing): message files
// are kilobytes of mostly zeros, too long to print whole.
inline std::string difference(const TempFolder& a, const TempFolder& b, const std::string& name) {
    const bool inA = std::filesystem::exists(a / name), inB = std::filesystem::exists(b / name);
    if (!inA || !inB) return inA == inB ? "" : name + " exists in one folder only";
    const std::string x = a.read(name), y = b.read(name);
    if (x == y) return "";
    std::size_t at = 0;
    while (at < x.size() && at < y.size() && x[at] == y[at]) ++at;
    auto byte = [](const std::string& s, std::size_t i) {
        return i < s.size() ? std::to_string(static_cast<unsigned char>(s[i])) : std::string("end");
    };
    return name + " differs at byte " + std::to_string(at) + ": " + byte(x, at) + " against " +
           byte(y, at) + " (sizes " + std::to_string(x.size()) + ", " + std::to_string(y.size()) +
           ")";
}

}  // namespace signcast::testing
