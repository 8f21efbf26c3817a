#pragma once

// A running editor on a fixture workspace, with message boxes answered by a fake.

#include <QApplication>
#include <QtTest>
#include <memory>

#include "shell/application.h"
#include "support/message_set.h"
#include "support/recording_ui.h"
#include "support/workspace.h"

namespace signcast::testing {

// The Qt user interface with its message boxes recorded and answered from a queue.
class FakeUi final : public QtUi, public BoxScript {
public:
    BoxAnswer presentBox(const MessageBox& box) override { return record(box); }
};

// A workspace of a shipped profile with the font files, COM 0 (no sign search) and messages
// written by the test before the editor starts.
struct ShellWorkspace {
    TempFolder dir;

    explicit ShellWorkspace(std::string_view display = "CAFE120") {
        makeWorkspace(dir, display);
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "fonts"))
            if (entry.path().extension() == ".asm")
                std::filesystem::copy_file(entry.path(), dir / entry.path().filename().string());
        set("COM", "0");
    }

    void set(std::string_view key, std::string_view value,
             std::string_view section = "Lumitext") const {
        writeProfileString(dir / "Editor.ini", section, key, value);
    }
    void setProfile(std::string_view display, std::string_view section, std::string_view key,
                    std::string_view value) const {
        writeProfileString(dir / (std::string(display) + ".ini"), section, key, value);
    }
};

struct RunningEditor {
    FakeUi ui;
    std::unique_ptr<Application> app;

    explicit RunningEditor(const ShellWorkspace& workspace) {
        app = std::make_unique<Application>(ui, ResourceFolder(SIGNCAST_RESOURCE_DIR));
        started = app->start(workspace.dir.path()) == StartStatus::Running;
        if (started)
            app->window().setHelpOpener([this](const QUrl& url) {
                helpPages.push_back(url);
                return true;
            });
    }

    MainWindow& window() { return app->window(); }
    Editor& editor() { return app->editor(); }
    void click(int control) {
        QWidget* widget = window().control(control);
        QVERIFY2(widget, qPrintable(QString::number(control)));
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    std::string text() const {
        const MessageBuffer& buffer = app->editor().buffer();
        return std::string(reinterpret_cast<const char*>(buffer.text.chars.data()),
                           static_cast<std::size_t>(buffer.length));
    }

    bool started = false;
    std::vector<QUrl> helpPages;
};

}  // namespace signcast::testing

namespace signcast::testing {

// Saves one message file per text, numbered from 0, as the editor would.
inline void writeMessages(const ShellWorkspace& workspace, const std::vector<std::string>& texts) {
    QVERIFY(saveMessages(workspace.dir.path(), texts));
}

}  // namespace signcast::testing
