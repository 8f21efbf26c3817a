#include "workspace/text_form.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <optional>

#include "platform/codepage.h"
#include "render/animations.h"
#include "render/line_wrap.h"
#include "store/colours.h"
#include "store/pages.h"
#include "workspace/message_json.h"
#include "workspace/placeholders.h"

namespace signcast {
namespace {

using nlohmann::json;

// Colour codes 0..7 of palette signs; the codes after them are the effects.
constexpr std::array<std::string_view, kFirstEffectCode> kColourNames = {
    "red", "dim red", "green", "dim green", "yellow", "amber", "orange", "brown"};
constexpr std::array<std::string_view, kAspects> kAspectNames = {"normal", "wide", "double wide",
                                                                 "wide double wide", "shadow"};
// By font slot: the size list's name, and "fancy" for the fancy styles.
constexpr std::array<std::string_view, 10> kFontNames = {
    "5", "7", "10", "16", "24", "7 fancy", "16 fancy", "24 fancy", "15", "15 fancy"};

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Lower case, single spaces, no spaces at either end; "color" read as "colour".
std::string normalName(std::string_view text) {
    std::string out;
    for (char c : lower(text)) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    for (std::size_t at = out.find("color"); at != std::string::npos; at = out.find("color", at))
        out.replace(at, 5, "colour");
    return out;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}

std::string modeText(const Settings& s, int code) {
    std::string name = normalName(modeName(code, s.colourModel()));
    if (!name.empty() && name.back() == '.') name.pop_back();
    return name;
}

struct LineAttributes {
    int mode = 0;
    int speed = kDefaultSpeed;
    bool left = false;
    bool operator==(const LineAttributes&) const = default;
};

// Where the text form starts: the first colour and font the sign offers (red and 7 rows on
// most), normal, steady, centred, the first mode in the list at the default speed.
CharacterAttributes startCharacter(const Settings& s) {
    CharacterAttributes a;
    if (s.isRgb()) {
        a.colour = "#FF0000";
    } else {
        a.colour = 0;
        for (int code = kColourCodes - 1; code >= 0; --code)
            if (s.colourKeyOffered[static_cast<std::size_t>(code)] &&
                !s.colourKeyOffered[static_cast<std::size_t>(a.colour.get<int>())])
                a.colour = code;
    }
    if (!s.fontSlotOffered(kSlot7))
        for (int slot = 9; slot >= 0; --slot)
            if (s.fontSlotOffered(slot)) a.font = slot;
    return a;
}

LineAttributes startLine(const Settings& s) {
    LineAttributes l;
    const auto modes = s.modesOffered();
    if (modes.size() > 0 && !s.modeOffered[0]) l.mode = modes[0];
    return l;
}

// The name of palette colour code 0..11.
std::string_view paletteColourName(int code) {
    return code < kFirstEffectCode
               ? kColourNames[static_cast<std::size_t>(code)]
               : kEffectNames[static_cast<std::size_t>(code - kFirstEffectCode)];
}

// A damaged file may hold any code; one without a name is written as its number.
std::string colourName(const json& colour) {
    if (colour.is_string()) return colour.get<std::string>();
    const int code = colour.get<int>();
    if (code < 0 || code >= kColourCodes) return "colour " + std::to_string(code);
    return std::string(paletteColourName(code));
}

// Reading ------------------------------------------------------------------------------------

struct Item {
    std::uint8_t character = 0;
    CharacterAttributes attributes;
    ObjectMark mark = ObjectMark::None;
    std::uint8_t code = 0;
    bool ownBreak = false;  // {break}: never one of an animation's page breaks
};

class FormReader {
public:
    FormReader(const Settings& s, const std::vector<OfferedAnimation>& animations, FileKind kind)
        : s_(s), animations_(animations), kind_(kind), character_(startCharacter(s)) {}

