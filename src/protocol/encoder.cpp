#include "protocol/encoder.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "protocol/framing.h"
#include "store/colours.h"
#include "store/pages.h"

namespace signcast {
namespace {

constexpr int kModeCount = 26;
// Table A (every level but 2): the first mode character, and the second where the first is 'n'.
constexpr std::string_view kModesA1 = "ocbnatefghpqmnnnnnnnijklrs";
constexpr std::string_view kModesA2 = "ocb3atefghpqm5216740ijklrs";
// Table B (level 2).
constexpr std::string_view kModesB = "ocbijkrsxxxxxxxxxxxxijklrs";
static_assert(kModesA1.size() == kModeCount && kModesA2.size() == kModeCount &&
              kModesB.size() == kModeCount);

// Palette colour codes 0..11, the character written after 0x1C.
constexpr std::string_view kPaletteColours = "142583769ABC";

constexpr std::uint8_t kColourCode = 0x1C;
constexpr std::uint8_t kFlashCode = 0x07;
constexpr std::uint8_t kFontCode = 0x1A;
constexpr std::uint8_t kAttributeCode = 0x1D;
constexpr std::uint8_t kJustifyCode = 0x1E;
constexpr std::uint8_t kTimeCode = 0x13;
constexpr std::uint8_t kDateCode = 0x0B;
constexpr std::uint8_t kExtendedCode = 0x08;
constexpr int kNoholdSpeed = 17;  // speed 0 is written as 26 - 17 = 0x09
constexpr int kNoSpeed = -1;
constexpr int kNoMode = -1;

// Table F0 (level 0), by slot 0..2 and aspect; 0 where the table has no code.
constexpr char kTableF0[3][6] = {"12;>", "34<97", "56=8:"};

// Table F1, by aspect, for slots 0, 1 and 5; every other slot writes '1'.
constexpr std::array<std::string_view, 5> kTableF1Slot0 = {"1", "2", ";", ">", "1"};
constexpr std::array<std::string_view, 5> kTableF1Slot1 = {"3", "4", "<", "9",
                                                           "3\x1A"
                                                           "7"};
constexpr std::array<std::string_view, 5> kTableF1Slot5 = {"5", "6", "=", "8", "5\x1A:"};

// Table F2: the bytes after 0x1A by slot, then the aspect codes by aspect.
constexpr std::array<std::string_view, 10> kTableF2 = {"1",
                                                       "3",
                                                       "6",
                                                       "9",
                                                       "9\x1D"
                                                       "21",
                                                       "5",
                                                       "8",
                                                       "8\x1D"
                                                       "21",
                                                       "9",
                                                       "8"};
constexpr std::array<std::string_view, 5> kAspectCodes = {
    "\x1D"
    "00\x1D"
    "10",
    "\x1D"
    "01\x1D"
    "10",
    "\x1D"
    "00\x1D"
    "11",
    "\x1D"
    "01\x1D"
    "11",
    ""};

// The buffer as the encoder reads it, through the buffer's own bounded readers: nothing at or after
// the text's end is read as text, and a value outside its table is read as one the tables know.
struct Reader {
    const MessageBuffer& buffer;

