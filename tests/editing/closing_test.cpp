// Closing the editor writes the window back to Editor.ini, and an RGB sign's custom colours to
// its profile; every other file keeps its bytes.

#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace signcast {
namespace {

using testing::EditorFixture;

bool holds(const std::string& text, const std::string& line) {
    return text.find(line + " \n") != std::string::npos ||
           text.find(line + " \r\n") != std::string::npos;
}

TEST(Closing, WritesTheWindowBackAndOnlyAnRgbSignsColours) {
    struct Case {
        const char* display;
        std::optional<int> zoom;  // the zoom chosen; none keeps the setting
        bool coloursWritten;
    };
    const Case cases[] = {
        {"SHOP80", 2, false},
        {"SHOP80", std::nullopt, false},
        {"COLOR96", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        EditorFixture f(c.display);
        const std::string profileName = std::string(c.display) + ".ini";
        const std::string profile = f.dir.read(profileName);
        const int zoomBefore = f.e().settings().zoom;
        f.e().settings().customColours[15] = 0xABCDEF;
        EXPECT_EQ(f.e().close({10, 20, 710, 520}, c.zoom), Closing::Close);
        const std::string ini = f.dir.read("Editor.ini");
        EXPECT_TRUE(holds(ini, "WindowX=10")) << ini;
        EXPECT_TRUE(holds(ini, "WindowY=20"));
        EXPECT_TRUE(holds(ini, "WindowDX=700"));
        EXPECT_TRUE(holds(ini, "WindowDY=500"));
        EXPECT_TRUE(holds(ini, "Zoom=" + std::to_string(c.zoom.value_or(zoomBefore) + 1)));
        EXPECT_EQ(f.dir.read(profileName) != profile, c.coloursWritten);
        EXPECT_TRUE(f.ui.boxes.empty());
    }
}

TEST(Closing, AFailedSaveAsksAndNoKeepsEveryFile) {
    EditorFixture f;
    f.type("KEEP");
    // A folder where msg0 was: the save cannot put its file in place.
    std::filesystem::remove(f.dir / "msg0");
    std::filesystem::create_directory(f.dir / "msg0");
    f.dir.write("msg0/x", "");
    const std::string ini = f.dir.read("Editor.ini");
    f.ui.answers = {BoxAnswer::No};
    EXPECT_EQ(f.e().close({10, 20, 710, 520}, 2), Closing::StayOpen);
    EXPECT_EQ(f.dir.read("Editor.ini"), ini);
    ASSERT_EQ(f.ui.boxes.size(), 2u);
    EXPECT_EQ(f.ui.boxes[1].buttons, BoxButtons::YesNo);
    f.ui.answers = {BoxAnswer::Yes};
    EXPECT_EQ(f.e().close({10, 20, 710, 520}, 2), Closing::Close);
    EXPECT_TRUE(holds(f.dir.read("Editor.ini"), "Zoom=3"));
}

}  // namespace
}  // namespace signcast
