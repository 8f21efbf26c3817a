#pragma once

// What the rendering tests share: a sign's settings, fonts and buffer, and a canvas that records
// every call.

#include <memory>
#include <string_view>
#include <vector>

#include "render/canvas.h"
#include "render/edit_surface.h"
#include "render/fonts.h"
#include "render/line_wrap.h"
#include "render/render_context.h"
#include "store/pages.h"
#include "support/recording_ui.h"

namespace signcast::testing {

struct Fill {
    Rect area;
    Colour colour;
    bool operator==(const Fill&) const = default;
};

struct BitmapCall {
    int resource;
    Rect destination;
    int sourceX;
    int sourceY;
};

class RecordingCanvas final : public Canvas {
public:
    void fillRect(const Rect& area, Colour colour) override { fills.push_back({area, colour}); }
    Size bitmapSize(int resource) const override {
        return resource == 196 ? Size{7, 8} : Size{11, 11};
    }
    void drawBitmap(int resource, const Rect& destination, int sourceX, int sourceY) override {
        bitmaps.push_back({resource, destination, sourceX, sourceY});
    }
    void drawText(int x, int y, std::string_view text, Colour colour) override {
        texts.push_back({x, y, std::string(text), colour});
    }

    // The fills in one colour.
    std::vector<Rect> filled(Colour colour) const {
        std::vector<Rect> out;
        for (const Fill& f : fills)
            if (f.colour == colour) out.push_back(f.area);
        return out;
    }

    std::vector<Fill> fills;
    std::vector<BitmapCall> bitmaps;
    struct Label {
        int x, y;
        std::string text;
        Colour colour;
        bool operator==(const Label&) const = default;
    };
    std::vector<Label> texts;
};

struct SignShape {
    int protocol = 1;
    int xres = 80;
    int yres = 7;
    int numberOfLines = 1;
};

inline Settings makeSettings(SignShape shape) {
    Settings s;
    s.protocol = shape.protocol;
    s.xres = shape.xres;
    s.yres = shape.yres;
    s.numberOfLines = shape.numberOfLines;
    s.linesPerPage = linesPerPageFor(shape.protocol, shape.yres);
    s.timeFormat = 1;
    s.dateFormat = 1;
    return s;
}

// Everything the wrap pass and the painters read, for one sign; fonts are filled by the test.
struct Harness {
    explicit Harness(SignShape shape, int zoomLevel = 2)
        : settings(makeSettings(shape)),
          fonts(std::make_unique<Fonts>()),
          samples(makeSamples(settings)),
          reports(ui),
          buffer(std::make_unique<MessageBuffer>(settings.colourModel())),
          context{settings, *fonts, samples, reports, layoutFor(settings), zoomFor(zoomLevel)} {
        clearBuffer(*buffer, ClearKind::FullReset);
    }

    // Gives every glyph of every slot the same widths, as a font of fixed width would.
    void fixedWidths(int normal) {
        for (auto& slot : fonts->widths.widths)
            for (auto& glyph : slot)
                glyph = {normal, normal + 1, 2 * normal, 2 * normal + 1, normal + 1};
        // Line breaks take no columns, as in the small fonts.
        for (auto& slot : fonts->widths.widths) slot[kEmptyGlyph] = {0, 1, 0, 1, 1};
    }

    // Replaces the text; every character takes the given attributes.
    void setText(std::string_view text, int slot = 1, int aspect = 0, int colour = 0) {
        MessageBuffer& target = *buffer;
        for (std::size_t i = 0; i < text.size(); ++i) {
            target.text.chars[i] = static_cast<std::uint8_t>(text[i]);
            target.text.fontSlots[i] = static_cast<std::uint8_t>(slot);
            target.text.aspects[i] = static_cast<std::uint8_t>(aspect);
            target.setColourAt(static_cast<int>(i), static_cast<std::uint32_t>(colour));
        }
        target.text.chars[text.size()] = 0;
        target.length = static_cast<int>(text.size());
        target.caret = target.selAnchor = target.selEnd = 0;
    }

    std::string text() const {
        return {buffer->text.chars.begin(), buffer->text.chars.begin() + buffer->length};
    }

    void wrap() { wrapLines(context, *buffer, starts); }

    RecordingUi ui;
    Settings settings;
    std::unique_ptr<Fonts> fonts;
    Samples samples;
    Reports reports;
    std::unique_ptr<MessageBuffer> buffer;
    RenderContext context;
    LineStarts starts;
    EditSurface surface;
};

}  // namespace signcast::testing
