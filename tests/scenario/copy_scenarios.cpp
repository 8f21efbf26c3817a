// One message, two signs: a message of the café board copied through the message bar's menu into
// the workspace of a shop-window sign that lacks its colour and aspect.

#include <QSettings>

#include "scenario.h"
#include "shell/start_dialog.h"
#include "support/run_command.h"

using namespace signcast;
using namespace signcast::scenario;

namespace {

testing::CommandResult cli(const std::string& args) {
    return testing::runCommand(std::string(SIGNCAST_CLI_PATH) + " " + args + " 2>&1");
}

}  // namespace

class CopyScenarios : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aMessageGoesToTheOtherSignThroughTheMenuWithItsChanges();
};

void CopyScenarios::initTestCase() {
    QCoreApplication::setOrganizationName("SignCastCopyScenario");
    QCoreApplication::setApplicationName("copy_scenarios");
    QSettings().clear();
}

void CopyScenarios::aMessageGoesToTheOtherSignThroughTheMenuWithItsChanges() {
    Scenario s("CAFE120");
    const std::string cafe = "-C '" + s.dir.path().string() + "' ";
    QCOMPARE(cli(cafe + "set 1 '{yellow}{shadow}Hi'").status, 0);
    testing::TempFolder other;
    const std::string shop = (other / "shop").string();
    QCOMPARE(cli("init '" + shop + "' --display SHOP80").status, 0);
    // The shop's workspace was opened before, so the menu offers it.
    rememberWorkspace(QString::fromStdString(shop));
    QVERIFY(s.start());

    // A right click on the message bar, then the menu by its keys: the entry, its first
    // workspace. The menu holds the program until it closes, so the pointer and keys go from
    // a command that runs beside it.
    s.ui.answers.push_back(BoxAnswer::Yes);  // message 1 there is replaced
    QWidget* bar = s.window().palettes().messageBar();
    const QPoint at = bar->mapToGlobal(QPoint(bar->width() - 4, bar->height() / 2));
    QCOMPARE(testing::runCommand("(xdotool mousemove " + std::to_string(at.x()) + " " +
                                 std::to_string(at.y()) +
                                 " click 3 sleep 1 key Down key Right sleep 0.5 key Return)"
                                 " >/dev/null 2>&1 &")
                 .status,
             0);
    QTRY_VERIFY_WITH_TIMEOUT(s.ui.boxes.size() >= 2, 15000);

    QCOMPARE(s.ui.boxes[0].buttons, BoxButtons::YesNo);
    QVERIFY2(s.ui.boxes[0].text.find("message 1") != std::string::npos, s.ui.boxes[0].text.c_str());
    const std::string report = s.ui.boxes[1].text;
    QVERIFY2(report.find("Message 1 was copied to " + shop + " as message 1.") == 0,
             report.c_str());
    QVERIFY2(report.find("message run 1 (\"Hi\"): colour 4 -> 0") != std::string::npos,
             report.c_str());
    QVERIFY2(report.find("message run 1 (\"Hi\"): aspect 4 -> 0") != std::string::npos,
             report.c_str());
    const testing::CommandResult shown = cli("-C '" + shop + "' show 1");
    QCOMPARE(shown.status, 0);
    QCOMPARE(QString::fromStdString(shown.out), QStringLiteral("Hi\n"));
    // The café's own message is as it was.
    QCOMPARE(QString::fromStdString(cli(cafe + "show 1").out),
             QStringLiteral("{yellow}{shadow}Hi\n"));
}

QTEST_MAIN(CopyScenarios)
#include "copy_scenarios.moc"
