// Whole messages painted with the shipped fonts and pictures, compared pixel for pixel with the
// reviewed images in golden/. SIGNCAST_UPDATE_GOLDEN=1 rewrites the images instead; look at
// every changed one before committing it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "render/edit_surface.h"
#include "render/raster_canvas.h"
#include "support/recording_ui.h"
#include "support/temp_folder.h"

namespace signcast {
namespace {

const std::filesystem::path kResources = SIGNCAST_RESOURCE_DIR;
const std::filesystem::path kGolden = SIGNCAST_GOLDEN_DIR;

// A stretch of characters that share their attributes. A line break is an ordinary character of
// its run, so "\rTea " gives the break the attributes of the line it opens. mark and code matter
// for objects such as an animation and stay 0 for plain text.
struct Run {
    std::string text;
    std::uint32_t colour;  // a colour code, or an RGB colour or effect on RGB signs
    int slot;
    int aspect;
    int mode = 2;  // Hold
    std::uint8_t mark = 0;
    std::uint8_t code = 0;
};

// One message and the image it must give: name is the image's file name without extension, display
// the sign profile to load, and size the canvas in pixels. Equal selection ends mean that nothing
// is selected.
struct Golden {
    const char* name;
    const char* display;
    int zoom;
    Size size;
    std::vector<Run> runs;
    int selectionStart = 0;
    int selectionEnd = 0;
};

Settings profileSettings(const std::string& display, Reports& reports) {
    testing::TempFolder folder;
    std::ifstream in(kResources / "profiles" / "Editor.ini");
    std::string editor((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 14 is the length of "Display=SHOP80", so exactly that text is exchanged. If the shipped file
    // no longer names SHOP80, find returns npos and replace throws. The edited copy and the chosen
    // profile are placed in the same folder, from which readSettings takes both.
    editor.replace(editor.find("Display=SHOP80"), 14, "Display=" + display);
    folder.write("Editor.ini", editor);
    std::filesystem::copy(kResources / "profiles" / (display + ".ini"), folder.path());
    Settings settings;
    EXPECT_EQ(readSettings(folder.path(), settings, reports), ReadStatus::Ok);
    return settings;
}

Image render(const Golden& g) {
    testing::RecordingUi ui;
    Reports reports(ui);
    const Settings settings = profileSettings(g.display, reports);
    auto fonts = std::make_unique<Fonts>();
    EXPECT_EQ(loadFonts(kResources / "fonts", settings.protocol, settings.xres, *fonts), 0);
    const Samples samples = makeSamples(settings);

    auto buffer = std::make_unique<MessageBuffer>(settings.colourModel());
    clearBuffer(*buffer, ClearKind::FullReset);
    int p = 0;
    for (const Run& run : g.runs) {
        for (char c : run.text) {
            // p counts on across the runs, so it ends as the length of the whole message and the
            // caret lands behind the last character.
            const auto i = static_cast<std::size_t>(p++);
            buffer->text.chars[i] = static_cast<std::uint8_t>(c);
            buffer->setColourAt(static_cast<int>(i), run.colour);
            buffer->text.fontSlots[i] = static_cast<std::uint8_t>(run.slot);
            buffer->text.aspects[i] = static_cast<std::uint8_t>(run.aspect);
            buffer->text.pageModes[i] = static_cast<std::uint8_t>(run.mode);
            buffer->text.objectMarks[i] = static_cast<ObjectMark>(run.mark);
            buffer->text.objectCodes[i] = run.code;
        }
    }
    buffer->length = p;
    buffer->caret = p;
    buffer->selAnchor = g.selectionStart;
    buffer->selEnd = g.selectionEnd;

    RenderContext context{settings, *fonts, samples, reports, layoutFor(settings), zoomFor(g.zoom)};
    // Spacing comes before wrapping and wrapping before painting, since the paint takes the line
    // starts that wrapLines fills in.
    recomputeSpacing(context.layout, settings, *buffer);
    LineStarts starts;
    wrapLines(context, *buffer, starts);
    EditSurface surface;
    surface.width = g.size.width;
    surface.height = g.size.height;
    const BitmapLibrary bitmaps(kResources / "bitmaps");
    RasterCanvas canvas(surface.width, surface.height, bitmaps);
    paintEditSurface(context, *buffer, starts, surface, canvas);
    // A report raised on the way would show as a message box, so a painted image counts only if
    // none appeared.
    EXPECT_TRUE(ui.boxes.empty());
    return canvas.image();
}

// Between them the cases cover different signs, zooms, slots, aspects and effects. The selection
// from 1 to 3 in the second covers the letters "wm" of "Mwm ".
const Golden kGoldens[] = {
    {"cafe_menu",
     "CAFE120",
     1,
     {560, 165},
     {{"Coffee ", 2, 1, 0},
      {"1.20", 4, 1, 0},
      {"\rTea ", 5, 5, 0},
      {"0.90", 0, 5, 4},
      {"\rFresh bread every morning", 9, 1, 0}}},
    {"shop_letter_styles",
     "SHOP80",
     2,
     {500, 250},
     {{"Mwm ", 0, 1, 1},
      {"ok", 1, 1, 4},
      {"\rWIDE", 0, 1, 2},
      {"\rsale", 0, 1, 0, 4},
      {"\rnow", 0, 1, 0, 4}},
     1,
     3},
    {"colour_effects",
     "COLOR96",
     0,
     {320, 130},
     {{"Rainbow", kEffectColumnRainbow, 3, 0},
      {"\rRows ", kEffectRowColours, 1, 0},
      {"grey", 0x404040, 1, 0},
      {"\rmix", kEffectCycle, 0, 3}}},
    {"animation",
     "HALL160",
     0,
     {500, 170},
     {{"Welcome", 8, 4, 0}, {"\r", 0, 4, 0}, {"\xFE", 0, 1, 0, 2, '4', 'B'}}},
};

TEST(Golden, WholeMessagesPaintAsReviewed) {
    // Only the presence of the variable counts: set to 0 or to nothing it still rewrites the
    // images, and then no comparison is made.
    const bool update = std::getenv("SIGNCAST_UPDATE_GOLDEN") != nullptr;
    for (const Golden& g : kGoldens) {
        const Image image = render(g);
        const std::filesystem::path file = kGolden / (std::string(g.name) + ".png");
        if (update) {
            EXPECT_TRUE(writePng(file, image));
            continue;
        }
        const std::optional<Image> expected = readPng(file);
        ASSERT_TRUE(expected) << file;
        EXPECT_EQ(expected->width, image.width) << g.name;
        EXPECT_EQ(expected->height, image.height) << g.name;
        // Compared inside EXPECT_TRUE so that a failure prints the two names and not the pixel
        // values.
        EXPECT_TRUE(expected->pixels == image.pixels) << g.name << " differs from " << file;
    }
}

}  // namespace
}  // namespace signcast
