/*
 * Paints a message, or its header, into a PNG as the editor would show it, and prints or draws the
 * loaded fonts. Each command has a parser that fills a request and a runner that carries it out
 * and returns the exit status. Rendering loads the message into the workspace's buffer, works out
 * spacing, wraps the lines and then paints, in that order, since each step uses the result of the
 * one before. Both kinds of picture are drawn on a RasterCanvas and end in the same PNG writer.
 */
#include "cli/render_commands.h"

#include <algorithm>
#include <cstdio>

#include "cli/transmission_command.h"
#include "render/edit_surface.h"
#include "render/fonts.h"
#include "render/line_wrap.h"
#include "render/raster_canvas.h"
#include "store/pages.h"

namespace signcast {
namespace {

constexpr int kFailure = 1;
constexpr int kLargestImage = 8000;  // pixels a side

// Returns the exit status directly, so a runner can end with this call; a failed write is reported
// on stderr with its path.
int writeImage(const RasterCanvas& canvas, const std::filesystem::path& path) {
    if (writePng(path, canvas.image())) return 0;
    std::fprintf(stderr, "signcast-cli: cannot write %s\n", path.string().c_str());
    return kFailure;
}

// Every glyph of every slot, 32 to a row, each slot under its number and rows.
int fontSheet(const Fonts& fonts, const std::filesystem::path& path) {
    constexpr int kPerRow = 32;
    constexpr int kLabel = 16;
    const Zoom zoom = zoomFor(0);
    const int cellWidth = (kCellColumns + 1) * zoom.pitch;
    // Rounds up, so that a last row that is only partly filled still gets its space: 33 glyphs
    // would take 2 rows. The count has to cover the codes 32 to 255 drawn below, or the last
    // glyphs of a slot would run into the label of the next one.
    const int rows = (kGlyphs - 32 + kPerRow - 1) / kPerRow;
    // The canvas needs its height before anything is drawn, so the slots are added up first. This
    // sum must match the way `top` advances in the drawing loop; a change to the label or row
    // height belongs in both places.
    int height = 0;
    for (int slot = 0; slot < kFontSlots; ++slot)
        height += kLabel + rows * (cellHeight(slot) + 2) * zoom.pitch;

    const BitmapLibrary noBitmaps;
    // The extra 8 pixels are a margin of 4 on either side; labels and glyphs start at x = 4.
    RasterCanvas canvas(kPerRow * cellWidth + 8, height, noBitmaps);
    canvas.fillRect({0, 0, canvas.image().width, canvas.image().height}, 0x000000);
    // Drawn in amber on every sign, so that sheets compare across profiles.
    const LedState led{1, zoom, 0};
    int top = 0;
    for (int slot = 0; slot < kFontSlots; ++slot) {
        const std::string label =
            "SLOT " + std::to_string(slot) + " - " + std::to_string(cellHeight(slot)) + " ROWS";
        canvas.drawText(4, top + 3, label, 0xFFFFFF);
        top += kLabel;
        const int rowHeight = (cellHeight(slot) + 2) * zoom.pitch;
        for (int code = 32; code < 256; ++code) {
            // Position on the sheet, counted from the space character. Code 65 gives i = 33, which
            // is column 1 of row 1, because % and * group from the left in the x below.
            const int i = code - 32;
            LedCharacter c;
            c.code = code;
            c.colourCode = 5;
            c.slot = slot;
            drawCharacter(canvas, fonts, led, c, 4 + i % kPerRow * cellWidth,
                          top + i / kPerRow * rowHeight);
        }
        top += rows * rowHeight;
    }
    return writeImage(canvas, path);
}

}  // namespace

std::optional<RenderRequest> parseRenderRequest(const std::vector<std::string_view>& args,
                                                std::string& wrong) {
    // Stores the explanation in the caller's `wrong` and gives back the empty result, so each
    // error is a single return.
    const auto fail = [&wrong](std::string what) {
        wrong = std::move(what);
        return std::nullopt;
    };
    if (args.empty()) return fail("message number missing");
    RenderRequest request;
    std::string notMessage;
    const auto message = messageArgument(args[0], notMessage);
    if (!message) return fail(notMessage);
    request.message = *message;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--header") {
            request.header = true;
        } else if (arg == "--zoom" && hasValue) {
            // Hides the parameter of the same name within this branch. The lambda still refers to
            // the caller's string, so fail(wrong) copies this local text out to it.
            std::string wrong;
            request.zoom = zoomArgument(args[++i], wrong);
            if (!request.zoom) return fail(wrong);
        } else if (arg == "--size" && hasValue) {
            const std::string_view size = args[++i];
            // "800x600" splits at index 3 into 800 and 600, each checked against 1 to 8000.
            // Without an "x" neither side is set and the check below refuses the argument.
            const std::size_t x = size.find('x');
            if (x != std::string_view::npos) {
                request.width = wholeNumber(size.substr(0, x), 1, kLargestImage);
                request.height = wholeNumber(size.substr(x + 1), 1, kLargestImage);
            }
            if (!request.width || !request.height)
                return fail("--size " + std::string(size) + " (the form is WxH)");
        } else if (arg == "-o" && hasValue) {
            request.output = args[++i];
        } else {
            // An option that takes a value arrives here when it is the last argument, because the
            // branches above also require hasValue. An unknown argument is named alone.
            const bool takesValue = arg == "--zoom" || arg == "--size" || arg == "-o";
            return fail(std::string(arg) + (takesValue ? " without its value" : ""));
        }
    }
    if (request.output.empty()) return fail("-o FILE.png missing");
    return request;
}

