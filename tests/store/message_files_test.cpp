/*
 * Saves, loads and renumbers message and header files in the fixture's directory. The layout tests
 * compare the bytes on disk with an image built here from fixed offsets, so a change of format
 * shows even if saving and loading still agree with each other. The other tests go through the
 * files and back: the buffer is cleared before a load, so that what is read afterwards came from
 * disk. Messages are numbered from 0 without gaps, and a header shares the number of its message
 * but has its own file.
 */
#include "store/message_files.h"

#include <gtest/gtest.h>

#include <random>

#include "support/store_fixture.h"

namespace signcast {
namespace {

using testing::StoreFixture;

// Turns a layout into its bytes on disk, where a byte of value 10 is preceded by a 13 whatever
// field it lies in. A mode or colour of 10 therefore makes the file a byte longer and shifts what
// follows, which is why offsets are worked out before this step.
std::string onDisk(std::string logical) {
    std::string disk;
    for (char c : logical) {
        if (c == 10) disk += '\r';
        disk += c;
    }
    return disk;
}

// Takes out as many bytes as it puts in, so later offsets stay valid. The range must lie within
// the file: replace throws for an offset past the end, and bytes running over the end would
// lengthen the file.
void put(std::string& file, std::size_t offset, std::string_view bytes) {
    file.replace(offset, bytes.size(), bytes);
}

// "Hi", a hard break, "x": two lines with their own mode, speed and justification.
void fillTwoLines(StoreFixture& f) {
    MessageBuffer& buffer = *f.buffer;
    f.setText("Hi\rx");
    // Five values for four characters: the terminator at position 4 counts as part of the second
    // line, as the break at position 2 does of the first.
    const std::uint8_t modes[] = {10, 10, 10, 2, 2}, speeds[] = {5, 5, 5, 0, 0},
                       justify[] = {1, 1, 1, 0, 0};
    const std::uint8_t fonts[] = {1, 5, 1, 3}, aspects[] = {0, 1, 0, 4}, marks[] = {0, 0, 0, '1'};
    // The flash bit lies above the colour, so its place depends on the colour's width: 2 with
    // flash becomes 0x82 in a palette byte and 0x01000002 in RGB.
    const std::uint32_t flash = buffer.isRgb() ? kRgbFlashBit : kFlashBit;
    const std::uint32_t colours[] = {10, flash | 2, 0, 4};
    for (std::size_t p = 0; p < 5; ++p) {
        buffer.text.pageModes[p] = modes[p];
        buffer.text.pageSpeeds[p] = speeds[p];
        buffer.text.lineJustify[p] = justify[p];
    }
    for (std::size_t p = 0; p < 4; ++p) {
        buffer.setColourAt(static_cast<int>(p), colours[p]);
        buffer.text.fontSlots[p] = fonts[p];
        buffer.text.aspects[p] = aspects[p];
        buffer.text.objectMarks[p] = static_cast<ObjectMark>(marks[p]);
    }
    buffer.lineTables.messageOff() = kMessageOff;
}

// The message file of fillTwoLines, built field by field from the layout.
std::string twoLinesLayout(bool rgb) {
    // The text takes 1500 bytes from 1031, so colours start at 2531, with one or four bytes a
    // position. Fonts, aspects and marks follow with 1500 each: 2531 + 1500 + 4500 = 8531 for a
    // palette, 2531 + 6000 + 4500 = 13031 for RGB.
    const std::size_t colourBytes = rgb ? 6000 : 1500, fontsAt = 2531 + colourBytes;
    std::string file(fontsAt + 4500, '\0');
    put(file, 0, "1.a1");
    // Lines 0 and 1 are one page, which takes its first line's mode and speed, as a load gives
    // them, though the buffer gave line 1 others.
    put(file, 260, "\x0a\x0a");  // modes
    // The line tables have 256 entries each, and lines not in use keep speed 3.
    file.replace(516, 256, 256, '\x03');
    put(file, 516, "\x05\x05");  // speeds
    put(file, 772, "\x01");      // justification
    // The last entry of the justification table holds the on/off state instead of a line's value.
    file[772 + 255] = '\x80';    // off
    put(file, 1028, "004");
    put(file, 1031, "Hi\rx");
    if (rgb) {
        // Positions after the text hold plain red, low byte first. The loop starts at 4 because
        // the four typed positions are written separately below.
        for (std::size_t p = 4; p < 1500; ++p)
            put(file, 2531 + 4 * p, std::string("\xff\0\0\0", 4));
        // The length is passed because a bare literal would end at its first zero byte.
        put(file, 2531, std::string("\x0a\0\0\0\x02\0\0\x01\0\0\0\0\x04\0\0\0", 16));
    } else {
        put(file, 2531, std::string("\x0a\x82\x00\x04", 4));
    }
    // Font slot 1 fills the positions the text doesn't reach.
    file.replace(fontsAt, 1500, 1500, '\x01');
    put(file, fontsAt, "\x01\x05\x01\x03");
    put(file, fontsAt + 1500, std::string("\x00\x01\x00\x04", 4));
    // The literal is split before the 1, since \0 followed directly by 1 would be read as a single
    // octal escape.
    put(file, fontsAt + 3000,
        std::string("\0\0\0"
                    "1",
                    4));
    return file;
}

TEST(MessageFiles, PaletteMessageFileLayout) {
    StoreFixture f;
    fillTwoLines(f);
    ASSERT_EQ(f.files->saveMessage(*f.buffer, 5), SaveStatus::Saved);
    const std::string logical = twoLinesLayout(false);
    ASSERT_EQ(logical.size(), 8531u);
    EXPECT_EQ(f.dir.read("msg5"), onDisk(logical));
    EXPECT_EQ(f.dir.read("msg5").size(), 8531u + 3);  // modes 10 and colour 10
}

TEST(MessageFiles, RgbMessageFileLayout) {
    StoreFixture f("COLOR96");
    fillTwoLines(f);
    ASSERT_EQ(f.files->saveMessage(*f.buffer, 0), SaveStatus::Saved);
    const std::string logical = twoLinesLayout(true);
    ASSERT_EQ(logical.size(), 13031u);
    EXPECT_EQ(f.dir.read("msg0"), onDisk(logical));
}

TEST(MessageFiles, HeaderFileLayout) {
    for (bool rgb : {false, true}) {
        StoreFixture f(rgb ? "COLOR96" : "CAFE120");
        f.setText("Menu");
        f.buffer->setColourAt(0, 2);
        ASSERT_EQ(f.files->saveHeader(*f.buffer, 3), SaveStatus::Saved);
        // A header has 255 positions, so its colours start at 39 + 255 = 294. With three more
        // arrays of 255 the sizes are 294 + 255 + 765 = 1314 and 294 + 1020 + 765 = 2079.
        const std::size_t colourBytes = rgb ? 1020 : 255, fontsAt = 294 + colourBytes;
        std::string file(fontsAt + 765, '\0');
        put(file, 0, "1.a1");
        file.replace(20, 8, 8, '\x03');
        put(file, 36, "004");
        put(file, 39, "Menu");
        for (std::size_t p = 0; p < 255; ++p) {
            // Position 0 has the colour set above; the rest, typed or not, have the default, which
            // is red in RGB and 0 in a palette.
            const std::uint32_t colour = p == 0 ? 2 : rgb ? 0x0000FF : 0;
            if (rgb)
                put(file, 294 + 4 * p,
                    std::string{static_cast<char>(colour), static_cast<char>(colour >> 8), 0, 0});
            else
                file[294 + p] = static_cast<char>(colour);
        }
        file.replace(fontsAt, 255, 255, '\x01');
        EXPECT_EQ(file.size(), rgb ? 2079u : 1314u);
        // No field here holds a 10, so the layout is compared without onDisk.
        EXPECT_EQ(f.dir.read("msh3"), file) << rgb;
        EXPECT_EQ(f.files->headerLength(3), 4);
    }
}

TEST(MessageFiles, SavedMessagesLoadBackWhole) {
    for (const char* display : {"CAFE120", "COLOR96"}) {
        StoreFixture f(display);
        fillTwoLines(f);
        f.files->saveMessage(*f.buffer, 1);
        // A copy, since the clear below wipes the arrays it is compared with.
        const PositionArrays saved = f.buffer->text;
        clearBuffer(*f.buffer, ClearKind::FullReset);
        f.files->loadMessage(*f.buffer, 1);
        const MessageBuffer& buffer = *f.buffer;
        EXPECT_EQ(buffer.length, 4) << display;
        EXPECT_TRUE(buffer.messageIsOff());
        for (std::size_t p = 0; p < 4; ++p) {
            EXPECT_EQ(buffer.text.chars[p], saved.chars[p]);
            EXPECT_EQ(buffer.colourAt(static_cast<int>(p)),
                      f.buffer->isRgb() ? saved.rgbColours[p] : saved.colours[p]);
            EXPECT_EQ(buffer.text.fontSlots[p], saved.fontSlots[p]);
            EXPECT_EQ(buffer.text.aspects[p], saved.aspects[p]);
        }
        // Two lines share a page on this sign: the page takes its first line's mode and speed.
        EXPECT_EQ(buffer.text.pageModes[3], 10);
        EXPECT_EQ(buffer.text.pageSpeeds[3], 5);
        // Justification stays with the line even where two lines share a page: 1 for "Hi", 0 for
        // "x".
        EXPECT_EQ(buffer.text.lineJustify[1], 1);
        EXPECT_EQ(buffer.text.lineJustify[3], 0);
    }
}

TEST(MessageFiles, FileNamesFollowTheProtocol) {
    StoreFixture palette("CAFE120"), board("BOARD8");
    // The prefix depends on the display, the number is appended without padding.
    EXPECT_EQ(palette.files->messagePath(5).filename(), "msg5");
    EXPECT_EQ(palette.files->headerPath(12).filename(), "msh12");
    EXPECT_EQ(board.files->messagePath(5).filename(), "dms5");
    EXPECT_EQ(board.files->headerPath(0).filename(), "dmh0");
}

TEST(MessageFiles, LongMessagesWarnOnEverySaveAndStillReloadWhole) {
    StoreFixture f;
    f.setText(std::string(1200, 'A'));
    f.files->saveMessage(*f.buffer, 0);
    f.files->saveMessage(*f.buffer, 0);
    ASSERT_EQ(f.ui.boxes.size(), 2u);
    // The file number is 0, but the user is shown messages counted from 1.
    EXPECT_EQ(f.ui.boxes[0].text, "Too many characters in message 1");
    // The length field has room for three digits, so 1200 is stored as 120. A load that trusted it
    // would lose 1080 characters; the length has to come from the text itself.
    EXPECT_EQ(f.dir.read("msg0").substr(1028, 3), "120");
    clearBuffer(*f.buffer, ClearKind::KeepAttributes);
    f.files->loadMessage(*f.buffer, 0);
    EXPECT_EQ(f.buffer->length, 1200);
}

TEST(MessageFiles, EmptyHeadersWriteNothingAndEmptyMessagesDo) {
    StoreFixture f;
    f.setText("");
    f.files->saveHeader(*f.buffer, 0);
    f.files->saveMessage(*f.buffer, 0);
    EXPECT_FALSE(std::filesystem::exists(f.dir / "msh0"));
    // An empty message still gets its file, with a length of 000, while an empty header leaves
    // none and counts as length 0.
    EXPECT_EQ(f.dir.read("msg0").substr(1028, 3), "000");
    EXPECT_EQ(f.files->headerLength(0), 0);
}

TEST(MessageFiles, OnOffSurvivesSavesAndAHeaderSaveNeverTouchesIt) {
    StoreFixture f;
    f.setText("text");
    f.buffer->lineTables.messageOff() = kMessageOff;
    f.files->saveMessage(*f.buffer, 0);
    f.setText("head");
    // The buffer now says "on" while the message file says "off", so a header save that wrote the
    // state through would be noticed after the load.
    f.buffer->lineTables.messageOff() = 0;
    f.files->saveHeader(*f.buffer, 0);
    clearBuffer(*f.buffer, ClearKind::KeepAttributes);
    f.files->loadMessage(*f.buffer, 0);
    EXPECT_TRUE(f.buffer->messageIsOff());
    // Loading a message also counts the lines of the header with the same number.
    EXPECT_EQ(f.buffer->headerLines, 1);
}

TEST(MessageFiles, LoadingReplacesWhatTheSignLacks) {
    StoreFixture f("SHOP80");  // red and dim red; 5- and 7-row fonts
    MessageBuffer& buffer = *f.buffer;
    f.setText("abcdef");
    const std::uint8_t colours[] = {1, kFlashBit | 2, 4, 12, 0, 0}, fonts[] = {3, 5, 9, 2, 0, 4};
    for (std::size_t p = 0; p < 6; ++p) {
        buffer.text.colours[p] = colours[p];
        buffer.text.fontSlots[p] = fonts[p];
    }
    f.files->saveMessage(buffer, 0);
    clearBuffer(buffer, ClearKind::KeepAttributes);
    f.files->loadMessage(buffer, 0);
    // A colour the sign lacks becomes 0 but keeps its flash bit, so kFlashBit | 2 comes back as
    // kFlashBit. Font slots 3, 2 and 4 fall back to 0, while 5 and 9 are kept.
    const std::uint8_t colourAfter[] = {1, kFlashBit, 0, 12, 0, 0},
                       fontAfter[] = {0, 5, 9, 0, 0, 0};
    for (std::size_t p = 0; p < 6; ++p) {
        EXPECT_EQ(buffer.text.colours[p], colourAfter[p]) << p;
        EXPECT_EQ(buffer.text.fontSlots[p], fontAfter[p]) << p;
    }
}

TEST(MessageFiles, DamagedFilesLoadWhatTheyHoldAndNeverMore) {
    StoreFixture f;
    f.setText("Hello");
    f.files->saveMessage(*f.buffer, 0);
    const std::string whole = f.dir.read("msg0");
    // The fixed seed gives the same garbage on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string garbage(20000, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    std::string badLength = whole;
    put(badLength, 1028, "x9\xff");
    const std::pair<const char*, std::string> cases[] = {
        {"short", whole.substr(0, 1033)},  // the text stops after "He"
        {"tag only", whole.substr(0, 3)},
        {"garbage", garbage},
        {"oversized", whole + std::string(100000, '\x0d')},
        {"bad length field", badLength},
    };
    for (const auto& [name, content] : cases) {
        f.dir.write("msg0", content);
        clearBuffer(*f.buffer, ClearKind::KeepAttributes);
        f.files->loadMessage(*f.buffer, 0);
        const MessageBuffer& buffer = *f.buffer;
        // Whatever the content, two rules must hold after a load: the length lies within the
        // arrays, and a zero stands at that position.
        ASSERT_GE(buffer.length, 0) << name;
        ASSERT_LT(buffer.length, kPositions) << name;
        EXPECT_EQ(buffer.text.chars[static_cast<std::size_t>(buffer.length)], 0) << name;
    }
    f.dir.write("msg0", whole.substr(0, 1033));
    clearBuffer(*f.buffer, ClearKind::KeepAttributes);
    f.files->loadMessage(*f.buffer, 0);
    // The text starts at 1031, so a file cut at 1033 holds two of its characters, although the
    // length field still says 005.
    EXPECT_EQ(f.buffer->length, 2);
    f.dir.write("msg0", badLength);
    clearBuffer(*f.buffer, ClearKind::KeepAttributes);
    f.files->loadMessage(*f.buffer, 0);
    // The damaged length field doesn't matter: "Hello" is measured by its terminator.
    EXPECT_EQ(f.buffer->length, 5);
}

// Messages 0..count-1, each holding its own number as text, message 3 with a header.
void makeSet(StoreFixture& f, int count) {
    // Expects a count above 3, so that the header has a message to belong to. Its text is 11
    // characters long, the length by which the tests recognise it after a move.
    for (int n = 0; n < count; ++n) {
        f.setText("message " + std::to_string(n));
        f.files->saveMessage(*f.buffer, n);
    }
    f.setText("header of 3");
    f.files->saveHeader(*f.buffer, 3);
}

// Loads into the fixture's one buffer and so overwrites anything typed there; an edit has to be
// saved before this is called.
std::string textOf(StoreFixture& f, int n) {
    clearBuffer(*f.buffer, ClearKind::KeepAttributes);
    f.files->loadMessage(*f.buffer, n);
    return std::string(reinterpret_cast<const char*>(f.buffer->text.chars.data()));
}

TEST(MessageFiles, DeletingRenumbersTheRest) {
    StoreFixture f;
    makeSet(f, 5);
    EXPECT_EQ(f.files->lastMessageNumber(), 4);
    // The result is the number to show next. Message 3 has moved down into the gap, so it stays 2.
    EXPECT_EQ(f.files->deleteMessage(2), 2);
    EXPECT_EQ(f.files->lastMessageNumber(), 3);
    EXPECT_EQ(textOf(f, 2), "message 3");
    // The header moved down together with its message.
    EXPECT_EQ(f.files->headerLength(2), 11);
    EXPECT_EQ(textOf(f, 3), "message 4");
    EXPECT_FALSE(std::filesystem::exists(f.dir / "msg4"));
    EXPECT_FALSE(std::filesystem::exists(f.dir / "msh3"));
    EXPECT_EQ(f.files->deleteMessage(3), 2);  // the last one: show the one before
    EXPECT_EQ(f.files->lastMessageNumber(), 2);
}

TEST(MessageFiles, InsertingShiftsTheRestUp) {
    StoreFixture f;
    makeSet(f, 5);
    f.setText("edited 1");
    // Tells insertMessage where the unsaved edit belongs: it writes the buffer to message 1 before
    // making room at 3.
    f.buffer->currentMessage = 1;
    ASSERT_TRUE(f.files->insertMessage(*f.buffer, 3));
    EXPECT_EQ(f.files->lastMessageNumber(), 5);
    EXPECT_EQ(textOf(f, 1), "edited 1");
    // The new message is empty and must not inherit the header that was at 3, which moves up to 4
    // with its text.
    EXPECT_EQ(textOf(f, 3), "");
    EXPECT_EQ(f.files->headerLength(3), 0);
    EXPECT_EQ(textOf(f, 4), "message 3");
    EXPECT_EQ(f.files->headerLength(4), 11);
    EXPECT_EQ(textOf(f, 5), "message 4");
}

TEST(MessageFiles, AFullSetTakesNoMoreMessages) {
    StoreFixture f;
    // Empty files are enough, since messages are counted by their files. Numbers 0 to 254 make a
    // full set of 255.
    for (int n = 0; n <= kMaxMessageNumber; ++n) f.dir.write("msg" + std::to_string(n), "");
    EXPECT_EQ(f.files->lastMessageNumber(), 254);
    EXPECT_FALSE(f.files->insertMessage(*f.buffer, 0));
    EXPECT_FALSE(std::filesystem::exists(f.dir / "msg255"));
}

TEST(MessageFiles, ASaveThatCannotBeWrittenIsReported) {
    StoreFixture f;
    // Points at a directory that doesn't exist, so the write fails. It shares the fixture's
    // reports, which is how the error box reaches f.ui.
    MessageFiles nowhere(f.dir / "missing", f.settings, f.reports);
    f.setText("keep me");
    EXPECT_EQ(nowhere.saveMessage(*f.buffer, 0), SaveStatus::Failed);
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].caption, "File error");
    EXPECT_NE(f.ui.boxes[0].text.find("msg0"), std::string::npos);
    // The text must survive a failed save, as the buffer is then its sole copy.
    EXPECT_EQ(f.buffer->length, 7);
}

}  // namespace
}  // namespace signcast
