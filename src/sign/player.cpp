/*
 * Simulates the sign: play turns texts into a list of timed pages, and faceAt works out which dots
 * are lit at a given second. Each page gets its faces, its entry time and its hold time when it is
 * added, and starts where the one before it ends. faceAt finds the page for the moment and, while
 * it comes in, mixes it dot by dot with the page before; draw paints the result. Pages that show
 * the time or date are drawn again as the minutes pass and kept in a cache, which even the const
 * methods fill.
 */
#include "sign/player.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "store/colours.h"

namespace signcast {
namespace {

// Automode takes these in turn by page number, starting over after the sixth.
constexpr std::array<Motion, 6> kAutomodeTurns = {Motion::RollLeft,  Motion::WipeUp,
                                                  Motion::Interlock, Motion::RollUp,
                                                  Motion::WipeRight, Motion::Scatter};

// The fonts as the sign reads their codes: protocol level 0, the signatures of table F1, and
// every other sign, where the font code names the slot and attributes 0 and 1 the aspect.
constexpr std::string_view kF0Codes[3] = {"12;>", "34<97", "56=8:"};
constexpr std::string_view kF1Signatures[4] = {"364", "966", "144", "145"};
// In these strings the place of a code is its aspect: '<' in the second is slot 1 with aspect 2.
// kF1Slots gives the slot for each string, so the two tables must stay in step.
constexpr std::string_view kF1Codes[3] = {"12;>", "34<9", "56=8"};
constexpr int kF1Slots[3] = {0, 1, 5};
// The place of a code is the colour number: '1' is 0, '4' is 1, '2' is 2.
constexpr std::string_view kPaletteCodes = "142583769ABC";

struct Glyph {
    int slot = 1;
    int aspect = kNormal;
};

// Finds the font slot and aspect for a run's font code by one of three readings. The F1 signatures
// are checked first and win at any protocol level. A code that the reading does not know gives
// slot 1; in the first two readings its aspect is then normal.
Glyph glyphOf(const RunStyle& style, const PlayerSign& sign) {
    const char code = style.font;
    const bool f1 = std::find(std::begin(kF1Signatures), std::end(kF1Signatures),
                              sign.model.signature) != std::end(kF1Signatures);
    if (sign.model.reading.level == 0 || f1) {
        if (!f1) {
            for (int slot = 0; slot < 3; ++slot)
                if (auto a = kF0Codes[slot].find(code); a != std::string_view::npos)
                    return {slot, static_cast<int>(a)};
        } else {
            // The shadow codes stand apart because they are not at the place in a string that
            // their aspect would need.
            if (code == '7') return {1, kShadow};
            if (code == ':') return {5, kShadow};
            for (int k = 0; k < 3; ++k)
                if (auto a = kF1Codes[k].find(code); a != std::string_view::npos)
                    return {kF1Slots[k], static_cast<int>(a)};
        }
        return {};
    }
    // Two font codes name a pair of slots, and the width attribute picks the second: '9' is slot 3
    // or 4, '8' is slot 6 or 7.
    const bool width = style.attributes[kWidthAttribute] == 1;
    int slot = 1;
    switch (code) {
        case '1':
            slot = 0;
            break;
        case '3':
            slot = 1;
            break;
        case '6':
            slot = 2;
            break;
        case '9':
            slot = width ? 4 : 3;
            break;
        case '5':
            slot = 5;
            break;
        case '8':
            slot = width ? 7 : 6;
            break;
        default:
            break;
    }
    // The two attributes add up as bits: the first alone gives aspect 1, the second alone 2, both
    // together 3.
    return {slot, (style.attributes[0] == 1 ? 1 : 0) + (style.attributes[1] == 1 ? 2 : 0)};
}

// Builds the character that the LED drawing takes. From protocol 4 on the colour travels as a
// value, before that as a place in the palette, so just one of the two fields is set with meaning.
LedCharacter ledOf(std::uint8_t code, const RunStyle& style, const PlayerSign& sign) {
    const Glyph g = glyphOf(style, sign);
    LedCharacter c;
    c.code = code;
    c.slot = g.slot;
    c.aspect = g.aspect;
    if (sign.protocol >= 4) {
        c.colourCode = kColourValueDecides;
        // Code 'Z' brings its own RGB colour, which has to be turned into the stored form.
        if (style.colour.code == 'Z') {
            c.colourValue = storedFromRgb(style.colour.rgb);
        } else {
            const char k = style.colour.code;
            // '1' to '9' become 1 to 9 and 'A' to 'C' become 10 to 12; other codes fall back to
            // 0xFFFFFF.
            c.colourValue = k >= '1' && k <= '9'   ? static_cast<std::uint32_t>(k - '0')
                            : k >= 'A' && k <= 'C' ? static_cast<std::uint32_t>(k - 'A' + 10)
                                                   : 0xFFFFFFu;
        }
    } else {
        const auto at = kPaletteCodes.find(style.colour.code);
        // An unknown colour code takes the palette's first colour.
        c.colourCode = at == std::string_view::npos ? 0 : static_cast<int>(at);
    }
    return c;
}

// The sign's clock in its formats: "23:30" or "10:30 PM", "10/30/05" or "Apr 14 2006".
std::string timeText(const LocalTime& clock, bool twentyFourHours) {
    char out[16];
    if (twentyFourHours) {
        std::snprintf(out, sizeof out, "%02d:%02d", clock.hour % 24, clock.minute % 60);
    } else {
        // On the twelve-hour clock 0 and 12 both read 12: hour 0 is "12 AM", 12 is "12 PM" and 13
        // is "1 PM".
        const int hour = clock.hour % 12 == 0 ? 12 : clock.hour % 12;
        std::snprintf(out, sizeof out, "%d:%02d %s", hour, clock.minute % 60,
                      clock.hour % 24 < 12 ? "AM" : "PM");
    }
    return out;
}

// Format '8' spells out the month; any other gives two digits each for month, day and year. The
// clamp keeps a month outside 1 to 12 from reading past the table of names.
std::string dateText(const LocalTime& clock, char format) {
    static constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char out[24];
    if (format == '8')
        std::snprintf(out, sizeof out, "%s %d %04d", kMonths[std::clamp(clock.month, 1, 12) - 1],
                      clock.day, clock.year % 10000);
    else
        std::snprintf(out, sizeof out, "%02d/%02d/%02d", clock.month % 100, clock.day % 100,
                      clock.year % 100);
    return out;
}

// A canvas over a face, for the LED drawing at one pixel a dot.
class FaceCanvas final : public Canvas {
public:
    // Holds a reference, so the face must outlive the canvas and already have its full size in
    // dots.
    explicit FaceCanvas(SignFace& face) : face_(face) {}
    void fillRect(const Rect& area, Colour colour) override {
        // Cuts the rectangle to the face, as a glyph may start above the first row or run past the
        // last column.
        for (int y = std::max(area.top, 0); y < std::min(area.bottom, face_.rows); ++y)
            for (int x = std::max(area.left, 0); x < std::min(area.right, face_.columns); ++x)
                face_.dots[static_cast<std::size_t>(y * face_.columns + x)] = colour & 0xFFFFFFu;
    }
    Size bitmapSize(int) const override { return {}; }
    void drawBitmap(int, const Rect&, int, int) override {}
    void drawText(int, int, std::string_view, Colour) override {}

private:
    SignFace& face_;
};

SignFace blankFace(int columns, int rows) {
    return {columns, rows,
            std::vector<std::uint32_t>(static_cast<std::size_t>(columns * rows), SignFace::kDark)};
}

// One character of a laid-out line.
struct Placed {
    LedCharacter led;
    bool flash = false;
    // The glyph's columns and the gap after it: how far the next character moves on.
    int width = 0;
};

// Lays out and draws lines for one clock time. It holds references and is meant to live for a
// single call, as the clock handed to it may be a temporary.
struct LineLayout {
    const PlayerSign& sign;
    const Fonts& fonts;
    const LocalTime& clock;
    bool twentyFourHours;