    std::string read(std::string_view form, TextFormPart& out) {
        std::size_t i = 0;
        if (kind_ == FileKind::Message && form.starts_with("{off}")) {
            out.off = true;
            i = 5;
        }
        while (i < form.size()) {
            const char c = form[i];
            if (c == '{' && i + 1 < form.size() && form[i + 1] == '{') {
                add('{');
                i += 2;
            } else if (c == '}' && i + 1 < form.size() && form[i + 1] == '}') {
                add('}');
                i += 2;
            } else if (c == '}') {
                return "a lone } at character " + std::to_string(i + 1) + " (write }} for a brace)";
            } else if (c == '{') {
                const std::size_t close = form.find('}', i);
                if (close == std::string_view::npos)
                    return "a { at character " + std::to_string(i + 1) +
                           " is not closed (write {{ for a brace)";
                std::string problem = word(form.substr(i + 1, close - i - 1));
                if (!problem.empty()) return problem;
                i = close + 1;
            } else if (c == '\\' && i + 1 < form.size() &&
                       (form[i + 1] == 'n' || form[i + 1] == '\\')) {
                if (form[i + 1] == 'n')
                    lineBreak(ObjectMark::None);
                else
                    add('\\');
                i += 2;
            } else if (c == '\n' || c == '\r') {
                // A line ends with LF, CRLF or CR, as a file from any system gives it.
                lineBreak(ObjectMark::None);
                i += c == '\r' && i + 1 < form.size() && form[i + 1] == '\n' ? 2 : 1;
            } else {
                // A soft break is the wrap's to place.
                if (isStrayControlByte(static_cast<std::uint8_t>(c)) || c == kSoftBreak)
                    return "character " + std::to_string(i + 1) +
                           " is a control code the sign would misread";
                add(static_cast<std::uint8_t>(c));
                ++i;
            }
        }
        std::string problem = literalPlaceholder();
        if (problem.empty()) problem = animationLines();
        if (!problem.empty()) return problem;
        markAnimationBreaks();
        out.part = {{"lines", linesJson()}, {"runs", runsJson()}};
        out.lineWords = std::move(lineWords_);
        for (const Item& item : items_) out.characters += static_cast<char>(item.character);
        return {};
    }

private:
    void add(std::uint8_t c, ObjectMark mark = ObjectMark::None, std::uint8_t code = 0) {
        if (character_.font == kSlot5 && mark == ObjectMark::None) c = fiveRowCharacter(c);
        items_.push_back({c, character_, mark, code});
    }

    void lineWord(LineWord::Kind kind, int value) {
        lineWords_.push_back({items_.size(), kind, value});
    }

    void lineBreak(ObjectMark mark, bool own = false) {
        add(kHardBreak, mark);
        items_.back().ownBreak = own;
        ++lines_;
    }

    std::string refuse(const std::string& what, const std::string& name,
                       const std::vector<std::string>& offered) {
        return "{" + name + "}: this sign offers no such " + what + "; it offers " +
               joined(offered);
    }

    std::string word(std::string_view text) {
        const std::string w = normalName(text);
        if (w.starts_with("=")) return placeholder(w.substr(1));
        if (w == "flash" || w == "steady") {
            if (w == "flash" && !s_.flashOffered())
                return "{flash}: this sign does not flash characters";
            character_.flash = w == "flash";
            return {};
        }
        const bool isLineWord = w == "left" || w == "centre" || w == "center" || w == "nohold" ||
                                w.starts_with("speed ") || w.starts_with("mode ");
        if (isLineWord && lines_ > tableEntries())
            return "{" + w + "}: line " + std::to_string(lines_) + " is past the " +
                   std::to_string(tableEntries()) + " lines whose mode, speed and alignment " +
                   (kind_ == FileKind::Header ? "a header" : "a message") + " keeps";
        if (w == "left" || w == "centre" || w == "center") {
            lineWord(LineWord::Kind::Justify, w == "left" ? 1 : 0);
            return {};
        }
        if (w == "nohold") return speed(0);
        if (w.starts_with("speed ")) {
            const std::string n = w.substr(6);
            if (n.size() != 1 || n[0] < '1' || n[0] > '5')
                return "{" + w + "}: speeds are 1 to 5, or {nohold}";
            return speed(n[0] - '0');
        }
        if (w.starts_with("mode ")) return mode(w.substr(5));
        if (w.starts_with("font ")) return font(w.substr(5));
        if (w == "page") {
            const int page = std::max(1, s_.pageSize());
            const int breaks = page - static_cast<int>(lines_ - 1) % page;
            for (int k = 0; k < breaks; ++k) lineBreak(ObjectMark::None);
            return {};
        }
        if (w == "wrap") {
            // A line of the sign ends only after something on it: the wrap removes any other.
            if (!items_.empty() && !isLineBreak(items_.back().character)) {
                add(kSoftBreak);
                ++lines_;
            }
            return {};
        }
        if (w == "break") {
            lineBreak(ObjectMark::None, true);
            return {};
        }
        if (w == "time" || w == "date") {
            const Samples samples = makeSamples(s_);
            for (char c : w == "time" ? samples.time : samples.date)
                add(static_cast<std::uint8_t>(c),
                    w == "time" ? ObjectMark::Time : ObjectMark::Date);
            return {};
        }
        if (w.starts_with("animation ")) return animation(w.substr(10));
        if (w == "off") return "{off}: only at the very start of a message";
        for (int a = 0; a < kAspects; ++a)
            if (w == kAspectNames[static_cast<std::size_t>(a)]) return aspect(a, w);
        return colour(w);
    }

