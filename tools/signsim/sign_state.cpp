/*
 * Builds a JSON snapshot of a sign's memory. stateJson copies counters, clock and settings across
 * and, for each text file, puts the raw bytes as hex beside the frames that readSignText decodes
 * from them. framesJson flattens the decoded pages and lines into one list of items per frame, and
 * styleJson supplies the attributes each item starts from.
 */
#include "sign_state.h"

#include "platform/codepage.h"

namespace signsim {
namespace {

using namespace signcast;

// Two lower-case digits per byte, high half first and without separators, so 0x1C 0x05 becomes
// "1c05".
std::string hex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

// Settings that hold their unset value (colour or font 0, a negative speed, left or attribute) are
// left out, so a reader can tell "not set" from "off". Flash is the exception and is always
// written.
nlohmann::json styleJson(const RunStyle& style, int speed, int left) {
    nlohmann::json out = nlohmann::json::object();
    // Code 'Z' means the colour is in rgb. Shifts 20 down to 0 take six hex digits from the top,
    // which keeps leading zeros: 0x00FF80 becomes "#00FF80".
    if (style.colour.code == 'Z') {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        std::string colour = "#";
        for (int shift = 20; shift >= 0; shift -= 4)
            colour += kDigits[(style.colour.rgb >> shift) & 15];
        out["colour"] = colour;
    } else if (style.colour.code != 0) {
        out["colour"] = std::string(1, style.colour.code);
    }
    out["flash"] = style.flash;
    if (style.font != 0) out["font"] = std::string(1, style.font);
    // The "attributes" object comes into being with the first digit that is set, so it is absent
    // when none is.
    for (int digit = 0; digit < kAttributeDigits; ++digit)
        if (style.attributes[static_cast<std::size_t>(digit)] >= 0)
            out["attributes"][std::to_string(digit)] =
                style.attributes[static_cast<std::size_t>(digit)] == 1;
    if (left >= 0) out["left"] = left == 1;
    if (speed >= 0) out["speed"] = speed;
    return out;
}

// The frames as JSON: each frame's items are its runs, objects and line breaks in order, each run
// with the attributes it shows in, the speed of its page and the alignment of its line.
nlohmann::json framesJson(const SignText& decoded) {
    using nlohmann::json;
    json frames = json::array();
    for (const SignFrame& frame : decoded.frames) {
        json f = {{"position", frame.position == 0 ? json() : json(std::string(1, frame.position))},
                  {"mode", frame.mode.empty() ? json() : json(frame.mode)},
                  {"items", json::array()}};
        if (frame.animation != 0) f["animation"] = std::string(1, frame.animation);
        for (const SignPage& page : frame.pages) {
            for (const SignLine& line : page.lines) {
                for (const SignItem& item : line.items) {
                    // Pages and lines have no level of their own in the output, so the page's
                    // speed and the line's alignment are repeated on each item.
                    json i = styleJson(item.style, page.speed, line.left);
                    if (item.kind == SignItemKind::Time) {
                        i["object"] = "time";
                    } else if (item.kind == SignItemKind::Date) {
                        i["object"] = "date";
                        i["format"] = std::string(1, item.dateFormat);
                    } else {
                        std::string text;
                        // Each byte is converted on its own to UTF-8, because the JSON library's
                        // default dump throws on strings that are not valid UTF-8.
                        for (char c : item.text) appendUtf8(text, static_cast<std::uint8_t>(c));
                        i["text"] = text;
                    }
                    f["items"].push_back(std::move(i));
                }
                // A line without an end adds no break, and the next line's items follow directly
                // in the same list.
                if (line.end != SignLineEnd::None)
                    f["items"].push_back(
                        {{"break", line.end == SignLineEnd::Hard ? "hard" : "soft"}});
            }
        }
        frames.push_back(std::move(f));
    }
    return frames;
}

}  // namespace

nlohmann::json stateJson(const signcast::SignMemory& sign) {
    nlohmann::json memory = nlohmann::json::array();
    for (const signcast::ReservedFile& e : sign.memory())
        memory.push_back(
            {{"label", std::string(1, e.label)}, {"locked", e.locked}, {"size", e.size}});
    nlohmann::json files = nlohmann::json::object();
    for (const auto& [label, text] : sign.textFiles()) {
        const SignText decoded = readSignText(text, sign.model().reading);
        files[std::string(1, label)] = {{"bytes", hex(text)}, {"frames", framesJson(decoded)}};
        // The key is present only when decoding reported a problem; the frames that were decoded
        // are kept beside it.
        if (!decoded.problem.empty()) files[std::string(1, label)]["problem"] = decoded.problem;
    }
    return {{"transmissions", sign.transmissions()},
            {"rejected", sign.rejected()},
            {"questions", sign.questions()},
            {"checksumsVerified", sign.checksumsVerified()},
            {"time", sign.time()},
            {"date", sign.date()},
            {"timeFormat", sign.timeFormat()},
            {"memory", memory},
            {"runSequence", sign.runSequence()},
            {"textFiles", files},
            {"lastTransmission", hex(sign.lastTransmission())}};
}

}  // namespace signsim
