/*
 * Reads the font files into bit rows and derives the advance widths for measuring and drawing.
 * loadFonts takes the slots in order; for each, loadSlot reads the file, scanFontFile stores and
 * measures its rows, and on signs that measure, adjustWidths reworks the widths of all slots, so
 * the number and order of loads decide the final numbers. The wide M, m, W and w come from a table
 * built at compile time instead, which usesWideLetter and wideLetterLit open to the drawing code.
 */
#include "render/fonts.h"

#include <algorithm>
#include <cstring>

#include "platform/text_file.h"

namespace signcast {
namespace {

// A cell taller than rowsInFile starts with empty rows at its top, 24 - 15 = 9 of them in slots 4
// and 7 before stretching. digitsPerRow may be less than a record holds: slots 0 and 1 read only
// six digits.
struct SlotFile {
    const char* file;
    int rowsInFile;
    int digitsPerRow;
    int cellHeight;
    int selectionHeight;
};

constexpr std::array<SlotFile, kFontSlots> kSlotFiles{{
    {"Char_5.asm", 5, 6, 5, 5},
    {"Char_7.asm", 7, 6, 7, 7},
    {"Char_10f.asm", 10, 8, 10, 10},
    {"Char_16.asm", 16, 16, 16, 15},
    {"Char_15.asm", 15, 16, 24, 23},
    {"Char_7f.asm", 7, 8, 7, 8},
    {"Char_16f.asm", 16, 16, 16, 15},
    {"Char_15f.asm", 15, 16, 24, 23},
    {"Char_15.asm", 15, 16, 15, 14},
    {"Char_15f.asm", 15, 16, 15, 14},
}};

// Slots 4 and 7 hold 15-row glyphs re-sampled to 24 rows: new row r is cell row 8 + kStretch[r].
constexpr std::array<int, kCellRows> kStretch{1, 1, 2,  2,  3,  4,  5,  6,  6,  7,  7,  8,
                                              9, 9, 10, 10, 11, 11, 12, 13, 14, 14, 15, 15};

bool measuresWithPasses(int protocol) { return !isEightLineSign(protocol); }
bool hasWideLetters(int protocol) { return protocol == 1 || protocol == 4; }

// M, W, m and w.
bool isWideLetterGlyph(int glyph) {
    return glyph == 45 || glyph == 55 || glyph == 77 || glyph == 87;
}

// The longest record, "DW", sixteen digits and "B": reads at a record's start never go further.
constexpr std::size_t kLongestRecord = 19;

// Fills slot `slot` from the bytes of its file, measuring each row as it is stored.
void scanFontFile(Bytes& data, int slot, int protocol, Fonts& fonts) {
    // Spaces and tabs are dropped first, so a row split by them is still one record.
    std::erase_if(data, [](std::uint8_t c) { return c == ' ' || c == '\t'; });
    const std::size_t n = data.size();
    // Zeros past the end, so a record cut short by the end of the file reads as no record.
    data.resize(n + kLongestRecord, 0);
    const std::uint8_t* const bytes = data.data();

    const SlotFile& f = kSlotFiles[static_cast<std::size_t>(slot)];
    const int topRow = f.cellHeight - f.rowsInFile;
    auto& glyphs = fonts.glyphs.rows[static_cast<std::size_t>(slot)];
    auto& widths = fonts.widths.widths[static_cast<std::size_t>(slot)];
    int record = 0;
    for (std::size_t p = 0; p < n && record < kGlyphs * f.rowsInFile;) {
        const auto* d = static_cast<const std::uint8_t*>(std::memchr(bytes + p, 'D', n - p));
        if (!d) break;
        p = static_cast<std::size_t>(d - bytes);
        // A DB record closes at index 10 after eight digits, a DW record at 18 after sixteen. The
        // padding keeps both reads inside the buffer, even for a D in the last byte.
        const bool isRecord = (d[1] == 'B' && d[10] == 'B') || (d[1] == 'W' && d[18] == 'B');
        if (!isRecord) {
            ++p;
            continue;
        }
        std::uint16_t row = 0;
        int rightmost = 0;
        // The first digit is column 0 and goes to bit 0: 01110000 gives row 14 and rightmost 3, so
        // width 4, or 5 in cells taller than 10 rows. A blank row still counts as one column.
        for (int c = 0; c < f.digitsPerRow; ++c) {
            if (d[2 + c] != '1') continue;
            row = static_cast<std::uint16_t>(row | (1u << c));
            rightmost = c;
        }
        // A glyph is known only by its place in the file: record 17, counted from 0, of a 7-row
        // file is glyph 2, row 3. A lost record shifts those after it.
        const auto glyph = static_cast<std::size_t>(record / f.rowsInFile);
        glyphs[glyph][static_cast<std::size_t>(topRow + record % f.rowsInFile)] = row;
        std::int32_t& base = widths[glyph][kNormal];
        if (measuresWithPasses(protocol))
            base = std::max(base, rightmost + 1 + (f.cellHeight > 10 ? 1 : 0));
        else
            base = 5;
        ++record;
        // Eleven bytes is a whole DB record. After a DW record the search resumes among its
        // remaining digits, which hold no D, and still finds the next one.
        p += 11;
    }
}

// Works in place from the top down. Source row 8 + kStretch[r] is never above row r (row 0 reads
// 9, row 12 reads 17, row 23 reads itself), so no row is read after being overwritten. A second
// run would stretch the glyphs again.
void stretchTo24Rows(Fonts& fonts, int slot) {
    for (auto& glyph : fonts.glyphs.rows[static_cast<std::size_t>(slot)])
        for (std::size_t r = 0; r < kCellRows; ++r)
            glyph[r] = glyph[8 + static_cast<std::size_t>(kStretch[r])];
}

// Runs after every font file that was opened; its increments add up over the runs, which is how
// the sign's own widths come out.
void adjustWidths(WidthTable& table, int protocol, int xres) {
    for (auto& slot : table.widths) slot[kEmptyGlyph][kNormal] = 0;
    // Normal entries carry over from run to run, while the other aspects are computed anew from
    // them. With all ten files present, an ordinary glyph of slot 4 measured at 10 on the fifth
    // load gets six increments and ends at 16.
    for (int s = 0; s < kFontSlots; ++s) {
        for (int g = 0; g < kGlyphs; ++g) {
            auto& w = table.widths[static_cast<std::size_t>(s)][static_cast<std::size_t>(g)];
            int& b = w[kNormal];
            // The empty glyph and the space restart each run at 0 and 3, so they do not pile up
            // increments. Narrow glyphs gain one a run up to 3: a 1 in slot 1 becomes 2, then 3
            // after the next load.
            if (g == kEmptyGlyph)
                b = 0;
            else if (g == kSpaceGlyph)
                b = 3;
            else if (b < 3)
                ++b;
            // These letters have built-in bitmaps, and their widths are fitted to those: with b at
            // 6, kSlot7 gets 8 for Wide and 16 for Wide double wide, the row lengths of the
            // seven-row bitmaps.
            const bool special = s > 0 && isWideLetterGlyph(g) && hasWideLetters(protocol);
            const bool wideExtra =
                s == kSlot7 || isSixteenRowSlot(s) || s == kSlot15 || s == kSlot15Fancy;
            // For the other glyphs the widths match the dots that drawLitCell makes. With b at 5,
            // Wide and Shadow reach one column further and take 6, Double wide takes 10 and Wide
            // double wide 11.
            w[kWide] = special ? (wideExtra ? b + 2 : b) : b + 1;
            w[kDoubleWide] = 2 * b;
            if (!special)
                w[kWideDoubleWide] = 2 * b + 1;
            else if (s == kSlot7)
                w[kWideDoubleWide] = 2 * b + 4;
            else if (s == kSlot16 || s == kSlot15)
                w[kWideDoubleWide] = 2 * b + 2;
            else
                w[kWideDoubleWide] = 2 * b;
            w[kShadow] = b + 1;
        }
    }
    // Glyphs 220 to 222 take their width from xres instead of their dots, in all aspects: xres 120
    // gives 77, 77 and 117. Refilling them in each run stops them from growing.
    for (auto& slot : table.widths) {
        slot[220].fill(std::min(xres - 3, 77));
        slot[221].fill(std::min(xres - 3, 77));
        slot[222].fill(xres - 3);
    }
    auto forEachEntry = [&](int s, auto change) {
        for (auto& glyph : table.widths[static_cast<std::size_t>(s)])
            for (auto& entry : glyph) change(entry);
    };
    // These steps follow the derived widths, so the next run builds on the raised Normal value.
    // Slots 3 and 6 get a floor of 9, which does not add up.
    for (int s : {8, 9}) forEachEntry(s, [](std::int32_t& e) { ++e; });
    for (int s : {3, 6}) forEachEntry(s, [](std::int32_t& e) { e = std::max(e, 9); });
    for (int s : {4, 7}) forEachEntry(s, [](std::int32_t& e) { ++e; });
}

// Loads one slot; false when its file cannot be opened.
bool loadSlot(const std::filesystem::path& folder, int slot, int protocol, int xres, Fonts& fonts) {
    // Text mode turns CR LF into LF before the byte limit applies, so up to twice as many bytes
    // may come from the disk.
    std::optional<Bytes> bytes =
        readTextFile(folder / kSlotFiles[static_cast<std::size_t>(slot)].file, 2 * kFontFileLimit);
    // A file that cannot be read also drops its run of adjustWidths, so the increments of other
    // slots come out lower.
    if (!bytes) return false;
    if (bytes->size() > kFontFileLimit) bytes->resize(kFontFileLimit);
    scanFontFile(*bytes, slot, protocol, fonts);
    if (measuresWithPasses(protocol)) {
        adjustWidths(fonts.widths, protocol, xres);
    } else {
        // Written after the scan, which gives the glyphs it reads a width of 5. Only the Normal
        // entries of slot 1 are changed.
        for (int g : {220, 221, 222})
            fonts.widths.widths[1][static_cast<std::size_t>(g)][kNormal] = 77;
    }
    return true;
}

// The built-in bitmaps of the wide letter set, as drawn in the Wide aspect; bit c is column c.
struct WideLetter {
    std::array<std::uint32_t, 16> wide{};
    std::array<std::uint32_t, 16> doubled{};
};

constexpr std::uint32_t rowBits(const char* row) {
    std::uint32_t bits = 0;
    // A null row, past the end of a short letter, gives no bits. The row OO.O.OO. sets bits 0, 1,
    // 3, 5 and 6, which is 107.
    for (std::size_t c = 0; row && row[c] != 0; ++c)
        if (row[c] == 'O') bits |= 1u << c;
    return bits;
}

// Every column j of the Wide row becomes columns 2j and 2j+1, cut to the stored width.
constexpr std::uint32_t doubledBits(std::uint32_t wide, int width) {
    std::uint32_t bits = 0;
    // A Wide row of 5 (columns 0 and 2) at width 6 becomes 51, columns 0, 1, 4 and 5. The cut
    // matters for the 13-column letters, whose 26 columns are reduced to 24.
    for (int c = 0; c < width; ++c)
        if (wide & (1u << (c / 2))) bits |= 1u << c;
    return bits;
}

constexpr int letterNumber(int code) {
    switch (code) {
        case 'M':
            return 0;
        case 'm':
            return 1;
        case 'W':
            return 2;
        case 'w':
            return 3;
        default:
            return -1;
    }
}

// Slots 1, 3, 5 and 6 in that order; letters M, m, W, w.
constexpr int slotNumber(int slot) {
    switch (slot) {
        case 1:
            return 0;
        case 3:
            return 1;
        case 5:
            return 2;
        case 6:
            return 3;
        default:
            return -1;
    }
}

constexpr std::array<int, 4> kDoubledWidth{16, 18, 16, 24};

using LetterRows = std::array<const char*, 16>;  // rows past a letter's height are null

// Indexed by slotNumber, letterNumber and row, so the order here must match both functions.
// rowBits reads O as lit and other characters as dark, the leftmost being column 0.
constexpr std::array<std::array<LetterRows, 4>, 4> kWideRows{{
    {{
        {"OO...OO.", "OOO.OOO.", "OO.O.OO.", "OO...OO.", "OO...OO.", "OO...OO.", "OO...OO."},
        {"........", "........", ".O...O..", "OOO.OOO.", "OO.O.OO.", "OO...OO.", "OO...OO."},
        {"OO...OO.", "OO...OO.", "OO...OO.", "OO...OO.", "OO.O.OO.", "OOO.OOO.", "OO...OO."},
        {"........", "........", "OO...OO.", "OO...OO.", "OO.O.OO.", "OOO.OOO.", ".O...O.."},
    }},
    {{
        {"OO.....OO", "OOO...OOO", "OOOO.OOOO", "OOOOOOOOO", "OOO.O.OOO", "OOO...OOO", "OOO...OOO",
         "OOO...OOO", "OOO...OOO", "OOO...OOO", "OOO...OOO", "OOO...OOO", "OOO...OOO", "OOO...OOO",
         "OOO...OOO", "OOO...OOO"},
        {".........", ".........", ".........", ".........", ".OOO.OOO.", "OOOOOOOOO", "OOO.O.OOO",
         "OOO.O.OOO", "OOO.O.OOO", "OOO...OOO", "OOO...OOO", "OOO...OOO", "OOO...OOO", "OOO...OOO",
         ".........", "........."},
        {"OO....OOO", "OO....OOO", "OO....OOO", "OO....OOO", "OO....OOO", "OO....OOO", "OO....OOO",
         "OO....OOO", "OO....OOO", "OO....OOO", "OO....OOO", "OO..O.OOO", "OOOOOOOOO", "OOOO.OOOO",
         "OOO...OOO", "OO.....OO"},
        {".........", ".........", ".........", ".........", "OOO...OOO", "OOO...OOO", "OOO...OOO",
         "OOO...OOO", "OOO...OOO", "OOO.O.OOO", "OOO.O.OOO", "OOO.O.OOO", "OOOOOOOOO", "..OO.OO..",
         ".........", "........."},
    }},
    {{
        {"OO....OO", "OOO..OOO", "OOOOOOOO", "OOO..OOO", "OOO..OOO", "OOO..OOO", "OOO..OOO"},
        {"........", "........", "OOOO.OO.", "OOO.O.OO", "OOO...OO", "OOO...OO", "OOO...OO"},
        {"OOO..OOO", "OOO..OOO", "OOO..OOO", "OOOOOOOO", "OOOOOOOO", "OOO..OOO", "OO....OO"},
        {"........", "........", "OOO...OO", "OOO...OO", "OOO...OO", "OOO.O.OO", ".OOO.OO."},
    }},
    {{
        {"OOO......OOO.", ".OO......OO..", ".OOO....OOO..", ".OOO....OOO..", ".OOOO..OOOO..",
         ".OOOO..OOOO..", ".OOOOOOOOOO..", ".OOO.OO.OOO..", ".OOO.OO.OOO..", ".OOO....OOO..",
         ".OOO....OOO..", ".OOO....OOO..", ".OOO....OOO..", ".OOO....OOO..", ".OOO....OOO..",
         "OOOOO..OOOOO."},
        {".............", ".............", ".............", ".............", ".............",
         "OO.OO..OO....", ".OOO.OO.OO...", ".OOO.OO.OOO..", ".OOO.OO.OOO..", ".OOO.OO.OOO..",
         ".OOO....OOO..", ".OOO....OOO..", ".OOO....OOO..", ".OOO....OOO..", "OOOOO..OOOOO.",
         "............."},
        {"OOOOO..OOOOOO", ".OOO....OOO..", ".OOO....OOO..", ".OOO....OOO..", ".OOO....OOO..",
         ".OOO....OOO..", ".OOO....OOO..", ".OOO.OO.OOO..", ".OOO.OO.OOO..", ".OOOOOOOOOO..",
         ".OOOO..OOOO..", ".OOOO..OOOO..", ".OOO....OOO..", ".OOO....OOO..", ".OO......OO..",
         "OOO......OOO."},
        {".............", ".............", ".............", ".............", ".............",
         "OOOOO..OOOOO.", ".OOO....OOO..", ".OOO....OOO..", ".OOO....OOO..", ".OOO....OOO..",
         ".OOO.OO.OOO..", ".OOO.OO.OOO..", ".OOO.OO.OOO..", "..OO.OO.OO...", "...OOOOOO....",
         "............."},
    }},
}};

constexpr std::array<std::array<WideLetter, 4>, 4> makeWideLetters() {
    std::array<std::array<WideLetter, 4>, 4> letters{};
    for (int s = 0; s < 4; ++s) {
        for (int l = 0; l < 4; ++l) {
            WideLetter& letter = letters[s][l];
            for (int r = 0; r < 16; ++r) {
                letter.wide[r] = rowBits(kWideRows[s][l][r]);
                letter.doubled[r] = doubledBits(letter.wide[r], kDoubledWidth[s]);
            }
        }
    }
    // The rows of the doubled bitmaps that are drawn by hand rather than doubled.
    letters[2][3].doubled[6] = rowBits("..OOOOOO..OOOOO.");
    // W in slot 3. Doubling its Wide row would give stems of 4 and 6 dots with 8 dark ones
    // between; this row makes both stems 6. It must follow the loop, which would overwrite it.
    for (int r = 0; r <= 10; ++r) letters[1][2].doubled[r] = rowBits("OOOOOO......OOOOOO");
    letters[1][2].doubled[11] = rowBits("OOOOOO..OO..OOOOOO");
    letters[3][3].doubled[14] = rowBits("......OOOO....OOOO......");
    return letters;
}

constexpr auto kWideLetters = makeWideLetters();

}  // namespace

bool GlyphStore::lit(int slot, int glyph, int row, int column) const {
    if (!isFontSlot(slot) || glyph < 0 || glyph >= kGlyphs || row < 0 || row >= kCellRows ||
        column < 0 || column >= kCellColumns)
        return false;
    return (rows[static_cast<std::size_t>(slot)][static_cast<std::size_t>(glyph)]
                [static_cast<std::size_t>(row)] >>
            column) &
           1u;
}

int WidthTable::width(int slot, int glyph, int aspect) const {
    if (!isFontSlot(slot) || glyph < 0 || glyph >= kGlyphs || aspect < 0 || aspect >= kAspects)
        return 0;
    return widths[static_cast<std::size_t>(slot)][static_cast<std::size_t>(glyph)]
                 [static_cast<std::size_t>(aspect)];
}

int cellHeight(int slot) {
    // A height of 0 keeps hitTest from choosing a character with such a slot, as its distance test
    // then cannot succeed.
    return isFontSlot(slot) ? kSlotFiles[static_cast<std::size_t>(slot)].cellHeight : 0;
}

int selectionHeight(int slot) {
    return isFontSlot(slot) ? kSlotFiles[static_cast<std::size_t>(slot)].selectionHeight : 0;
}

// fonts must arrive with zero widths, since the scan keeps the larger of the old and new values.
// The width of w at the end is set after the last load because each run of adjustWidths rewrites
// that entry.
int loadFonts(const std::filesystem::path& folder, int protocol, int xres, Fonts& fonts) {
    int missing = 0;
    for (int slot = 0; slot < kFontSlots; ++slot) {
        if (!loadSlot(folder, slot, protocol, xres, fonts)) ++missing;
        if (slot == kSlot24) stretchTo24Rows(fonts, kSlot24);
    }
    stretchTo24Rows(fonts, kSlot24Fancy);
    // The built-in bitmap of w in slot 6 is wider than its measured glyph.
    if (hasWideLetters(protocol)) fonts.widths.widths[kSlot16Fancy][87][kWideDoubleWide] = 24;
    return missing;
}

bool usesWideLetter(int protocol, int slot, int aspect, int code) {
    return hasWideLetters(protocol) && (aspect == kWide || aspect == kWideDoubleWide) &&
           slot != kSlot5 && letterNumber(code) >= 0;
}

int wideLetterRows(int slot) { return isSevenRowSlot(slot) ? 7 : 16; }

bool wideLetterLit(int slot, int code, int aspect, int row, int column) {
    const int s = slotNumber(slot);
    const int l = letterNumber(code);
    // The column limit is the size of the 32-bit row, beyond which the shift is undefined. Columns
    // past the bitmap's own width read as dark.
    if (s < 0 || l < 0 || row < 0 || row >= wideLetterRows(slot) || column < 0 || column >= 32)
        return false;
    const WideLetter& letter =
        kWideLetters[static_cast<std::size_t>(s)][static_cast<std::size_t>(l)];
    const auto& rows = aspect == kWideDoubleWide ? letter.doubled : letter.wide;
    return (rows[static_cast<std::size_t>(row)] >> column) & 1u;
}

}  // namespace signcast