    std::string placeholder(std::string name) {
        while (!name.empty() && name.front() == ' ') name.erase(0, 1);
        if (!isPlaceholderName(name))
            return "{= " + name + "}: a placeholder's name is letters, digits, _, - and .";
        // Spelt as given whatever the font, so that the name stays the one values are given for.
        for (char c : "{= " + name + "}")
            items_.push_back({static_cast<std::uint8_t>(c), character_});
        placeholders_.push_back(items_.size());
        return {};
    }

    std::string speed(int value) {
        lineWord(LineWord::Kind::Speed, value);
        return {};
    }

    std::string mode(const std::string& name) {
        std::vector<std::string> offered;
        for (int code : s_.modesOffered()) {
            offered.push_back(modeText(s_, code));
            if (offered.back() == name || offered.back() + "." == name) {
                lineWord(LineWord::Kind::Mode, code);
                return {};
            }
        }
        return refuse("mode", "mode " + name, offered);
    }

    std::string font(const std::string& name) {
        std::vector<std::string> offered;
        for (int slot = 0; slot < static_cast<int>(kFontNames.size()); ++slot) {
            if (!s_.fontSlotOffered(slot)) continue;
            offered.emplace_back(kFontNames[static_cast<std::size_t>(slot)]);
            if (offered.back() == name) {
                character_.font = slot;
                if (slot == kSlot5) character_.aspect = 0;
                return {};
            }
        }
        return refuse("font", "font " + name, offered);
    }

    std::string aspect(int a, const std::string& name) {
        std::vector<std::string> offered;
        for (int o : s_.aspectsOffered())
            offered.emplace_back(kAspectNames[static_cast<std::size_t>(o)]);
        const auto aspects = s_.aspectsOffered();
        if (std::find(aspects.begin(), aspects.end(), a) == aspects.end())
            return refuse("aspect", name, offered);
        character_.aspect = a;
        return {};
    }

    std::string colour(const std::string& name) {
        std::vector<std::string> offered;
        if (s_.isRgb()) {
            if (auto rgb = storedFromHex(name)) {
                character_.colour = hexText(*rgb);
                return {};
            }
            offered.emplace_back("#RRGGBB");
            for (std::string_view effect : kEffectNames) {
                offered.emplace_back(effect);
                if (name == effect) {
                    character_.colour = std::string(effect);
                    return {};
                }
            }
        } else {
            for (int code = 0; code < kColourCodes; ++code) {
                if (!s_.colourKeyOffered[static_cast<std::size_t>(code)]) continue;
                offered.emplace_back(paletteColourName(code));
                if (name == offered.back()) {
                    character_.colour = code;
                    return {};
                }
            }
        }
        return "{" + name + "}: not a word of the text form, nor a colour this sign offers (" +
               joined(offered) + ")";
    }

