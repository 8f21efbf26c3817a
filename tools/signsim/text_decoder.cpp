/*
 * Decodes a text file in one pass over its bytes. Each step() consumes one code: characters gather
 * in run_, style codes change attributes_, and objects, breaks and frames go to the output.
 * Pending text has to be flushed by closeRun() before any of those changes, so that it keeps the
 * style and frame it was written in. The first problem ends the pass, and what was decoded until
 * then is still returned.
 */
#include "text_decoder.h"

#include "platform/codepage.h"

namespace signsim {
namespace {

using nlohmann::json;
using signcast::appendUtf8;

constexpr std::uint8_t kEsc = 0x1B, kColour = 0x1C, kFlash = 0x07, kFont = 0x1A, kAttribute = 0x1D,
                       kJustify = 0x1E, kTime = 0x13, kDate = 0x0B, kExtended = 0x08, kSoftBreak = 0x0C,
                       kHardBreak = 0x0D, kNohold = 0x09;

bool isSpeed(std::uint8_t c) {
    return c == kNohold || (c >= 0x15 && c <= 0x19);
}

bool isHex(std::uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

class Decoder {
public:
    Decoder(std::span<const std::uint8_t> text, int level) : text_(text), level_(level) {}

    DecodedText run() {
        while (pos_ < text_.size() && out_.problem.empty()) step();
        // Text at the very end has no following code to flush it.
        closeRun();
        return std::move(out_);
    }

private:
    // The next `count` bytes of a code, or a problem when the text ends inside it.
    bool take(std::size_t count, std::string_view code) {
        // Only checks; pos_ stays put and the caller reads the bytes itself. The reported position
        // is that of the first byte after the code, so a lone colour code at byte 0 is reported at
        // byte 1.
        if (pos_ + count <= text_.size()) return true;
        out_.problem = "text ends inside a " + std::string(code) + " code at byte " + std::to_string(pos_);
        return false;
    }
    // Has no bounds check of its own, so take() must have succeeded for at least `count` bytes.
    std::string chars(std::size_t count) {
        std::string s(reinterpret_cast<const char*>(text_.data() + pos_), count);
        pos_ += count;
        return s;
    }
    json& frame() {
        // Text or items that come before any frame code get a frame with null position and mode.
        if (out_.frames.empty()) out_.frames.push_back({{"position", nullptr}, {"mode", nullptr}, {"items", json::array()}});
        return out_.frames.back();
    }
    void closeRun() {
        // Two style codes in a row therefore leave no empty run between them.
        if (run_.empty()) return;
        // The run gets a copy, so later style codes cannot change runs already stored.
        json run = attributes_;
        run["text"] = run_;
        frame()["items"].push_back(std::move(run));
        run_.clear();
    }
    void attribute(const std::string& key, json value) {
        closeRun();
        attributes_[key] = std::move(value);
    }
    void item(json value) {
        closeRun();
        frame()["items"].push_back(std::move(value));
    }

    void step() {
        const std::uint8_t c = text_[pos_++];
        switch (c) {
        case kEsc:
            escape();
            break;
        case kColour:
            if (take(1, "colour")) {
                // The 'Z' is looked at but not consumed, so the 7 bytes asked for are the 'Z' and
                // its six hex digits.
                if (text_[pos_] == 'Z') {
                    if (!take(7, "colour")) return;
                    ++pos_;
                    std::string hex = chars(6);
                    for (char h : hex)
                        if (!isHex(static_cast<std::uint8_t>(h))) out_.problem = "bad RGB colour " + hex;
                    attribute("colour", "#" + hex);
                } else {
                    attribute("colour", chars(1));
                }
            }
            break;
        case kFlash:
            if (take(1, "flash")) attribute("flash", chars(1) == "1");
            break;
        case kFont:
            if (take(1, "font")) attribute("font", chars(1));
            break;
        case kAttribute:
            if (take(2, "attribute")) {
                std::string code = chars(2);
                // Changes one digit inside the nested object, which attribute() cannot do without
                // replacing the other digits, so the run is closed here by hand.
                closeRun();
                attributes_["attributes"][code.substr(0, 1)] = code.substr(1) == "1";
            }
            break;
        case kJustify:
            if (take(1, "justification")) attribute("left", chars(1) == "1");
            break;
        case kTime:
            item({{"object", "time"}});
            break;
        case kDate:
            if (take(1, "date")) item({{"object", "date"}, {"format", chars(1)}});
            break;
        case kExtended:
            // The byte is shifted up by 0x60, so 0x20 stands for code page character 0x80. The
            // result joins the current run like ordinary text and does not split it.
            if (take(1, "extended character")) appendUtf8(run_, static_cast<std::uint8_t>(text_[pos_++] + 0x60));
            break;
        case kSoftBreak:
        case kHardBreak:
            item({{"break", c == kHardBreak ? "hard" : "soft"}});
            break;
        default:
            if (isSpeed(c)) {
                // The higher the code, the lower the speed: 0x15 gives 5 and 0x19 gives 1, with 0
                // kept for kNohold.
                attribute("speed", c == kNohold ? 0 : 26 - c);
            } else if (c >= 0x20) {
                appendUtf8(run_, c);
            } else {
                out_.problem = "unknown control code " + std::to_string(c) + " at byte " + std::to_string(pos_ - 1);
            }
        }
    }

    // ESC, position, then a mode (one character, or 'n' and a digit) or 'n' and an animation.
    // An empty message is ESC and the speed alone.
    void escape() {
        // The speed byte is only peeked at. The next step() reads it as an ordinary speed code,
        // which then applies to the text of the new frame.
        if (pos_ < text_.size() && isSpeed(text_[pos_])) {
            closeRun();
            out_.frames.push_back({{"position", nullptr}, {"mode", nullptr}, {"items", json::array()}});
            return;
        }
        if (!take(2, "frame")) return;
        std::string position = chars(1);
        std::string mode = chars(1);
        if (mode == "n") {
            if (!take(1, "frame")) return;
            const std::uint8_t next = text_[pos_];
            std::string code = chars(1);
            // With level 1, 'n' and '3' make mode "n3", while 'n' and 'A' make an animation. An
            // animation becomes an item in the current frame and does not open a new one.
            if (level_ == 2 || next < '0' || next > '7') {
                item({{"animation", code}, {"position", position}});
                return;
            }
            mode += code;
        }
        // Must come before the push, or the pending text would land in the new frame.
        closeRun();
        out_.frames.push_back({{"position", position}, {"mode", mode}, {"items", json::array()}});
    }

    std::span<const std::uint8_t> text_;
    int level_;
    std::size_t pos_ = 0;
    // The style in force. It carries over from run to run and is not reset when a new frame
    // starts.
    json attributes_ = json::object();
    std::string run_;
    DecodedText out_;
};

}  // namespace

DecodedText decodeText(std::span<const std::uint8_t> text, int level) {
    return Decoder(text, level).run();
}

}  // namespace signsim
