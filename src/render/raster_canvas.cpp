/*
 * Draws rectangles, scaled pictures and small label text into a pixel buffer in memory. Colours
 * come in as 24-bit values; the opaque byte is added when a pixel is stored and taken off when one
 * is read. Drawing is clipped to the buffer, so callers may pass positions partly or wholly
 * outside it. Pictures come from a BitmapLibrary that the canvas holds by reference, so the
 * library must outlive it.
 */
#include "render/raster_canvas.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace signcast {
namespace {

constexpr Size kPlaceholderSize{16, 16};
constexpr Colour kPlaceholderFill = 0x808080;
constexpr Colour kPlaceholderEdge = 0x404040;

// A 3 x 5 label font, drawn at twice its size: enough for the few words the painters write.
struct LabelGlyph {
    char code;
    std::string_view rows;  // five rows of three, '#' lit
};

constexpr std::array<LabelGlyph, 41> kLabelFont{{
    {'A', ".#.#.#####.##.#"}, {'B', "##.#.###.#.###."}, {'C', ".###..#..#...##"},
    {'D', "##.#.##.##.###."}, {'E', "####..##.#..###"}, {'F', "####..##.#..#.."},
    {'G', ".###..#.##.#.##"}, {'H', "#.##.#####.##.#"}, {'I', "###.#..#..#.###"},
    {'J', "..#..#..##.#.#."}, {'K', "#.##.###.#.##.#"}, {'L', "#..#..#..#..###"},
    {'M', "#.########.##.#"}, {'N', "##.#.##.##.##.#"}, {'O', ".#.#.##.##.#.#."},
    {'P', "##.#.###.#..#.."}, {'Q', ".#.#.##.###..##"}, {'R', "##.#.###.#.##.#"},
    {'S', ".###...#...###."}, {'T', "###.#..#..#..#."}, {'U', "#.##.##.##.####"},
    {'V', "#.##.##.##.#.#."}, {'W', "#.##.########.#"}, {'X', "#.##.#.#.#.##.#"},
    {'Y', "#.##.#.#..#..#."}, {'Z', "###..#.#.#..###"}, {'0', "####.##.##.####"},
    {'1', ".#.##..#..#.###"}, {'2', "##...#.#.#..###"}, {'3', "##...#.#...###."},
    {'4', "#.##.####..#..#"}, {'5', "####..##...###."}, {'6', ".###..####.####"},
    {'7', "###..#.#..#..#."}, {'8', "####.#####.####"}, {'9', "####.####..###."},
    {'-', "......###......"}, {'.', ".............#."}, {':', "....#.....#...."},
    {'/', "..#..#.#.#..#.."}, {' ', "..............."},
}};

// A glyph covers 6 x 10 pixels at this scale, and drawText moves on 8 pixels a character.
constexpr int kLabelScale = 2;

// The letters U+00C0..U+00FF without their accents, as the label font has them: enough for the
// day names of the five languages ("mié", "sáb").
constexpr std::string_view kUnaccented =
    "AAAAAAACEEEEIIIIDNOOOOO OUUUUY SAAAAAAACEEEEIIIIDNOOOOO OUUUUY Y";

// The character of `text` at `i` as the label font draws it, and where the next one starts: a
// character the font has no form for is a blank.
char labelCharacter(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return static_cast<char>(std::toupper(lead));
    // The number of continuation bytes the lead byte announces. A stray continuation byte
    // announces none and becomes one blank.
    std::size_t length = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char folded = ' ';
    // U+00C0..U+00FF are the lead byte C3 and a second byte whose low six bits index the table:
    // "é" is C3 A9, index 41, an E.
    if (lead == 0xC3 && i < text.size())
        folded = kUnaccented[static_cast<unsigned char>(text[i]) & 0x3F];
    // Stops at the first byte that is not a continuation, so a cut-off sequence does not swallow
    // the character after it.
    while (length-- > 0 && i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
        ++i;
    return folded;
}

}  // namespace

const Image* BitmapLibrary::find(int resource) const {
    auto it = bitmaps_.find(resource);
    // A failed read is stored as an empty entry, so a missing picture costs one attempt and not
    // one a repaint. Map entries stay where they are as others are added, which keeps pointers
    // handed out earlier valid.
    if (it == bitmaps_.end() && !folder_.empty())
        it = bitmaps_.emplace(resource, readPng(folder_ / (std::to_string(resource) + ".png")))
                 .first;
    return it == bitmaps_.end() || !it->second ? nullptr : &*it->second;
}

// A side below 1 is raised to 1, so the buffer has at least one pixel. It starts opaque black.
RasterCanvas::RasterCanvas(int width, int height, const BitmapLibrary& bitmaps)
    : image_{std::max(width, 1), std::max(height, 1), {}}, bitmaps_(bitmaps) {
    image_.pixels.assign(
        static_cast<std::size_t>(image_.width) * static_cast<std::size_t>(image_.height), kOpaque);
}

void RasterCanvas::put(int x, int y, Colour colour) {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
    image_.pixels[at(x, y)] = kOpaque | colour;
}

// Does no range check: callers clip first.
std::size_t RasterCanvas::at(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) +
           static_cast<std::size_t>(x);
}

