/*
 * Collects name and value pairs from a file and from the command line, converts them to the sign's
 * code page and puts them into messages as these are loaded. A file is read either as one chosen
 * CSV row or as name=value lines, and both end in the same list, to which the command line's pairs
 * are added last. The filling object then keeps the values and is called back for each loaded
 * text; it remembers the first problem, which a trial run over a range of messages clears and
 * reads message by message.
 */
#include "cli/live_values.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "workspace/message_json.h"

namespace signcast {
namespace {

// Reads CSV as spreadsheets write it: records end with CRLF or LF, fields are parted by commas,
// and a field in double quotes may hold commas, line breaks and "" for a quote; a quote inside a
// field that does not start with one is a quote.
class CsvReader {
public:
    explicit CsvReader(std::string_view text) : text_(text) {}

    // The next record into `fields`; false at the end of the text or when a field is malformed,
    // `problem` then saying where.
    bool next(std::vector<std::string>& fields) {
        fields.clear();
        if (at_ >= text_.size()) return false;
        // Kept aside because a quoted field with line breaks moves line_ on, while errors name the
        // line where the record starts.
        const int line = line_;
        for (;;) {
            std::string field;
            if (at_ < text_.size() && text_[at_] == '"') {
                if (!quoted(field, line, fields.size() + 1)) return false;
            } else {
                while (at_ < text_.size() && text_[at_] != ',' && !atLineEnd())
                    field += text_[at_++];
            }
            fields.push_back(std::move(field));
            // A comma always promises another field, so 'a,b,' gives three fields, the last one
            // empty.
            if (at_ < text_.size() && text_[at_] == ',') {
                ++at_;
                continue;
            }
            endLine();
            return true;
        }
    }

