/*
 * Decodes a text file in two passes. The first reads one code at a time and adds frames, lines and
 * runs to frames_, while style_ carries the current look from code to code. The second, paginate,
 * cuts each frame's lines into pages and hands down speed and alignment, which needs the complete
 * lines. A problem stops the first pass, but what was read up to there is still paged and returned
 * with it.
 */
#include "sign/sign_text.h"

#include <algorithm>

namespace signcast {
namespace {

constexpr std::uint8_t kEsc = 0x1B, kColour = 0x1C, kFlash = 0x07, kFont = 0x1A, kAttribute = 0x1D,
                       kJustify = 0x1E, kTime = 0x13, kDate = 0x0B, kExtended = 0x08,
                       kSoftBreak = 0x0C, kHardBreak = 0x0D, kNohold = 0x09;
constexpr char kHeaderPosition = '"';
constexpr char kJustifyAttribute = '4';
constexpr const char* kAutomode = "o";

bool isSpeed(std::uint8_t c) { return c == kNohold || (c >= 0x15 && c <= 0x19); }

int hexValue(std::uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A line as read, before the lines are grouped into pages: the speed code it holds belongs to
// its page.
struct ReadSignLine {
    SignLine line;
    int speedCode = -1;
};

// Starts with one empty line, so lines.back() exists as soon as the frame does.
struct ReadFrame {
    SignFrame frame;
    std::vector<ReadSignLine> lines{1};
};

// Good for one run, since paginate moves the frames out. The text is only viewed and must outlive
// the decoder. Every read beyond a code's first byte has to be covered by take, because next does
// not check the end.
class Decoder {
public:
    Decoder(std::span<const std::uint8_t> text, const TextReading& reading)
        : text_(text), reading_(reading) {}

    SignText run() {
        while (pos_ < text_.size() && problem_.empty()) step();
        return paginate();
    }

private:
    // The next `count` bytes of a code, or a problem when the text ends inside it.
    bool take(std::size_t count, std::string_view code) {
        if (pos_ + count <= text_.size()) return true;
        problem_ =
            "text ends inside a " + std::string(code) + " code at byte " + std::to_string(pos_);
        return false;
    }
    std::uint8_t next() { return text_[pos_++]; }

    // Only flashing ends here; the rest of style_ stays for the new frame.
    void openFrame(char position, std::string mode, char animation = 0) {
        frames_.emplace_back();
        frames_.back().frame.position = position;
        frames_.back().frame.mode = std::move(mode);
        frames_.back().frame.animation = animation;
        style_.flash = false;
    }
    // The frame that text goes into: the text behind an animation opens one in Automode.
    ReadFrame& frame() {
        // Text ahead of any frame code still gets a frame, with position 0 and no mode.
        if (frames_.empty()) openFrame(0, "");
        // Everything that asks for the current line comes through here, so a break, speed or
        // alignment code behind an animation opens the new frame just as a character does. It
        // keeps the animation's position.
        if (frames_.back().frame.animation != 0)
            openFrame(frames_.back().frame.position, kAutomode);
        return frames_.back();
    }
    ReadSignLine& line() { return frame().lines.back(); }

    void character(std::uint8_t c) {
        // A character joins the last run only if that is text in the same style. A time or date
        // object in between therefore starts a new run even when the style has not changed.
        auto& items = line().line.items;
        if (items.empty() || items.back().kind != SignItemKind::Text ||
            !(items.back().style == style_))
            items.push_back({SignItemKind::Text, style_, {}, 0});
        items.back().text += static_cast<char>(c);
    }
    void object(SignItemKind kind, char format) {
        line().line.items.push_back({kind, style_, {}, format});
    }
    void lineBreak(SignLineEnd end) {
        // The break is recorded on the line it closes. A text that ends in a break thus has an
        // empty last line, and paginate counts it like the others.
        ReadFrame& f = frame();
        f.lines.back().line.end = end;
        f.lines.emplace_back();
        style_.flash = false;
    }

    void step() {
        const std::uint8_t c = next();
        switch (c) {
            case kEsc:
                escape();
                break;
            case kColour:
                colour();
                break;
            case kFlash:
                if (take(1, "flash")) style_.flash = next() == '1';
                break;
            case kFont:
                if (take(1, "font")) {
                    style_.font = static_cast<char>(next());
                    // An attribute 2 code has to follow its font code, as one sent ahead of it is
                    // wiped here.
                    style_.attributes[kWidthAttribute] = -1;
                }
                break;
            case kAttribute:
                if (take(2, "attribute")) {
                    const std::uint8_t digit = next();
                    const bool on = next() == '1';
                    // Digit 4 aligns the line instead of styling characters, so its slot in the
                    // style's attributes stays -1.
                    if (digit == kJustifyAttribute)
                        line().line.left = on;
                    else if (digit >= '0' && digit <= '9')
                        style_.attributes[digit - '0'] = on;
                    else
                        problem_ = "bad attribute digit " + std::to_string(digit) + " at byte " +
                                   std::to_string(pos_ - 2);
                }
                break;
            case kJustify:
                if (take(1, "justification")) line().line.left = next() == '1';
                break;
            case kTime:
                object(SignItemKind::Time, 0);
                break;
            case kDate:
                if (take(1, "date")) object(SignItemKind::Date, static_cast<char>(next()));
                break;
            case kExtended:
                // The second byte is moved up by 0x60: 0x08 0x20 gives character 0x80.
                if (take(1, "extended character"))
                    character(static_cast<std::uint8_t>(next() + 0x60));
                break;
            case kSoftBreak:
            case kHardBreak:
                lineBreak(c == kHardBreak ? SignLineEnd::Hard : SignLineEnd::Soft);
                break;
            default:
                if (isSpeed(c)) {
                    // The codes run backwards: 0x15 is 26 - 21 = speed 5 and 0x19 is speed 1. A
                    // later code in the same line replaces an earlier one.
                    line().speedCode = c == kNohold ? 0 : 26 - c;
                } else if (c >= 0x20) {
                    character(c);
                } else {
                    problem_ = "unknown control code " + std::to_string(c) + " at byte " +
                               std::to_string(pos_ - 1);
                }
        }
    }

    void colour() {
        if (!take(1, "colour")) return;
        if (text_[pos_] != 'Z') {
            style_.colour = {static_cast<char>(next()), 0};
            return;
        }
        // The 'Z' has only been looked at, so the 7 bytes are the 'Z' and its six digits, and it
        // is stepped over afterwards. "ZFF8000" gives 0xFF8000.
        if (!take(7, "colour")) return;
        ++pos_;
        std::uint32_t rgb = 0;
        for (int k = 0; k < 6; ++k) {
            const int digit = hexValue(next());
            // Lower-case digits count as bad too. The style's colour changes only after all six
            // digits are read, so a bad one leaves it as it was.
            if (digit < 0) {
                problem_ = "bad RGB colour at byte " + std::to_string(pos_ - 1);
                return;
            }
            rgb = rgb << 4 | static_cast<std::uint32_t>(digit);
        }
        style_.colour = {'Z', rgb};
    }

    // ESC, position, then a mode (one character, or 'n' and a digit) or 'n' and an animation.
    // An empty message is ESC and the speed alone.
    void escape() {
        // The speed code is left unread; step takes it next and puts it on the frame opened here.
        if (pos_ < text_.size() && isSpeed(text_[pos_])) {
            openFrame(0, "");
            return;
        }
        if (!take(2, "frame")) return;
        const char position = static_cast<char>(next());
        std::string mode(1, static_cast<char>(next()));
        if (mode == "n") {
            if (!take(1, "frame")) return;
            const std::uint8_t code = next();
            // On level 1, 'n' and '3' are the mode "n3" while 'n' and '8' are an animation; on
            // level 2 both are animations.
            if (reading_.level == 2 || code < '0' || code > '7') {
                openFrame(position, "", static_cast<char>(code));
                return;
            }
            mode += static_cast<char>(code);
        }
        openFrame(position, std::move(mode));
    }

    // Groups each frame's lines into pages, and gives every page its speed and every line its
    // alignment.
    SignText paginate() {
        SignText out;
        out.problem = std::move(problem_);
        const int signLines = std::max(1, reading_.pageLines);
        // These live outside the loop because each frame takes over what the frames before it
        // left.
        int headerLines = 0, speed = -1, left = -1;
        for (ReadFrame& read : frames_) {
            SignFrame& frame = read.frame;
            const bool header = frame.position == kHeaderPosition;
            // A header leaves at least one line for the message: on a four-line sign, a header of
            // two lines makes later pages two lines long, and one of five lines counts as three.
            // It holds until the next header frame.
            if (header) headerLines = std::min(static_cast<int>(read.lines.size()), signLines - 1);
            const std::size_t pageLines =
                static_cast<std::size_t>(header ? signLines : std::max(1, signLines - headerLines));
            // An animation gets no pages, and passes speed and alignment on unchanged.
            if (frame.animation != 0) {
                out.frames.push_back(std::move(frame));
                continue;
            }
            // Five lines at two a page give pages of two, two and one.
            for (std::size_t at = 0; at < read.lines.size(); at += pageLines) {
                SignPage page;
                const std::size_t end = std::min(read.lines.size(), at + pageLines);
                for (std::size_t k = at; k < end; ++k) {
                    // The page takes its speed after all its lines are seen, so the last code in
                    // it counts for the whole page.
                    if (read.lines[k].speedCode >= 0) speed = read.lines[k].speedCode;
                    SignLine& line = read.lines[k].line;
                    if (line.left < 0) line.left = left;
                    left = line.left;
                    page.lines.push_back(std::move(line));
                }
                page.speed = speed;
                frame.pages.push_back(std::move(page));
            }
            out.frames.push_back(std::move(frame));
        }
        return out;
    }

    std::span<const std::uint8_t> text_;
    TextReading reading_;
    std::size_t pos_ = 0;
    RunStyle style_;
    std::vector<ReadFrame> frames_;
    std::string problem_;
};

}  // namespace

SignText readSignText(std::span<const std::uint8_t> text, const TextReading& reading) {
    return Decoder(text, reading).run();
}

}  // namespace signcast
