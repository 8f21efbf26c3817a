// The virtual sign reads a text as the encoder expects the sign to: messages typed into a buffer
// are encoded by the product's encoder and read back, and every character must show with the
// attributes it was typed with.

#include "sign/sign_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "protocol/encoder.h"
#include "protocol/protocol_level.h"
#include "protocol_fixture.h"
#include "store/pages.h"
#include "support/byte_notation.h"

namespace signcast::testing {
namespace {

using Pick =
    std::function<char(const SignFrame&, const SignPage&, const SignLine&, const SignItem&)>;

// One character for each character the sign shows, as `pick` describes it, with '|' between
// lines and '#' in front of every frame but the first.
std::string shown(const SignText& decoded, const Pick& pick) {
    std::string out;
    for (const SignFrame& frame : decoded.frames) {
        if (&frame != &decoded.frames.front()) out += '#';
        for (const SignPage& page : frame.pages)
            for (const SignLine& line : page.lines) {
                if (&line != &frame.pages.front().lines.front()) out += '|';
                for (const SignItem& item : line.items)
                    out.append(item.kind == SignItemKind::Text ? item.text.size() : 1,
                               pick(frame, page, line, item));
            }
        if (frame.animation != 0) out += '@';
    }
    return out;
}

const Pick kFlash = [](const SignFrame&, const SignPage&, const SignLine&, const SignItem& i) {
    return i.style.flash ? '*' : '.';
};
const Pick kSpeed = [](const SignFrame&, const SignPage& p, const SignLine&, const SignItem&) {
    return static_cast<char>('0' + p.speed);
};
const Pick kAlignment = [](const SignFrame&, const SignPage&, const SignLine& l, const SignItem&) {
    return l.left == 1 ? 'L' : 'C';
};
const Pick kMode = [](const SignFrame& f, const SignPage&, const SignLine&, const SignItem&) {
    return f.mode.back();
};
const Pick kColour = [](const SignFrame&, const SignPage&, const SignLine&, const SignItem& i) {
    return i.style.colour.code;
};
const Pick kFont = [](const SignFrame&, const SignPage&, const SignLine&, const SignItem& i) {
    return i.style.font;
};
const Pick kWidth = [](const SignFrame&, const SignPage&, const SignLine&, const SignItem& i) {
    return i.style.attributes[kWidthAttribute] == 1 ? 'W' : '.';
};
const Pick kAspect = [](const SignFrame&, const SignPage&, const SignLine&, const SignItem& i) {
    return static_cast<char>('0' + i.style.attributes[0] + 2 * i.style.attributes[1]);
};

struct SignReadingTest : EncoderFixture {
    void make(int protocol = 1, int lines = 1) { EncoderFixture::make(protocol, "215", lines); }
    SignText read() {
        encoder->encodeMessage(*buffer);
        SignText d =
            readSignText(encoder->encodedText(), {transport.protocolLevel, settings.pageSize()});
        EXPECT_EQ(d.problem, "");
        return d;
    }
};

TEST_F(SignReadingTest, FlashEndsAtALineBreak) {
    make();
    Typist t = typist();
    t.type("AB ");
    t.colour = kFlashBit;  // the word flashes, the break behind it does not
    t.type("CD");
    t.colour = 0;
    t.type("\rEF\fGH");
    EXPECT_EQ(shown(read(), kFlash), "...**|..|..");
}

TEST_F(SignReadingTest, FlashEndsWhereAFrameStarts) {
    make();
    Typist t = typist();
    t.colour = kFlashBit;
    t.type("AB\r");
    t.colour = 0;
    t.mode = 2;  // Hold: the break becomes a new frame
    t.type("CD");
    EXPECT_EQ(shown(read(), kFlash), "**#..");
}

TEST_F(SignReadingTest, FlashGoesOnOverTheDroppedBreaksOfARotatePage) {
    make();
    Typist t = typist();
    t.mode = kRotateS;
    t.colour = kFlashBit;
    t.type("AB\r");
    t.colour = 0;
    t.type("CD");
    EXPECT_EQ(shown(read(), kFlash), "**..");
}

TEST_F(SignReadingTest, FlashThatGoesOnAtALineStartStaysOn) {
    make();
    Typist t = typist();
    t.type("AB\r");
    t.colour = kFlashBit;
    t.type("CD\rE");
    EXPECT_EQ(shown(read(), kFlash), "..|**|*");
}

TEST_F(SignReadingTest, ColourFontAndAspectCarryAcrossLinesAndFrames) {
    make();
    Typist t = typist();
    t.colour = 2;  // green, code '2'
    t.fontSlot = 5;
    t.aspect = 1;
    t.type("AB\rCD\r");
    t.mode = 2;
    t.type("EF");
    const SignText d = read();
    EXPECT_EQ(shown(d, kColour), "22|22#22");
    EXPECT_EQ(shown(d, kFont), "55|55#55");
    EXPECT_EQ(shown(d, kAspect), "11|11#11");
}

TEST_F(SignReadingTest, AFontCodeClearsTheWidthAttribute) {
    make();
    Typist t = typist();
    t.fontSlot = 4;  // '9' and attribute 2 on
    t.type("AB");
    t.fontSlot = 3;  // '9' alone
    t.type("CD");
    const SignText d = read();
    EXPECT_EQ(shown(d, kFont), "9999");
    EXPECT_EQ(shown(d, kWidth), "WW..");
}

TEST_F(SignReadingTest, ASpeedBelongsToThePageItStandsIn) {
    // The encoder writes a page's speed at its first break or at the end, not in front of it.
    make();
    Typist t = typist();
    t.type("A\rB\r");
    t.speed = 5;
    t.type("C\r");
    t.speed = 0;
    t.type("D\rE");
    EXPECT_EQ(shown(read(), kSpeed), "3|3|5|0|0");
}

TEST_F(SignReadingTest, ASpeedOnATwoLinePageCoversBothLines) {
    make(1, 2);
    Typist t = typist();
    t.type("A\rB\r");
    t.speed = 1;
    t.type("C\rD");
    EXPECT_EQ(shown(read(), kSpeed), "3|3|1|1");
}

TEST_F(SignReadingTest, AnAlignmentBelongsToTheLineItStandsIn) {
    make(2);
    Typist t = typist();
    t.type("A\r");
    t.justify = 1;
    t.type("B\r");
    t.justify = 0;
    t.type("C\rD");
    EXPECT_EQ(shown(read(), kAlignment), "C|L|C|C");
}

TEST_F(SignReadingTest, TextAfterAnAnimationShowsInAutomode) {
    make();
    Typist t = typist();
    t.mode = 2;
    t.type("AB");
    t.mark = static_cast<std::uint8_t>(ObjectMark::BreakBeforeAnimation);
    t.type("\r");
    t.mark = static_cast<std::uint8_t>(ObjectMark::Animation);
    t.put(kAnimationPlaceholder, 'C');
    t.mark = static_cast<std::uint8_t>(ObjectMark::BreakAfterAnimation);
    t.type("\r");
    t.mark = 0;
    t.mode = 0;
    t.type("CD");
    const SignText d = read();
    ASSERT_EQ(d.frames.size(), 3u);
    EXPECT_EQ(d.frames[1].animation, 'C');
    EXPECT_EQ(shown(d, kMode), "bb#@#oo");
}

TEST_F(SignReadingTest, AHeaderTakesItsLinesFromEveryMessagePage) {
    // A three-line sign with a one-line header pages the message two lines at a time.
    make(1, 3);
    const std::string text = bytesOf("<ESC>\"b<ETB>H<ESC>&b<ETB>A<CR>B<CR><EM>C<CR>D");
    const SignText d =
        readSignText({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, {1, 3});
    ASSERT_EQ(d.frames.size(), 2u);
    EXPECT_EQ(d.frames[1].pages.size(), 2u);
    EXPECT_EQ(shown(d, kSpeed), "3#3|3|1|1");
}

}  // namespace
}  // namespace signcast::testing
