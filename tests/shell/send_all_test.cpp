// Send All and Preview from the editor's buttons to signsim over loopback TCP.

#include <QtTest>

#include "shell_fixture.h"
#include "support/signsim_process.h"

using namespace signcast;
using namespace signcast::testing;

namespace {

const QString kAllSent = QStringLiteral(
    "All active messages have been sent to your sign.\n"
    "(A message is active only if its On/Off light is green).");

// A workspace whose sign is signsim on loopback TCP.
struct SignOnLoopback {
    ShellWorkspace workspace;
    Signsim sim{SIGNSIM_PATH, workspace.dir / "state.json", workspace.dir / "CAFE120.ini"};

    explicit SignOnLoopback(const std::vector<std::string>& messages) {
        writeMessages(workspace, messages);
        workspace.set("COM", "1");
        workspace.set("EthernetEnabled", "1");
        workspace.set("IPAddress", "127.0.0.1");
        workspace.set("IPPort", std::to_string(sim.tcpPort));
    }
    // The sign's state once it has taken `count` transmissions: the search and the time format
    // at start-up, then one for each send.
    nlohmann::json state(int count) const {
        return signsimState(workspace.dir / "state.json", count);
    }
};

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A workspace whose sign is signsim on a pseudo-terminal, named as COM 1's device.
struct SignOnPty {
    ShellWorkspace workspace;
    Signsim sim{SIGNSIM_PATH, workspace.dir / "state.json", workspace.dir / "CAFE120.ini"};

    explicit SignOnPty(const std::vector<std::string>& messages) {
        writeMessages(workspace, messages);
        workspace.set("COM", "1");
        workspace.set("EthernetEnabled", "0");
        workspace.set("COM1", sim.pty, "Ports");
    }
    nlohmann::json state(int count) const {
        return signsimState(workspace.dir / "state.json", count);
    }
};

}  // namespace

class SendAllTest : public QObject {
    Q_OBJECT
private slots:
    void sendAllReachesTheSign();
    void previewSendsTheMessageAloneThenAsks();
    void editorAndCliReachASignOnAPseudoTerminal();
};

void SendAllTest::sendAllReachesTheSign() {
    SignOnLoopback sign({"ONE", "TWO", "THREE"});
    QVERIFY(sign.sim.tcpPort != 0);
    RunningEditor editor(sign.workspace);
    QVERIFY(editor.started);
    QVERIFY(editor.editor().transport().signFound);
    // Message 2 is switched off on its own page, then the user goes back to message 1 and sends.
    editor.click(static_cast<int>(Control::NextMessage));
    editor.click(static_cast<int>(Control::MessageOnOff));
    editor.click(static_cast<int>(Control::FirstMessage));
    editor.ui.boxes.clear();
    editor.click(static_cast<int>(Control::SendAll));

    QCOMPARE(editor.ui.boxes.size(), std::size_t{1});
    QCOMPARE(qs(editor.ui.boxes[0].text), kAllSent);
    QCOMPARE(qs(editor.ui.boxes[0].caption), QString());
    nlohmann::json state = sign.state(3);
    QVERIFY(!state.is_null());
    QCOMPARE(state["rejected"].get<int>(), 0);
    QCOMPARE(qs(state["runSequence"].get<std::string>()), QStringLiteral("AB"));
    QCOMPARE(qs(textOf(state["textFiles"]["A"])), QStringLiteral("ONE"));
    QCOMPARE(qs(textOf(state["textFiles"]["B"])), QStringLiteral("THREE"));
    // The editor is back on the message it showed.
    QCOMPARE(editor.editor().buffer().currentMessage, 0);
    QCOMPARE(editor.text(), std::string("ONE"));
}

void SendAllTest::previewSendsTheMessageAloneThenAsks() {
    SignOnLoopback sign({"ONE", "TWO"});
    QVERIFY(sign.sim.tcpPort != 0);
    RunningEditor editor(sign.workspace);
    QVERIFY(editor.started);
    editor.click(static_cast<int>(Control::NextMessage));
    editor.ui.boxes.clear();
    editor.ui.answers = {BoxAnswer::No};
    editor.click(static_cast<int>(Control::Preview));

    // The message shown goes alone to the preview label; the question follows.
    QCOMPARE(editor.ui.boxes.size(), std::size_t{1});
    QCOMPARE(qs(editor.ui.boxes[0].text), QStringLiteral("Send all other messages ?"));
    QVERIFY(editor.ui.boxes[0].buttons == BoxButtons::YesNo);
    nlohmann::json state = sign.state(3);
    QVERIFY(!state.is_null());
    QCOMPARE(qs(state["runSequence"].get<std::string>()), QStringLiteral("?"));
    QCOMPARE(qs(textOf(state["textFiles"]["?"])), QStringLiteral("TWO"));
    QCOMPARE(editor.editor().buffer().currentMessage, 1);

    // Yes sends them all, as Send All does.
    editor.ui.boxes.clear();
    editor.ui.answers = {BoxAnswer::Yes};
    editor.click(static_cast<int>(Control::Preview));
    QCOMPARE(editor.ui.boxes.size(), std::size_t{2});
    QCOMPARE(qs(editor.ui.boxes[1].text), kAllSent);
    state = sign.state(5);
    QVERIFY(!state.is_null());
    QCOMPARE(state["rejected"].get<int>(), 0);
    QCOMPARE(qs(state["runSequence"].get<std::string>()), QStringLiteral("AB"));
    QCOMPARE(qs(textOf(state["textFiles"]["A"])), QStringLiteral("ONE"));
    QCOMPARE(qs(textOf(state["textFiles"]["B"])), QStringLiteral("TWO"));
    QCOMPARE(editor.text(), std::string("TWO"));
}

// The serial library cannot open a pseudo-terminal; the termios port behind the same interface can.
void SendAllTest::editorAndCliReachASignOnAPseudoTerminal() {
    SignOnPty sign({"ONE", "TWO"});
    QVERIFY(!sign.sim.pty.empty());
    {
        RunningEditor editor(sign.workspace);
        QVERIFY(editor.started);
        QVERIFY(editor.editor().transport().signFound);
        editor.ui.boxes.clear();
        editor.click(static_cast<int>(Control::SendAll));
        QCOMPARE(editor.ui.boxes.size(), std::size_t{1});
        QCOMPARE(qs(editor.ui.boxes[0].text), kAllSent);
    }
    nlohmann::json state = sign.state(3);
    QVERIFY(!state.is_null());
    QCOMPARE(state["rejected"].get<int>(), 0);
    QCOMPARE(qs(state["runSequence"].get<std::string>()), QStringLiteral("AB"));
    QCOMPARE(qs(textOf(state["textFiles"]["B"])), QStringLiteral("TWO"));

    // The command line's Send All, from a workspace it made for the same device.
    const std::filesystem::path cliWorkspace = sign.workspace.dir / "cli";
    const std::string cli = SIGNCAST_CLI;
    QCOMPARE(std::system((cli + " init " + cliWorkspace.string() + " --display CAFE120 --serial " +
                          sign.sim.pty + " --demo")
                             .c_str()),
             0);
    QCOMPARE(std::system((cli + " -C " + cliWorkspace.string() + " send --all").c_str()), 0);
    state = sign.state(5);
    QVERIFY(!state.is_null());
    QCOMPARE(state["rejected"].get<int>(), 0);
    QVERIFY(qs(textOf(state["textFiles"]["A"])).contains(QStringLiteral("Good morning!")));
}

QTEST_MAIN(SendAllTest)
#include "send_all_test.moc"
