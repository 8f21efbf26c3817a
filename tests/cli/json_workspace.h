#pragma once

// A workspace of one shipped profile that the JSON and text-form functions work on without the
// editor, and a comparison of the message files of two folders.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editing/editor_fixture.h"
#include "workspace/message_json.h"

namespace signcast::testing {

struct JsonWorkspace {
    const TempFolder& dir;
    RecordingUi ui;
    Reports reports{ui};
    Settings settings;
    Fonts fonts;
    std::unique_ptr<MessageBuffer> buffer;
    std::unique_ptr<MessageFiles> files;
    std::vector<OfferedAnimation> animations;

    explicit JsonWorkspace(const TempFolder& folder) : dir(folder) {
        EXPECT_EQ(readSettings(dir.path(), settings, reports), ReadStatus::Ok);
        loadFonts(dir.path(), settings.protocol, settings.xres, fonts);
        buffer = std::make_unique<MessageBuffer>(settings.colourModel());
        files = std::make_unique<MessageFiles>(dir.path(), settings, reports);
        animations = *offeredAnimations(settings, kResources / "templates");
    }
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
