// Text pasted from other programs: transliterated for the sign, typed with the current
// attributes, one undo step.

#include "editing/text_paste.h"

#include "editing/key_commands.h"
#include "editor_fixture.h"

namespace signcast::testing {
namespace {

TEST(TextPaste, OtherAlphabetsArriveTransliteratedAndTheUserIsToldOnce) {
    EditorFixture f("CAFE120");
    f.type("A");
    f.e().pasteText("Łódź, łąka\r\nКафе þ");
    EXPECT_EQ(f.text(),
              "AL\xF3"
              "dz, laka\rKafe th");
    EXPECT_EQ(f.buffer().caret, f.buffer().length);
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].caption, "Paste");
    EXPECT_EQ(
        f.ui.boxes[0].text,
        "The sign cannot show some of the pasted characters; they were replaced: Ł -> L, ź -> z, "
        "ł -> l, ą -> a, Кафе -> Kafe, þ -> th");
    // The whole paste is one step back.
    f.e().typeKey(kKeyUndo);
    EXPECT_EQ(f.text(), "A");
}

// þ is the code page's 254, which the buffer keeps for animations: typed, it is spelt as pasted
// text spells it, as one step, and the user is told.
TEST(TextPaste, ATypedThornIsSpeltAsPastedTextIs) {
    EditorFixture f("SHOP80");
    f.type("a\xFE");
    EXPECT_EQ(f.text(), "ath");
    EXPECT_EQ(f.marks(), "...");
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].caption, "Typing");
    EXPECT_EQ(f.ui.boxes[0].text,
              "The sign cannot show the character you typed; it was replaced: þ -> th");
    f.e().typeKey(kKeyUndo);
    EXPECT_EQ(f.text(), "a");
}

TEST(TextPaste, ACharacterWithoutLatinFormPastesNothing) {
    EditorFixture f("SHOP80");
    f.e().pasteText("Hot \xF0\x9F\x94\xA5");
    EXPECT_EQ(f.text(), "");
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].text,
              "Nothing was pasted: the sign cannot show the character \xF0\x9F\x94\xA5 (U+1F525) "
              "(character 5 of the text).");
    // One that shows as nothing is named by its number alone.
    f.e().pasteText("a\xE2\x80\x8B");
    ASSERT_EQ(f.ui.boxes.size(), 2u);
    EXPECT_EQ(f.ui.boxes[1].text,
              "Nothing was pasted: the sign cannot show the character U+200B (character 2 of the "
              "text).");
}

TEST(TextPaste, CodePageTextPastesSilentlyAndTheOwnCopyReadsAsText) {
    EditorFixture f("SHOP80");
    f.e().pasteText("Crème 5 €\tok");
    EXPECT_EQ(f.text(), "Cr\xE8me 5 \x80 ok");
    EXPECT_TRUE(f.ui.boxes.empty());
    f.selectAll();
    f.e().typeKey(kKeyCopy);
    EXPECT_EQ(f.e().clipboardText(), "Crème 5 € ok");
}

}  // namespace
}  // namespace signcast::testing