    std::string animation(const std::string& name) {
        const OfferedAnimation* found = nullptr;
        // By the palette's caption, by the code letter the sign knows it by, or by the profile's
        // name where that is no caption.
        for (const OfferedAnimation& a : animations_)
            if (normalName(a.caption) == name) found = found ? found : &a;
        if (!found && name.size() == 6 && name.starts_with("code "))
            found = offeredAnimationWithCode(animations_,
                                             std::toupper(static_cast<unsigned char>(name[5])));
        for (const OfferedAnimation& a : animations_)
            if (!name.empty() && normalName(profileAnimationName(s_, a.entry)) == name)
                found = found ? found : &a;
        if (!found) {
            std::vector<std::string> offered;
            for (const OfferedAnimation& a : animations_) offered.push_back(normalName(a.caption));
            return refuse("animation", "animation " + name, offered);
        }
        // After other text the wrap starts a line for it, where the message file keeps its code;
        // where it has a page of its own, that page begins with the breaks in front of it.
        if (hasOwnPage(character_) && !items_.empty() && !isLineBreak(items_.back().character))
            return "{animation " + name +
                   "}: an animation has a page of its own on this sign: put \\n before it";
        add(kAnimationPlaceholder, ObjectMark::Animation, static_cast<std::uint8_t>(found->code));
        return {};
    }

    // Literal braces that spell a placeholder would be one when the message is sent.
    std::string literalPlaceholder() {
        MessageBuffer buffer(ColourModel::Palette);
        buffer.length = static_cast<int>(std::min<std::size_t>(items_.size(), kPositions));
        for (int p = 0; p < buffer.length; ++p)
            buffer.text.chars[static_cast<std::size_t>(p)] =
                items_[static_cast<std::size_t>(p)].character;
        for (int p = 0; p < buffer.length; ++p) {
            auto found = placeholderAt(buffer, p);
            if (found && std::find(placeholders_.begin(), placeholders_.end(),
                                   static_cast<std::size_t>(found->end)) == placeholders_.end())
                return "{{= " + found->name +
                       "}} would be read as the placeholder {= " + found->name +
                       "}; write it that way if one is meant";
        }
        return {};
    }

    // On two-line signs an animation in the 5-row or a 7-row font has a page of its own, as the
    // editor lays it out.
    bool hasOwnPage(const CharacterAttributes& animation) const {
        return twoLineAnimationLayout(s_, animation.font);
    }

    // Text after an animation with a page of its own, on its line, would be parted from it by a
    // break the form cannot tell from one typed.
    std::string animationLines() const {
        for (std::size_t k = 0; k < items_.size(); ++k) {
            if (items_[k].mark != ObjectMark::Animation || !hasOwnPage(items_[k].attributes))
                continue;
            // A line end the wrap keeps after it is no text on its line.
            std::size_t next = k + 1;
            while (next < items_.size() && items_[next].character == kSoftBreak) ++next;
            if (next < items_.size() && items_[next].character != kHardBreak)
                return "an animation has a page of its own on this sign: end its line right after "
                       "it (\\n)";
        }
        return {};
    }

    // The hard breaks around an animation with a page of its own are the ones that give it that
    // page, but for a {break}, wherever it stands among them and the line ends the wrap keeps
    // there.
    void markAnimationBreaks() {
        auto mark = [](Item& item, ObjectMark pageMark) {
            if (item.character == kHardBreak && item.mark == ObjectMark::None && !item.ownBreak)
                item.mark = pageMark;
        };
        for (std::size_t k = 0; k < items_.size(); ++k) {
            if (items_[k].mark != ObjectMark::Animation || !hasOwnPage(items_[k].attributes))
                continue;
            for (std::size_t j = k; j > 0 && isLineBreak(items_[j - 1].character); --j)
                mark(items_[j - 1], ObjectMark::BreakBeforeAnimation);
            for (std::size_t j = k + 1; j < items_.size() && isLineBreak(items_[j].character); ++j)
                mark(items_[j], ObjectMark::BreakAfterAnimation);
        }
    }

    // The lines whose mode, speed and alignment the file keeps.
    std::size_t tableEntries() const {
        return kind_ == FileKind::Header ? kHeaderTableEntries : kMessageOffEntry;
    }