std::optional<FontsRequest> parseFontsRequest(const std::vector<std::string_view>& args,
                                              std::string& wrong) {
    FontsRequest request;
    if (args.size() == 1 && args[0] == "widths") return request;
    if (args.size() == 3 && args[0] == "glyph") {
        request.what = FontsRequest::What::Glyph;
        const auto slot = wholeNumber(args[1], 0, kFontSlots - 1);
        // A code as a number, or the character itself.
        auto code = wholeNumber(args[2], 0, 255);
        // The number is tried first, so "A" becomes 65 but "7" means code 7; the digit itself has
        // to be asked for as 55. The cast keeps a byte above 127 from turning negative where char
        // is signed.
        if (!code && args[2].size() == 1) code = static_cast<unsigned char>(args[2][0]);
        // When slot and code are both wrong, the slot is the one named.
        if (!slot)
            wrong = std::string(args[1]) + " (font slots are 0 to " +
                    std::to_string(kFontSlots - 1) + ")";
        else if (!code)
            wrong = std::string(args[2]) + " (a code 0 to 255 or one character)";
        if (!slot || !code) return std::nullopt;
        request.slot = *slot;
        request.code = *code;
        return request;
    }
    if (args.size() == 3 && args[0] == "sheet" && args[1] == "-o") {
        request.what = FontsRequest::What::Sheet;
        request.output = args[2];
        return request;
    }
    wrong = args.empty() ? std::string("widths, glyph or sheet missing") : std::string(args[0]);
    if (!args.empty() && (args[0] == "glyph" || args[0] == "sheet"))
        wrong += ": wrong number of arguments";
    return std::nullopt;
}

int runRender(OpenedWorkspace& workspace, const RenderRequest& request,
              const std::filesystem::path& startFolder, const std::filesystem::path& bitmapFolder) {
    const Settings& settings = workspace.settings();
    MessageBuffer& buffer = workspace.buffer();
    MessageFiles& files = workspace.files();
    if (request.message > files.lastMessageNumber()) {
        std::fprintf(stderr, "signcast-cli: there is no message %d\n",
                     shownNumber(request.message));
        return kFailure;
    }
    const Fonts& fonts = workspace.fonts();
    // Loaded for a header too: the clear below is told to keep the attributes, so they come from
    // this message, and the header is then read into the cleared buffer.
    files.loadMessage(buffer, request.message);
    if (request.header) {
        clearBuffer(buffer, ClearKind::KeepAttributes);
        files.loadHeader(buffer, request.message);
        buffer.headerMode = true;
    }
    const Samples samples = makeSamples(settings);
    RenderContext context{settings,
                          fonts,
                          samples,
                          workspace.reports(),
                          layoutFor(settings),
                          zoomFor(request.zoom.value_or(settings.zoom))};
    // Adjusts context.layout to the loaded message. It has to come before wrapLines, which reads
    // the layout through the same context.
    recomputeSpacing(context.layout, settings, buffer);
    LineStarts starts;
    wrapLines(context, buffer, starts);

    const Size standard = surfaceSize(context, settings.windowDX, settings.windowDY);
    EditSurface surface;
    // A size from the command line was range-checked by the parser. The one worked out from the
    // window settings was not, so it is clamped here to keep the canvas between 1 and 8000 pixels
    // a side.
    surface.width = request.width.value_or(std::clamp(standard.width, 1, kLargestImage));
    surface.height = request.height.value_or(std::clamp(standard.height, 1, kLargestImage));
    const BitmapLibrary bitmaps(bitmapFolder);
    RasterCanvas canvas(surface.width, surface.height, bitmaps);
    paintEditSurface(context, buffer, starts, surface, canvas);
    return writeImage(canvas, startFolder / request.output);
}

int runFonts(OpenedWorkspace& workspace, const FontsRequest& request,
             const std::filesystem::path& startFolder) {
    const Fonts& fonts = workspace.fonts();
    switch (request.what) {
        case FontsRequest::What::Widths:
            for (int slot = 0; slot < kFontSlots; ++slot) {
                for (int glyph = 0; glyph < kGlyphs; ++glyph) {
                    const auto& w = fonts.widths.widths[static_cast<std::size_t>(slot)]
                                                       [static_cast<std::size_t>(glyph)];
                    // Glyphs whose widths are all zero are left out of the listing. The others
                    // print as slot, glyph index and five widths; the index is not a character
                    // code, which is why the Glyph case below converts its code with glyphIndex.
                    if (w == std::array<std::int32_t, kAspects>{}) continue;
                    std::printf("%d %d %d %d %d %d %d\n", slot, glyph, w[0], w[1], w[2], w[3],
                                w[4]);
                }
            }
            return 0;
        case FontsRequest::What::Glyph: {
            const int glyph = glyphIndex(request.code);
            for (int row = 0; row < cellHeight(request.slot); ++row) {
                std::string line;
                for (int column = 0; column < kCellColumns; ++column)
                    line += fonts.glyphs.lit(request.slot, glyph, row, column) ? 'O' : '.';
                std::puts(line.c_str());
            }
            return 0;
        }
        case FontsRequest::What::Sheet:
            return fontSheet(fonts, startFolder / request.output);
    }
    // Reached only if `what` holds a value outside the enumeration, as each case returns.
    return kFailure;
}

}  // namespace signcast
