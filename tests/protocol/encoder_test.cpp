// The encoder against byte examples written out by hand from the sign's text format.

#include "protocol/encoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "protocol/protocol_level.h"
#include "protocol_fixture.h"
#include "store/pages.h"
#include "support/byte_notation.h"

namespace signcast::testing {
namespace {

// Opening codes of the "AB" example at level 1, table F2: ESC '0' 'o', red, flash off, slot 1,
// aspect normal; 0x17 is speed 3.
const std::string kOpenLevel1 = bytesOf("<ESC>0o<FS>1<BEL>0<SUB>3<GS>00<GS>10");

struct EncoderTest : EncoderFixture {
    std::string message() {
        encoder->encodeMessage(*buffer);
        return bytesOf(encoder->encodedText());
    }
};

TEST_F(EncoderTest, AbAtLevel1) {
    make();
    typist().type("AB");
    EXPECT_EQ(message(), kOpenLevel1 + bytesOf("<ETB>AB"));
}

TEST_F(EncoderTest, AbAtLevel2HasNoFlashAndCarriesJustification) {
    make(2);
    typist().type("AB");
    EXPECT_EQ(message(), bytesOf("<ESC>0o<FS>1<SUB>3<GS>00<GS>10<GS>40<RS>0<ETB>AB"));
}

TEST_F(EncoderTest, Level2WritesTheNextLineJustificationAfterAPageBreak) {
    make(2);
    Typist t = typist();
    t.type("A\r");
    t.mode = 2;  // Hold, table B 'b'
    t.justify = 1;
    t.type("B");
    EXPECT_EQ(message(),
              bytesOf("<ESC>0o<FS>1<SUB>3<GS>00<GS>10<GS>40<RS>0<ETB>A<ESC>0b<GS>41<RS>1B"));
}

TEST_F(EncoderTest, HeaderDateObjectWrites7) {
    make(1, "215", 2);
    Typist t = typist();
    t.mark = '2';
    t.type("10/30/05");
    encoder->encodeHeader(*buffer);
    EXPECT_EQ(bytesOf(encoder->encodedText()),
              bytesOf("<ESC>\"o<FS>1<BEL>0<SUB>3<GS>00<GS>10<ETB><VT>7"));
}

TEST_F(EncoderTest, EmptyMessageIsEscapeAndSpeed) {
    make();
    EXPECT_EQ(message(), bytesOf("<ESC><ETB>"));
}

TEST_F(EncoderTest, RgbColoursLongAndShort) {
    make(4, "RGB1");
    Typist t = typist();
    t.colour = 0x00FF8000;  // blue FF, green 80, red 00
    t.type("A");
    t.colour = 0x0000FF;  // pure red
    t.type("B");
    t.colour = 9;  // rainbow 1
    t.type("C");
    EXPECT_EQ(message(),
              bytesOf("<ESC>0o<FS>Z0080FF<BEL>0<SUB>3<GS>00<GS>10<ETB>A<FS>ZFF0000B<FS>9C"));
}

TEST_F(EncoderTest, RgbFlashIsBit24) {
    make(4, "RGB1");
    Typist t = typist();
    t.colour = 9 | kRgbFlashBit;
    t.type("A");
    EXPECT_EQ(message(), bytesOf("<ESC>0o<FS>9<BEL>1<SUB>3<GS>00<GS>10<ETB>A"));
}

TEST_F(EncoderTest, NoholdSpeedIs0x09) {
    make();
    Typist t = typist();
    t.speed = 0;
    t.type("A");
    EXPECT_EQ(message(), kOpenLevel1 + bytesOf("<HT>A"));
}

TEST_F(EncoderTest, TableAWritesTwoCharactersForSpecialModes) {
    make();
    Typist t = typist();
    t.mode = 15;  // Sparkle
    t.type("A");
    EXPECT_EQ(message(), bytesOf("<ESC>0n1<FS>1<BEL>0<SUB>3<GS>00<GS>10<ETB>A"));
}

// A change that starts at a line break is written where the sign takes it: a change to Nohold
// at the end of the page it starts (and again before the next break), a change of mode as a new
// frame, and the break in front of the colour and font codes of the line after it.
TEST_F(EncoderTest, ChangesThatStartAtALineBreak) {
    struct Case {
        const char* name;
        std::function<void(Typist&)> type;
        std::string expected;  // after the opening codes
    };
    const Case cases[] = {
        {"Nohold from the break on",
         [](Typist& t) {
             t.type("A\r");
             t.speed = 0;
             t.type("B");
         },
         "<ETB>A<CR>B<HT>"},
        // At the second break the stored 0 differs from the current 17, so 0x09 is pending again.
        {"Nohold over two breaks",
         [](Typist& t) {
             t.type("A\r");
             t.speed = 0;
             t.type("B\rC");
         },
         "<ETB>A<CR>B<HT><CR>C<HT>"},
        {"Hold from the break on",
         [](Typist& t) {
             t.type("A\r");
             t.mode = 2;
             t.type("B");
         },
         "<ETB>A<ESC>0bB"},
        {"green from the break on",
         [](Typist& t) {
             t.type("A");
             t.colour = 2;
             t.type("\rB");
         },
         "<ETB>A<CR><FS>2B"},
        // Slot 5 is SUB '5'; the aspect is unchanged.
        {"green and slot 5 from the break on",
         [](Typist& t) {
             t.type("A");
             t.colour = 2;
             t.fontSlot = 5;
             t.type("\rB");
         },
         "<ETB>A<CR><FS>2<SUB>5B"},
    };
    for (const Case& c : cases) {
        make();
        Typist t = typist();
        c.type(t);
        EXPECT_EQ(message(), kOpenLevel1 + bytesOf(c.expected)) << c.name;
    }
}

TEST_F(EncoderTest, RotatePageDropsItsBreaks) {
    make();
    Typist t = typist();
    t.mode = kRotateS;
    t.type("A\rB");
    EXPECT_EQ(message(), bytesOf("<ESC>0a<FS>1<BEL>0<SUB>3<GS>00<GS>10<ETB>AB"));
}

TEST_F(EncoderTest, RotatePageKeepsABlankBetweenTimeAndDate) {
    make();
    Typist t = typist();
    t.mode = kRotateC;
    t.mark = '1';
    t.type("23:30");
    t.mark = 0;
    t.type("\r");
    t.mark = '2';
    t.type("10/30/05");
    EXPECT_EQ(message(), bytesOf("<ESC>0t<FS>1<BEL>0<SUB>3<GS>00<GS>10<ETB><DC3> <VT>0"));
}

TEST_F(EncoderTest, AdjacentTimeObjectsBecomeOneCode) {
    make();
    Typist t = typist();
    t.mark = '1';
    t.type("23:3023:30");
    t.mark = 0;
    t.type("X");
    EXPECT_EQ(message(), kOpenLevel1 + bytesOf("<ETB><DC3>X"));
}

TEST_F(EncoderTest, DateObjectFormatCharacters) {
    make();
    settings.dateFormat = 0;  // "Apr 14 2006", 11 characters; the message writes '8'
    encoder = std::make_unique<MessageEncoder>(settings, transport, reports);
    Typist t = typist();
    t.mark = '2';
    t.type("Apr 14 2006");
    EXPECT_EQ(message(), kOpenLevel1 + bytesOf("<ETB><VT>8"));
}

TEST_F(EncoderTest, ExtendedCharacters) {
    make();
    typist().put(0x80).put(0xC1).put(0xC2).put(0xE9);
    EXPECT_EQ(message(), kOpenLevel1 + bytesOf("<ETB><BS> <BS>a<xC2><xE9>"));
}

TEST_F(EncoderTest, AnimationFirstOpensNoFrameAndRewritesEverythingAfter) {
    make();
    Typist t = typist();
    t.mark = '4';
    t.put(kAnimationPlaceholder, 'A');
    t.mark = 0;
    t.type("B");
    // ESC and the speed, then the animation, then B in its page's own frame with its codes: the
    // colour was never written (last colour 8), the animation set last flash 3 and last slot 10,
    // and no speed is in force behind it.
    EXPECT_EQ(message(), bytesOf("<ESC><ETB><ESC>0nA<ESC>0o<FS>1<BEL>0<SUB>3B<ETB>"));
}

TEST_F(EncoderTest, TableF1ForItsSignatures) {
    make(1, "364");
    Typist t = typist();
    t.aspect = 4;  // shadow: slot 1 writes '3', then 0x1A '7'
    t.type("A");
    EXPECT_EQ(message(), bytesOf("<ESC>0o<FS>1<BEL>0<SUB>3<SUB>7<ETB>A"));
}

TEST_F(EncoderTest, TableF0MissingCodeWritesNoFontCodeAndNoZero) {
    make(0);
    Typist t = typist();
    t.fontSlot = 3;
    t.type("A");
    t.fontSlot = 0;
    t.aspect = 4;
    t.type("B");
    t.aspect = 1;
    t.type("C");
    // Level 0: no flash codes; slots 3 and slot 0 in shadow have no code.
    EXPECT_EQ(message(), bytesOf("<ESC>0o<FS>1<ETB>AB<SUB>2C"));
}

TEST_F(EncoderTest, TwoLineSignOpensA16RowMessageAtTheTop) {
    make(1, "215", 2);
    Typist t = typist();
    t.fontSlot = 3;
    t.type("A");
    EXPECT_EQ(message(), bytesOf("<ESC> o<FS>1<BEL>0<SUB>9<GS>00<GS>10<ETB>A"));
}

TEST_F(EncoderTest, HeaderThenMessage) {
    make(1, "215", 2);
    Typist{*buffer}.type("H");
    encoder->encodeHeader(*buffer);
    EXPECT_EQ(encoder->memory().displayPosition, '&');
    clearBuffer(*buffer, ClearKind::KeepAttributes);
    Typist{*buffer}.type("M");
    EXPECT_EQ(message(), bytesOf("<ESC>\"o<FS>1<BEL>0<SUB>3<GS>00<GS>10<ETB>H<ESC>&o<FS>1<BEL>0<"
                                 "SUB>3<GS>00<GS>10<ETB>M"));
}

TEST_F(EncoderTest, EmptyHeaderSetsThePositionByTheLastFont) {
    make(1, "215", 2);
    // The last font is the one the message encoded before the header wrote.
    auto lastFontThen = [&](int slot) {
        Typist t = typist();
        t.fontSlot = slot;
        t.type("A");
        encoder->encodeMessage(*buffer);
        clearBuffer(*buffer, ClearKind::KeepAttributes);
    };
    lastFontThen(3);
    encoder->encodeHeader(*buffer);
    EXPECT_TRUE(encoder->encodedText().empty());
    EXPECT_EQ(encoder->memory().displayPosition, ' ');  // Yres 7 is 16 or less
    lastFontThen(5);
    encoder->encodeHeader(*buffer);
    EXPECT_EQ(encoder->memory().displayPosition, '0');
}

TEST_F(EncoderTest, StopsAt16010WithError5) {
    make(4, "RGB1");
    Typist t = typist();
    for (int i = 0; i < kMaxTypedLength; ++i) {
        // Every character changes colour, flash, font and aspect, so each costs about 23 bytes.
        t.colour = (i % 2 ? 0x123456u : 0x654321u) | (i % 2 ? kRgbFlashBit : 0);
        t.fontSlot = i % 2 ? 4 : 7;
        t.aspect = i % 2;
        t.put(0x85);
    }
    EXPECT_EQ(encoder->encodeMessage(*buffer), EncodeStatus::Truncated);
    const std::size_t size = encoder->encodedText().size();
    EXPECT_GE(size, kEncoderStop);
    EXPECT_LT(size, kEncoderStop + 40);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "Error # 5");
    EXPECT_EQ(ui.boxes[0].text.rfind("Too many characters in message \nWorking buffer 160", 0), 0u);
}

// Whatever the buffer holds, the encoded text has no byte 0 and stays inside its storage.
TEST_F(EncoderTest, AnyBufferContentStaysBoundedAndZeroFree) {
    std::mt19937 random(1234);
    for (int round = 0; round < 300; ++round) {
        const int protocol = static_cast<int>(random() % 6);
        make(protocol, round % 3 == 0 ? "364" : "215", static_cast<int>(random() % 3) + 1);
        auto& a = buffer->text;
        const int length = static_cast<int>(random() % kPositions);
        for (int p = 0; p < kPositions; ++p) {
            auto i = static_cast<std::size_t>(p);
            a.chars[i] = static_cast<std::uint8_t>(random() % 255 + 1);
            a.colours[i] = static_cast<std::uint8_t>(random());
            a.rgbColours[i] = static_cast<std::uint32_t>(random()) & kRgbMask;
            a.fontSlots[i] = static_cast<std::uint8_t>(random());
            a.aspects[i] = static_cast<std::uint8_t>(random());
            a.objectMarks[i] =
                static_cast<ObjectMark>(random() % 4 == 0 ? '1' + random() % 6 : random());
            a.objectCodes[i] = static_cast<std::uint8_t>(random() % 3 == 0 ? 0 : random());
            a.pageModes[i] = static_cast<std::uint8_t>(random());
            a.pageSpeeds[i] = static_cast<std::uint8_t>(random());
            a.lineJustify[i] = static_cast<std::uint8_t>(random());
        }
        if (length < kPositions) a.chars[static_cast<std::size_t>(length)] = 0;
        buffer->length = random() % 4 == 0 ? kPositions + 7 : length;  // sometimes damaged
        encoder->encodeHeader(*buffer);
        encoder->encodeMessage(*buffer);
        const auto text = encoder->encodedText();
        ASSERT_LE(text.size(), kEncodedTextCapacity);
        ASSERT_FALSE(encoder->text().droppedZero()) << "round " << round;
        for (std::uint8_t byte : text) ASSERT_NE(byte, 0) << "round " << round;
    }
}

}  // namespace
}  // namespace signcast::testing