    json linesJson() const {
        json lines = json::array();
        if (items_.empty()) return lines;
        // The first line table entry stands for the line of the second position: a text that
        // starts with a break keeps none for the empty line in front of it.
        // Each line's words are applied once the text is wrapped (applyLineWords): until then
        // every line is as a message starts, so that the import keeps no typed page apart from
        // the one before it with lines the sign's own wrap would not have.
        const std::size_t first = items_[0].character == kHardBreak ? 1 : 0;
        const LineAttributes start = startLine(s_);
        for (std::size_t j = first; j < std::min(lines_, tableEntries() + first); ++j)
            lines.push_back({{"mode", start.mode},
                             {"speed", start.speed},
                             {"justify", start.left ? "left" : "centre"}});
        return lines;
    }

    static json runJson(const Item& item) {
        json run = {{"text", ""},
                    {"colour", item.attributes.colour},
                    {"flash", item.attributes.flash},
                    {"font", item.attributes.font},
                    {"aspect", item.attributes.aspect}};
        if (item.mark != ObjectMark::None) run["object"] = static_cast<int>(item.mark);
        if (item.code != 0) run["code"] = item.code;
        return run;
    }

    json runsJson() const {
        json runs = json::array();
        for (std::size_t k = 0; k < items_.size(); ++k) {
            const Item& item = items_[k];
            const bool same = k > 0 && item.mark != ObjectMark::Animation &&
                              item.attributes == items_[k - 1].attributes &&
                              item.mark == items_[k - 1].mark && item.code == items_[k - 1].code;
            if (!same) runs.push_back(runJson(item));
            std::string& text = runs.back()["text"].get_ref<std::string&>();
            appendUtf8(text, item.character);
        }
        return runs;
    }

    const Settings& s_;
    const std::vector<OfferedAnimation>& animations_;
    FileKind kind_;
    CharacterAttributes character_;
    std::size_t lines_ = 1;  // typed lines so far, and those {wrap} started
    std::vector<Item> items_;
    std::vector<std::size_t> placeholders_;  // the item count after each placeholder written
    std::vector<LineWord> lineWords_;
};

// Writing ------------------------------------------------------------------------------------

class FormWriter {
public:
    FormWriter(const Settings& s, const std::vector<OfferedAnimation>& animations,
               const MessageBuffer& buffer, Wraps wraps)
        : s_(s),
          animations_(animations),
          buffer_(buffer),
          wraps_(wraps),
          samples_(makeSamples(s)),
          character_(startCharacter(s)),
          line_(startLine(s)) {}

    std::string write(FileKind kind) {
        if (kind == FileKind::Message && buffer_.messageIsOff()) out_ += "{off}";
        const int length = std::clamp(buffer_.length, 0, kPositions);
        // The table has no entry for an empty first line: its first entry is the next line's,
        // written in front of the break so that it holds for that line however empty.
        int line = length > 0 && isLineBreak(buffer_.charAt(0)) ? -1 : 0;
        bool lineStart = true;
        for (int p = 0; p < length;) {
            const std::uint8_t c = buffer_.charAt(p);
            // A line the wrap starts keeps its own alignment, and may start a page.
            if (c == kSoftBreak) {
                // An object that ends its line: the words of that line follow it, and a {wrap}
                // keeps them from the next line's.
                const std::size_t before = out_.size();
                if (lineStart && p > 0 && !isLineBreak(buffer_.charAt(p - 1))) lineAttributes(line);
                if (wraps_ == Wraps::Written || out_.size() != before) out_ += "{wrap}";
                ++line, ++p;
                lineStart = true;
                continue;
            }
            if (lineStart) lineAttributes(std::max(line, 0));
            lineStart = false;
            characterAttributes(attributesAt(buffer_, p));
            const int next = item(p);
            // Soft breaks the wrap put inside an object or a placeholder still count as lines;
            // the words of such a line follow the object, and hold for the line it ends on.
            for (int q = p + 1; q < next; ++q)
                if (buffer_.charAt(q) == kSoftBreak) ++line, lineStart = true;
            p = next;
            if (c == kHardBreak) ++line, lineStart = true;
        }
        if (lineStart) lineAttributes(std::max(line, 0));
        return out_;
    }

private:
    void lineAttributes(int line) {
        if (line >= kMessageOffEntry) return;
        const auto j = static_cast<std::size_t>(line);
        const LineAttributes here{buffer_.lineTables.modes[j], buffer_.lineTables.speeds[j],
                                  buffer_.lineTables.justify[j] == 1};
        if (here.left != line_.left) out_ += here.left ? "{left}" : "{centre}";
        if (here.mode != line_.mode) out_ += "{mode " + modeText(s_, here.mode) + "}";
        if (here.speed != line_.speed)
            out_ += here.speed == 0 ? "{nohold}" : "{speed " + std::to_string(here.speed) + "}";
        line_ = here;
    }

