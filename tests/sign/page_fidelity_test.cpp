// What the editor shows is what the sign runs: the pages of a message, each with its mode, speed
// and lines, as the editor's page lists show them, must be the pages the sign reads from what the
// encoder sends, animations between them included.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/encoder.h"
#include "protocol_fixture.h"
#include "sign/sign_text.h"
#include "store/pages.h"
#include "support/byte_notation.h"

namespace signcast::testing {
namespace {

using Pages = std::vector<std::string>;

// The mode characters the sign reads for a mode code (every level but 2), written out again.
std::string modeCharacters(int mode) {
    constexpr std::string_view first = "ocbnatefghpqmnnnnnnnijklrs";
    constexpr std::string_view second = "ocb3atefghpqm5216740ijklrs";
    const auto m = static_cast<std::size_t>(mode);
    return first[m] == 'n' ? std::string{'n', second[m]} : std::string(1, first[m]);
}

// "<mode characters><speed>:line/line", or "@<code>" for an animation. Empty lines at a page's
// end show nothing and are left out.
std::string pageText(const std::string& mode, int speed, std::vector<std::string> lines) {
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::string out = mode + std::to_string(speed) + ":";
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k > 0) out += '/';
        out += lines[k];
    }
    return out;
}

// The pages as the editor shows them: the buffer's lines, `pageSize` to a page, each page with the
// mode and speed its positions carry.
Pages editorPages(const Settings& settings, const MessageBuffer& buffer) {
    Pages pages;
    std::vector<std::string> lines{""};
    std::vector<int> lineStarts{0};
    for (int p = 0; p < buffer.length; ++p) {
        const std::uint8_t c = buffer.charAt(p);
        if (isLineBreak(c)) {
            lines.emplace_back();
            lineStarts.push_back(p + 1);
        } else {
            lines.back() += static_cast<char>(c);
        }
    }
    const std::size_t size = static_cast<std::size_t>(settings.pageSize());
    for (std::size_t first = 0; first < lines.size(); first += size) {
        const std::vector<std::string> page(
            lines.begin() + static_cast<std::ptrdiff_t>(first),
            lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), first + size)));
        const int start = lineStarts[first];
        const std::size_t animation = page.front().find(static_cast<char>(kAnimationPlaceholder));
        if (animation != std::string::npos)
            pages.push_back(
                {'@', static_cast<char>(buffer.text.objectCodes[static_cast<std::size_t>(start)])});
        else
            pages.push_back(
                pageText(modeCharacters(modeAt(buffer, start)), speedAt(buffer, start), page));
    }
    return pages;
}

// The pages as the sign reads them. A message that starts with an animation opens with ESC and
// its speed alone, a frame that shows nothing.
Pages signPages(const SignText& read) {
    Pages pages;
    for (const SignFrame& frame : read.frames) {
        if (frame.animation != 0) {
            pages.push_back({'@', frame.animation});
            continue;
        }
        for (const SignPage& page : frame.pages) {
            std::vector<std::string> lines;
            for (const SignLine& line : page.lines) {
                lines.emplace_back();
                for (const SignItem& item : line.items) lines.back() += item.text;
            }
            const std::string text = pageText(frame.mode, page.speed, lines);
            if (frame.position != 0 || text.back() != ':') pages.push_back(text);
        }
    }
    return pages;
}

struct PageFidelityTest : EncoderFixture {
    std::string encoded;
    SignText read;

    void encode() {
        encoder->encodeMessage(*buffer);
        encoded = bytesOf(encoder->encodedText());
        read = readSignText(encoder->encodedText(), {transport.protocolLevel, settings.pageSize()});
        EXPECT_EQ(read.problem, "");
    }
    // An animation as the editor lays it out: `lead` breaks marked '3' in front of the placeholder
    // and, on a two-line sign, two breaks marked '5' behind it that close its page.
    static void animation(Typist& t, char code, int lead, int trail) {
        t.mark = static_cast<std::uint8_t>(ObjectMark::BreakBeforeAnimation);
        for (int k = 0; k < lead; ++k) t.type("\r");
        t.mark = static_cast<std::uint8_t>(ObjectMark::Animation);
        t.put(kAnimationPlaceholder, static_cast<std::uint8_t>(code));
        t.mark = static_cast<std::uint8_t>(ObjectMark::BreakAfterAnimation);
        for (int k = 0; k < trail; ++k) t.type("\r");
        t.mark = 0;
    }
};

// {mode scroll}Aa!\n\n{animation all}\n\n{mode snow}End\nMore\n{mode wipe up}Z on a two-line
// sign: "End" was sent in Scroll, the animation page's mode, and "More" as a Snow page of its own.
TEST_F(PageFidelityTest, ThePageAfterAnAnimationKeepsItsModeAndItsLines) {
    make(1, "364", 2);
    Typist t = typist();
    t.mode = 12;  // Scroll
    t.type("Aa!");
    animation(t, 'X', 2, 2);
    t.mode = 14;  // Snow
    t.type("End\rMore\r");
    t.mode = 20;  // Wipe up
    t.type("Z");
    encode();
    EXPECT_EQ(encoded, bytesOf("<ESC>0m<FS>1<BEL>0<SUB>3<ETB>Aa!<ESC>0nX"
                               "<ESC>0n2<SUB>3End<ETB><CR>More<ESC>0iZ"));
    const Pages expected{"m3:Aa!", "@X", "n23:End/More", "i3:Z"};
    EXPECT_EQ(editorPages(settings, *buffer), expected);
    EXPECT_EQ(signPages(read), expected);
}

