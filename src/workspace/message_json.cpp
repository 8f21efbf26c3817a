#include "workspace/message_json.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

#include "platform/codepage.h"
#include "render/animations.h"
#include "render/line_wrap.h"
#include "store/colours.h"
#include "store/pages.h"

namespace signcast {
namespace {

using nlohmann::json;

constexpr const char* kFormat = "signcast-message";
// The longest text a message file records the length of (three digits).
constexpr int kMaxSavedLength = 999;

constexpr std::array<std::pair<ObjectMark, const char*>, 5> kObjectNames = {{
    {ObjectMark::Time, "time"},
    {ObjectMark::Date, "date"},
    {ObjectMark::BreakBeforeAnimation, "break before animation"},
    {ObjectMark::Animation, "animation"},
    {ObjectMark::BreakAfterAnimation, "break after animation"},
}};

// A byte that is usually a letter reads best as one; any other value stays a number.
json byteJson(std::uint8_t value) {
    if (value > 32 && value < 127) return std::string(1, static_cast<char>(value));
    return value;
}

// Import errors travel as exceptions inside this file only.
struct BadMessage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::uint8_t byteFrom(const json& value, const char* what) {
    if (value.is_string() && value.get_ref<const std::string&>().size() == 1)
        return static_cast<std::uint8_t>(value.get_ref<const std::string&>()[0]);
    if (value.is_number_integer() && value.get<long long>() >= 0 && value.get<long long>() <= 255)
        return static_cast<std::uint8_t>(value.get<int>());
    throw BadMessage(std::string(what) + " must be a number 0..255 or one character");
}

struct RunAttributes {
    CharacterAttributes character;
    std::uint8_t mark = 0;
    std::uint8_t code = 0;
    bool operator==(const RunAttributes&) const = default;
};

RunAttributes runAttributesAt(const MessageBuffer& buffer, int p) {
    const auto i = static_cast<std::size_t>(p);
    return {attributesAt(buffer, p), static_cast<std::uint8_t>(buffer.text.objectMarks[i]),
            buffer.text.objectCodes[i]};
}

json runJson(const RunAttributes& a, const std::string& text) {
    json run = {{"text", text},
                {"colour", a.character.colour},
                {"flash", a.character.flash},
                {"font", a.character.font},
                {"aspect", a.character.aspect}};
    if (a.mark != 0) {
        run["object"] = a.mark;
        for (auto [mark, name] : kObjectNames)
            if (static_cast<std::uint8_t>(mark) == a.mark) run["object"] = name;
    }
    if (a.code != 0) run["code"] = byteJson(a.code);
    return run;
}

int lineCount(const MessageBuffer& buffer) {
    if (buffer.length == 0) return 0;
    return 1 + breakCountBefore(buffer, buffer.length);
}

json partJson(const MessageBuffer& buffer, int tableEntries) {
    json lines = json::array();
    const int count = std::min(lineCount(buffer), tableEntries);
    for (int j = 0; j < count; ++j) {
        auto e = static_cast<std::size_t>(j);
        lines.push_back({{"mode", buffer.lineTables.modes[e]},
                         {"speed", buffer.lineTables.speeds[e]},
                         {"justify", buffer.lineTables.justify[e] == 1 ? "left" : "centre"}});
    }
    json runs = json::array();
    std::string text;
    RunAttributes current;
    for (int p = 0; p < buffer.length; ++p) {
        RunAttributes here = runAttributesAt(buffer, p);
        // An animation is a run of its own, even beside another of the same code.
        const bool animation = buffer.markAt(p) == ObjectMark::Animation;
        if (p > 0 && (!(here == current) || animation)) {
            runs.push_back(runJson(current, text));
            text.clear();
        }
        current = here;
        appendUtf8(text, buffer.text.chars[static_cast<std::size_t>(p)]);
    }
    if (buffer.length > 0) runs.push_back(runJson(current, text));
    return {{"lines", lines}, {"runs", runs}};
}

std::uint32_t colourFrom(const json& run, bool rgb) {
    const json& c = run.at("colour");
    if (rgb) {
        const std::string text = c.is_string() ? c.get<std::string>() : std::string();
        if (const auto effect = effectValue(text)) return *effect;
        if (const auto colour = storedFromHex(text)) return *colour;
        throw BadMessage("an RGB colour must be written \"#RRGGBB\" or be the name of an effect");
    }
    std::uint8_t code = byteFrom(c, "colour");
    if (code >= kFlashBit) throw BadMessage("a palette colour must be below 128");
    return code;
}

std::uint8_t markFrom(const json& run) {
    if (!run.contains("object")) return 0;
    const json& o = run["object"];
    if (o.is_string())
        for (auto [mark, name] : kObjectNames)
            if (o.get_ref<const std::string&>() == name) return static_cast<std::uint8_t>(mark);
    return byteFrom(o, "object");
}

// What a part of the JSON is called in a refusal: "message run 2", "header line 1".
std::string placeOf(const char* part, const char* item, std::size_t index) {
    return std::string(part) + " " + item + " " + std::to_string(index + 1);
}

// Refuses a run's attributes unless the sign offers them, rather than let the load check quietly
// put others in their place.
void checkRun(const Settings& settings, const std::vector<OfferedAnimation>& animations,
              const std::string& where, std::uint32_t colour, bool flash, std::uint8_t font,
              std::uint8_t aspect, std::uint8_t mark, std::uint8_t code) {
    auto refuse = [&](const std::string& what) { throw BadMessage(where + ": " + what); };
    // Colour 0 is what a load puts in place of a colour the sign lacks, so an export holds it
    // even where the sign has no red.
    if (!settings.isRgb() &&
        (colour >= kColourCodes || (colour != 0 && !settings.colourKeyOffered[colour])))
        refuse("colour " + std::to_string(colour) + " is not a colour this sign offers");
    if (flash && !settings.flashOffered()) refuse("this sign does not flash characters");
    if (font >= 10 || !settings.fontSlotOffered(font))
        refuse("font " + std::to_string(font) + " is not a font this sign offers");
    const auto aspects = settings.aspectsOffered();
    if (std::find(aspects.begin(), aspects.end(), aspect) == aspects.end())
        refuse("aspect " + std::to_string(aspect) + " is not an aspect this sign offers");
    bool knownMark = mark == 0;
    for (auto [known, name] : kObjectNames)
        knownMark = knownMark || mark == static_cast<std::uint8_t>(known);
    if (!knownMark) refuse("object " + std::to_string(mark) + " is not an object");
    const bool animation = mark == static_cast<std::uint8_t>(ObjectMark::Animation);
    if (animation && code == 0) refuse("an animation needs its \"code\"");
    if (!animation && code != 0) refuse("only an animation has a \"code\"");
    if (animation && !offeredAnimationWithCode(animations, code)) {
        std::string offered;
        for (const OfferedAnimation& a : animations)
            offered += std::string(offered.empty() ? "" : ", ") + a.code + " (" + a.caption + ")";
        refuse("code " + byteJson(code).dump() +
               " is not an animation this sign offers; it offers " +
               (offered.empty() ? "none" : offered));
    }
}

// The text of every part of one import, brought to the code page.
struct TextIntake {
    Strictness strictness;
    std::vector<Substitution>* substitutions;

