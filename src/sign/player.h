#pragma once

// The Player: what the sign's face shows at any moment of its run sequence, drawn dot by dot with
// the LED drawing of render. It reads the text files the way the sign does (sign_text.h), lays
// each page out in the sign's fonts, and brings it on with its display mode at its speed.
//
// The sign's timings are not published; the values below are chosen to look like the real thing
// and are kept in this one table so that a measured sign can correct them.
//
// | What                       | Value                                                        |
// |----------------------------|--------------------------------------------------------------|
// | hold by speed 1..5         | 1, 2, 3, 5, 8 s, as the profiles' speed list says; Nohold 0  |
// | motion by speed 1..5       | 24, 32, 48, 64, 96 dot columns (or rows) a second; Nohold 96 |
// | character flash, Flash     | 0.5 s on, 0.5 s off                                          |
// | Roll, Wipe (left, right)   | the sign's width at the motion rate                          |
// | Roll, Wipe (up, down)      | the sign's height at the motion rate                         |
// | Roll, Wipe (in, out)       | half the sign's width at the motion rate                     |
// | Scroll, Rotate s./c.       | the text runs in from the right and out at the left: the sign's |
// |                            | width plus the text's width at the motion rate; no hold      |
// | Interlock, Switch          | odd rows from the left, even rows from the right: the width  |
// | Snow, Sparkle, Twinkle,    | the page's dots come on in a fixed scattered order over four |
// | Spray, Starburst           | times the sign's height at the motion rate                   |
// | Hold, Cycle color, Slide   | at once                                                      |
// | Automode                   | by page, in turn: Roll left, Wipe up, Interlock, Roll up,    |
// |                            | Wipe right, Snow                                             |
// | animation                  | its picture, centred, in frames of 0.25 s: the first four    |
// |                            | bring it on a quarter of its width at a time from the left,  |
// |                            | the next eight hold it (3 s in all)                          |
// | time and date objects      | the clock the sign was given, running on with the loop       |

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "platform/clock.h"
#include "render/canvas.h"
#include "render/fonts.h"
#include "render/led_drawing.h"
#include "sign/sign_memory.h"
#include "sign/sign_text.h"

namespace signcast {

inline constexpr std::array<double, 6> kHoldSeconds = {0.0, 1.0, 2.0, 3.0, 5.0, 8.0};
inline constexpr std::array<double, 6> kDotsPerSecond = {96, 24, 32, 48, 64, 96};
inline constexpr double kFlashHalfPeriod = 0.5;
inline constexpr double kAnimationFrameSeconds = 0.25;
inline constexpr int kAnimationEntryFrames = 4;
inline constexpr int kAnimationHoldFrames = 8;
// What an unlit dot looks like.
inline constexpr Colour kUnlitDot = 0x202020;

// How a page comes on.
enum class Motion {
    Hold,
    Flash,
    RollLeft,
    RollRight,
    RollUp,
    RollDown,
    RollIn,
    RollOut,
    WipeLeft,
    WipeRight,
    WipeUp,
    WipeDown,
    WipeIn,
    WipeOut,
    Scroll,
    Interlock,
    Scatter,
    Animation,
};

// The motion of a frame's mode characters; Automode takes its turn by the page's place in the
// loop.
Motion motionOf(std::string_view mode, int level, int pageNumber);

// What the sign is: its size in dots and lines, and how it reads its texts.
struct PlayerSign {
    int columns = 80;
    int rows = 7;
    int lines = 1;  // lines the sign shows at once
    int protocol = 1;
    SignModel model;
};

// The sign's face: one colour per dot, kDark where the dot is off.
struct SignFace {
    static constexpr std::uint32_t kDark = 0xFF000000;
    int columns = 0;
    int rows = 0;
    std::vector<std::uint32_t> dots;

    std::uint32_t at(int x, int y) const;
    bool operator==(const SignFace&) const = default;
};

// The animations' pictures by their code letter, as faces of dots.
using AnimationPictures = std::map<char, SignFace>;

// One page of the loop as the sign shows it.
struct PageShow {
    char label = 0;   // the text file
    int message = 0;  // its place in the run sequence
    int page = 0;     // its place in the text file
    Motion motion = Motion::Hold;
    int speed = 3;
    double start = 0;      // seconds from the start of the loop
    double entry = 0;      // seconds the motion takes
    double hold = 0;       // seconds it stays up after
    int textColumns = 0;   // the width of its widest line, for Scroll
    int headerRows = 0;    // dot rows of the header above it, which stays put
    bool flashes = false;  // some character flashes
    int words = 0;
    bool darkCharacter = false;  // a character other than a blank that its font draws with no dot
    bool showsClock = false;     // it has a time or date object
    SignFace face;               // every character on, at the clock the Player was given
    SignFace flashOff;           // flashing characters off
    // The header's lines and its own, to draw the page again as the clock runs on.
    std::vector<SignLine> headerLines;
    std::vector<SignLine> lines;
};

class Player {
public:
    // `animations`: an animation without a picture stays dark.
    Player(PlayerSign sign, const Fonts& fonts, LocalTime clock, AnimationPictures animations = {});

    // The run sequence of what the sign holds, or one text file on its own. Time and date objects
    // show the clock as the Player was given it, t seconds later at t.
    void play(const SignMemory& memory);
    void play(std::span<const std::uint8_t> text);

    const PlayerSign& sign() const { return sign_; }
    const std::vector<PageShow>& pages() const { return pages_; }
    double loopSeconds() const;

    // The face at t seconds: the loop is taken round, the clock is not.
    void faceAt(double t, SignFace& out) const;
    // The face drawn as LED dots onto a canvas, its top left at (x, y).
    void draw(double t, Canvas& canvas, const Zoom& zoom, int x = 0, int y = 0) const;

private:
    // A page's faces at a clock: what it shows with flashing characters on, and off.
    struct ClockedFaces {
        long minute = 0;  // minutes after the clock the Player was given
        SignFace face;
        SignFace flashOff;
    };

    void addText(char label, int message, std::span<const std::uint8_t> text);
    // An animation's page: its picture under the header.
    PageShow animationPage(PageShow show, char animation, int page) const;
    void drawFaces(const PageShow& show, const LocalTime& clock, SignFace& face,
                   SignFace& flashOff) const;
    // The page's face at t: drawn again for the clock of that minute when it shows the clock.
    const SignFace& faceOf(std::size_t page, double t, bool flashOff) const;

    PlayerSign sign_;
    const Fonts& fonts_;
    LocalTime clock_;
    AnimationPictures animations_;
    bool twentyFourHours_ = true;  // the time format the sign was given: 'M' or none yet
    std::vector<PageShow> pages_;
    mutable std::vector<ClockedFaces> clocked_;  // by page; drawn when first needed
};

// The clock `seconds` after `clock`, across days, months and years.
LocalTime clockAfter(const LocalTime& clock, long seconds);

}  // namespace signcast
