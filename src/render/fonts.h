#pragma once

// The sign's dot-matrix fonts: ten font slots read from eight files in the working folder, the
// glyph store and the advance widths that layout, wrapping and drawing share.

#include <array>
#include <cstdint>
#include <filesystem>

#include "settings/settings.h"

namespace signcast {

inline constexpr int kFontSlots = 10;
inline constexpr int kGlyphs = 256;
inline constexpr int kCellRows = 24;
inline constexpr int kCellColumns = 16;
inline constexpr int kEmptyGlyph = 255;  // what control codes draw and measure as
inline constexpr int kSpaceGlyph = 0;
inline constexpr std::size_t kFontFileLimit = 80000;  // bytes of a font file that are read

// The per-character aspects.
inline constexpr int kNormal = 0;
inline constexpr int kWide = 1;
inline constexpr int kDoubleWide = 2;
inline constexpr int kWideDoubleWide = 3;
inline constexpr int kShadow = 4;

inline bool isDoubleWide(int aspect) { return aspect == kDoubleWide || aspect == kWideDoubleWide; }
// The dark LED columns after a character: two after a double-wide one, else one.
inline int gapColumns(int aspect) { return isDoubleWide(aspect) ? 2 : 1; }

// Slot s glyph g row r: bit c is column c, lit when set. Row 0 is the top of the cell.
struct GlyphStore {
    std::array<std::array<std::array<std::uint16_t, kCellRows>, kGlyphs>, kFontSlots> rows{};

    // False for anything outside the store, so damaged attributes draw nothing.
    bool lit(int slot, int glyph, int row, int column) const;
};

// Advance widths in dot columns by slot, glyph and aspect; entry Normal is the base width the
// drawing loops over.
struct WidthTable {
    std::array<std::array<std::array<std::int32_t, kAspects>, kGlyphs>, kFontSlots> widths{};

    // 0 for anything outside the table.
    int width(int slot, int glyph, int aspect) const;
};

struct Fonts {
    GlyphStore glyphs;
    WidthTable widths;
};

inline bool isFontSlot(int slot) { return slot >= 0 && slot < kFontSlots; }

// Glyph k - 32 of character code k; codes below 32 (line breaks among them) use glyph 255.
inline int glyphIndex(int code) { return code < 32 ? kEmptyGlyph : code - 32; }

// Rows of a slot's glyph cell (the glyph sits at its bottom), and the rows the selection covers.
// 0 for a slot outside the table.
int cellHeight(int slot);
int selectionHeight(int slot);

// Loads the eight font files of `folder` into the ten slots and builds the widths, as the sign
// measures them for `protocol` and `xres`. Returns how many of the ten loads found no file;
// their slots stay dark.
int loadFonts(const std::filesystem::path& folder, int protocol, int xres, Fonts& fonts);

// M, m, W and w in the Wide and Wide double wide aspects are drawn from built-in bitmaps on
// protocols 1 and 4, in slots 1, 3, 5 and 6.
bool usesWideLetter(int protocol, int slot, int aspect, int code);
// Cell (row, column) of the built-in bitmap of `code` for that slot and aspect; false outside it.
bool wideLetterLit(int slot, int code, int aspect, int row, int column);
// Rows of the built-in bitmaps of a slot.
int wideLetterRows(int slot);

}  // namespace signcast
