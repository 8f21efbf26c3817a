/*
 * Reads a dialog's layout from a small text file, one statement per line, into a DialogTemplate.
 * loadTemplate fetches the file and parseTemplate cuts it into lines, skipping blank ones and
 * those that start with a semicolon; parseLine then sets the size or the font or appends a
 * control. The parsers of a line share one LineReader, which moves forward word by word, so the
 * order of the reads is the order of the words in the file. One malformed line refuses the whole
 * template.
 */
#include "platform/dialog_template.h"

#include <charconv>

#include "platform/text_file.h"

namespace signcast {
namespace {

// A template is a few dozen short lines; anything longer is not one of ours.
constexpr std::size_t kTemplateFileLimit = 16 * 1024;

// Holds a view, not a copy: the words it returns point into the text of the line and last only as
// long as that does.
class LineReader {
public:
    explicit LineReader(std::string_view line) : rest_(line) {}

    // The next blank-separated word, or a double-quoted caption without its quotes.
    std::optional<std::string_view> word() {
        skipBlanks();
        if (rest_.empty()) return std::nullopt;
        if (rest_.front() == '"') {
            std::size_t close = rest_.find('"', 1);
            if (close == std::string_view::npos) return std::nullopt;
            std::string_view quoted = rest_.substr(1, close - 1);
            rest_.remove_prefix(close + 1);
            return quoted;
        }
        std::size_t end = rest_.find_first_of(" \t");
        std::string_view w = rest_.substr(0, end);
        rest_.remove_prefix(w.size());
        return w;
    }

    std::optional<int> number() {
        std::optional<std::string_view> w = word();
        if (!w) return std::nullopt;
        int value = 0;
        auto [end, error] = std::from_chars(w->data(), w->data() + w->size(), value);
        // The word must be a number to its last character: "12px", "-5" and a value too large for
        // int all give nullopt.
        if (error != std::errc() || end != w->data() + w->size() || value < 0) return std::nullopt;
        return value;
    }

    bool atEnd() {
        skipBlanks();
        return rest_.empty();
    }

private:
    void skipBlanks() {
        while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t'))
            rest_.remove_prefix(1);
    }

    std::string_view rest_;
};

bool parsePicture(std::string_view word, TemplateControl& control) {
    if (word == "-") return true;
    std::size_t colon = word.find(':');
    if (colon == std::string_view::npos) return false;
    std::string_view kind = word.substr(0, colon), number = word.substr(colon + 1);
    if (kind == "icon")
        control.pictureKind = PictureKind::Icon;
    else if (kind == "bitmap")
        control.pictureKind = PictureKind::Bitmap;
    else
        return false;
    auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), control.picture);
    // "icon:12" gives picture 12; "icon:" and "icon:12x" are refused.
    return error == std::errc() && end == number.data() + number.size();
}

// Reads what follows the control's number, in fixed order: kind, x, y, width, height, picture,
// caption, then flags. An example of a whole line is 7 button 10 20 80 24 icon:3 "OK" hidden.
std::optional<TemplateControl> parseControl(LineReader& line, int number) {
    TemplateControl control;
    control.number = number;
    std::optional<std::string_view> kind = line.word();
    if (kind == "button")
        control.kind = ControlKind::Button;
    else if (kind == "list")
        control.kind = ControlKind::List;
    else
        return std::nullopt;
    for (int* field : {&control.x, &control.y, &control.width, &control.height}) {
        std::optional<int> value = line.number();
        if (!value) return std::nullopt;
        *field = *value;
    }
    std::optional<std::string_view> picture = line.word();
    if (!picture || !parsePicture(*picture, control)) return std::nullopt;
    std::optional<std::string_view> caption = line.word();
    if (!caption) return std::nullopt;
    if (*caption != "-") control.caption = *caption;
    while (!line.atEnd()) {
        // An unclosed quote makes word() return nullopt without moving on; that matches neither
        // flag, so the loop ends with a refusal instead of going round forever.
        std::optional<std::string_view> flag = line.word();
        if (flag == "hidden")
            control.hidden = true;
        else if (flag == "disabled")
            control.disabled = true;
        else
            return std::nullopt;
    }
    return control;
}

bool parseLine(std::string_view text, DialogTemplate& dialog) {
    LineReader line(text);
    std::optional<std::string_view> first = line.word();
    if (!first) return false;
    if (first == "size") {
        std::optional<int> width = line.number(), height = line.number();
        if (!width || !height) return false;
        dialog.width = *width;
        dialog.height = *height;
        return line.atEnd();
    }
    if (first == "font") {
        std::optional<int> size = line.number();
        if (!size || *size == 0) return false;
        dialog.pointSize = *size;
        return line.atEnd();
    }
    LineReader numberReader(*first);
    std::optional<int> number = numberReader.number();
    if (!number) return false;
    std::optional<TemplateControl> control = parseControl(line, *number);
    if (!control) return false;
    dialog.controls.push_back(std::move(*control));
    return true;
}

}  // namespace

// The first match wins, as the parser lets two controls carry the same number. The pointer leads
// into `controls`, so it holds only while that list is unchanged.
const TemplateControl* DialogTemplate::find(int number) const {
    for (const TemplateControl& control : controls)
        if (control.number == number) return &control;
    return nullptr;
}

std::optional<DialogTemplate> parseTemplate(std::string_view name, std::string_view text,
                                            int* failedLine) {
    DialogTemplate dialog;
    dialog.name = name;
    int lineNumber = 0;
    while (!text.empty()) {
        // Skipped lines count too, so `failedLine` is the line's place in the file, starting at 1;
        // it is written only on failure.
        ++lineNumber;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string_view::npos || line[start] == ';') continue;
        if (!parseLine(line.substr(start), dialog)) {
            if (failedLine) *failedLine = lineNumber;
            return std::nullopt;
        }
    }
    return dialog;
}

std::optional<DialogTemplate> loadTemplate(const std::filesystem::path& folder,
                                           std::string_view name) {
    // Asking for one byte more than the limit lets a file of exactly 16384 bytes through, while
    // one of 16385 fails the size check instead of being parsed cut short.
    std::optional<Bytes> bytes =
        readFileBytes(folder / (std::string(name) + ".tpl"), kTemplateFileLimit + 1);
    if (!bytes || bytes->size() > kTemplateFileLimit) return std::nullopt;
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return parseTemplate(name, text);
}

}  // namespace signcast
