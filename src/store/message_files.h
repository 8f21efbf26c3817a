#pragma once

// The message set in the working folder: message file msgN and header file mshN (dmsN, dmhN on
// the eight-line protocol) per message, numbered densely from 0.

#include <bitset>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/text_file.h"
#include "settings/settings.h"
#include "store/message_buffer.h"
#include "texts/reports.h"

namespace signcast {

inline constexpr char kFileTag[] = "1.a1";
inline constexpr int kHeaderTableEntries = 8;
inline constexpr int kHeaderPositions = 255;

enum class SaveStatus { Saved, Failed };
enum class LoadStatus { Loaded, Unreadable };

// Shown in place of each byte of a loaded text that the sign would take for a code.
inline constexpr std::uint8_t kControlPlaceholder = '?';

// Calls `line(j, i)` for each line j of the text that the line tables record, with i its first
// position (0) or the break that starts it. A line's entries stand for position i + 1, its object
// code for the position objectCodePosition gives.
template <typename Line>
void forEachTableLine(const MessageBuffer& buffer, Line line) {
    int j = 0;
    for (int i = 0; i < buffer.length && j < kMessageOffEntry; ++i)
        if (i == 0 || isLineBreak(buffer.text.chars[static_cast<std::size_t>(i)])) line(j++, i);
}
// Where the object code of the table line found at `i` sits: at the line's first character. A text
// that starts with a break has its first entry for the line after that break, as its mode and
// speed do, so that an animation there keeps its code.
inline int objectCodePosition(const MessageBuffer& buffer, int i) {
    return i == 0 && !isLineBreak(buffer.text.chars[0]) ? 0 : i + 1;
}
enum class FileKind { Message, Header };

// A step a load is given to take once a header or a message is settled in the buffer: a send from
// a script fills its placeholders there, leaving the files as they are.
class MessageFill {
public:
    virtual void fill(MessageBuffer& buffer, FileKind kind) = 0;

protected:
    ~MessageFill() = default;
};

// Where each message went in a delete or an insert: its new number, or -1 when it is gone.
using Renumbering = std::array<int, kMaxMessageNumber + 1>;

class MessageFiles {
public:
    MessageFiles(std::filesystem::path folder, const Settings& settings, Reports& reports)
        : folder_(std::move(folder)), settings_(settings), reports_(reports) {}

    std::filesystem::path messagePath(int number) const;
    std::filesystem::path headerPath(int number) const;

    // Saves write a temporary file and rename it over the old one; a failure is reported and the
    // buffer keeps the text. A file that could not be read at its last load is never written
    // over: an empty buffer leaves it as it is, a text in the buffer is a failure.
    SaveStatus saveMessage(MessageBuffer& buffer, int number);
    SaveStatus saveHeader(MessageBuffer& buffer, int number);  // nothing to write when empty
    // Saves message `number` and its header together: both files are written, or neither is
    // and the old ones stay. An empty `header` removes the header file. A file in place that
    // cannot be read is neither written over nor removed.
    SaveStatus saveWithHeader(MessageBuffer& message, MessageBuffer& header, int number);
    // Saves what the buffer holds as message `currentMessage`: the message, or in header mode
    // the header, whose file goes when the header has been emptied. Every command that leaves
    // the edited text saves it here.
    SaveStatus saveEdited(MessageBuffer& buffer);

    // Loads header then message into a cleared buffer, checking what the sign offers. A file that
    // is there but cannot be read is reported with its name and the reason, and loads as empty;
    // bytes of the text that the sign would misread become kControlPlaceholder, reported once.
    // A `fill` given takes the header before its lines are counted, then the message.
    LoadStatus loadMessage(MessageBuffer& buffer, int number, MessageFill* fill = nullptr);
    LoadStatus loadHeader(MessageBuffer& buffer, int number, MessageFill* fill = nullptr);
    // What a load does once a file's fields are in the buffer: the line tables go back onto the
    // positions; for a message, every line of a page first takes its first line's mode and
    // speed, and afterwards colours, fonts and aspects the sign lacks are replaced, and flash
    // goes where the sign has none.
    void settle(MessageBuffer& buffer, FileKind kind);
    // Brings a buffer about to be saved to what a load of the saved file will hold.
    void settleAsSaved(MessageBuffer& buffer, FileKind kind);

    // The first of message `number`'s files that is there but cannot be read, with the reason: a
    // command that would write the message stops there.
    struct Unreadable {
        std::filesystem::path path;
        std::error_code error;
    };
    std::optional<Unreadable> unreadableFile(int number) const;

    int headerLength(int number) const;
    void removeHeader(int number);
    // The set ends before the first number with nothing at its path; a file that cannot be read
    // still counts.
    int lastMessageNumber() const;

    // Removes message `number`, moves the later ones down and returns the number of the message
    // to show in its place. Stops at the first file that cannot be written, keeping every message
    // file.
    int deleteMessage(int number);
    // Saves the message being edited, moves message `number` and the later ones up by one and
    // saves an empty message there. False when the set is full or a file could not be written.
    bool insertMessage(MessageBuffer& buffer, int number);

    const Settings& settings() const { return settings_; }

    // Called after a delete or an insert moved or removed message files, with what happened to
    // each number (also when the operation stopped part way): what is kept beside the messages
    // follows them here.
    using RenumberHook = std::function<void(const Renumbering&)>;
    void setRenumberHook(RenumberHook hook) { renumberHook_ = std::move(hook); }

private:
    using Numbers = std::array<std::bitset<kMaxMessageNumber + 1>, 2>;  // by file kind

    SaveStatus save(MessageBuffer& buffer, int number, FileKind kind);
    // The bytes a save stores, or nothing when the file must not be written.
    std::optional<Bytes> saveBytes(MessageBuffer& buffer, int number, FileKind kind);
    std::filesystem::path path(int number, FileKind kind) const;
    LoadStatus load(MessageBuffer& buffer, int number, FileKind kind);
    void applyLineTables(MessageBuffer& buffer);
    // Renames message `from` (and its header, or the lack of one) to `to`, noting it in `moves`.
    bool renumber(int from, int to, Renumbering& moves);
    void announce(const Renumbering& moves) const;
    void setFlag(Numbers& flags, FileKind kind, int number, bool value);
    bool flag(const Numbers& flags, FileKind kind, int number) const;

    std::filesystem::path folder_;
    const Settings& settings_;
    Reports& reports_;
    // The files that were there but could not be read at their last load.
    Numbers unreadable_;
    // The files whose control codes have been reported since they were last written: the send
    // operations load every message again, and the user is told once.
    Numbers codesReported_;
    RenumberHook renumberHook_;
};

}  // namespace signcast