    void characterAttributes(const CharacterAttributes& a) {
        if (a.colour != character_.colour) out_ += "{" + colourName(a.colour) + "}";
        if (a.flash != character_.flash) out_ += a.flash ? "{flash}" : "{steady}";
        if (a.font != character_.font && a.font >= 0 &&
            a.font < static_cast<int>(kFontNames.size())) {
            out_ += "{font " + std::string(kFontNames[static_cast<std::size_t>(a.font)]) + "}";
            // As the reader takes it: the 5-row font starts normal.
            if (a.font == kSlot5) character_.aspect = 0;
        }
        if (a.aspect != character_.aspect && a.aspect >= 0 && a.aspect < kAspects)
            out_ += "{" + std::string(kAspectNames[static_cast<std::size_t>(a.aspect)]) + "}";
        character_ = a;
    }

    // Writes what starts at `p` and returns the position after it.
    int item(int p) {
        const auto i = static_cast<std::size_t>(p);
        const std::uint8_t c = buffer_.charAt(p);
        const ObjectMark mark = buffer_.markAt(p);
        if (mark == ObjectMark::Time || mark == ObjectMark::Date) {
            out_ += mark == ObjectMark::Time ? "{time}" : "{date}";
            // One object is as long as its sample, as the sign is sent it: two in a row are two.
            const std::size_t sample =
                (mark == ObjectMark::Time ? samples_.time : samples_.date).size();
            int q = p;
            for (std::size_t taken = 0;
                 q < buffer_.length && taken < sample &&
                 (buffer_.markAt(q) == mark || buffer_.charAt(q) == kSoftBreak);
                 ++q)
                if (buffer_.charAt(q) != kSoftBreak) ++taken;
            return q;
        }
        if (mark == ObjectMark::Animation) {
            out_ += "{animation " + animationOf(buffer_.text.objectCodes[i]) + "}";
            return p + 1;
        }
        if (auto placeholder = placeholderAt(buffer_, p)) {
            out_ += "{= " + placeholder->name + "}";
            return placeholder->end;
        }
        if (c == kHardBreak)
            out_ += ownBreakByAnimation(p) ? "{break}" : "\\n";
        else if (c == '{')
            out_ += "{{";
        else if (c == '}')
            out_ += "}}";
        else if (c == '\\')
            out_ += "\\\\";
        else
            appendUtf8(out_, c);
        return p + 1;
    }

    // A typed break among the ones that give an animation its page on a two-line sign, which
    // the sign gets where it does not get those.
    bool ownBreakByAnimation(int p) const {
        if (s_.linesPerPage != 2 || buffer_.markAt(p) != ObjectMark::None) return false;
        auto animationAt = [&](int q) {
            return q >= 0 && q < buffer_.length && buffer_.markAt(q) == ObjectMark::Animation;
        };
        int after = p + 1, before = p - 1;
        while (after < buffer_.length && isLineBreak(buffer_.charAt(after))) ++after;
        while (before >= 0 && isLineBreak(buffer_.charAt(before))) --before;
        return animationAt(after) || animationAt(before);
    }

    // The palette's caption; a code the palette does not offer (set refuses it) by its letter, or
    // by its number when it is no letter.
    std::string animationOf(std::uint8_t code) const {
        if (const OfferedAnimation* offered = offeredAnimationWithCode(animations_, code))
            return normalName(offered->caption);
        if (code > ' ' && code < 127 && code != '{' && code != '}')
            return "code " + std::string(1, static_cast<char>(code));
        return "code #" + std::to_string(code);
    }

