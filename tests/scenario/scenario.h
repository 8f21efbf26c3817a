#pragma once

// Scenario tests: the editor used as a person uses it.
//
// A Scenario starts the real editor window (the Application, as main() starts it) on a fresh
// workspace. Keys go to whatever widget holds the keyboard (QApplication::focusWidget()), never to
// a widget the test picks, so a button that kept the focus after a click takes the next Space as
// a person's would. Clicks land at the centre of a control's rectangle on screen and are delivered
// to the window found there, through the same path a real click takes. Each scenario ends by
// checking what a person would check: the message files (read back through the store, or exported
// by signcast-cli), the painted edit surface, and what signsim holds after Preview or Send All.
//
// A scenario starts the way a sign owner does: signsim answers on the workspace's address, so the
// start-up search finds the sign, and the keyboard is wherever the start-up left it: no test gives
// the window the focus by hand.
//
// The tests run offscreen; those where a window manager changes the outcome (frames, placement,
// activation) run the same fixture on Xvfb under openbox (see under_openbox.sh). There the keys
// go through the X server to the window that holds the keyboard, as a person's keys do.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QWindow>
#include <QtTest>
#include <memory>
#include <optional>

#include "shell/application.h"
#include "support/message_set.h"
#include "support/recording_ui.h"
#include "support/run_command.h"
#include "support/signsim_process.h"
#include "support/tcp_sign.h"
#include "support/workspace.h"

namespace signcast::scenario {

using testing::TempFolder;

// The Qt user interface with its message boxes recorded and answered from a queue: a modal box
// would wait for a person who is not there.
class ScriptedUi final : public QtUi, public testing::BoxScript {
public:
    BoxAnswer presentBox(const MessageBox& box) override { return record(box); }
};

// Where the workspace's sign is: signsim answering on loopback TCP; none (COM 0, no search); or
// a sign that takes the connection and never reads a byte nor answers.
enum class Sign { Loopback, None, NeverReads };

// Counts the keys (modifiers left out) that reach any window of the program.
class KeyCounter final : public QObject {
public:
    KeyCounter() { qApp->installEventFilter(this); }
    ~KeyCounter() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease && watched->isWindowType()) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt) ++keys;
        }
        return false;
    }
    int keys = 0;
};

class Scenario {
public:
    // A workspace of a shipped profile with the font files, its sign at `sign`.
    explicit Scenario(std::string_view display = "CAFE120", Sign sign = Sign::Loopback)
        : display_(display) {
        namespace fs = std::filesystem;
        testing::makeWorkspace(dir, display);
        for (const auto& entry : fs::directory_iterator(fs::path(SIGNCAST_RESOURCE_DIR) / "fonts"))
            if (entry.path().extension() == ".asm")
                fs::copy_file(entry.path(), dir / entry.path().filename().string());
        set("COM", "0");
        int port = 0;
        if (sign == Sign::Loopback) {
            sim.emplace(SIGNSIM_PATH, dir / "signsim-state.json", dir / (display_ + ".ini"));
            port = sim->tcpPort;
        } else if (sign == Sign::NeverReads) {
            hungSign.emplace(testing::TcpSign::neverReads());
            port = hungSign->port;
            // A short time-out keeps the waits of these scenarios short.
            set("IPTimeout", "1500");
        }
        if (port != 0) {
            set("COM", "1");
            set("EthernetEnabled", "1");
            set("IPAddress", "127.0.0.1");
            set("IPPort", std::to_string(port));
        }
    }
    ~Scenario() { stopApplication(); }

    void set(std::string_view key, std::string_view value,
             std::string_view section = "Lumitext") const {
        writeProfileString(dir / "Editor.ini", section, key, value);
    }
    int setting(std::string_view key) const {
        return ProfileFile::open(dir / "Editor.ini").readInt("Lumitext", key, -1);
    }

    // Saves one message file per text, numbered from 0, as the editor would.
    void writeMessages(const std::vector<std::string>& texts) const {
        QVERIFY(testing::saveMessages(dir.path(), texts));
    }

    // Starts the editor as main() does and waits until its window is shown and active.
    bool start() {
        ui.boxes.clear();
        app_ = std::make_unique<Application>(ui, ResourceFolder(SIGNCAST_RESOURCE_DIR));
        if (app_->start(dir.path()) != StartStatus::Running) return false;
        // What the start-up left queued happens, as in the program's own event loop; a keyboard
        // that never comes shows in the first keys typed.
        static_cast<void>(QTest::qWaitFor([] { return keyboard() != nullptr; }, 1000));
        return QTest::qWaitForWindowActive(&app_->window());
    }
    // Closes the window as a person does (the editor saves and writes its placement), then ends
    // the program.
    void close() {
        if (!app_) return;
        app_->window().close();
        settle();
        stopApplication();
    }
    bool restart() {
        close();
        return start();
    }

    MainWindow& window() { return app_->window(); }
    Editor& editor() { return app_->editor(); }

    // --- What a person does ---

