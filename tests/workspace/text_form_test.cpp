// The text form in-process: the names it reads and writes for animations are the captions of the
// sign's animation palette, on every shipped profile.

#include "workspace/text_form.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/dialog_template.h"
#include "support/recording_ui.h"
#include "support/temp_folder.h"
#include "support/workspace.h"

namespace signcast {
namespace {

using nlohmann::json;

TEST(TextFormNames, AnimationsAreTheCaptionsOfThePalettesEnabledButtons) {
    for (const char* display : {"SHOP80", "CAFE120", "HALL160", "BOARD8", "COLOR96"}) {
        SCOPED_TRACE(display);
        testing::TempFolder dir;
        testing::makeWorkspace(dir, display);
        testing::RecordingUi ui;
        Reports reports(ui);
        Settings settings;
        ASSERT_EQ(readSettings(dir.path(), settings, reports), ReadStatus::Ok);
        const auto templates = std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "templates";
        const auto offered = offeredAnimations(settings, templates);
        ASSERT_TRUE(offered);
        // What the palette window shows: the template's enabled buttons other than time and date.
        const auto palette = loadTemplate(templates, animationTemplateName(settings));
        ASSERT_TRUE(palette);
        std::vector<std::string> captions;
        for (const TemplateControl& button : palette->controls)
            if (!button.disabled && button.caption != "TIME" && button.caption != "DATE")
                captions.push_back(button.caption);
        ASSERT_EQ(offered->size(), captions.size());
        for (const OfferedAnimation& a : *offered) {
            EXPECT_NE(std::find(captions.begin(), captions.end(), a.caption), captions.end());
            // Typed as the palette shows it, shown back in the form's lower case.
            TextFormPart part;
            ASSERT_EQ(readTextForm(settings, *offered, "{animation " + a.caption + "}",
                                   FileKind::Message, part),
                      "");
            const json& run = part.part["runs"][0];
            EXPECT_EQ(run["code"], static_cast<std::uint8_t>(a.code)) << a.caption;
            auto buffer = std::make_unique<MessageBuffer>(settings.colourModel());
            clearBuffer(*buffer, ClearKind::FullReset);
            buffer->text.chars[0] = kAnimationPlaceholder;
            buffer->text.objectMarks[0] = ObjectMark::Animation;
            buffer->text.objectCodes[0] = static_cast<std::uint8_t>(a.code);
            buffer->length = 1;
            std::string lower = a.caption;
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_EQ(writeTextForm(settings, *offered, *buffer, FileKind::Message),
                      "{animation " + lower + "}");
        }
    }
}

}  // namespace
}  // namespace signcast
