#pragma once

// What the core asks of the user interface. The editor implements it with dialogs and windows,
// the command-line tool prints to stderr, and tests record what was asked.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/geometry.h"

namespace signcast {

enum class BoxButtons { Ok, YesNo };
enum class BoxIcon { None, Stop, Warning };
enum class BoxAnswer { Ok, Yes, No };

struct MessageBox {
    std::string caption;
    std::string text;
    BoxButtons buttons = BoxButtons::Ok;
    BoxIcon icon = BoxIcon::None;
};

class Ui {
public:
    virtual ~Ui() = default;

    // Shows a modal box and waits for the answer.
    virtual BoxAnswer showBox(const MessageBox& box) = 0;

    // The wait cursor while blocking sign I/O runs.
    virtual void setBusy(bool busy) { (void)busy; }
    // Progress of sign I/O (the sign search, a send): what is happening, and how far (total 0
    // when unknown). The user may stop it with a button labelled `cancel`.
    virtual void progress(std::string_view activity, std::size_t done, std::size_t total,
                          std::string_view cancel) {
        (void)activity, (void)done, (void)total, (void)cancel;
    }
    // Called while sign I/O waits: keeps the windows painted, and is true once the user has
    // cancelled the sign operation under way (until its wait cursor goes).
    virtual bool cancelled() { return false; }
    // A region of the edit surface needs repainting.
    virtual void invalidate(const Rect& area) { (void)area; }
    // The palettes must show the attributes at the caret again.
    virtual void paletteStateChanged() {}
    // The status line and the message number on the message bar show stale values.
    virtual void statusChanged() {}
};

}  // namespace signcast
