#pragma once

// The palettes' dialog templates: control tables in dialog units, one file per template in
// resources/templates ("SETOOL2.tpl"), read once at start-up.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace signcast {

enum class ControlKind { Button, List };
enum class PictureKind { None, Icon, Bitmap };

struct TemplateControl {
    int number = 0;
    ControlKind kind = ControlKind::Button;
    int x = 0, y = 0, width = 0, height = 0;  // dialog units
    PictureKind pictureKind = PictureKind::None;
    int picture = 0;  // resource number
    std::string caption;
    bool hidden = false;
    bool disabled = false;
};

struct DialogTemplate {
    std::string name;
    int width = 0, height = 0;  // dialog units
    int pointSize = 8;          // of the dialog font, which sets the base units
    std::vector<TemplateControl> controls;

    const TemplateControl* find(int number) const;
};

// Parses a template's text. Blank lines and lines starting with ';' are skipped; nullopt, with
// the line number in `failedLine`, when a line does not parse.
std::optional<DialogTemplate> parseTemplate(std::string_view name, std::string_view text,
                                            int* failedLine = nullptr);

// Reads <folder>/<name>.tpl; nullopt when it is missing, too large or does not parse.
std::optional<DialogTemplate> loadTemplate(const std::filesystem::path& folder,
                                           std::string_view name);

}  // namespace signcast