    const std::string& problem() const { return problem_; }
    // The line the next record starts on (1 for the first).
    int line() const { return line_; }

private:
    // Reads text_[at_] unchecked, so callers first make sure that at_ is inside the text. A CR
    // without an LF after it is ordinary data.
    bool atLineEnd() const {
        return text_[at_] == '\n' ||
               (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n');
    }

    void endLine() {
        if (at_ < text_.size() && text_[at_] == '\r') ++at_;
        if (at_ < text_.size() && text_[at_] == '\n') ++at_, ++line_;
    }

    bool quoted(std::string& field, int line, std::size_t column) {
        const std::string where =
            "line " + std::to_string(line) + ", column " + std::to_string(column);
        // Starts one past the opening quote. In "a""b" the doubled quote adds one quote and skips
        // both characters, the last quote ends the loop, and the field is a"b.
        for (++at_;; ++at_) {
            if (at_ >= text_.size()) {
                problem_ = where + ": the quoted field is not closed";
                return false;
            }
            const char c = text_[at_];
            if (c == '\n') ++line_;
            if (c != '"') {
                field += c;
            } else if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
                field += '"';
                ++at_;
            } else {
                ++at_;
                break;
            }
        }
        // Only a comma, a line end or the end of the text may follow the closing quote; otherwise
        // 'next' would end the record in the middle of a line.
        if (at_ < text_.size() && text_[at_] != ',' && !atLineEnd()) {
            problem_ = where + ": text after the closing quote (write \"\" for a quote)";
            return false;
        }
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
    std::string problem_;
};

std::string csvValues(std::string_view text, int row, const std::string& path,
                      std::vector<std::pair<std::string, std::string>>& out) {
    CsvReader csv(text);
    std::vector<std::string> names, fields;
    // A false return without a problem means there was no text at all, which is how an empty file
    // is told from a malformed one.
    if (!csv.next(names))
        return path + (csv.problem().empty() ? " is empty" : ": " + csv.problem());
    int rows = 0;
    for (;;) {
        // Taken before the read, since afterwards line() already points at the following record.
        const int line = csv.line();
        if (!csv.next(fields)) {
            if (!csv.problem().empty()) return path + ": " + csv.problem();
            break;
        }
        // A blank line reads as one empty field. It is skipped before the count, so it does not
        // shift the row numbers.
        if (fields.size() == 1 && fields[0].empty()) continue;
        // Rows count from 1 after the names: for row 2 the first record makes rows 1 and is passed
        // over, the second matches. Row 0 or less never matches and ends in the message below.
        // Records after the wanted one are not read, so a malformed one there goes unnoticed.
        if (++rows != row) continue;
        // Fewer fields than names are accepted: the names left over simply get no value from this
        // file.
        if (fields.size() > names.size())
            return path + ": row " + std::to_string(row) + " (line " + std::to_string(line) +
                   ") has more fields than there are names";
        for (std::size_t k = 0; k < fields.size(); ++k) out.emplace_back(names[k], fields[k]);
        return {};
    }
    return path + " has " + std::to_string(rows) + " rows; there is no row " + std::to_string(row);
}

std::string fileValues(std::string_view text, const std::string& path,
                       std::vector<std::pair<std::string, std::string>>& out) {
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            return path + ": line " + std::to_string(number) + " is not name=value";
        // Splits at the first equals sign, so 'a=b=c' gives a the value 'b=c'. Spaces on either
        // side are kept.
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
        const std::string content((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
        if (!in.is_open() || in.bad()) return "cannot read " + path;
        // Spreadsheets start a UTF-8 file with a byte-order mark: it is no part of the first name.
        std::string_view text = content;
        if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        // The presence of a row number, not the file's name, decides that the file is CSV.
        std::string problem = sources.row ? csvValues(text, *sources.row, path, given)
                                          : fileValues(text, path, given);
        if (!problem.empty()) return problem;
    }
    // Added after the file's pairs because the loop below overwrites: with price=5 in the file and
    // --set price=6, the result is 6. Among repeated --set values the last one wins too.
    given.insert(given.end(), sources.set.begin(), sources.set.end());
    // Stops at the first bad pair; by then the pairs before it are already in 'values' and
    // 'substitutions', so a caller must not use these after an error.
    for (auto& [name, utf8] : given) {
        if (!isPlaceholderName(name))
            return "\"" + name + "\" is not a placeholder name (letters, digits, _, - and .)";
        const CodePageText value = toCodePage(utf8, Strictness::Transliterate);
        if (!value.ok())
            return "the value of " + name + ": " + refusalText(value, Strictness::Transliterate);
        // Checked on the converted text, because these bytes would act as codes in the message and
        // not as characters.
        for (char c : value.text)
            if (isStrayControlByte(static_cast<std::uint8_t>(c)) ||
                isLineBreak(static_cast<std::uint8_t>(c)))
                return "the value of " + name + " holds a control code";
        addSubstitutions(substitutions, value.substitutions);
        values[name] = value.text;
    }
    return {};
}

// context_ is built from samples_, so samples_ must stay declared before it in the class.
LiveFill::LiveFill(MessageFiles& files, const Settings& settings, const Fonts& fonts,
                   Reports& reports, PlaceholderValues values)
    : files_(files),
      values_(std::move(values)),
      samples_(makeSamples(settings)),
      context_{settings, fonts, samples_, reports, layoutFor(settings), zoomFor(settings.zoom)} {}

void LiveFill::fill(MessageBuffer& buffer, FileKind kind) {
    // A text without placeholders goes as it is, wrapped as it was saved.
    bool any = false;
    for (int p = 0; p < buffer.length && !any; ++p) any = placeholderAt(buffer, p).has_value();
    if (!any) return;
    // Headers and other texts have different length limits. Nothing is wrapped if the filling
    // itself fails.
    std::string problem = fillPlaceholders(
        buffer, values_, kind == FileKind::Header ? kHeaderPositions : kMaxTypedLength);
    if (problem.empty() && kind == FileKind::Header) {
        const int lines = wrapHeaderAsShown(context_, buffer);
        if (lines > context_.settings.headerLinesAllowed())
            problem = "with its values " + headerDoesNotFit(context_.settings, lines);
    } else if (problem.empty()) {
        wrapAsShown(context_, buffer, kind);
        // The wrap has no room left for its soft breaks: lines would run off the sign.
        if (buffer.length >= kMaxTypedLength)
            problem = "with its values the text does not fit in " +
                      std::to_string(kMaxTypedLength - 1) +
                      " characters once wrapped to the sign's lines";
    }
    // Keeps the first problem only; one load can call this for a header and for a text, and the
    // later call must not hide the earlier reason.
    if (!problem.empty() && problem_.empty())
        problem_ = (kind == FileKind::Header ? "the header: " : "") + problem;
}

// Passing 'this' to the load is what runs 'fill'. Numbers count from 0 here and from 1 in the
// answer: a problem with n = 1 is told as message 2. The buffer is left holding the last message
// loaded, and an empty range (last below first) finds no problem.
std::string LiveFill::check(MessageBuffer& buffer, int first, int last) {
    for (int n = first; n <= last; ++n) {
        problem_.clear();
        clearBuffer(buffer, ClearKind::KeepAttributes);
        files_.loadMessage(buffer, n, this);
        if (!problem_.empty()) return "message " + std::to_string(n + 1) + ", " + problem_;
    }
    return {};
}

}  // namespace signcast
