/*
 * Keeps a numbered set of messages on disk: it turns a MessageBuffer into the fixed-layout bytes
 * of a file and back, and renames files to keep the numbers dense. A save gathers the per-position
 * attributes into line tables, settles a copy and encodes the result; a load decodes, replaces
 * stray control bytes and spreads the tables over the positions again. Both directions walk the
 * text through forEachTableLine, so an entry written for a line returns to that line. Loading a
 * message puts the header through the same buffer first, because its line count decides how the
 * message divides into pages. What a load learns about a file is remembered by kind and number,
 * steers later saves and reports, and moves with the file.
 */
#include "store/message_files.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>

#include "store/pages.h"

namespace signcast {
namespace {

// The two file kinds differ only in how many table entries and positions they keep.
struct FileLayout {
    int tableEntries;
    int positions;
};
constexpr FileLayout kMessageLayout{kLineTableEntries, kPositions};
constexpr FileLayout kHeaderLayout{kHeaderTableEntries, kHeaderPositions};

// Bytes of a file before line ends are translated: tag, four tables, three length digits, then 5
// bytes a position, or 8 with RGB, where a colour takes four bytes instead of one. A palette
// message is 4 + 1024 + 3 + 7500 = 8531 bytes, a palette header 4 + 32 + 3 + 1275 = 1314. It also
// bounds how much a load reads, so it must follow any change to encode.
std::size_t logicalSize(FileLayout layout, bool rgb) {
    auto positions = static_cast<std::size_t>(layout.positions);
    return 4 + 4 * static_cast<std::size_t>(layout.tableEntries) + 3 + positions * (rgb ? 8 : 5);
}

// Rebuilds the line tables from the text: entry j from the position after the break that starts
// line j. Entries past the last line go back to their cleared values, so that a file depends on
// the message alone; entry 255 (On/Off) is never a line and is kept.
void buildLineTables(MessageBuffer& buffer) {
    LineTables& t = buffer.lineTables;
    const PositionArrays& a = buffer.text;
    int lines = 0;
    forEachTableLine(buffer, [&](int j, int i) {
        auto next = static_cast<std::size_t>(i + 1);
        auto line = static_cast<std::size_t>(j);
        t.objectCodes[line] =
            a.objectCodes[static_cast<std::size_t>(objectCodePosition(buffer, i))];
        t.modes[line] = a.pageModes[next];
        t.speeds[line] = a.pageSpeeds[next];
        t.justify[line] = a.lineJustify[next];
        lines = j + 1;
    });
    for (auto line = static_cast<std::size_t>(lines); line < kMessageOffEntry; ++line) {
        t.objectCodes[line] = 0;
        t.modes[line] = 0;
        t.speeds[line] = kDefaultSpeed;
        t.justify[line] = 0;
    }
}

// Expects line tables that are already built. The order of the fields is the one decode reads, so
// the two must change together. The header layout stores 8 entries of each table, which leaves the
// On/Off flag at entry 255 to message files.
Bytes encode(const MessageBuffer& buffer, FileLayout layout, int lengthField) {
    Bytes out;
    out.reserve(logicalSize(layout, buffer.isRgb()));
    auto append = [&](const auto& array, std::size_t count) {
        out.insert(out.end(), array.begin(), array.begin() + static_cast<std::ptrdiff_t>(count));
    };
    out.insert(out.end(), kFileTag, kFileTag + 4);
    const auto entries = static_cast<std::size_t>(layout.tableEntries);
    append(buffer.lineTables.objectCodes, entries);
    append(buffer.lineTables.modes, entries);
    append(buffer.lineTables.speeds, entries);
    append(buffer.lineTables.justify, entries);
    char digits[8];
    // Padding makes a length of 7 into 007, so the field stays three bytes wide and the fields
    // behind it keep their offsets.
    std::snprintf(digits, sizeof digits, "%03d", lengthField);
    out.insert(out.end(), digits, digits + 3);

    // Positions past the text hold what a cleared buffer holds, whatever edits left there.
    const auto positions = static_cast<std::size_t>(layout.positions);
    // The clamp keeps a length beyond the layout from reading further than its positions. From
    // textEnd on the characters are written as 0, and the first of these is the terminator by
    // which decode finds the length again.
    const auto textEnd = static_cast<std::size_t>(std::clamp(buffer.length, 0, layout.positions));
    const CurrentAttributes defaults;
    auto appendTail = [&](const auto& array, auto cleared) {
        for (std::size_t p = 0; p < positions; ++p) {
            // The cast gives both branches the array's element type, so that the same lambda
            // serves the byte arrays and the ObjectMark array.
            auto value =
                p < textEnd ? array[p] : static_cast<std::decay_t<decltype(array[p])>>(cleared);
            out.push_back(static_cast<std::uint8_t>(value));
        }
    };
    appendTail(buffer.text.chars, 0);
    if (buffer.isRgb()) {
        for (std::size_t p = 0; p < positions; ++p) {
            std::uint32_t c = p < textEnd ? buffer.text.rgbColours[p] : defaults.rgb;
            // Lowest byte first, whatever the machine's byte order: 0x010000FF, a colour with its
            // flash bit, is stored as FF 00 00 01.
            for (int shift = 0; shift < 32; shift += 8)
                out.push_back(static_cast<std::uint8_t>(c >> shift));
        }
    } else {
        appendTail(buffer.text.colours, defaults.colour);
    }
    appendTail(buffer.text.fontSlots, defaults.fontSlot);
    appendTail(buffer.text.aspects, defaults.aspect);
    appendTail(buffer.text.objectMarks, ObjectMark::None);
    return out;
}

// Reads the fields in layout order; a short file fills what it holds and leaves the rest as the
// cleared buffer had it.
void decode(MessageBuffer& buffer, FileLayout layout, const Bytes& bytes) {
    ByteReader in(bytes);
    in.skip(4);
    const auto entries = static_cast<std::size_t>(layout.tableEntries);
    const auto positions = static_cast<std::size_t>(layout.positions);
    // With the header layout these four reads fill entries 0 to 7, so reading a header leaves the
    // On/Off flag at entry 255 untouched.
    in.read(std::span(buffer.lineTables.objectCodes).first(entries));
    in.read(std::span(buffer.lineTables.modes).first(entries));
    in.read(std::span(buffer.lineTables.speeds).first(entries));
    in.read(std::span(buffer.lineTables.justify).first(entries));
    std::array<std::uint8_t, 3> lengthField{};
    in.read(lengthField);
    in.read(std::span(buffer.text.chars).first(positions));
    if (buffer.isRgb()) {
        std::array<std::uint8_t, 4> le{};
        for (std::size_t p = 0; p < positions; ++p) {
            // A colour cut off by the end of the file is dropped whole, and that position and the
            // later ones keep the colours they had.
            if (in.read(le) < le.size()) break;
            std::uint32_t c =
                le[0] | le[1] << 8 | le[2] << 16 | static_cast<std::uint32_t>(le[3]) << 24;
            // Bits above the flash bit are cleared to keep the rule of kRgbMask: a stored
            // 0xFF0000FF becomes 0x010000FF.
            buffer.text.rgbColours[p] = c & kRgbMask;
        }
    } else {
        in.read(std::span(buffer.text.colours).first(positions));
    }
    in.read(std::span(buffer.text.fontSlots).first(positions));
    in.read(std::span(buffer.text.aspects).first(positions));
    // The marks are read as plain bytes and then converted, and just as many as the file held, so
    // the remaining positions keep their marks. A byte that matches no named mark is carried over
    // with its value.
    std::array<std::uint8_t, kPositions> marks{};
    const std::size_t marksRead = in.read(std::span(marks).first(positions));
    for (std::size_t p = 0; p < marksRead; ++p)
        buffer.text.objectMarks[p] = static_cast<ObjectMark>(marks[p]);

    // The text ends at its terminator. The three-digit field cannot hold lengths of 1000 or more,
    // and a damaged field must not point past the text, so the terminator decides.
    buffer.text.chars[kPositions - 1] = 0;
    // The 0 just stored in the last position guarantees a hit, so the length is at most 1499 even
    // when the characters fill the array.
    auto end = std::find(buffer.text.chars.begin(), buffer.text.chars.end(), 0);
    buffer.length = static_cast<int>(end - buffer.text.chars.begin());
}

}  // namespace

// The prefix is chosen at each call from the current settings: message 3 is msg3, or dms3 on the
// eight-line protocol. A change of protocol therefore points the same object at another set of
// files.
std::filesystem::path MessageFiles::messagePath(int number) const {
    return folder_ / ((settings_.eightLineProtocol() ? "dms" : "msg") + std::to_string(number));
}

std::filesystem::path MessageFiles::headerPath(int number) const {
    return folder_ / ((settings_.eightLineProtocol() ? "dmh" : "msh") + std::to_string(number));
}

std::filesystem::path MessageFiles::path(int number, FileKind kind) const {
    return kind == FileKind::Message ? messagePath(number) : headerPath(number);
}

// Besides giving the bytes, this rewrites the buffer's line tables; its text and current
// attributes stay as they are. A message of 1000 characters or more is reported but still encoded
// in full: 1234 puts 123 in the length field, and a load goes by the terminator.
std::optional<Bytes> MessageFiles::saveBytes(MessageBuffer& buffer, int number, FileKind kind) {
    if (flag(unreadable_, kind, number)) {
        reports_.unreadableKept(path(number, kind));
        return std::nullopt;
    }
    int field = buffer.length;
    if (kind == FileKind::Message && buffer.length >= 1000) {
        reports_.messageTooLong(number);
        while (field >= 1000) field /= 10;  // the first three digits, as the field can hold
    }
    buildLineTables(buffer);
    // The tables as a load leaves them: a load gives every line of a page the mode and speed
    // applied last to it, whatever a line's own entry held after edits moved the page's lines.
    // Those entries are read by no one, and the file is then the one a load and a save, or an
    // import of the same message, write.
    auto loaded = std::make_unique<MessageBuffer>(buffer);
    // Settling works on the copy because it replaces colours, fonts and aspects and overwrites the
    // current attributes, none of which a save may do to the text being edited. Building the
    // tables once more then collects what the settled positions carry.
    settle(*loaded, kind);
    buildLineTables(*loaded);
    const std::uint8_t off = buffer.lineTables.messageOff();
    buffer.lineTables = loaded->lineTables;
    buffer.lineTables.messageOff() = off;
    return encode(buffer, kind == FileKind::Message ? kMessageLayout : kHeaderLayout, field);
}

// An empty buffer is what an unreadable file loads as, so saving it back counts as done without
// touching the file; otherwise merely leaving such a message would fail.
SaveStatus MessageFiles::save(MessageBuffer& buffer, int number, FileKind kind) {
    if (flag(unreadable_, kind, number) && buffer.length == 0) return SaveStatus::Saved;
    const std::optional<Bytes> bytes = saveBytes(buffer, number, kind);
    if (!bytes) return SaveStatus::Failed;
    if (std::error_code failure = writeTextFile(path(number, kind), *bytes)) {
        reports_.saveFailed(path(number, kind), failure);
        return SaveStatus::Failed;
    }
    // Once the file is rewritten, control codes found in it by a later load are news again and may
    // be reported.
    setFlag(codesReported_, kind, number, false);
    return SaveStatus::Saved;
}

SaveStatus MessageFiles::saveWithHeader(MessageBuffer& message, MessageBuffer& header, int number) {
    // The bytes of both files are prepared before either file is touched, so a refusal for one of
    // them leaves the disk as it was. The header's change starts without bytes, which stands for
    // removal, and gets them if there is header text.
    std::optional<Bytes> messageBytes = saveBytes(message, number, FileKind::Message);
    if (!messageBytes) return SaveStatus::Failed;
    std::array<FileChange, 2> changes{FileChange{messagePath(number), toTextMode(*messageBytes)},
                                      FileChange{headerPath(number), std::nullopt}};
    if (header.length > 0) {
        std::optional<Bytes> headerBytes = saveBytes(header, number, FileKind::Header);
        if (!headerBytes) return SaveStatus::Failed;
        changes[1].bytes = toTextMode(*headerBytes);
    }
    if (std::optional<ChangeFailure> failure = replaceFilesTogether(changes)) {
        if (failure->oldFileUnreadable)
            reports_.unreadable(failure->path, failure->error, BoxIcon::Warning);
        else
            reports_.saveFailed(failure->path, failure->error);
        return SaveStatus::Failed;
    }
    for (FileKind kind : {FileKind::Message, FileKind::Header})
        setFlag(codesReported_, kind, number, false);
    return SaveStatus::Saved;
}

SaveStatus MessageFiles::saveMessage(MessageBuffer& buffer, int number) {
    return save(buffer, number, FileKind::Message);
}

// An empty header is left alone here, not removed: a header file already on disk stays. Removing
// it is up to saveEdited, which knows that the user emptied it.
SaveStatus MessageFiles::saveHeader(MessageBuffer& buffer, int number) {
    if (buffer.length == 0) return SaveStatus::Saved;
    return save(buffer, number, FileKind::Header);
}

SaveStatus MessageFiles::saveEdited(MessageBuffer& buffer) {
    if (!buffer.headerMode) return saveMessage(buffer, buffer.currentMessage);
    if (buffer.length == 0) {
        removeHeader(buffer.currentMessage);
        return SaveStatus::Saved;
    }
    return saveHeader(buffer, buffer.currentMessage);
}

// The length is zeroed first, so a missing or unreadable file leaves an empty text. A missing file
// is a normal result and counts as Loaded. The unreadable mark is set afresh at each load, so a
// file that has become readable, or has gone, can be written again.
LoadStatus MessageFiles::load(MessageBuffer& buffer, int number, FileKind kind) {
    buffer.length = 0;
    const FileLayout layout = kind == FileKind::Message ? kMessageLayout : kHeaderLayout;
    const auto file = path(number, kind);
    // Every byte may have doubled on disk (10 is stored as 13,10); nothing past that is read.
    FileRead read = readFile(file, 2 * logicalSize(layout, buffer.isRgb()), LineEnds::TextMode);
    const bool unreadable = !read.ok() && !read.missing();
    setFlag(unreadable_, kind, number, unreadable);
    if (unreadable) {
        reports_.unreadable(file, read.error, BoxIcon::Warning);
        return LoadStatus::Unreadable;
    }
    if (!read.ok()) return LoadStatus::Loaded;
    decode(buffer, layout, read.bytes);
    int codes = 0;
    // Replacing a byte one for one keeps the length and the position of every attribute. The check
    // stops at `length`, as what lies behind the terminator is not text.
    for (int i = 0; i < buffer.length; ++i) {
        std::uint8_t& c = buffer.text.chars[static_cast<std::size_t>(i)];
        if (isStrayControlByte(c)) c = kControlPlaceholder, ++codes;
    }
    if (codes > 0 && !flag(codesReported_, kind, number)) {
        reports_.controlCodes(file, codes);
        setFlag(codesReported_, kind, number, true);
    }
    return LoadStatus::Loaded;
}

// The order matters: the fill sees a header already settled, and since it comes before loadMessage
// counts the header's lines, line breaks it adds are counted too.
LoadStatus MessageFiles::loadHeader(MessageBuffer& buffer, int number, MessageFill* fill) {
    LoadStatus status = load(buffer, number, FileKind::Header);
    settle(buffer, FileKind::Header);
    if (fill) fill->fill(buffer, FileKind::Header);
    return status;
}

LoadStatus MessageFiles::loadMessage(MessageBuffer& buffer, int number, MessageFill* fill) {
    LoadStatus header = loadHeader(buffer, number, fill);
    // The count has to be taken while the header's text is still in the buffer, and before the
    // message is settled, because settle subtracts it from the lines of a page.
    countHeaderLines(buffer);
    // The header's characters must not show through a short or missing message file; the modes
    // and speeds the header applied stay, as the message file does not hold them.
    clearFileFields(buffer);
    LoadStatus message = load(buffer, number, FileKind::Message);
    settle(buffer, FileKind::Message);
    if (fill) fill->fill(buffer, FileKind::Message);
    // The message is loaded even when the header could not be read, but the header's failure is
    // what the caller is told.
    return header == LoadStatus::Loaded ? message : header;
}

void MessageFiles::settle(MessageBuffer& buffer, FileKind kind) {
    const int k = settings_.linesPerPage - buffer.headerLines;
    if (kind == FileKind::Message && k > 0) {
        LineTables& t = buffer.lineTables;
        for (int i = 0; i <= 252; i += k)
            for (int e = i + 1; e < i + k && e < kMessageOffEntry; ++e) {
                t.modes[static_cast<std::size_t>(e)] = t.modes[static_cast<std::size_t>(i)];
                t.speeds[static_cast<std::size_t>(e)] = t.speeds[static_cast<std::size_t>(i)];
            }
    }
    applyLineTables(buffer);

    // A header is held to the sign's colours and fonts as its message is.
    if (!buffer.isRgb()) {
        // The flash bit is split off for the test and survives the change: 131 is colour 3
        // flashing, and if 3 is not offered it becomes 128, colour 0 flashing. Codes from
        // kColourCodes up have no entry in the table and are left as they are. The whole array is
        // treated, not just the text.
        for (std::uint8_t& colour : buffer.text.colours) {
            int code = colour & 0x7F;
            if (code < kColourCodes && !settings_.colourKeyOffered[static_cast<std::size_t>(code)])
                colour &= kFlashBit;
        }
    }
    for (std::uint8_t& slot : buffer.text.fontSlots)
        if (!settings_.fontSlotOffered(slot)) slot = 0;
    // Aspects and flash alike, so that what a load holds the sign shows, and an export of it
    // imports again.
    const auto aspects = settings_.aspectsOffered();
    for (std::uint8_t& aspect : buffer.text.aspects)
        if (std::find(aspects.begin(), aspects.end(), aspect) == aspects.end()) aspect = 0;
    if (!settings_.flashOffered()) {
        // Runs after the colour check, which keeps flash: 131 becomes 3. Both colour arrays are
        // cleared, whichever of them the colour model uses.
        for (std::uint8_t& colour : buffer.text.colours)
            colour &= static_cast<std::uint8_t>(~kFlashBit);
        for (std::uint32_t& colour : buffer.text.rgbColours) colour &= ~kRgbFlashBit;
    }
}

// The tables must be built first, since settle writes them back onto the positions; stale tables
// would overwrite the attributes just edited.
void MessageFiles::settleAsSaved(MessageBuffer& buffer, FileKind kind) {
    buildLineTables(buffer);
    settle(buffer, kind);
}

// The reverse of buildLineTables, using the same positions. The values are handed over through
// buffer.current, so the current mode, speed and justification from before the call are lost as
// soon as the text has a line.
void MessageFiles::applyLineTables(MessageBuffer& buffer) {
    forEachTableLine(buffer, [&](int j, int i) {
        auto line = static_cast<std::size_t>(j);
        buffer.text.objectCodes[static_cast<std::size_t>(objectCodePosition(buffer, i))] =
            buffer.lineTables.objectCodes[line];
        buffer.current.mode = buffer.lineTables.modes[line];
        applyMode(settings_, buffer, i + 1, ApplyFrom::File);
        buffer.current.speed = buffer.lineTables.speeds[line];
        applySpeed(settings_, buffer, i + 1);
        buffer.current.justify = buffer.lineTables.justify[line];
        applyJustification(buffer, i + 1);
    });
}

// Tries the files anew instead of asking unreadable_, so the answer holds for this moment, and it
// neither reports nor changes what is remembered. A missing file is no obstacle.
std::optional<MessageFiles::Unreadable> MessageFiles::unreadableFile(int number) const {
    for (FileKind kind : {FileKind::Message, FileKind::Header}) {
        const FileLayout layout = kind == FileKind::Message ? kMessageLayout : kHeaderLayout;
        const auto at = path(number, kind);
        FileRead read = readFile(at, 2 * logicalSize(layout, settings_.isRgb()));
        if (!read.ok() && !read.missing()) return Unreadable{at, read.error};
    }
    return std::nullopt;
}

// Goes by the stored digits and does not look at the text. They start at byte 36, after the tag
// and four tables of 8. Reading stops at the first byte that is no digit, so 012 gives 12, and a
// missing file or one too short to reach the field gives 0.
int MessageFiles::headerLength(int number) const {
    auto bytes =
        readTextFile(headerPath(number), 2 * logicalSize(kHeaderLayout, settings_.isRgb()));
    if (!bytes) return 0;
    ByteReader in(*bytes);
    in.skip(4 + 4 * kHeaderTableEntries);
    std::array<std::uint8_t, 3> field{};
    in.read(field);
    int value = 0;
    for (std::uint8_t digit : field) {
        if (digit < '0' || digit > '9') break;
        value = value * 10 + (digit - '0');
    }
    return value;
}

// Errors are dropped because having no header is the usual case for the callers.
void MessageFiles::removeHeader(int number) {
    std::error_code ignored;
    std::filesystem::remove(headerPath(number), ignored);
}

// Gives -1 when there is no message 0, and stops at the first gap, so files numbered beyond a gap
// do not count.
int MessageFiles::lastMessageNumber() const {
    for (int n = 0; n <= kMaxMessageNumber; ++n)
        if (!entryExists(messagePath(n))) return n - 1;
    return kMaxMessageNumber;
}

void MessageFiles::setFlag(Numbers& flags, FileKind kind, int number, bool value) {
    if (number >= 0 && number <= kMaxMessageNumber)
        flags[static_cast<std::size_t>(kind)][static_cast<std::size_t>(number)] = value;
}

bool MessageFiles::flag(const Numbers& flags, FileKind kind, int number) const {
    return number >= 0 && number <= kMaxMessageNumber &&
           flags[static_cast<std::size_t>(kind)][static_cast<std::size_t>(number)];
}

namespace {

// The index is a message's number before the operation, the value its number now. This identity is
// both the start of each operation and what announce compares with to see whether anything moved.
Renumbering unmoved() {
    Renumbering moves;
    for (std::size_t n = 0; n < moves.size(); ++n) moves[n] = static_cast<int>(n);
    return moves;
}

// The message now at `number` is gone.
void gone(Renumbering& moves, int number) {
    for (int& to : moves)
        if (to == number) to = -1;
}

}  // namespace

void MessageFiles::announce(const Renumbering& moves) const {
    if (renumberHook_ && moves != unmoved()) renumberHook_(moves);
}

// A rename replaces a file already at `to`, so callers must pass a target that is free or meant to
// go.
bool MessageFiles::renumber(int from, int to, Renumbering& moves) {
    std::error_code failure;
    std::filesystem::rename(messagePath(from), messagePath(to), failure);
    if (failure) {
        reports_.saveFailed(messagePath(to), failure);
        return false;
    }
    if (std::filesystem::exists(headerPath(from), failure)) {
        std::filesystem::rename(headerPath(from), headerPath(to), failure);
        if (failure) {
            reports_.saveFailed(headerPath(to), failure);
            return false;
        }
    } else {
        // Without this, the header of the message that was at `to` would attach itself to the one
        // moved there.
        removeHeader(to);
    }
    // The old occupant must be marked gone before the new one gets its number, or both would be
    // marked. Deleting 1 of 0 to 3 turns 0, 1, 2, 3 into 0, -1, 1, 3 and then into 0, -1, 1, 2.
    gone(moves, to);
    for (int& at : moves)
        if (at == from) at = to;
    // What is known about a file moves with it.
    for (Numbers* flags : {&unreadable_, &codesReported_}) {
        for (FileKind kind : {FileKind::Message, FileKind::Header}) {
            setFlag(*flags, kind, to, flag(*flags, kind, from));
            // The freed number starts without marks, so that insertMessage can save its empty
            // message there even if the file moved away was unreadable.
            setFlag(*flags, kind, from, false);
        }
    }
    return true;
}

int MessageFiles::deleteMessage(int number) {
    removeHeader(number);
    const int last = lastMessageNumber();
    int show = number;
    if (number <= last) {
        Renumbering moves = unmoved();
        bool moved = true;
        // Goes upwards, so that each rename lands on the deleted message or on a number just
        // vacated.
        for (int i = number; i < last && moved; ++i) moved = renumber(i + 1, i, moves);
        if (moved) {
            // Deleting the last message shows the one before it; deleting the sole message 0 still
            // returns 0.
            if (number == last && last > 0) show = number - 1;
            std::error_code ignored;
            // After a shift the last number is already vacant and this finds nothing; when the
            // last message itself is deleted, no rename has run and this is what removes its file.
            std::filesystem::remove(messagePath(last), ignored);
            removeHeader(last);
            gone(moves, last);
        }
        announce(moves);
    } else {
        show = std::max(last, 0);
    }
    return show;
}

bool MessageFiles::insertMessage(MessageBuffer& buffer, int number) {
    const int last = lastMessageNumber();
    if (last >= kMaxMessageNumber) return false;
    // The edited text must reach its file before the renames, which carry that file to its new
    // number, and before the buffer is cleared for the new message.
    if (saveEdited(buffer) == SaveStatus::Failed) return false;
    Renumbering moves = unmoved();
    bool moved = true;
    // Goes downwards from the free number after the last: with 0 to 3 and an insert at 1, 3 goes
    // to 4, 2 to 3 and 1 to 2. Going upwards would write over messages still to be moved.
    for (int j = last; j >= number && moved; --j) moved = renumber(j, j + 1, moves);
    // Announced before the result is checked, so that renames done ahead of a failure are followed
    // as well.
    announce(moves);
    if (!moved) return false;
    clearBuffer(buffer, ClearKind::FullReset);
    buffer.headerMode = false;
    buffer.headerLines = 0;
    if (saveMessage(buffer, number) == SaveStatus::Failed) return false;
    // When the new message goes after the last one, no rename has cleared the number, and a header
    // file left there would otherwise become its header.
    removeHeader(number);
    return true;
}

}  // namespace signcast