    const Settings& s_;
    const std::vector<OfferedAnimation>& animations_;
    const MessageBuffer& buffer_;
    Wraps wraps_;
    Samples samples_;
    CharacterAttributes character_;
    LineAttributes line_;
    std::string out_;
};

// The position in `buffer` of each character of the part, in order: the wrap's soft breaks, and the
// breaks the import put in front of animations and between pages, are no characters of it.
std::vector<int> characterPositions(const MessageBuffer& buffer, const std::string& text) {
    std::vector<int> positions;
    const int length = std::clamp(buffer.length, 0, kPositions - 1);
    int p = 0;
    for (char c : text) {
        const auto wanted = static_cast<std::uint8_t>(c);
        while (p < length && buffer.charAt(p) != wanted && isLineBreak(buffer.charAt(p))) ++p;
        positions.push_back(p);
        if (p < length && buffer.charAt(p) == wanted) ++p;
    }
    return positions;
}

}  // namespace

std::string applyLineWords(const Settings& settings, const TextFormPart& part, FileKind kind,
                           MessageBuffer& buffer) {
    const std::vector<int> positions = characterPositions(buffer, part.characters);
    const int end = std::clamp(buffer.length, 0, kPositions - 1);
    const LineAttributes start = startLine(settings);
    auto fill = [&](int from, auto& array, int value) {
        for (int q = std::max(from, 0); q <= end; ++q)
            array[static_cast<std::size_t>(q)] = static_cast<std::uint8_t>(value);
    };
    fill(0, buffer.text.lineJustify, start.left ? 1 : 0);
    fill(0, buffer.text.pageModes, start.mode);
    fill(0, buffer.text.pageSpeeds, start.speed);
    const int entries = kind == FileKind::Header ? kHeaderTableEntries : kMessageOffEntry;
    for (const LineWord& word : part.lineWords) {
        const int p = word.character < positions.size() ? positions[word.character] : end;
        if (breakCountBefore(buffer, p) >= entries)
            return "line " + std::to_string(breakCountBefore(buffer, p) + 1) +
                   " of the sign is past the " + std::to_string(entries) +
                   " lines whose mode, speed and alignment " +
                   (kind == FileKind::Header ? "a header" : "a message") + " keeps";
        if (word.kind == LineWord::Kind::Justify) {
            int from = p;
            while (from > 0 && !isLineBreak(buffer.charAt(from - 1))) --from;
            fill(from, buffer.text.lineJustify, word.value);
        } else {
            // As the editor fills a page: from the position after the break in front of it.
            const PageRange page = pageRange(settings, buffer, p);
            const int from = page.a == 0 ? 0 : page.a + 1;
            fill(from,
                 word.kind == LineWord::Kind::Mode ? buffer.text.pageModes : buffer.text.pageSpeeds,
                 word.value);
        }
    }
    return {};
}

Wraps wrapsToWrite(const RenderContext& context, const MessageBuffer& buffer, FileKind kind) {
    auto bare = std::make_unique<MessageBuffer>(buffer);
    for (int p = bare->length - 1; p >= 0; --p)
        if (bare->charAt(p) == kSoftBreak) deletePositions(*bare, p, 1);
    wrapAsShown(context, *bare, kind);
    const bool same =
        bare->length == buffer.length &&
        std::equal(buffer.text.chars.begin(), buffer.text.chars.begin() + buffer.length,
                   bare->text.chars.begin());
    return same ? Wraps::Omitted : Wraps::Written;
}

std::string readTextForm(const Settings& settings, const std::vector<OfferedAnimation>& animations,
                         std::string_view form, FileKind kind, TextFormPart& out) {
    FormReader reader(settings, animations, kind);
    return reader.read(form, out);
}

std::string writeTextForm(const Settings& settings, const std::vector<OfferedAnimation>& animations,
                          const MessageBuffer& buffer, FileKind kind, Wraps wraps) {
    return FormWriter(settings, animations, buffer, wraps).write(kind);
}

}  // namespace signcast