    // Time and date items are spelled out from the clock here, so a line's width can change from
    // one minute to the next.
    std::vector<Placed> characters(const SignLine& line) const {
        std::vector<Placed> out;
        auto add = [&](std::uint8_t code, const RunStyle& style) {
            Placed p{ledOf(code, style, sign), style.flash, 0};
            p.width = fonts.widths.width(p.led.slot, glyphIndex(code), p.led.aspect) +
                      gapColumns(p.led.aspect);
            out.push_back(p);
        };
        for (const SignItem& item : line.items) {
            const std::string text =
                item.kind == SignItemKind::Time   ? timeText(clock, twentyFourHours)
                : item.kind == SignItemKind::Date ? dateText(clock, item.dateFormat)
                                                  : item.text;
            for (char c : text) add(static_cast<std::uint8_t>(c), item.style);
        }
        return out;
    }
    static int widthOf(const std::vector<Placed>& line) {
        int w = 0;
        for (const Placed& p : line) w += p.width;
        // The gap after the last character does not count: three characters of 6 columns are 17
        // wide. An empty line is 0 and not -1.
        return std::max(0, w - 1);
    }

    // Draws lines into bands of the face from band `firstBand`; `flashOff` leaves flashing
    // characters dark.
    void draw(SignFace& face, const std::vector<SignLine>& lines, int firstBand, bool flashOff,
              bool leftAligned) const {
        FaceCanvas canvas(face);
        LedState led;
        led.protocol = sign.protocol;
        led.zoom = {0, 1, 1, 1.0 / 6};
        // Each line gets an equal share of the rows: 16 rows and 2 lines make bands of 8. The
        // bounds keep a sign with no lines, or more lines than rows, from a zero divisor or zero
        // height.
        const int band = std::max(1, sign.rows / std::max(1, sign.lines));
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const std::vector<Placed> placed = characters(lines[k]);
            const int width = widthOf(placed);
            // Centred on the sign, also in the wide face of a Scroll page.
            int x = leftAligned || lines[k].left == 1 || width >= sign.columns
                        ? 0
                        : (sign.columns - width) / 2;
            // The row just below the line's band: with bands of 8, the first line under one header
            // line ends at 16.
            const int bottom = (firstBand + static_cast<int>(k) + 1) * band;
            for (const Placed& p : placed) {
                // A flashing character left dark still moves x on below, so its neighbours keep
                // their places in both phases.
                if (!(flashOff && p.flash)) {
                    // The glyph sits at the bottom of its cell; the drawing starts two pixels down.
                    int y = bottom - cellHeight(p.led.slot) - 2;
                    if (sign.protocol >= 4 && p.led.slot == 0) y -= 6;
                    drawCharacter(canvas, fonts, led, p.led, x, y);
                }
                x += p.width;
            }
        }
    }
};

// Tells whether a character would light anything, for the page's darkCharacter mark. Wide letters
// are taken as visible without looking at their dots; a slot or glyph outside the font has none.
bool hasDots(const Fonts& fonts, int protocol, const LedCharacter& c) {
    if (usesWideLetter(protocol, c.slot, c.aspect, c.code)) return true;
    const int glyph = glyphIndex(c.code);
    if (!isFontSlot(c.slot) || glyph < 0 || glyph >= kGlyphs) return false;
    for (std::uint16_t row :
         fonts.glyphs.rows[static_cast<std::size_t>(c.slot)][static_cast<std::size_t>(glyph)])
        if (row != 0) return true;
    return false;
}

// The time a page takes to come in: the dots its motion has to cover, divided by the rate in dots
// per second. The rate must not be zero.
double entrySeconds(Motion motion, const PlayerSign& sign, double rate, int textColumns) {
    switch (motion) {
        case Motion::Hold:
        case Motion::Flash:
            return 0;
        case Motion::RollLeft:
        case Motion::RollRight:
        case Motion::WipeLeft:
        case Motion::WipeRight:
        case Motion::Interlock:
            return sign.columns / rate;
        case Motion::RollUp:
        case Motion::RollDown:
        case Motion::WipeUp:
        case Motion::WipeDown:
            return sign.rows / rate;
        case Motion::RollIn:
        case Motion::RollOut:
        case Motion::WipeIn:
        case Motion::WipeOut:
            // Both halves move at the same time, so half the width is the whole way.
            return (sign.columns / 2) / rate;
        case Motion::Scroll:
            // The text starts beyond the right edge and runs until it has left on the left: 96
            // columns and a text of 150 make 246 dots, at 60 a second 4.1 s.
            return (sign.columns + textColumns) / rate;
        case Motion::Scatter:
            return 4.0 * sign.rows / rate;
        case Motion::Animation:
            // Animations go by frames and do not depend on the rate.
            return kAnimationEntryFrames * kAnimationFrameSeconds;
    }
    return 0;
}

bool showsClock(const SignLine& line) {
    return std::any_of(line.items.begin(), line.items.end(),
                       [](const SignItem& item) { return item.kind != SignItemKind::Text; });
}

// A fixed scattered order of the dots, for Snow and its kin.
double scatterRank(int x, int y) {
    // Hashes the place of the dot, so the same dot gets the same rank in each frame; with random
    // numbers, dots already changed would flicker back.
    const auto h =
        static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    // The shift leaves 24 bits, and the division by 2^24 puts the rank from 0 up to just below 1.
    return static_cast<double>((h * 2654435761u) >> 8) / static_cast<double>(1u << 24);
}

}  // namespace

