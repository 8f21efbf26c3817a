// Send All from the editor's button to signsim over loopback TCP.

#include <QtTest>

#include "shell_fixture.h"
#include "support/signsim_process.h"

using namespace signcast;
using namespace signcast::testing;

class SendAllTest : public QObject {
    Q_OBJECT
private slots:
    void sendAllReachesTheSign();
};

void SendAllTest::sendAllReachesTheSign() {
    ShellWorkspace workspace;
    writeMessages(workspace, {"ONE", "TWO", "THREE"});
    Signsim sim(SIGNSIM_PATH, workspace.dir / "state.json", workspace.dir / "CAFE120.ini");
    QVERIFY(sim.tcpPort != 0);
    workspace.set("COM", "1");
    workspace.set("EthernetEnabled", "1");
    workspace.set("IPAddress", "127.0.0.1");
    workspace.set("IPPort", std::to_string(sim.tcpPort));

    RunningEditor editor(workspace);
    QVERIFY(editor.started);
    QVERIFY(editor.editor().transport().signFound);
    // Message 2 is switched off on its own page, then the user goes back to message 1 and sends.
    editor.click(static_cast<int>(Control::NextMessage));
    editor.click(static_cast<int>(Control::MessageOnOff));
    editor.click(static_cast<int>(Control::FirstMessage));
    editor.ui.boxes.clear();
    editor.click(static_cast<int>(Control::SendAll));

    QCOMPARE(editor.ui.boxes.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(editor.ui.boxes[0].text),
             QStringLiteral("All active messages have been sent to your sign.\n"
                            "(A message is active only if its On/Off light is green)."));
    QCOMPARE(QString::fromStdString(editor.ui.boxes[0].caption), QString());
    nlohmann::json state = signsimState(workspace.dir / "state.json", 3);
    QVERIFY(!state.is_null());
    QCOMPARE(state["rejected"].get<int>(), 0);
    QCOMPARE(QString::fromStdString(state["runSequence"].get<std::string>()), QStringLiteral("AB"));
    QCOMPARE(QString::fromStdString(textOf(state["textFiles"]["A"])), QStringLiteral("ONE"));
    QCOMPARE(QString::fromStdString(textOf(state["textFiles"]["B"])), QStringLiteral("THREE"));
    // The editor is back on the message it showed.
    QCOMPARE(editor.editor().buffer().currentMessage, 0);
    QCOMPARE(editor.text(), std::string("ONE"));
}

QTEST_MAIN(SendAllTest)
#include "send_all_test.moc"