    // Whatever holds the keyboard now; a scenario fails when nothing does.
    static QWidget* keyboard() { return QApplication::focusWidget(); }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        if (throughXServer()) {
            QString name = xKeyName(key);
            if (modifiers & Qt::ShiftModifier) name.prepend("shift+");
            if (modifiers & Qt::ControlModifier) name.prepend("ctrl+");
            pressThroughXServer("key " + name.toStdString(), 1);
            return;
        }
        QWidget* target = keyboard();
        QVERIFY2(target, "no widget holds the keyboard");
        QTest::keyClick(target, key, modifiers);
        settle();
    }
    void type(const QString& text) {
        if (throughXServer()) {
            QString quoted = text;
            quoted.replace('\'', "'\\''");
            pressThroughXServer("type --delay 5 -- '" + quoted.toStdString() + "'",
                                static_cast<int>(text.size()));
            return;
        }
        for (QChar c : text) {
            QWidget* target = keyboard();
            QVERIFY2(target, "no widget holds the keyboard");
            QTest::keyClick(target, c.toLatin1());
            settle();
        }
    }

    // Clicks the centre of control `number` where it stands on screen.
    void click(int number) {
        QWidget* c = window().control(number);
        QVERIFY2(c && c->isVisible(),
                 qPrintable(QStringLiteral("control %1 is not on screen").arg(number)));
        clickAt(c->mapToGlobal(c->rect().center()));
    }
    void click(Control control) { click(static_cast<int>(control)); }

    // Clicks at a screen position: the window found there takes the click, as the pointer would.
    static void clickAt(QPoint global) {
        QWindow* target = QGuiApplication::topLevelAt(global);
        QVERIFY2(target,
                 qPrintable(QStringLiteral("no window at %1,%2").arg(global.x()).arg(global.y())));
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFromGlobal(global));
        settle();
    }

    // Opens drop-down list `list` with a click and clicks its item `text` in the opened list.
    void choose(Control list, const QString& text) {
        auto* combo = qobject_cast<QComboBox*>(window().control(static_cast<int>(list)));
        QVERIFY(combo);
        const int index = combo->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        click(list);
        QAbstractItemView* view = combo->view();
        QVERIFY2(view->isVisible(), "the list did not open");
        view->scrollTo(view->model()->index(index, 0));
        QRect item = view->visualRect(view->model()->index(index, 0));
        QPoint global = view->viewport()->mapToGlobal(item.center());
        // Item views act on release after a press on the same item.
        QWindow* popup = QGuiApplication::topLevelAt(global);
        QVERIFY(popup);
        QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->mapFromGlobal(global));
        settle();
    }

    // --- What a person checks ---

    // The edit surface as it shows on screen.
    QImage canvas() { return window().editSurface()->grab().toImage(); }

    // Message `number` (or its header) as stored in the workspace, read back by the store.
    std::unique_ptr<MessageBuffer> stored(int number, FileKind kind = FileKind::Message) const {
        testing::RecordingUi quiet;
        Reports reports(quiet);
        OpenedWorkspace workspace(dir.path(), testing::kTemplates, reports);
        if (workspace.open() != OpenProblem::None) return nullptr;
        MessageBuffer& buffer = workspace.buffer();
        if (kind == FileKind::Header)
            workspace.files().loadHeader(buffer, number);
        else
            workspace.files().loadMessage(buffer, number);
        return std::make_unique<MessageBuffer>(buffer);
    }
    // The characters of a buffer, the soft line breaks the wrap put in left out.
    static QString textOf(const MessageBuffer& buffer) {
        QString text;
        for (int i = 0; i < buffer.length; ++i)
            if (const auto c = buffer.text.chars[static_cast<std::size_t>(i)]; c != kSoftBreak)
                text += QChar(c);
        return text;
    }

    // Message `number` (msg0 is 0, as the buffer counts) as `signcast-cli export` gives it
    // (JSON), or null when the export failed. The command line counts from 1, as the editor shows.
    nlohmann::json exported(int number) const {
        testing::CommandResult r =
            testing::runCommand(std::string(SIGNCAST_CLI_PATH) + " -C '" + dir.path().string() +
                                "' export " + std::to_string(number + 1));
        if (r.status != 0) return {};
        return nlohmann::json::parse(r.out, nullptr, false);
    }

    // What signsim holds once it has taken `transmissions` transmissions in all (each start of the
    // editor makes two: the search and the time format).
    nlohmann::json signState(int transmissions) const {
        return testing::signsimState(dir / "signsim-state.json", transmissions);
    }

    // Lets queued window-system events (activation, focus, paints) happen.
    static void settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    TempFolder dir;
    std::optional<testing::Signsim> sim;
    std::optional<testing::TcpSign> hungSign;
    ScriptedUi ui;

private:
    static bool throughXServer() { return QGuiApplication::platformName() == "xcb"; }
    static QString xKeyName(Qt::Key key) {
        switch (key) {
            case Qt::Key_Backspace:
                return "BackSpace";
            case Qt::Key_Escape:
                return "Escape";
            case Qt::Key_Space:
                return "space";
            default:
                break;
        }
        // Letters by their lower-case names: the upper-case ones would add Shift.
        const QString name = QKeySequence(key).toString();
        return key >= Qt::Key_A && key <= Qt::Key_Z ? name.toLower() : name;
    }
    // Presses keys with xdotool, which the X server hands to whatever window holds the keyboard,
    // and waits until `keys` of them have reached the program: none do when it has lost the
    // keyboard.
    static void pressThroughXServer(const std::string& xdotool, int keys) {
        KeyCounter counter;
        QVERIFY(testing::runCommand("xdotool " + xdotool).status == 0);
        QTRY_VERIFY2_WITH_TIMEOUT(counter.keys >= keys, "the keys reached no window of the editor",
                                  3000);
        settle();
    }

    void stopApplication() {
        app_.reset();
        settle();
    }

    std::string display_;
    std::unique_ptr<Application> app_;
};

}  // namespace signcast::scenario