std::uint32_t SignFace::at(int x, int y) const {
    // The motions read beyond the edges of a face and count on getting dark dots there.
    if (x < 0 || y < 0 || x >= columns || y >= rows) return kDark;
    return dots[static_cast<std::size_t>(y * columns + x)];
}

// Maps a mode code to a motion. The order of the tests matters: Automode is settled before the
// protocol level narrows the choice, so it keeps its turns at level 2 as well. Codes that are not
// known hold the page.
Motion motionOf(std::string_view mode, int level, int pageNumber) {
    if (mode.empty()) return Motion::Hold;
    const char m = mode[0];
    // Page 7 gives 7 % 6 = 1, which is WipeUp.
    if (m == 'o')
        return kAutomodeTurns[static_cast<std::size_t>(pageNumber) % kAutomodeTurns.size()];
    // The eight-line protocol knows Flash, Hold and the wipes, with the same characters.
    if (level == 2 && std::string_view("cijklrs").find(m) == std::string_view::npos)
        return Motion::Hold;
    if (m == 'n') {
        // A bare 'n' is read as 'n5', which holds the page.
        const char k = mode.size() > 1 ? mode[1] : '5';
        if (k == '3' || k == '4') return Motion::Interlock;
        if (k == '5') return Motion::Hold;
        return Motion::Scatter;
    }
    switch (m) {
        case 'c':
            return Motion::Flash;
        case 'a':
        case 't':
        case 'm':
            return Motion::Scroll;
        case 'e':
            return Motion::RollUp;
        case 'f':
            return Motion::RollDown;
        case 'g':
            return Motion::RollLeft;
        case 'h':
            return Motion::RollRight;
        case 'p':
            return Motion::RollIn;
        case 'q':
            return Motion::RollOut;
        case 'i':
            return Motion::WipeUp;
        case 'j':
            return Motion::WipeDown;
        case 'k':
            return Motion::WipeLeft;
        case 'l':
            return Motion::WipeRight;
        case 'r':
            return Motion::WipeIn;
        case 's':
            return Motion::WipeOut;
        default:
            return Motion::Hold;
    }
}

