/*
 * Copies a message from one sign's workspace to another whose colours, fonts, modes, aspects and
 * animations may differ. The source is exported as JSON, each value the target lacks is replaced
 * by a near one, and the result is built into new buffers for the target. What the target would
 * save is then compared with the source, because a different page size or wrap can move modes and
 * speeds. Every replacement found is recorded as a mapping, and the save comes last, so a refused
 * copy stops before it. The export leaves the source in the scratch buffer, which must stay
 * untouched until that comparison is done.
 */
#include "workspace/message_copy.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdlib>

#include "platform/text_file.h"
#include "render/animations.h"
#include "store/colours.h"
#include "store/pages.h"

namespace signcast {
namespace {

using nlohmann::json;

// What a run or line falls back to when the target has no match: colour code 0, mode code 2 and
// aspect 0.
constexpr int kRed = 0;
constexpr int kHold = 2;
constexpr int kNormal = 0;
// Mode code 13 is Slide on palette signs and Cycle color on RGB signs.
constexpr int kSlideOrCycleColour = 13;

// The colours a palette sign's codes name, as an RGB sign is given them; the codes after them
// are effects, which both kinds of sign have.
constexpr std::array<std::uint32_t, kFirstEffectCode> kPaletteColours = {
    storedFromRgb(0xFF0000), storedFromRgb(0x400000), storedFromRgb(0x00FF00),
    storedFromRgb(0x004000), storedFromRgb(0xFFFF00), storedFromRgb(0xFF8000),
    storedFromRgb(0xFF4000), storedFromRgb(0x804000)};

// Font slots by rows, and which are the second style of a size.
constexpr std::array<int, 10> kSlotRows = {5, 7, 10, 16, 24, 7, 16, 24, 15, 15};
// Shares its index with the rows above: slots 5, 6, 7 and 9 are the second style of slots 1, 3, 4
// and 8. The 5-row and 10-row sizes have one style.
constexpr std::array<bool, 10> kSlotFancy = {false, false, false, false, false,
                                             true,  true,  true,  false, true};

// The range test comes first because the code may be any integer from the JSON and is used as an
// array index.
bool paletteOffers(const Settings& settings, int code) {
    return code >= 0 && code < kColourCodes &&
           settings.colourKeyOffered[static_cast<std::size_t>(code)];
}

// A run's colour as sign `to` takes it.
json colourFor(const json& colour, const Settings& from, const Settings& to) {
    if (from.isRgb() && to.isRgb()) return colour;
    if (!from.isRgb() && !to.isRgb()) {
        const int code = colour.is_number_integer() ? colour.get<int>() : kRed;
        return paletteOffers(to, code) ? code : kRed;
    }
    if (!from.isRgb()) {
        const int code = colour.is_number_integer() ? colour.get<int>() : kRed;
        // Effects cross by name and plain colours by value: code 5 becomes the hex text of
        // 0xFF8000, while a code outside the table is treated as red.
        if (code >= kFirstEffectCode && code < kColourCodes)
            return std::string(kEffectNames[static_cast<std::size_t>(code - kFirstEffectCode)]);
        return hexText(kPaletteColours[static_cast<std::size_t>(
            code >= 0 && code < kFirstEffectCode ? code : kRed)]);
    }
    const std::string value = colour.is_string() ? colour.get<std::string>() : "";
    if (const auto effect = effectValue(value)) {
        // Effects stand in the same order in both numberings, so the offset from the first effect
        // value is also the offset from the first effect code.
        const int code = kFirstEffectCode + static_cast<int>(*effect - kFirstEffectValue);
        return paletteOffers(to, code) ? code : kRed;
    }
    int best = kRed, bestDistance = INT_MAX;
    if (const auto stored = storedFromHex(value))
        for (int code = 0; code < kFirstEffectCode; ++code) {
            const int d = squaredDistance(*stored, kPaletteColours[static_cast<std::size_t>(code)]);
            // Codes the target does not offer are passed over. The strict comparison gives a tie
            // to the lower code, and a text that is no hex colour leaves red.
            if (paletteOffers(to, code) && d < bestDistance) best = code, bestDistance = d;
        }
    return best;
}

// The offered slot nearest in rows, of the same style where sizes tie.
int fontFor(int slot, const Settings& to) {
    if (slot < 0 || slot >= static_cast<int>(kSlotRows.size())) return kSlot5;
    if (to.fontSlotOffered(slot)) return slot;
    const auto s = static_cast<std::size_t>(slot);
    int best = kSlot5, bestScore = INT_MAX;
    for (std::size_t other = 0; other < kSlotRows.size(); ++other) {
        // A load keeps slot 9 on any sign; it is a choice only where the 15-row size is.
        const bool offered = to.fontSlotOffered(static_cast<int>(other)) &&
                             (other != kSlot15Fancy || to.fontSlotOffered(kSlot15));
        if (!offered) continue;
        // One row of difference weighs 2 and a different style 1, so size decides before style.
        // When slot 3 (16 rows, plain) is missing, slot 6 (16 rows, second style) scores 1 and
        // slot 8 (15 rows, plain) scores 2, so slot 6 is taken. Equal scores keep the lower slot.
        const int score =
            2 * std::abs(kSlotRows[other] - kSlotRows[s]) + (kSlotFancy[other] != kSlotFancy[s]);
        if (score < bestScore) best = static_cast<int>(other), bestScore = score;
    }
    return best;
}

bool offersAspect(const Settings& settings, int aspect) {
    const auto aspects = settings.aspectsOffered();
    return std::find(aspects.begin(), aspects.end(), aspect) != aspects.end();
}

int modeFor(int mode, const Settings& from, const Settings& to) {
    // Code 13 names a different effect on each kind of sign, so between kinds it is replaced even
    // when the target offers that code.
    const bool sameMeaning = mode != kSlideOrCycleColour || from.isRgb() == to.isRgb();
    if (sameMeaning && mode >= 0 && mode < kModeCodes &&
        to.modeOffered[static_cast<std::size_t>(mode)])
        return mode;
    // Hold is preferred as the replacement, then the first mode offered; with none offered the
    // result is still Hold.
    if (to.modeOffered[kHold]) return kHold;
    const auto modes = to.modesOffered();
    return modes.size() > 0 ? modes[0] : kHold;
}

std::string modeText(int mode, const Settings& settings) {
    const std::string_view name = modeName(mode, settings.colourModel());
    return name.empty() ? std::to_string(mode) : std::string(name);
}

// The result points into the vector handed in, so it is valid only as long as that vector is
// unchanged; null means no match.
const OfferedAnimation* animationWith(const std::vector<OfferedAnimation>& animations,
                                      auto matches) {
    const auto found = std::find_if(animations.begin(), animations.end(), matches);
    return found == animations.end() ? nullptr : &*found;
}

bool sameCaption(const std::string& a, const std::string& b) {
    // Passing both ends makes captions of different length unequal. The casts are needed because
    // tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// The value as the JSON form writes it, without quotes.
std::string shown(const json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// The start of a run's text, its breaks as blanks, to find the run by.
std::string quoteOf(const std::string& utf8) {
    std::string quote;
    for (char c : utf8) {
        // The test runs before a byte is added, so a text of exactly 16 bytes stays whole and the
        // 17th turns the rest into dots.
        if (quote.size() >= 16) return quote + "...";
        quote += c == '\r' || c == '\f' ? ' ' : c;
    }
    return quote;
}

// The pointer refers to the string inside the run and is lost when that value changes; a run
// without a mark gives an empty text.
const char* markName(const json& run) {
    return run.contains("object") && run["object"].is_string()
               ? run["object"].get_ref<const std::string&>().c_str()
               : "";
}

bool isAnimationBreak(const json& run) {
    const std::string mark = markName(run);
    return mark == "break before animation" || mark == "break after animation";
}

// Rewrites the JSON of one part, header or message, in place and records each replacement. The
// mapping list belongs to the caller, so several adapters can add to the same one.
struct PartAdapter {
    SignOffer from, to;
    CopyPart part;
    std::vector<Mapping>& mappings;

    void note(MappingKind kind, int place, const std::string& quote, std::string was,
              std::string now) {
        Mapping m{part, kind, place, quote, std::move(was), std::move(now)};
        // Place and quote count in the comparison, so equal changes in two runs are both kept,
        // while a change met again for each character of a page is listed once.
        if (std::find(mappings.begin(), mappings.end(), m) == mappings.end())
            mappings.push_back(std::move(m));
    }

    // Returns false when the run is left out.
    bool run(json& r, int place) {
        const std::string text = r.value("text", "");
        const std::string quote = quoteOf(text);
        const json colour = colourFor(r.at("colour"), from.settings, to.settings);
        // The note has to come before the assignment below, as it reads the old colour from the
        // run.
        if (colour != r["colour"])
            note(MappingKind::Colour, place, quote, shown(r["colour"]), shown(colour));
        r["colour"] = colour;
        if (r.value("flash", false) && !to.settings.flashOffered()) {
            note(MappingKind::Flash, place, quote, "on", "off");
            r["flash"] = false;
        }
        const int font = r.at("font").get<int>();
        const int slot = fontFor(font, to.settings);
        if (slot != font)
            note(MappingKind::Font, place, quote, std::to_string(font), std::to_string(slot));
        r["font"] = slot;
        const int aspect = r.at("aspect").get<int>();
        if (!offersAspect(to.settings, aspect)) {
            note(MappingKind::Aspect, place, quote, std::to_string(aspect),
                 std::to_string(kNormal));
            r["aspect"] = kNormal;
        }
        const std::string mark = markName(r);
        if (mark == "time" || mark == "date") {
            // The sign shows its own clock there; the text is the other editor's sample.
            const Samples samples = makeSamples(to.settings);
            r["text"] = mark == "time" ? samples.time : samples.date;
        }
        if (mark != "animation") return true;
        // A text code is taken by its first byte, through unsigned char so that codes above 127 do
        // not turn negative; otherwise the number is used, or 0 when there is none.
        const int code = r.contains("code") && r["code"].is_string()
                             ? static_cast<unsigned char>(r["code"].get<std::string>()[0])
                             : r.value("code", 0);
        const OfferedAnimation* was = offeredAnimationWithCode(from.animations, code);
        // Palettes place their pictures differently: the caption names the picture.
        const OfferedAnimation* now =
            was ? animationWith(
                      to.animations,
                      [was](const auto& a) { return sameCaption(a.caption, was->caption); })
                : nullptr;
        // The same picture under another code is not a change the user would see, so nothing is
        // noted.
        if (now) {
            r["code"] = std::string(1, now->code);
            return true;
        }
        note(MappingKind::Animation, place, quote, was ? was->caption : std::to_string(code),
             "left out");
        return false;
    }

    void runs(json& part) {
        json& runs = part.at("runs");
        // Runs are marked first and removed afterwards, so indexes and the run numbers in the
        // notes stay those of the exported message.
        std::vector<bool> kept(runs.size(), true);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (run(runs[i], static_cast<int>(i) + 1)) continue;
            kept[i] = false;
            // The page breaks an animation brought go with it.
            for (std::size_t j = i; j > 0 && isAnimationBreak(runs[j - 1]); --j)
                kept[j - 1] = false;
            // These breaks still pass through the loop later, but a mark is not set back to true,
            // so they stay out.
            for (std::size_t j = i + 1; j < runs.size() && isAnimationBreak(runs[j]); ++j)
                kept[j] = false;
        }
        json left = json::array();
        for (std::size_t i = 0; i < runs.size(); ++i)
            if (kept[i]) left.push_back(std::move(runs[i]));
        runs = std::move(left);
    }

    void lines(json& part, int pageLines) {
        json& lines = part.at("lines");
        for (std::size_t j = 0; j < lines.size(); ++j) {
            const int mode = lines[j].at("mode").get<int>();
            const int now = modeFor(mode, from.settings, to.settings);
            if (now == mode) continue;
            // Pages count from 1: with 3 lines to a page, index 4 is on page 4 / 3 + 1 = 2. The
            // lower bound of 1 prevents a division by zero when the header leaves no lines.
            note(MappingKind::Mode, static_cast<int>(j) / std::max(pageLines, 1) + 1, "",
                 modeText(mode, from.settings), modeText(now, to.settings));
            lines[j]["mode"] = now;
        }
    }
};

// Characters of a message, soft breaks aside, with where each is in its buffer.
std::vector<int> shownPositions(const MessageBuffer& buffer) {
    std::vector<int> positions;
    for (int p = 0; p < buffer.length; ++p)
        if (buffer.charAt(p) != kSoftBreak) positions.push_back(p);
    return positions;
}

int lineCount(const MessageBuffer& buffer) {
    // The last line has no break after it, hence the added 1; an empty message has no lines rather
    // than one.
    return buffer.length == 0 ? 0 : 1 + breakCountBefore(buffer, buffer.length);
}

std::string linesText(int lines) {
    return std::to_string(lines) + (lines == 1 ? " line" : " lines");
}

// The pages and the wrap of the other sign can move modes, speeds and alignments that the JSON
// form gives per line: compares what the target would save with the source, character by
// character, and notes what differs.
// Empty lines a target has that the source has not, and the other way round.
struct WrapChanges {
    int added = 0;
    int dropped = 0;
};

// Walks both messages side by side, with k as the next unmatched target character. Soft breaks are
// left out beforehand because each sign wraps at its own places, so only the remaining characters
// have to match.
WrapChanges notePageChanges(PartAdapter& adapter, const MessageBuffer& source,
                            const MessageBuffer& target, int pageLines) {
    const std::vector<int> was = shownPositions(source), now = shownPositions(target);
    std::size_t k = 0;
    WrapChanges changes;
    for (std::size_t i = 0; i < was.size() && k < now.size(); ++i) {
        const int p = was[i];
        // Empty lines that keep the target's pages whole, and a left-out animation, are skipped.
        while (k < now.size() && target.charAt(now[k]) != source.charAt(p) &&
               target.charAt(now[k]) == kHardBreak)
            ++k, ++changes.added;
        if (k >= now.size() || target.charAt(now[k]) != source.charAt(p)) {
            // The other sign's wrap leaves out a page of empty lines.
            if (source.charAt(p) == kHardBreak) ++changes.dropped;
            continue;
        }
        const int q = now[k++];
        // A matched break only keeps the two walks in step; settings are compared on the
        // characters between breaks.
        if (isLineBreak(source.charAt(p))) continue;
        // Places are given in the source's lines and pages, since that is the message the user
        // knows: modes and speeds by page, alignment by line.
        const int line = breakCountBefore(source, p);
        const int page = line / std::max(pageLines, 1) + 1;
        if (modeAt(source, p) != modeAt(target, q))
            adapter.note(MappingKind::Mode, page, "",
                         modeText(modeAt(source, p), adapter.from.settings),
                         modeText(modeAt(target, q), adapter.to.settings));
        if (speedAt(source, p) != speedAt(target, q))
            adapter.note(MappingKind::Speed, page, "", std::to_string(speedAt(source, p)),
                         std::to_string(speedAt(target, q)));
        auto justified = [](const MessageBuffer& buffer, int at) {
            return justificationAt(buffer, at) == 1 ? "left" : "centre";
        };
        if (justificationAt(source, p) != justificationAt(target, q))
            adapter.note(MappingKind::Justify, line + 1, "", justified(source, p),
                         justified(target, q));
    }
    return changes;
}

// The lines of a message page on sign `s` under a header of `headerLines` lines.
int messagePageLines(const Settings& settings, int headerLines) {
    // Under the eight-line protocol the header takes nothing from the page. Otherwise a page of 4
    // lines under a 1-line header leaves 3.
    return settings.pageSize() - (settings.eightLineProtocol() ? 0 : headerLines);
}

}  // namespace

// Opens a workspace and gathers what a copy needs from it. An empty result means it cannot be
// used, and the text for the user goes into the problem argument.
std::optional<SignWorkspace> openForCopy(OpenedWorkspace& workspace, std::string& problem) {
    const std::filesystem::path& folder = workspace.folder();
    switch (workspace.open()) {
        case OpenProblem::NotAWorkspace:
            problem = notAWorkspace(folder);
            return std::nullopt;
        case OpenProblem::SettingsFatal:
            problem = "the settings of " + folder.string() + " cannot be used";
            return std::nullopt;
        case OpenProblem::None:
            break;
    }
    const Fonts& fonts = workspace.fonts();
    const auto* animations = workspace.animations(problem);
    if (!animations) return std::nullopt;
    return SignWorkspace{workspace.files(), fonts, *animations};
}

// Gives one line for the user, such as: header run 3 ("HELLO"): font 8 -> 6. Header cuts and line
// counts concern the whole part, so they carry no place.
std::string mappingLine(const Mapping& m) {
    std::string line = m.part == CopyPart::Message ? "message" : "header";
    switch (m.kind) {
        case MappingKind::Mode:
        case MappingKind::Speed:
            line += " page " + std::to_string(m.place);
            break;
        case MappingKind::Justify:
            line += " line " + std::to_string(m.place);
            break;
        case MappingKind::HeaderCut:
        case MappingKind::Lines:
            break;
        default:
            line += " run " + std::to_string(m.place) + " (\"" + m.quote + "\")";
    }
    // Indexed by the numeric value of the kind, so the entries must stay in the order of the
    // enumeration.
    constexpr std::array<const char*, 10> kWhat = {
        "colour ", "flash ", "font ",      "aspect ",      "animation ",
        "mode ",   "speed ", "alignment ", "cut to fit: ", "wrapped: "};
    return line + ": " + kWhat[static_cast<std::size_t>(m.kind)] + m.from + " -> " + m.to;
}

AdaptedMessage adaptMessage(const json& exported, SignOffer from, SignOffer to, int pageLines) {
    // The exported message is copied here and the adapters change the copy.
    AdaptedMessage out{exported, {}};
    out.message["colours"] = to.settings.isRgb() ? "rgb" : "palette";
    if (out.message.contains("header") && out.message["header"].is_object()) {
        PartAdapter header{from, to, CopyPart::Header, out.mappings};
        header.runs(out.message["header"]);
        // With INT_MAX lines to a page, every header line is reported on page 1.
        header.lines(out.message["header"], INT_MAX);
    }
    PartAdapter message{from, to, CopyPart::Message, out.mappings};
    message.runs(out.message["message"]);
    message.lines(out.message["message"], pageLines);
    return out;
}

// Message numbers count from 0 here and are raised by 1 in texts for the user. An empty problem in
// the result means the copy was saved; the mappings found so far are returned even when it was
// not.
CopyOutcome copyMessage(SignWorkspace from, SignWorkspace to, MessageBuffer& scratch,
                        Reports& reports, const CopyRequest& request) {
    CopyOutcome out;
    auto unreadable = [&out](const MessageFiles& files, int number) {
        const auto file = files.unreadableFile(number);
        if (file)
            out.problem = "cannot read " + file->path.string() + ": " + file->error.message() +
                          "; nothing was copied";
        return file.has_value();
    };
    if (request.number > from.files.lastMessageNumber()) {
        out.problem = "there is no message " + std::to_string(request.number + 1);
        return out;
    }
    // The target's own message is tested too, since it is about to be replaced. The source is
    // asked first, so its problem is the one reported when both are unreadable.
    if (unreadable(from.files, request.number) || unreadable(to.files, request.as)) return out;

    const json exported = exportMessage(from.files, scratch, request.number);
    // The export left the message loaded: what the copy is compared with.
    const int pageLines = messagePageLines(from.settings(), scratch.headerLines);
    AdaptedMessage adapted = adaptMessage(exported, {from.settings(), from.animations},
                                          {to.settings(), to.animations}, pageLines);
    out.mappings = std::move(adapted.mappings);

    const Settings& target = to.settings();
    // The copy gets buffers of its own in the target's colour model, which leaves the source in
    // the scratch buffer for the comparison.
    auto message = std::make_unique<MessageBuffer>(target.colourModel());
    auto header = std::make_unique<MessageBuffer>(target.colourModel());
    std::string cut;
    out.problem =
        buildMessage(to.files, *message, *header, to.fonts, reports, to.animations, request.as,
                     adapted.message, Strictness::Strict, nullptr, request.fit, &cut);
    if (!out.problem.empty()) return out;

    // Used here for its notes alone; they join the list from the adaptation and go through the
    // same test for duplicates.
    PartAdapter pages{{from.settings(), from.animations},
                      {target, to.animations},
                      CopyPart::Message,
                      out.mappings};
    // Settling is done on a second buffer, so the comparison sees the saved form while the message
    // handed to the save stays as it was built.
    auto shown = std::make_unique<MessageBuffer>(*message);
    to.files.settleAsSaved(*shown, FileKind::Message);
    const WrapChanges empty = notePageChanges(pages, scratch, *shown, pageLines);
    const int headerWas = scratch.headerLines, headerNow = message->headerLines;
    if (!cut.empty())
        out.mappings.push_back({CopyPart::Header, MappingKind::HeaderCut, 0, "",
                                linesText(headerWas), linesText(headerNow)});
    // Worked out after a header cut has been added, so a cut refuses a strict copy. Different line
    // counts alone do not.
    const bool strictRefuses =
        request.check == CopyCheck::Strict &&
        std::any_of(out.mappings.begin(), out.mappings.end(),
                    [](const Mapping& m) { return m.kind != MappingKind::Lines; });
    if (cut.empty() && headerWas != headerNow)
        out.mappings.push_back({CopyPart::Header, MappingKind::Lines, 0, "", linesText(headerWas),
                                linesText(headerNow)});
    // Equal line counts do not prove equal lines: one empty line added and one left out cancel, so
    // those counts are tested as well. Going from 3 lines to 4 with one empty line added reads: 3
    // lines -> 4 lines, 1 empty added.
    if (lineCount(scratch) != lineCount(*message) || empty.added > 0 || empty.dropped > 0) {
        std::string now = linesText(lineCount(*message));
        if (empty.added > 0) now += ", " + std::to_string(empty.added) + " empty added";
        if (empty.dropped > 0) now += ", " + std::to_string(empty.dropped) + " empty left out";
        out.mappings.push_back(
            {CopyPart::Message, MappingKind::Lines, 0, "", linesText(lineCount(scratch)), now});
    }
    // The refusal waits until here so that the caller gets the line changes along with the other
    // mappings.
    if (strictRefuses) {
        out.problem = "nothing was copied: the other sign lacks what the message holds";
        return out;
    }
    if (to.files.saveWithHeader(*message, *header, request.as) == SaveStatus::Failed)
        out.problem = "message " + std::to_string(request.as + 1) +
                      " was not saved; its files are as they were";
    return out;
}

}  // namespace signcast
