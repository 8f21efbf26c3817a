#pragma once

// Everything the editor works on, owned in one place: the opened workspace (settings, message
// buffer, message files and fonts), the layout, the transport object, the edit surface model and
// the state the palettes show. The operations of this folder are plain functions over it.

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/clock.h"
#include "protocol/send_operations.h"
#include "render/edit_surface.h"
#include "render/fonts.h"
#include "render/line_wrap.h"
#include "render/raster_canvas.h"
#include "render/render_context.h"
#include "settings/settings.h"
#include "store/message_buffer.h"
#include "store/message_files.h"
#include "store/pages.h"
#include "store/undo_history.h"
#include "texts/reports.h"
#include "transport/transport_object.h"
#include "workspace/opened_workspace.h"

namespace signcast {

struct KeyState {
    bool shift = false;
    bool ctrl = false;
    // The virtual keys pressed last, the newer one behind the older, for the hidden keys.
    int olderKey = 0;
    int newerKey = 0;
};

// What the palettes show. The shell reads it after `Ui::paletteStateChanged()`.
struct PaletteState {
    // At most one pop-up palette is shown.
    bool colourPaletteShown = false;
    bool fontPaletteShown = false;
    bool animationPaletteShown = false;

    // Values selected in the lists (the value of the item, not its index); -1 selects nothing.
    int fontSizeValue = 1;
    int modeValue = 0;
    int speedValue = 1;
    int zoomIndex = 1;

    bool modeListEnabled = true;
    bool onOffEnabled = true;         // button 1071, off in header mode
    bool headerButtonEnabled = true;  // button 1088, off on one-line signs
    int onOffIcon = 135;
    int flashIcon = 157;
    int headerIcon = 146;
    bool justifyLeft = false;  // 1090 pressed, else 1086 pressed
};

// The last send handed to the link, for the status line: what it held, how it ended and when.
struct LastSend {
    SendScope scope = SendScope::Nothing;
    SendOutcome outcome = SendOutcome::NotSent;
    LocalTime at;
};

// The font in force when header mode was entered, given back to the message when it is left.
struct RememberedFont {
    int fontSlot = 1;
    int fontSize = 1;
    int aspect = 0;
};

struct EditorContext {
    // `opened` has been opened.
    EditorContext(std::unique_ptr<OpenedWorkspace> opened,
                  const std::filesystem::path& bitmapFolder);
    ~EditorContext();
    EditorContext(const EditorContext&) = delete;
    EditorContext& operator=(const EditorContext&) = delete;

    Ui& ui() { return reports.ui(); }

    // The workspace being edited; the references below are its parts, named as the operations
    // use them. Its fonts are read when the first message is loaded.
    std::unique_ptr<OpenedWorkspace> workspace;
    const std::filesystem::path& folder;
    Reports& reports;
    Settings& settings;
    Samples samples;
    RenderContext render;
    LineStarts lineStarts;
    EditSurface surface;
    Size client{640, 480};  // the main window's client area, which sizes the surface
    BitmapLibrary bitmaps;
    // The surface's size; made at the first paint after the size changed, as the window may be
    // resized several times before it is first shown.
    std::unique_ptr<RasterCanvas> canvas;
    MessageBuffer& buffer;
    MessageFiles& files;
    TransportObject transport;
    // The number of the set's last message, probed again whenever the set may have changed.
    int lastMessage = -1;
    KeyState keys;
    PaletteState palette;
    RememberedFont headerFont;
    // The edits of the message or header being edited.
    UndoHistory history;
    // While an object is typed character by character, the step taken before it stays.
    bool undoGrouped = false;
    // The surface image is stale and is painted before it is read.
    bool surfaceStale = true;
    // Present once a sign link has been attached.
    std::unique_ptr<SendOperations> send;
    const Clock* clock = nullptr;  // the attached link's clock
    // The workspace's programme, which Send All and Play All follow; none sends every message on.
    RunFilter* runFilter = nullptr;
    LastSend lastSend;
    // What Play built the last time: the transmission Preview or Send All would have sent.
    std::vector<std::uint8_t> played;
    std::vector<int> playedMessages;  // the message number of each place in its run sequence
    std::vector<int> playedOn;        // Play All: the messages that were on, due or not
};

// Records the buffer as an undo step before an edit, unless an object is being typed.
void snapshot(EditorContext& context);
// Another message or the header is shown: undo goes back no further than this.
void startNewHistory(EditorContext& context);

// Holds the snapshot taken before an object for as long as the object is being typed.
class UndoGroup {
public:
    explicit UndoGroup(EditorContext& context);
    ~UndoGroup();
    UndoGroup(const UndoGroup&) = delete;
    UndoGroup& operator=(const UndoGroup&) = delete;

private:
    EditorContext& context_;
    bool outer_;
};

// The line-wrap pass over the buffer, with the layout and zoom in force.
void rewrap(EditorContext& context);

// Asks for a repaint of the whole edit surface, or of the caret's line only.
void invalidateSurface(EditorContext& context);
void invalidateCaretLine(EditorContext& context);
// Paints the surface into the editor's canvas now when it is stale.
void paintNow(EditorContext& context);

// Probes the message set again and has the status redrawn when it changed.
void noteMessageSet(EditorContext& context);

// Saves the message, or the header in header mode, that the buffer holds.
SaveStatus saveEdited(EditorContext& context);

// Makes message `number` the one edited: the buffer is cleared and takes the message, or its
// header in header mode, and the line spacing follows the header's lines. Every command that
// brings a message into the buffer for editing loads it here.
void loadEdited(EditorContext& context, int number);

// The layout follows the number of lines the text shows.
void recomputeLayout(EditorContext& context);
// The surface takes the size the client area and the zoom give it.
void layOutSurface(EditorContext& context);

}  // namespace signcast