// Adds seconds through calendar days, so month ends and leap years come out right: 23:59:50 on 31
// December plus 10 is midnight on 1 January. The weekday is worked out afresh from the date and
// the one passed in is not used.
LocalTime clockAfter(const LocalTime& clock, long seconds) {
    using namespace std::chrono;
    // Month and day are clamped to values the calendar accepts; a day the month lacks runs on into
    // the next, as 30 February 2005 becomes 2 March.
    const sys_days day = year{clock.year} /
                         month{static_cast<unsigned>(std::clamp(clock.month, 1, 12))} /
                         std::chrono::day{static_cast<unsigned>(std::clamp(clock.day, 1, 31))};
    const sys_seconds later = day + hours{clock.hour} + minutes{clock.minute} +
                              std::chrono::seconds{clock.second + seconds};
    const sys_days laterDay = floor<days>(later);
    const year_month_day date{laterDay};
    const hh_mm_ss time{later - laterDay};
    LocalTime out;
    out.year = static_cast<int>(date.year());
    out.month = static_cast<int>(static_cast<unsigned>(date.month()));
    out.day = static_cast<int>(static_cast<unsigned>(date.day()));
    out.hour = static_cast<int>(time.hours().count());
    out.minute = static_cast<int>(time.minutes().count());
    out.second = static_cast<int>(time.seconds().count());
    out.weekday = static_cast<int>(weekday{laterDay}.c_encoding());
    return out;
}

Player::Player(PlayerSign sign, const Fonts& fonts, LocalTime clock, AnimationPictures animations)
    : sign_(std::move(sign)), fonts_(fonts), clock_(clock), animations_(std::move(animations)) {}