    static bool inArrays(int i) { return MessageBuffer::inArrays(i); }
    static std::size_t at(int i) { return static_cast<std::size_t>(i); }
    std::uint8_t character(int i) const { return buffer.charAt(i); }
    ObjectMark mark(int i) const { return buffer.markAt(i); }
    std::uint8_t objectCode(int i) const {
        return inArrays(i) ? buffer.text.objectCodes[at(i)] : 0;
    }
    int mode(int i) const {
        const int m = buffer.modeAt(i);
        return m < kModeCount ? m : 0;
    }
    // The speed as stored, 0..5.
    int speed(int i) const {
        const int s = inArrays(i) ? buffer.text.pageSpeeds[at(i)] : kDefaultSpeed;
        return s <= 5 ? s : kDefaultSpeed;
    }
    int justify(int i) const { return inArrays(i) ? buffer.text.lineJustify[at(i)] : 0; }
    std::uint8_t colour(int i) const { return inArrays(i) ? buffer.text.colours[at(i)] : 0; }
    std::uint32_t rgb(int i) const { return inArrays(i) ? buffer.text.rgbColours[at(i)] : 0; }
    int fontSlot(int i) const { return inArrays(i) ? buffer.slotAt(i) : kSlot7; }
    int aspect(int i) const { return buffer.aspectAt(i); }
};

int speedValue(int stored) { return stored == 0 ? kNoholdSpeed : stored; }

bool isHexDigit(std::uint8_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// The first position of the line behind a break at i. The breaks that close an animation's page
// belong to that page, so behind the first of them the next page starts after the last.
int lineAfter(const Reader& in, int i) {
    int next = i + 1;
    if (in.mark(i) == ObjectMark::BreakAfterAnimation)
        while (in.mark(next) == ObjectMark::BreakAfterAnimation && isLineBreak(in.character(next)))
            ++next;
    return next;
}

}  // namespace

MessageEncoder::MessageEncoder(const Settings& settings, const TransportObject& transport,
                               Reports& reports)
    : settings_(settings),
      transport_(transport),
      reports_(reports),
      signatureF1_(settings.takesFontTableF1()) {
    const Samples samples = makeSamples(settings);
    timeSampleLength_ = static_cast<int>(samples.time.size());
    dateSampleLength_ = static_cast<int>(samples.date.size());
}

FontTable MessageEncoder::fontTable() const {
    if (level() == 0) return FontTable::F0;
    return signatureF1_ ? FontTable::F1 : FontTable::F2;
}

void MessageEncoder::resetSendState() {
    memory_.displayPosition = '0';
    text_.clear();
}

void MessageEncoder::colourStep(const MessageBuffer& buffer, int i) {
    const Reader in{buffer};
    if (buffer.isRgb()) {
        const std::uint32_t v = in.rgb(i) & 0xFFFFFFu;
        if (i != 0 && v == memory_.lastRgb) return;
        memory_.lastRgb = v;
        text_.push(kColourCode);
        constexpr char kHex[] = "0123456789ABCDEF";
        if (v >= 1 && v <= 12) {
            text_.push(kHex[v]);
            return;
        }
        text_.push('Z');
        for (const char digit : hexDigits(v)) text_.push(digit);
        return;
    }
    const int code = in.colour(i) & 0x0F;
    // Codes 12..15 have no sign code; writing none keeps the sign's colour.
    if (code >= kColourCodes) return;
    if (i != 0 && code == memory_.lastColour) return;
    memory_.lastColour = code;
    text_.push(kColourCode);
    text_.push(kPaletteColours[static_cast<std::size_t>(code)]);
}

void MessageEncoder::flashStep(const MessageBuffer& buffer, int i) {
    if (level() == 0) return;
    const Reader in{buffer};
    const int flash =
        buffer.isRgb() ? static_cast<int>(in.rgb(i) & kRgbFlashBit) : (in.colour(i) & kFlashBit);
    if (i != 0 && flash == memory_.lastFlash) return;
    memory_.lastFlash = flash;
    text_.push(kFlashCode);
    text_.push(flash != 0 ? '1' : '0');
}

void MessageEncoder::fontStep(const MessageBuffer& buffer, int i) {
    const Reader in{buffer};
    const int slot = in.fontSlot(i) % 10;
    const int aspect = in.aspect(i) % 5;
    if (i > 0 && slot == memory_.lastFontSlot && aspect == lastAspect_) return;
    const auto a = static_cast<std::size_t>(aspect);
    switch (fontTable()) {
        case FontTable::F0: {
            memory_.lastFontSlot = slot;
            lastAspect_ = aspect;
            // Slots 3..9 and slot 0 in shadow have no code on level 0; writing 0x1A alone would
            // leave a byte 0 behind it, so nothing is written.
            if (slot > 2) return;
            const char code = kTableF0[slot][a];
            if (code == 0) return;
            text_.push(kFontCode);
            text_.push(code);
            return;
        }
        case FontTable::F1: {
            memory_.lastFontSlot = slot;
            lastAspect_ = aspect;
            std::string_view codes = slot == kSlot5        ? kTableF1Slot0[a]
                                     : slot == kSlot7      ? kTableF1Slot1[a]
                                     : slot == kSlot7Fancy ? kTableF1Slot5[a]
                                                           : std::string_view("1");
            text_.push(kFontCode);
            text_.append(codes);
            return;
        }
        case FontTable::F2:
            if (slot != memory_.lastFontSlot || i == 0) {
                memory_.lastFontSlot = slot;
                text_.push(kFontCode);
                text_.append(kTableF2[static_cast<std::size_t>(slot)]);
            }
            if (aspect != lastAspect_ || i == 0) {
                lastAspect_ = aspect;
                text_.append(kAspectCodes[a]);
            }
            return;
    }
}

void MessageEncoder::justificationStep(const MessageBuffer& buffer, int i) {
    if (level() != 2) return;
    const Reader in{buffer};
    const int value = in.justify(i);
    if (i != 0 && value == memory_.lastJustify) return;
    memory_.lastJustify = value;
    const char side = value == 1 ? '1' : '0';
    text_.push(kAttributeCode);
    text_.push('4');
    text_.push(side);
    text_.push(kJustifyCode);
    text_.push(side);
}

void MessageEncoder::writeModeCode(int mode) {
    const auto m = static_cast<std::size_t>(mode < kModeCount && mode >= 0 ? mode : 0);
    if (level() == 2) {
        text_.push(kModesB[m]);
        return;
    }
    text_.push(kModesA1[m]);
    if (kModesA1[m] == 'n') text_.push(kModesA2[m]);
}

void MessageEncoder::writeSpeed(int speed) { text_.push(static_cast<std::uint8_t>(26 - speed)); }

void MessageEncoder::writePendingSpeed(int& pending) {
    if (pending != kNoSpeed) writeSpeed(pending);
    pending = kNoSpeed;
}

void MessageEncoder::writeLineBreak(std::uint8_t lineBreak, bool rgb) {
    // The break goes in front of the colour, font or flash codes written for the character it is,
    // so that the new attributes start after it. The first matching ending applies.
    const std::size_t end = text_.size();
    auto longColour = [&](std::size_t e) {
        if (e < 8 || text_[e - 8] != kColourCode || text_[e - 7] != 'Z') return false;
        for (std::size_t k = e - 6; k < e; ++k)
            if (!isHexDigit(text_[k])) return false;
        return true;
    };
    auto shortColour = [&](std::size_t e) { return e >= 2 && text_[e - 2] == kColourCode; };
    auto font = [&](std::size_t e) { return e >= 2 && text_[e - 2] == kFontCode; };
    auto flash = [&](std::size_t e) { return e >= 2 && text_[e - 2] == kFlashCode; };

    std::size_t at = end;
    if (rgb && longColour(end) && font(end - 8))
        at = end - 10;
    else if (shortColour(end) && font(end - 2))
        at = end - 4;
    else if (rgb && longColour(end))
        at = end - 8;
    else if (shortColour(end))
        at = end - 2;
    else if (rgb && font(end) && longColour(end - 2))
        at = end - 10;
    else if (font(end) && shortColour(end - 2))
        at = end - 4;
    else if (font(end))
        at = end - 2;
    else if (rgb && flash(end) && longColour(end - 2))
        at = end - 10;
    else if (flash(end) && shortColour(end - 2))
        at = end - 4;
    else if (flash(end))
        at = end - 2;
    text_.insert(at, lineBreak);
}

void MessageEncoder::reportOverflow() {
    reports_.errorWithNumber(ErrorKind::TooManyCharacters, "Working buffer",
                             static_cast<int>(text_.size()));
}

EncodeStatus MessageEncoder::encodeHeader(const MessageBuffer& header) {
    const Reader in{header};
    text_.clear();
    if (in.character(0) == 0) {
        const int slot = memory_.lastFontSlot;
        if (slot == kSlot5 || isSevenRowSlot(slot) || slot == kSlot10)
            memory_.displayPosition = '0';
        else
            memory_.displayPosition = settings_.yres > 16 ? '0' : ' ';
        return EncodeStatus::Complete;
    }

    text_.push(kEsc);
    text_.push('"');
    const int headerMode = in.mode(1);
    writeModeCode(headerMode);
    colourStep(header, 0);
    if (level() == 2) {
        fontStep(header, 0);
        justificationStep(header, 0);
    } else {
        flashStep(header, 0);
        fontStep(header, 0);
    }
    int current = speedValue(in.speed(1));
    writeSpeed(current);
    int pending = kNoSpeed;

    int i = 0;
    while (i < kPositions && in.character(i) != 0 && text_.size() < kEncoderStop) {
        const int entry = i;
        if (in.character(i) == kAnimationPlaceholder) {
            writeAnimation(in.objectCode(i));
            i += 2;
        }
        if (isLineBreak(in.character(i))) {
            writePendingSpeed(pending);
            if (in.speed(i + 1) != current) current = pending = speedValue(in.speed(i + 1));
            // A header keeps its first mode: a break into a page of another mode is dropped, and
            // so is every break of a Rotate page. A break that stays ends flashing on the sign.
            if (in.mode(i + 1) != headerMode || isRotate(headerMode))
                ++i;
            else
                memory_.lastFlash = 0;
            justificationStep(header, i);
        }
        if (i != entry) continue;

        if (i > 0) {
            colourStep(header, i);
            flashStep(header, i);
            fontStep(header, i);
        }
        const ObjectMark mark = in.mark(i);
        if (mark == ObjectMark::Time) {
            text_.push(kTimeCode);
            i += timeSampleLength_;
        } else if (mark == ObjectMark::Date) {
            text_.push(kDateCode);
            text_.push(settings_.dateFormat == 1 ? '7' : '8');
            i += dateSampleLength_;
        } else {
            writeCharacter(in.character(i), header.isRgb());
            ++i;
        }
    }

    const EncodeStatus status = finishText(header, i, pending);
    memory_.displayPosition = '&';
    return status;
}

EncodeStatus MessageEncoder::finishText(const MessageBuffer& buffer, int i, int& pending) {
    const bool truncated = text_.size() >= kEncoderStop;
    if (truncated) reportOverflow();
    writePendingSpeed(pending);
    justificationStep(buffer, i);
    return truncated ? EncodeStatus::Truncated : EncodeStatus::Complete;
}

void MessageEncoder::openMessage(const MessageBuffer& message, PageRun& run) {
    const Reader in{message};
    text_.push(kEsc);
    const std::uint8_t first = in.character(0);
    const bool opensFrame = first != 0 && first != kAnimationPlaceholder;
    if (opensFrame) {
        // On a two-line sign a message that starts in a 16-row font opens at the top.
        const int slot = in.fontSlot(0);
        const bool twoLineRule = settings_.numberOfLines == 2 && isSixteenRowSlot(slot);
        text_.push(twoLineRule ? ' ' : memory_.displayPosition);
    }
    const int firstMode = in.mode(1);
    if (level() == 2) {
        writeModeCode(firstMode);
        colourStep(message, 0);
        fontStep(message, 0);
        justificationStep(message, 0);
        run.lastMode = firstMode;
    } else if (opensFrame) {
        writeModeCode(firstMode);
        colourStep(message, 0);
        flashStep(message, 0);
        fontStep(message, 0);
        run.lastMode = firstMode;
    }
    run.current = speedValue(in.speed(1));
    writeSpeed(run.current);
}

bool MessageEncoder::startLine(const MessageBuffer& message, int first, PageRun& run) {
    const Reader in{message};
    // The stored value is compared, so a Nohold page makes 0x09 pending at every break.
    if (in.speed(first) != run.current) run.current = run.pending = speedValue(in.speed(first));
    const int m = in.mode(first);
    if (m == run.lastMode) return false;
    text_.push(kEsc);
    text_.push(memory_.displayPosition);
    writeModeCode(m);
    run.lastMode = m;
    return true;
}

int MessageEncoder::messageBreak(const MessageBuffer& message, int i, PageRun& run) {
    const Reader in{message};
    const int next = lineAfter(in, i);
    // Nothing is sent for a break into an animation's page.
    if (in.character(next) == kAnimationPlaceholder) return next;
    writePendingSpeed(run.pending);
    if (startLine(message, next, run)) {
        // The frame ends flashing on the sign, as a break would.
        memory_.lastFlash = 0;
        i = next;
    } else if (isRotate(run.lastMode)) {
        // A Rotate page is one line, and flashing goes on over a dropped break; a break between a
        // time and a date stays a blank.
        if (!isTimeOrDate(in.mark(i)) && isTimeOrDate(in.mark(i - 1)) &&
            isTimeOrDate(in.mark(i + 1)))
            text_.push(' ');
        ++i;
    } else {
        memory_.lastFlash = 0;
    }
    justificationStep(message, i);
    return i;
}

int MessageEncoder::objectRun(const MessageBuffer& message, int i, ObjectMark mark) {
    const Reader in{message};
    if (!isTimeOrDate(mark)) return 0;
    const int sampleLength = mark == ObjectMark::Time ? timeSampleLength_ : dateSampleLength_;
    // One code for the whole run, so adjacent objects of one kind become one.
    int n = sampleLength - 1;
    if (in.mark(i + n) == mark)
        while (in.mark(i + n) == mark && in.character(i + n) != 0) ++n;
    if (n < 1 || in.mark(i + n - 1) != mark) return 0;
    if (mark == ObjectMark::Time) {
        text_.push(kTimeCode);
    } else {
        text_.push(kDateCode);
        text_.push(settings_.dateFormat == 1 ? '0' : '8');
    }
    return n;
}

EncodeStatus MessageEncoder::encodeMessage(const MessageBuffer& message) {
    const Reader in{message};
    PageRun run;
    openMessage(message, run);

    int i = 0;
    while (text_.size() < kEncoderStop && i < kPositions && in.character(i) != 0) {
        const int entry = i;
        const ObjectMark mark = in.mark(i);
        // The automatic page breaks around an animation are not sent.
        if (mark == ObjectMark::BreakBeforeAnimation || mark == ObjectMark::BreakAfterAnimation)
            ++i;
        if (in.character(i) == kAnimationPlaceholder) {
            // A speed still pending belongs to the page in front of the animation.
            writePendingSpeed(run.pending);
            writeAnimation(in.objectCode(i));
            i += in.character(i + 2) == kAnimationPlaceholder ? 2 : 1;
            // Everything is written again after an animation, the page's mode and speed too.
            memory_.lastFlash = 3;
            run.lastMode = kNoMode;
            run.current = kNoSpeed;
            memory_.lastFontSlot = 10;
            memory_.lastRgb = 0;
        }
        if (isLineBreak(in.character(i))) i = messageBreak(message, i, run);
        if (i != entry) continue;
        const std::uint8_t c = in.character(i);
        if (c == kAnimationPlaceholder || c == 0) continue;
        // Text right behind an animation, on its line, still opens its page's frame.
        if (run.lastMode == kNoMode) startLine(message, i, run);

        if (i > 0) {
            colourStep(message, i);
            flashStep(message, i);
            fontStep(message, i);
        }
        if (const int n = objectRun(message, i, mark); n > 0) {
            i += n;
            continue;
        }
        writeCharacter(c, message.isRgb());
        ++i;
    }
    return finishText(message, i, run.pending);
}

void MessageEncoder::writeAnimation(std::uint8_t code) {
    // An animation without a code letter would put a 0 into the text; it is left out.
    if (code == 0) return;
    text_.push(kEsc);
    text_.push(memory_.displayPosition);
    text_.push('n');
    text_.push(code);
}

void MessageEncoder::writeCharacter(std::uint8_t c, bool rgb) {
    if (c >= 0x80 && c <= 0xC1) {
        text_.push(kExtendedCode);
        text_.push(static_cast<std::uint8_t>(c - 0x60));
    } else if (isLineBreak(c)) {
        writeLineBreak(c, rgb);
    } else {
        text_.push(c);
    }
}

}  // namespace signcast
