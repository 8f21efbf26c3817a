#pragma once

// The editor program: the one object that owns the editor, its windows and the sign link, and
// runs start-up in its fixed order.

#include <filesystem>
#include <memory>
#include <optional>

#include "editing/editor.h"
#include "platform/clock.h"
#include "schedule/schedule_filter.h"
#include "shell/main_window.h"
#include "shell/qt_ui.h"
#include "shell/resource_folder.h"
#include "shell/scheduled_sends.h"
#include "transport/system_links.h"

namespace signcast {

enum class StartStatus { Running, Ended };

class Application {
public:
    Application(QtUi& ui, ResourceFolder resources);
    ~Application();

    // Reads the settings, builds the windows and palettes, shows message 0, paints, looks for the
    // sign and gives it the time format. Ended: a fatal box has been shown and the program ends.
    StartStatus start(const std::filesystem::path& workspace);

    Editor& editor() { return editor_; }
    MainWindow& window() { return *window_; }
    ScheduledSends& scheduledSends() { return *scheduledSends_; }
    // Send All at a change time of the programme, with no one at the computer to answer a box.
    void sendOnSchedule();

private:
    // Looks for the sign and gives it the time format; the status line tells how it went.
    void searchForSign();

    QtUi& ui_;
    ResourceFolder resources_;
    Editor editor_;
    SystemClock clock_;
    std::optional<ScheduleFilter> schedule_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<SystemLinks> links_;
    std::unique_ptr<ScheduledSends> scheduledSends_;
};

}  // namespace signcast