void Player::play(const SignMemory& memory) {
    pages_.clear();
    // The cache has to go with the pages: faceOf checks just its size, so a new playback with as
    // many pages could show faces of the old one.
    clocked_.clear();
    // Any time format but "S" means 24 hours. This must be set before addText, which draws the
    // clock into the faces.
    twentyFourHours_ = memory.timeFormat() != "S";
    int message = 0;
    for (char label : memory.runSequence()) {
        auto file = memory.textFiles().find(label);
        if (file != memory.textFiles().end()) addText(label, message, file->second);
        // Counts labels without a text file too, so that a page's message stays its place in the
        // run sequence.
        ++message;
    }
}

// Plays a single text without a sign memory, under the label '?' as message 0. The hour format
// stays as the last playback set it.
void Player::play(std::span<const std::uint8_t> text) {
    pages_.clear();
    clocked_.clear();
    addText('?', 0, text);
}

// Splits one text into pages and appends them to pages_. Header frames make no page of their own;
// their lines go above the pages that follow in the same text. For each other page it collects the
// measures, draws the faces and sets the times.
void Player::addText(char label, int message, std::span<const std::uint8_t> bytes) {
    const SignText text = readSignText(bytes, sign_.model.reading);
    const LineLayout layout{sign_, fonts_, clock_, twentyFourHours_};
    // The same sum as in LineLayout::draw, so that headerRows ends exactly where the drawn header
    // does.
    const int band = std::max(1, sign_.rows / std::max(1, sign_.lines));
    std::vector<SignLine> header;
    int page = 0;
    // Starts each page at the end of the one before, so the pages follow without gaps; faceAt and
    // loopSeconds rely on it.
    auto append = [this](PageShow show) {
        show.start =
            pages_.empty() ? 0 : pages_.back().start + pages_.back().entry + pages_.back().hold;
        pages_.push_back(std::move(show));
    };
    for (const SignFrame& frame : text.frames) {
        // Header lines add up over several such frames but stop one short of the sign's lines, so
        // a line is left for the page. A sign of one line takes no header.
        if (frame.position == '"' && frame.animation == 0) {
            for (const SignPage& p : frame.pages)
                for (const SignLine& line : p.lines)
                    if (static_cast<int>(header.size()) < sign_.lines - 1) header.push_back(line);
            continue;
        }
        PageShow common;
        common.label = label;
        common.message = message;
        common.headerLines = header;
        common.headerRows = static_cast<int>(header.size()) * band;
        if (frame.animation != 0) {
            append(animationPage(std::move(common), frame.animation, page++));
            continue;
        }
        for (const SignPage& p : frame.pages) {
            PageShow show = common;
            show.page = page++;
            // Passes the count of pages in the whole playback, not in this message, so Automode's
            // turns carry on from one message to the next.
            show.motion =
                motionOf(frame.mode, sign_.model.reading.level, static_cast<int>(pages_.size()));
            // A negative speed becomes 3 and larger ones stop at 5, as the value is used as an
            // index into the rate and hold tables.
            show.speed = p.speed < 0 ? 3 : std::min(p.speed, 5);
            int widest = 0;
            for (const SignLine& line : p.lines) {
                const std::vector<Placed> placed = layout.characters(line);
                widest = std::max(widest, LineLayout::widthOf(placed));
                // A word begins where a character follows a blank or starts a line, so "NO  ENTRY"
                // is two words despite the double space.
                bool inWord = false;
                for (const Placed& c : placed) {
                    const bool blank = c.led.code == ' ';
                    show.words += !blank && !inWord;
                    inWord = !blank;
                    show.flashes = show.flashes || c.flash;
                    // A character that is not blank but lights no dot marks the page.
                    show.darkCharacter =
                        show.darkCharacter || (!blank && !hasDots(fonts_, sign_.protocol, c.led));
                }
            }
            show.textColumns = widest;
            show.lines = p.lines;
            show.showsClock = std::any_of(header.begin(), header.end(), showsClock) ||
                              std::any_of(p.lines.begin(), p.lines.end(), showsClock);
            // Needs the motion, the header, the lines and textColumns set before it, as they
            // decide the size and layout of the faces.
            drawFaces(show, clock_, show.face, show.flashOff);
            const double rate = kDotsPerSecond[static_cast<std::size_t>(show.speed)];
            show.entry = entrySeconds(show.motion, sign_, rate, widest);
            // A scrolled text has already left the sign when its entry ends, so there is nothing
            // to hold.
            show.hold = show.motion == Motion::Scroll
                            ? 0
                            : kHoldSeconds[static_cast<std::size_t>(show.speed)];
            append(std::move(show));
        }
    }
}

