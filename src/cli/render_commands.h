#pragma once

// `signcast-cli render` and `signcast-cli fonts`: a message painted as the editor paints it, and
// the fonts as the loader reads them.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/opened_workspace.h"

namespace signcast {

// render N [--zoom 0|1|2] [--header] [--size WxH] -o FILE.png
struct RenderRequest {
    int message = 0;
    std::optional<int> zoom;  // the workspace's zoom otherwise
    bool header = false;
    std::optional<int> width;  // the editor's surface in the workspace's window otherwise
    std::optional<int> height;
    std::string output;
};

// fonts widths | fonts glyph SLOT CODE | fonts sheet -o FILE.png
struct FontsRequest {
    enum class What { Widths, Glyph, Sheet } what = What::Widths;
    int slot = 0;
    int code = 0;
    std::string output;
};

// Nothing when the arguments do not form a request; `wrong` then names the argument at fault, or
// what is missing.
std::optional<RenderRequest> parseRenderRequest(const std::vector<std::string_view>& args,
                                                std::string& wrong);
std::optional<FontsRequest> parseFontsRequest(const std::vector<std::string_view>& args,
                                              std::string& wrong);

// Output files are relative to `startFolder`; the bitmaps come from `bitmapFolder`. Both return
// the exit status.
int runRender(OpenedWorkspace& workspace, const RenderRequest& request,
              const std::filesystem::path& startFolder, const std::filesystem::path& bitmapFolder);
int runFonts(OpenedWorkspace& workspace, const FontsRequest& request,
             const std::filesystem::path& startFolder);

}  // namespace signcast