    std::string take(const std::string& where, const std::string& utf8) const {
        CodePageText taken = toCodePage(utf8, strictness);
        if (!taken.ok()) throw BadMessage(where + ": " + refusalText(taken, strictness));
        if (substitutions) addSubstitutions(*substitutions, taken.substitutions);
        return taken.text;
    }
};

// An animation's text is its placeholder, written as the code page's character 254.
std::string placeholderText(const std::string& where, const std::string& utf8) {
    std::string text;
    appendUtf8(text, kAnimationPlaceholder);
    if (utf8 != text) throw BadMessage(where + ": an animation's text is \"" + text + "\"");
    return std::string(1, static_cast<char>(kAnimationPlaceholder));
}

// Fills a cleared buffer from one part and puts its lines into the line tables, refusing any
// value that the sign cannot take.
void fillPart(const Settings& settings, const std::vector<OfferedAnimation>& animations,
              MessageBuffer& buffer, const json& part, const char* name, int maxLength,
              int tableEntries, const TextIntake& intake) {
    int length = 0;
    std::size_t runIndex = 0;
    for (const json& run : part.at("runs")) {
        const std::string where = placeOf(name, "run", runIndex++);
        const std::uint32_t colour = colourFrom(run, buffer.isRgb());
        const bool flash = run.value("flash", false);
        const std::uint8_t font = byteFrom(run.at("font"), "font");
        const std::uint8_t aspect = byteFrom(run.at("aspect"), "aspect");
        const std::uint8_t mark = markFrom(run);
        const std::uint8_t code = run.contains("code") ? byteFrom(run["code"], "code") : 0;
        checkRun(settings, animations, where, colour, flash, font, aspect, mark, code);
        const bool animation = mark == static_cast<std::uint8_t>(ObjectMark::Animation);
        const std::string utf8 = run.at("text").get<std::string>();
        const std::string text =
            animation ? placeholderText(where, utf8) : intake.take(where, utf8);
        // Elsewhere the wrap starts a line for an animation after other text.
        if (animation && twoLineAnimationLayout(settings, font) && length > 0 &&
            !isLineBreak(buffer.text.chars[static_cast<std::size_t>(length - 1)]))
            throw BadMessage(where +
                             ": an animation has a page of its own on this sign and must start "
                             "a line");
        for (char c : text) {
            const auto byte = static_cast<std::uint8_t>(c);
            if (byte == 0 || isStrayControlByte(byte))
                throw BadMessage(where + ": character code " + std::to_string(byte) +
                                 " is a control code the sign would misread");
            if (length >= maxLength)
                throw BadMessage(std::string(name) + ": the text is longer than " +
                                 std::to_string(maxLength) + " characters");
            auto p = static_cast<std::size_t>(length++);
            buffer.text.chars[p] = static_cast<std::uint8_t>(c);
            buffer.setColourAt(length - 1,
                               colour | (flash ? (buffer.isRgb() ? kRgbFlashBit : kFlashBit) : 0));
            buffer.text.fontSlots[p] = font;
            buffer.text.aspects[p] = aspect;
            buffer.text.objectMarks[p] = static_cast<ObjectMark>(mark);
            buffer.text.objectCodes[p] = code;
        }
    }
    buffer.length = length;
    // A line's animation code is kept in its line table, as a save keeps it.
    forEachTableLine(buffer, [&](int j, int i) {
        if (j < tableEntries)
            buffer.lineTables.objectCodes[static_cast<std::size_t>(j)] =
                buffer.text.objectCodes[static_cast<std::size_t>(objectCodePosition(buffer, i))];
    });
    const json& lines = part.at("lines");
    const int textLines =
        std::max(1, length == 0 ? 0 : 1 + breakCountBefore(buffer, buffer.length));
    if (lines.size() > static_cast<std::size_t>(std::min(tableEntries, textLines)))
        throw BadMessage(std::string(name) + ": " + std::to_string(lines.size()) +
                         " line entries for a text of " + std::to_string(textLines) + " lines");
    for (std::size_t j = 0; j < lines.size(); ++j) {
        const json& line = lines[j];
        const std::string where = placeOf(name, "line", j);
        buffer.lineTables.modes[j] = byteFrom(line.at("mode"), "mode");
        buffer.lineTables.speeds[j] = byteFrom(line.at("speed"), "speed");
        const int mode = buffer.lineTables.modes[j];
        if (mode >= kModeCodes || !settings.modeOffered[static_cast<std::size_t>(mode)])
            throw BadMessage(where + ": mode " + std::to_string(mode) +
                             " is not a mode this sign offers");
        if (buffer.lineTables.speeds[j] >= kSpeedCodes)
            throw BadMessage(where + ": speed " + std::to_string(buffer.lineTables.speeds[j]) +
                             " is not a speed (0 to 5)");
        const std::string justify = line.at("justify").get<std::string>();
        if (justify != "left" && justify != "centre")
            throw BadMessage("justify must be \"left\" or \"centre\"");
        buffer.lineTables.justify[j] = justify == "left" ? 1 : 0;
    }
}

// A message file keeps an animation's code only where a line starts, so the wrap starts a line
// for an animation after other text: a soft break where it does not fit beside that text, else a
// hard break. The hard breaks are lines of the text, which must be there before its pages are
// counted: a trial wrap of a copy tells where they go.
void breakBeforeAnimations(const RenderContext& context, MessageBuffer& buffer, FileKind kind) {
    auto trial = std::make_unique<MessageBuffer>(buffer);
    wrapAsShown(context, *trial, kind);
    int t = 0;
    for (int p = 0; p < buffer.length; ++p) {
        if (buffer.charAt(p) != kAnimationPlaceholder) continue;
        while (t < trial->length && trial->charAt(t) != kAnimationPlaceholder) ++t;
        const bool hardInTrial = t > 0 && t < trial->length && trial->charAt(t - 1) == kHardBreak;
        ++t;
        if (p == 0 || isLineBreak(buffer.charAt(p - 1)) || !hardInTrial) continue;
        if (buffer.length >= kMaxTypedLength) return;
        insertPositions(buffer, p, 1);
        const auto at = static_cast<std::size_t>(p);
        buffer.text.chars[at] = kHardBreak;
        buffer.text.objectMarks[at] = ObjectMark::None;
        buffer.text.objectCodes[at] = 0;
        ++p;
    }
}

// Settles a filled part as a load does, then wraps it as the editor does when it shows it, so
// that the files saved are the ones the editor saves.
void settleAsShown(MessageFiles& files, const RenderContext& context, MessageBuffer& buffer,
                   FileKind kind) {
    files.settle(buffer, kind);
    breakBeforeAnimations(context, buffer, kind);
    // The lines the wrap adds must not carry a page's text into the page before it.
    const std::vector<int> starts = pageStarts(files.settings(), buffer);
    wrapAsShown(context, buffer, kind);
    if (kind == FileKind::Message) keepPagesWhole(files.settings(), buffer, starts);
}

}  // namespace

void wrapAsShown(const RenderContext& context, MessageBuffer& buffer, FileKind kind) {
    buffer.headerMode = kind == FileKind::Header;
    LineStarts starts;
    wrapLines(context, buffer, starts);
    buffer.headerMode = false;
}

int wrapHeaderAsShown(const RenderContext& context, MessageBuffer& buffer) {
    // Wrapped as a message first, the header keeps every line, to be counted.
    wrapAsShown(context, buffer, FileKind::Message);
    // A break the wrap put inside a time or date is no line of the sign's: it takes the object
    // as one code and shows it on the line it starts on.
    int lines = buffer.length == 0 ? 0 : 1;
    for (int p = 0; p < buffer.length; ++p)
        if (isLineBreak(buffer.charAt(p)) && !isTimeOrDate(buffer.markAt(p))) ++lines;
    wrapAsShown(context, buffer, FileKind::Header);
    return lines;
}

std::string headerDoesNotFit(const Settings& settings, int lines) {
    const int allowed = settings.headerLinesAllowed();
    if (allowed == 0) return "this sign shows one line and takes no header";
    return "it takes " + std::to_string(lines) + " lines; this sign gives a header " +
           std::to_string(allowed) + (allowed == 1 ? " line" : " lines");
}

CharacterAttributes attributesAt(const MessageBuffer& buffer, int p) {
    const auto i = static_cast<std::size_t>(p);
    CharacterAttributes a;
    if (buffer.isRgb()) {
        // The colour's 24 bits, without the flash bit above them.
        const std::uint32_t colour = buffer.text.rgbColours[i] & 0xFFFFFFu;
        const auto effect = effectName(colour);
        a.colour = effect ? std::string(*effect) : hexText(colour);
        a.flash = (buffer.text.rgbColours[i] & kRgbFlashBit) != 0;
    } else {
        a.colour = buffer.text.colours[i] & ~kFlashBit;
        a.flash = (buffer.text.colours[i] & kFlashBit) != 0;
    }
    a.font = buffer.text.fontSlots[i];
    a.aspect = buffer.text.aspects[i];
    return a;
}

json exportMessage(MessageFiles& files, MessageBuffer& buffer, int number) {
    json out = {
        {"format", kFormat}, {"version", 1}, {"colours", buffer.isRgb() ? "rgb" : "palette"}};
    clearBuffer(buffer, ClearKind::FullReset);
    files.loadHeader(buffer, number);
    out["header"] = buffer.length > 0 ? partJson(buffer, kHeaderTableEntries) : json(nullptr);
    clearBuffer(buffer, ClearKind::FullReset);
    files.loadMessage(buffer, number);
    out["on"] = !buffer.messageIsOff();
    out["message"] = partJson(buffer, kMessageOffEntry);
    return out;
}

std::string buildMessage(MessageFiles& files, MessageBuffer& messageBuffer,
                         MessageBuffer& headerBuffer, const Fonts& fonts, Reports& reports,
                         const std::vector<OfferedAnimation>& animations, int number,
                         const json& in, Strictness strictness,
                         std::vector<Substitution>* substitutions, HeaderFit fit,
                         std::string* cut) {
    const TextIntake intake{strictness, substitutions};
    const int last = files.lastMessageNumber();
    if (number < 0 || number > std::min(last + 1, kMaxMessageNumber))
        return "messages are numbered without gaps: this folder takes numbers 1 to " +
               std::to_string(std::min(last + 1, kMaxMessageNumber) + 1);
    try {
        if (in.value("format", "") != kFormat)
            return "not a message file of this program (\"format\" is not \"signcast-message\")";
        if (in.contains("version") && in["version"] != 1)
            return "\"version\": " + in["version"].dump() +
                   " is not a version this program reads (1)";
        if (in.value("colours", "") != (messageBuffer.isRgb() ? "rgb" : "palette"))
            return std::string("this sign takes \"colours\": \"") +
                   (messageBuffer.isRgb() ? "rgb" : "palette") + "\"";
        const Settings& settings = files.settings();
        const Samples samples = makeSamples(settings);
        const RenderContext context{
            settings, fonts, samples, reports, layoutFor(settings), zoomFor(settings.zoom)};
        clearBuffer(messageBuffer, ClearKind::FullReset);
        messageBuffer.headerLines = 0;
        const json& header = in.contains("header") ? in["header"] : json(nullptr);
        if (!header.is_null()) {
            fillPart(files.settings(), animations, messageBuffer, header, "header",
                     kHeaderPositions, kHeaderTableEntries, intake);
            files.settle(messageBuffer, FileKind::Header);
            const int lines = wrapHeaderAsShown(context, messageBuffer);
            if (lines > settings.headerLinesAllowed()) {
                const std::string why = headerDoesNotFit(settings, lines);
                if (fit == HeaderFit::Refuse) throw BadMessage("header: " + why);
                if (cut) *cut = "the header was cut to fit: " + why;
                if (settings.headerLinesAllowed() == 0)
                    clearBuffer(messageBuffer, ClearKind::FullReset);
            }
            countHeaderLines(messageBuffer);
        }
        // Both parts are checked before anything is written.
        headerBuffer = messageBuffer;
        clearBuffer(messageBuffer, ClearKind::FullReset);
        messageBuffer.headerLines = headerBuffer.headerLines;
        fillPart(files.settings(), animations, messageBuffer, in.at("message"), "message",
                 kMaxSavedLength, kMessageOffEntry, intake);
        messageBuffer.lineTables.messageOff() = in.value("on", true) ? 0 : kMessageOff;
        settleAsShown(files, context, messageBuffer, FileKind::Message);
        // A file keeps an animation's code in the table entry of the line it starts: one that
        // the wrap put past the table would reach the sign as nothing.
        for (int p = 0, line = 0; p < messageBuffer.length; ++p) {
            if (isLineBreak(messageBuffer.charAt(p))) ++line;
            if (messageBuffer.charAt(p) == kAnimationPlaceholder && line >= kMessageOffEntry)
                throw BadMessage("message " + std::to_string(number + 1) +
                                 ": once wrapped to the sign's lines an animation starts line " +
                                 std::to_string(line + 1) + ", past the " +
                                 std::to_string(kMessageOffEntry) +
                                 " lines whose animations a message keeps");
        }
        // The wrap's soft breaks take positions too; a file records at most 999.
        if (messageBuffer.length > kMaxSavedLength)
            throw BadMessage("message " + std::to_string(number + 1) +
                             ": once wrapped to the sign's lines the text takes " +
                             std::to_string(messageBuffer.length) + " characters, more than the " +
                             std::to_string(kMaxSavedLength) + " a message holds");
    } catch (const BadMessage& e) {
        return e.what();
    } catch (const json::exception& e) {
        return std::string("the JSON does not have the expected shape: ") + e.what();
    }
    return {};
}

std::string importMessage(MessageFiles& files, MessageBuffer& buffer, const Fonts& fonts,
                          Reports& reports, const std::vector<OfferedAnimation>& animations,
                          int number, const json& in, Strictness strictness,
                          std::vector<Substitution>* substitutions, HeaderFit fit,
                          std::string* cut) {
    auto header = std::make_unique<MessageBuffer>(buffer.colourModel);
    std::string problem = buildMessage(files, buffer, *header, fonts, reports, animations, number,
                                       in, strictness, substitutions, fit, cut);
    return problem.empty() ? saveBuiltMessage(files, buffer, *header, number) : problem;
}

std::string saveBuiltMessage(MessageFiles& files, MessageBuffer& message, MessageBuffer& header,
                             int number) {
    if (files.saveWithHeader(message, header, number) == SaveStatus::Failed)
        return "message " + std::to_string(number + 1) +
               " was not saved; its files are as they were";
    return {};
}

}  // namespace signcast