// Completes an animation's page from the header fields already filled in. The page has no lines,
// so drawFaces draws just the header and the picture is laid over it. With no picture for the
// letter, the header still shows for the same time.
PageShow Player::animationPage(PageShow show, char animation, int page) const {
    show.page = page;
    show.motion = Motion::Animation;
    show.showsClock = std::any_of(show.headerLines.begin(), show.headerLines.end(), showsClock);
    drawFaces(show, clock_, show.face, show.flashOff);
    if (auto picture = animations_.find(animation); picture != animations_.end()) {
        const SignFace& art = picture->second;
        show.textColumns = art.columns;
        // Centred under the header.
        const int left = (sign_.columns - art.columns) / 2;
        // With 32 rows, a header of 8 and a picture of 16 rows, the top is 8 + (32 - 8 - 16) / 2 =
        // 12.
        const int top = show.headerRows + (sign_.rows - show.headerRows - art.rows) / 2;
        // Art larger than the space is cut on both sides and never covers the header; its dark
        // dots are skipped.
        for (int y = std::max(top, show.headerRows); y < std::min(top + art.rows, sign_.rows); ++y)
            for (int x = std::max(left, 0); x < std::min(left + art.columns, sign_.columns); ++x)
                if (const std::uint32_t dot = art.at(x - left, y - top); dot != SignFace::kDark)
                    show.face.dots[static_cast<std::size_t>(y * sign_.columns + x)] = dot;
        // Copied after the picture is in, so that it stays lit in both phases of the flash.
        show.flashOff = show.face;
    }
    // The rate and text width passed here are not read for an animation.
    show.entry = entrySeconds(show.motion, sign_, 1, 0);
    show.hold = kAnimationHoldFrames * kAnimationFrameSeconds;
    return show;
}

// Draws a page twice, with flashing characters lit and dark, so that playing it is a choice
// between two ready faces. The header takes the first bands and the lines follow below.
void Player::drawFaces(const PageShow& show, const LocalTime& clock, SignFace& face,
                       SignFace& flashOff) const {
    const LineLayout layout{sign_, fonts_, clock, twentyFourHours_};
    const bool scroll = show.motion == Motion::Scroll;
    // A Scroll page gets a face as wide as its text, to be moved past the sign; the other motions
    // use the sign's width.
    const int columns = scroll ? std::max(sign_.columns, show.textColumns) : sign_.columns;
    for (bool off : {false, true}) {
        SignFace& drawn = off ? flashOff : face;
        drawn = blankFace(columns, sign_.rows);
        layout.draw(drawn, show.headerLines, 0, off, false);
        layout.draw(drawn, show.lines, static_cast<int>(show.headerLines.size()), off, scroll);
    }
}

// Picks the face of a page at a moment of the running clock. Pages without a time or date, and all
// pages in the clock's first minute, use the faces drawn by play; later minutes are drawn once and
// kept.
const SignFace& Player::faceOf(std::size_t page, double t, bool flashOff) const {
    const PageShow& show = pages_[page];
    // Counts the minute changes since the start, not whole minutes gone by: from second 45, t = 10
    // gives 0 and t = 20 gives 65 / 60, so 1.
    const long minute = static_cast<long>(std::floor((clock_.second + t) / 60));
    if (!show.showsClock || minute == 0) return flashOff ? show.flashOff : show.face;
    // Sized for all pages at once, so a second call from faceAt does not move the face that the
    // first one returned.
    if (clocked_.size() != pages_.size()) clocked_.assign(pages_.size(), {});
    ClockedFaces& clocked = clocked_[page];
    if (clocked.minute != minute) {
        // Sets the clock to the full minute: from second 45, minute 1 is 15 s on. That is enough,
        // as the texts show no seconds.
        drawFaces(show, clockAfter(clock_, minute * 60 - clock_.second), clocked.face,
                  clocked.flashOff);
        clocked.minute = minute;
    }
    return flashOff ? clocked.flashOff : clocked.face;
}

double Player::loopSeconds() const {
    return pages_.empty() ? 0 : pages_.back().start + pages_.back().entry + pages_.back().hold;
}