// On a one-line sign a Nohold page behind an animation had no speed code, and an Automode page
// there began with an empty line.
TEST_F(PageFidelityTest, ANoholdPageAfterAnAnimationIsSentItsSpeed) {
    make();
    Typist t = typist();
    t.speed = 5;
    t.type("A\r");
    animation(t, 'X', 0, 1);
    t.speed = 0;
    t.type("B");
    encode();
    EXPECT_EQ(encoded,
              bytesOf("<ESC>0o<FS>1<BEL>0<SUB>3<GS>00<GS>10<NAK>A<ESC>0nX<ESC>0o<SUB>3B<HT>"));
    const Pages expected{"o5:A", "@X", "o0:B"};
    EXPECT_EQ(editorPages(settings, *buffer), expected);
    EXPECT_EQ(signPages(read), expected);
}

// A speed change still waiting for its page's next break is written in that page, in front of
// the animation, not carried behind it.
TEST_F(PageFidelityTest, APendingSpeedStaysInThePageBeforeTheAnimation) {
    make();
    Typist t = typist();
    t.type("A\r");
    t.speed = 1;
    t.type("B\r");
    animation(t, 'X', 0, 1);
    t.speed = 1;
    t.type("C");
    encode();
    const Pages expected{"o3:A", "o1:B", "@X", "o1:C"};
    EXPECT_EQ(editorPages(settings, *buffer), expected);
    EXPECT_EQ(signPages(read), expected);
}

// The sign ends flashing at a line break; the header encoder neither flashed again behind a
// break nor put the break in front of the flash code written for it.
TEST_F(PageFidelityTest, AHeaderFlashesAsItIsShownAcrossItsBreaks) {
    struct Case {
        std::uint8_t a, lineBreak, b;  // the flash bit of each character of "A\rB"
        std::string bytes;
    };
    const std::vector<Case> cases{
        {kFlashBit, kFlashBit, kFlashBit, "<BEL>1<SUB>3<GS>00<GS>10<ETB>A<CR><BEL>1B"},
        {0, kFlashBit, kFlashBit, "<BEL>0<SUB>3<GS>00<GS>10<ETB>A<CR><BEL>1B"},
        {kFlashBit, 0, 0, "<BEL>1<SUB>3<GS>00<GS>10<ETB>A<CR>B"},
    };
    for (const Case& c : cases) {
        make(1, "215", 3);
        Typist t = typist();
        t.colour = c.a;
        t.type("A");
        t.colour = c.lineBreak;
        t.type("\r");
        t.colour = c.b;
        t.type("B");
        encoder->encodeHeader(*buffer);
        EXPECT_EQ(bytesOf(encoder->encodedText()), bytesOf("<ESC>\"o<FS>1" + c.bytes));
        const SignText header =
            readSignText(encoder->encodedText(), {transport.protocolLevel, settings.pageSize()});
        ASSERT_EQ(header.frames.size(), 1u);
        ASSERT_EQ(header.frames[0].pages.size(), 1u);
        const auto& lines = header.frames[0].pages[0].lines;
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].items.back().style.flash, c.a != 0);
        EXPECT_EQ(lines[1].items.back().style.flash, c.b != 0);
    }
}

// Messages of text pages and animations in every order, on one- and two-line signs, laid out as
// the editor lays them out: the sign reads the pages the editor shows.
TEST_F(PageFidelityTest, GeneratedMessagesKeepTheirPages) {
    struct Page {
        int mode, speed;
        std::vector<std::string> lines;  // "" for an empty line, "@" for an animation
        char code = 0;
    };
    std::mt19937 random(27);
    // Modes that keep a page's lines (a Rotate page is one line on the sign).
    const std::vector<int> modes{0, 1, 2, 3, 6, 12, 14, 15, 20, 24};
    for (int round = 0; round < 400; ++round) {
        const int size = 1 + static_cast<int>(random() % 2);
        std::vector<Page> pages(1 + random() % 6);
        for (std::size_t k = 0; k < pages.size(); ++k) {
            Page& page = pages[k];
            page.mode = modes[random() % modes.size()];
            page.speed = static_cast<int>(random() % 6);
            if (random() % 3 == 0) {
                page.code = static_cast<char>('A' + random() % 20);
                page.lines.push_back("@");
                page.lines.resize(static_cast<std::size_t>(size));
                continue;
            }
            // Every page but the last has all its lines; a line after the first may be empty.
            const int count = k + 1 < pages.size() ? size : 1 + static_cast<int>(random() % size);
            for (int line = 0; line < count; ++line)
                page.lines.push_back(std::string(line > 0 ? random() % 3 : 1 + random() % 3,
                                                 static_cast<char>('a' + random() % 26)));
        }
        // On a two-line sign the editor keeps an animation on a page of its own with breaks
        // marked '3' in front and '5' behind; behind the last animation they open an empty page.
        if (size == 2 && pages.back().code != 0) pages.back().lines.push_back("");
        make(1, "364", size);
        Typist t = typist();
        for (std::size_t k = 0; k < pages.size(); ++k) {
            t.mode = pages[k].mode;
            t.speed = pages[k].speed;
            for (std::size_t line = 0; line < pages[k].lines.size(); ++line) {
                const bool lastLine = line + 1 == pages[k].lines.size();
                if (pages[k].lines[line] == "@")
                    animation(t, pages[k].code, 0, 0);
                else
                    t.type(pages[k].lines[line]);
                if (lastLine && k + 1 == pages.size()) break;
                t.mark = size == 2 && pages[k].code != 0                   ? '5'
                         : size == 2 && lastLine && pages[k + 1].code != 0 ? '3'
                                                                           : 0;
                t.type("\r");
                t.mark = 0;
            }
        }
        encode();
        ASSERT_EQ(signPages(read), editorPages(settings, *buffer))
            << "round " << round << ", " << size << " lines to a page";
    }
}

}  // namespace
}  // namespace signcast::testing