Colour RasterCanvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return 0;
    return image_.pixels[at(x, y)] & ~kOpaque;
}

void RasterCanvas::fillRect(const Rect& area, Colour colour) {
    const int left = std::max(area.left, 0);
    const int right = std::min(area.right, image_.width);
    const int top = std::max(area.top, 0);
    const int bottom = std::min(area.bottom, image_.height);
    // Right and bottom are exclusive. An area outside the buffer ends here, before a negative
    // width could turn into a huge unsigned count.
    if (left >= right || top >= bottom) return;
    const auto row = static_cast<std::size_t>(right - left);
    for (int y = top; y < bottom; ++y)
        std::fill_n(image_.pixels.begin() + static_cast<std::ptrdiff_t>(at(left, y)), row,
                    kOpaque | colour);
}

Size RasterCanvas::bitmapSize(int resource) const {
    const Image* bitmap = bitmaps_.find(resource);
    return bitmap ? Size{bitmap->width, bitmap->height} : kPlaceholderSize;
}

// Stretches the whole picture over the destination by nearest pixel; the source offset shifts
// where reading starts and does not change the scale.
void RasterCanvas::drawBitmap(int resource, const Rect& destination, int sourceX, int sourceY) {
    const int width = destination.width();
    const int height = destination.height();
    if (width <= 0 || height <= 0) return;
    const Image* bitmap = bitmaps_.find(resource);
    if (!bitmap) {
        // A missing picture shows as a grey box with a darker edge one pixel wide. At a width or
        // height of 2 or less the inner area is empty and only the edge colour is left.
        fillRect(destination, kPlaceholderEdge);
        fillRect({destination.left + 1, destination.top + 1, destination.right - 1,
                  destination.bottom - 1},
                 kPlaceholderFill);
        return;
    }
    // Starts at the first row inside the buffer: with a top of -5 that is dy 5, so the part that
    // shows keeps its place in the picture.
    for (int dy = std::max(0, -destination.top);
         dy < height && destination.top + dy < image_.height; ++dy) {
        // A picture 10 rows high drawn 20 high takes row 3 for dy 7. The product comes before the
        // division, or the fraction would be lost.
        const int sy = sourceY + dy * bitmap->height / height;
        for (int dx = std::max(0, -destination.left);
             dx < width && destination.left + dx < image_.width; ++dx) {
            const int sx = sourceX + dx * bitmap->width / width;
            // Stays black where the source offset leads outside the picture.
            Colour colour = 0;
            if (sx >= 0 && sy >= 0 && sx < bitmap->width && sy < bitmap->height) {
                colour = bitmap->pixels[static_cast<std::size_t>(sy) *
                                            static_cast<std::size_t>(bitmap->width) +
                                        static_cast<std::size_t>(sx)] &
                         ~kOpaque;
            }
            put(destination.left + dx, destination.top + dy, colour);
        }
    }
}

// The point is the top left of the first character. Only lit cells are painted, so what lies
// behind the text shows through.
void RasterCanvas::drawText(int x, int y, std::string_view text, Colour colour) {
    for (std::size_t i = 0; i < text.size();) {
        const char upper = labelCharacter(text, i);
        auto glyph = std::find_if(kLabelFont.begin(), kLabelFont.end(),
                                  [&](const LabelGlyph& g) { return g.code == upper; });
        if (glyph != kLabelFont.end()) {
            for (std::size_t i = 0; i < glyph->rows.size(); ++i) {
                if (glyph->rows[i] != '#') continue;
                // Cell 7 is column 1 of row 2, so its square starts at x + 2, y + 4.
                const int left = x + static_cast<int>(i % 3) * kLabelScale;
                const int top = y + static_cast<int>(i / 3) * kLabelScale;
                fillRect({left, top, left + kLabelScale, top + kLabelScale}, colour);
            }
        }
        // Also taken for a character without a glyph, which leaves a blank of the same width.
        x += 4 * kLabelScale;
    }
}

}  // namespace signcast