namespace {

// Where a page stands in its entry, with the steps every motion measures its way in by.
struct Entry {
    int columns, rows;
    double seconds;   // since the page began to come in
    double progress;  // 0 to 1 over the entry
    int speed, textColumns;
    // How far the entry has come in dots: dx out of all columns, dy out of the body's rows, dh out
    // of half the columns.
    int dx, dy, half, dh;
};

// A page without entry time counts as fully in, which also avoids dividing by zero. With 96
// columns and a quarter of the time gone, dx is 24, half is 48 and dh is 12.
Entry entryAt(const PageShow& show, int columns, int rows, double seconds) {
    const double p = show.entry > 0 ? seconds / show.entry : 1;
    const int half = columns / 2;
    return {columns,
            rows,
            seconds,
            p,
            show.speed,
            show.textColumns,
            static_cast<int>(std::lround(p * columns)),
            static_cast<int>(std::lround(p * rows)),
            half,
            static_cast<int>(std::lround(p * half))};
}

// The rows of a face under its header, where a page's lines come and go; row 0 is the first row
// under the header.
struct Body {
    const SignFace& face;
    int top;
    int rows;
    std::uint32_t at(int x, int y) const {
        // Without this test a row above the body would read the header, and a rolling page would
        // drag header dots along.
        return y < 0 || y >= rows ? SignFace::kDark : face.at(x, top + y);
    }
};

// One dot of the body while a page comes in over the one before it.
std::uint32_t enteringDot(Motion motion, const Entry& entry, const Body& old, const Body& next,
                          int x, int y) {
    // The examples below take 96 columns, with dx 24, half 48 and dh 12. Rolls shift the dots they
    // read, while wipes read both pages in place and just move the border.
    const int C = entry.columns, R = entry.rows;
    const int dx = entry.dx, dy = entry.dy, half = entry.half, dh = entry.dh;
    switch (motion) {
        case Motion::Hold:
        case Motion::Flash:
            return next.at(x, y);
        case Motion::RollLeft:
            // Columns 0 to 71 show the old page from its column 24 on; column 72 shows the new
            // page's column 0.
            return x < C - dx ? old.at(x + dx, y) : next.at(x - (C - dx), y);
        case Motion::RollRight:
            return x >= dx ? old.at(x - dx, y) : next.at(x + C - dx, y);
        case Motion::RollUp:
            return y < R - dy ? old.at(x, y + dy) : next.at(x, y - (R - dy));
        case Motion::RollDown:
            return y >= dy ? old.at(x, y - dy) : next.at(x, y + R - dy);
        case Motion::RollIn:
            // The new halves slide in from the outer edges over a still old page: column 0 shows
            // the new column 36, column 84 the new 48.
            return x < half ? (x < dh ? next.at(x + half - dh, y) : old.at(x, y))
                            : (x >= C - dh ? next.at(x - half + dh, y) : old.at(x, y));
        case Motion::RollOut:
            // The old halves slide outwards and uncover a still new page: column 35 shows the old
            // column 47, and columns 36 to 59 are new.
            return x < half ? (x < half - dh ? old.at(x + dh, y) : next.at(x, y))
                            : (x >= half + dh ? old.at(x - dh, y) : next.at(x, y));
        case Motion::WipeLeft:
            return x >= C - dx ? next.at(x, y) : old.at(x, y);
        case Motion::WipeRight:
            return x < dx ? next.at(x, y) : old.at(x, y);
        case Motion::WipeUp:
            return y >= R - dy ? next.at(x, y) : old.at(x, y);
        case Motion::WipeDown:
            return y < dy ? next.at(x, y) : old.at(x, y);
        case Motion::WipeIn:
            return x < dh || x >= C - dh ? next.at(x, y) : old.at(x, y);
        case Motion::WipeOut:
            return x >= half - dh && x < half + dh ? next.at(x, y) : old.at(x, y);
        case Motion::Scroll: {
            // Moves by time and speed, not by the share of the entry: after one dot, the last
            // column shows the text's column 0. The old page is gone from the start.
            const int offset = static_cast<int>(
                std::lround(entry.seconds * kDotsPerSecond[static_cast<std::size_t>(entry.speed)]));
            return next.at(x - C + offset, y);
        }
        case Motion::Interlock:
            // Even rows of the new page come in from the left and odd ones from the right, over an
            // old page that stays still.
            return y % 2 == 0 ? (x < dx ? next.at(x + C - dx, y) : old.at(x, y))
                              : (x >= C - dx ? next.at(x - (C - dx), y) : old.at(x, y));
        case Motion::Scatter:
            // A dot changes once the progress passes its rank and then stays changed, as the
            // progress just grows.
            return entry.progress > scatterRank(x, y) ? next.at(x, y) : old.at(x, y);
        case Motion::Animation: {
            // Frame by frame: a quarter more of the picture each frame.
            const int frame = std::min(static_cast<int>(entry.seconds / kAnimationFrameSeconds),
                                       kAnimationEntryFrames - 1);
            // The picture's left edge plus the part uncovered: on 96 columns, a picture of 40
            // starts at 28, so with four frames the first one shows up to column 38.
            const int shown = (C - entry.textColumns) / 2 +
                              entry.textColumns * (frame + 1) / kAnimationEntryFrames;
            return x < shown ? next.at(x, y) : SignFace::kDark;
        }
    }
    return SignFace::kDark;
}

}  // namespace

