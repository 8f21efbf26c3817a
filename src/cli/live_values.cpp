#include "cli/live_values.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "workspace/message_json.h"

namespace signcast {
namespace {

// One record of a CSV file: fields parted by commas, a field in double quotes may hold commas,
// line breaks and "" for a quote. False at the end of the text.
bool csvRecord(std::string_view text, std::size_t& at, std::vector<std::string>& fields) {
    fields.clear();
    if (at >= text.size()) return false;
    std::string field;
    bool quoted = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (quoted) {
            if (c != '"')
                field += c;
            else if (at + 1 < text.size() && text[at + 1] == '"')
                field += '"', ++at;
            else
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.push_back(std::move(field));
            field.clear();
        } else if (c == '\n') {
            ++at;
            break;
        } else if (c != '\r') {
            field += c;
        }
    }
    fields.push_back(std::move(field));
    return true;
}

std::string csvValues(const std::string& text, int row, const std::string& path,
                      std::vector<std::pair<std::string, std::string>>& out) {
    std::size_t at = 0;
    std::vector<std::string> names, fields;
    if (!csvRecord(text, at, names)) return path + " is empty";
    int rows = 0;
    while (csvRecord(text, at, fields)) {
        if (fields.size() == 1 && fields[0].empty()) continue;
        if (++rows != row) continue;
        if (fields.size() > names.size())
            return path + ": row " + std::to_string(row) + " has more fields than there are names";
        for (std::size_t k = 0; k < fields.size(); ++k) out.emplace_back(names[k], fields[k]);
        return {};
    }
    return path + " has " + std::to_string(rows) + " rows; there is no row " + std::to_string(row);
}

std::string fileValues(const std::string& text, const std::string& path,
                       std::vector<std::pair<std::string, std::string>>& out) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            return path + ": line " + std::to_string(number) + " is not name=value";
        out.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
    return {};
}

}  // namespace

bool addSetValue(ValueSources& sources, std::string_view argument) {
    const std::size_t equals = argument.find('=');
    if (equals == std::string_view::npos) return false;
    sources.set.emplace_back(argument.substr(0, equals), argument.substr(equals + 1));
    return true;
}

std::string readValues(const ValueSources& sources, const std::filesystem::path& startFolder,
                       PlaceholderValues& values, std::vector<Substitution>& substitutions) {
    std::vector<std::pair<std::string, std::string>> given;
    if (!sources.file.empty()) {
        const std::string path = (startFolder / sources.file).string();
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        if (!in || !(text << in.rdbuf())) return "cannot read " + path;
        std::string problem = sources.row ? csvValues(text.str(), *sources.row, path, given)
                                          : fileValues(text.str(), path, given);
        if (!problem.empty()) return problem;
    }
    given.insert(given.end(), sources.set.begin(), sources.set.end());
    for (auto& [name, utf8] : given) {
        if (!isPlaceholderName(name))
            return "\"" + name + "\" is not a placeholder name (letters, digits, _, - and .)";
        const CodePageText value = toCodePage(utf8, Strictness::Transliterate);
        if (!value.ok())
            return "the value of " + name + ": " + refusalText(value) +
                   " has no form in the sign's character set";
        for (char c : value.text)
            if (isStrayControlByte(static_cast<std::uint8_t>(c)) ||
                isLineBreak(static_cast<std::uint8_t>(c)))
                return "the value of " + name + " holds a control code";
        for (const Substitution& s : value.substitutions)
            if (std::none_of(substitutions.begin(), substitutions.end(),
                             [&](const Substitution& known) { return known.from == s.from; }))
                substitutions.push_back(s);
        values[name] = value.text;
    }
    return {};
}

LiveFill::LiveFill(MessageFiles& files, const Settings& settings, const Fonts& fonts,
                   Reports& reports, PlaceholderValues values)
    : files_(files),
      values_(std::move(values)),
      samples_(makeSamples(settings)),
      context_{settings, fonts, samples_, reports, layoutFor(settings), zoomFor(settings.zoom)} {
    files_.setLoadHook([this](MessageBuffer& b, FileKind kind) { fill(b, kind); });
}

LiveFill::~LiveFill() { files_.setLoadHook(nullptr); }

void LiveFill::fill(MessageBuffer& b, FileKind kind) {
    // A text without placeholders goes as it is, wrapped as it was saved.
    bool any = false;
    for (int p = 0; p < b.length && !any; ++p) any = placeholderAt(b, p).has_value();
    if (!any) return;
    std::string problem =
        fillPlaceholders(b, values_, kind == FileKind::Header ? kHeaderPositions : kMaxTypedLength);
    if (problem.empty() && kind == FileKind::Header) {
        const int lines = wrapHeaderAsShown(context_, b);
        if (lines > context_.settings.headerLinesAllowed())
            problem = "with its values " + headerDoesNotFit(context_.settings, lines);
    } else if (problem.empty()) {
        wrapAsShown(context_, b, kind);
        // The wrap has no room left for its soft breaks: lines would run off the sign.
        if (b.length >= kMaxTypedLength)
            problem = "with its values the text does not fit in " +
                      std::to_string(kMaxTypedLength - 1) +
                      " characters once wrapped to the sign's lines";
    }
    if (!problem.empty() && problem_.empty())
        problem_ = (kind == FileKind::Header ? "the header: " : "") + problem;
}

std::string LiveFill::check(MessageBuffer& b, int first, int last) {
    for (int n = first; n <= last; ++n) {
        problem_.clear();
        clearBuffer(b, ClearKind::KeepAttributes);
        files_.loadMessage(b, n);
        if (!problem_.empty()) return "message " + std::to_string(n + 1) + ", " + problem_;
    }
    return {};
}

}  // namespace signcast