// Fills out with the sign's dots t seconds after the start, at any t and in any order of calls. A
// playback without pages, or without length, gives a blank face.
void Player::faceAt(double t, SignFace& out) const {
    out = blankFace(sign_.columns, sign_.rows);
    const double loop = loopSeconds();
    if (pages_.empty() || loop <= 0) return;
    // Two times are in use from here on: t wraps with the loop to find the page, while clockTime
    // runs on so that a displayed clock does not jump back when the loop starts over.
    const double clockTime = std::max(t, 0.0);
    t = std::fmod(clockTime, loop);
    // Stops at the last page that has started; a moment exactly on a page's start belongs to that
    // page.
    std::size_t i = 0;
    while (i + 1 < pages_.size() && t >= pages_[i + 1].start) ++i;
    const PageShow& show = pages_[i];
    // The second half of each flash period is the dark one, counted from the start of the loop.
    const bool flashOff = static_cast<long>(std::floor(t / kFlashHalfPeriod)) % 2 == 1;
    const SignFace& next = faceOf(i, clockTime, flashOff);
    // The page before the first is the last one, even on the first time round. The outgoing page
    // is taken with its flashing characters lit.
    const SignFace& old = faceOf(i == 0 ? pages_.size() - 1 : i - 1, clockTime, false);
    const double u = t - show.start;
    const int C = sign_.columns, R = sign_.rows;
    if (u >= show.entry) {
        // The Flash motion darkens the whole sign, header included, as out is still blank here.
        // Its entry time is 0, so such a page always comes through this branch.
        if (show.motion == Motion::Flash && flashOff) return;
        for (int y = 0; y < R; ++y)
            for (int x = 0; x < C; ++x)
                out.dots[static_cast<std::size_t>(y * C + x)] = next.at(x, y);
        return;
    }
    // The header stays put while its message's pages come and go under it: only the body moves.
    const int top = std::clamp(show.headerRows, 0, R);
    const Body oldBody{old, top, R - top};
    const Body nextBody{next, top, R - top};
    const Entry entry = entryAt(show, C, R - top, u);
    for (int y = 0; y < R; ++y)
        for (int x = 0; x < C; ++x)
            out.dots[static_cast<std::size_t>(y * C + x)] =
                y < top ? next.at(x, y)
                        : enteringDot(show.motion, entry, oldBody, nextBody, x, y - top);
}

// Paints the face at t with its top left corner at x, y. The black ground goes first and stays
// visible as the gaps between the dots; dark dots are painted too, in the unlit colour, so the
// grid of the sign shows.
void Player::draw(double t, Canvas& canvas, const Zoom& zoom, int x, int y) const {
    SignFace face;
    faceAt(t, face);
    canvas.fillRect({x, y, x + face.columns * zoom.pitch, y + face.rows * zoom.pitch}, 0x000000);
    for (int r = 0; r < face.rows; ++r)
        for (int c = 0; c < face.columns; ++c) {
            const std::uint32_t dot = face.at(c, r);
            fillSquare(canvas, x + c * zoom.pitch, y + r * zoom.pitch, zoom.dotSize,
                       dot == SignFace::kDark ? kUnlitDot : dot);
        }
}

}  // namespace signcast
