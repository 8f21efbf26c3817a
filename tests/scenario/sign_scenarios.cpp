// The sign as its owner meets it: the status line says where it stands, a send to a sign that
// never reads shows its progress and can be cancelled and is never called sent, and one failure
// gives one box.

#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <atomic>

#include "scenario.h"

using namespace signcast;
using namespace signcast::scenario;

namespace {

const std::string kAllSent =
    "All active messages have been sent to your sign.\n"
    "(A message is active only if its On/Off light is green).";

// Watches for the progress window of sign I/O while the editor is busy with it, and clicks its
// Cancel button where it stands on screen when told to.
class ProgressWatch : public QObject {
public:
    explicit ProgressWatch(bool cancel) : cancel_(cancel) {
        timer_.callOnTimeout(this, [this] { look(); });
        timer_.start(50);
    }
    QString label;  // what the window said when first seen
    bool cancelShown = false;

private:
    void look() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QProgressDialog*>(window);
            if (!dialog || !dialog->isVisible()) continue;
            if (label.isEmpty()) label = dialog->labelText();
            auto* cancel = dialog->findChild<QPushButton*>();
            cancelShown |= cancel && cancel->isVisible();
            if (cancel_ && cancel && cancel->isVisible()) {
                cancel_ = false;
                Scenario::clickAt(cancel->mapToGlobal(cancel->rect().center()));
            }
        }
    }
    bool cancel_;
    QTimer timer_;
};

int boxesCaptioned(const Scenario& s, std::string_view caption) {
    int count = 0;
    for (const MessageBox& box : s.ui.boxes) count += box.caption == caption;
    return count;
}

QString signStatus(Scenario& s) { return s.window().signStatus()->toolTip(); }

QString place(int port) { return QStringLiteral("127.0.0.1:%1").arg(port); }

}  // namespace

class SignScenarios : public QObject {
    Q_OBJECT
private slots:
    void theStatusLineTellsWhereTheSignStandsAndWhatWasSent();
    void aSignNotFoundIsLookedForAgainAtAClick();
    void aSendToASignThatNeverReadsCanBeCancelled();
    void aSendToASignThatNeverReadsIsNotCalledSent();
    void aRefusedConnectionIsOneBox();
};

void SignScenarios::theStatusLineTellsWhereTheSignStandsAndWhatWasSent() {
    Scenario s;
    QVERIFY(s.start());
    const QString found = "Sign at " + place(s.sim->tcpPort);
    QCOMPARE(signStatus(s), found);

    s.type("OPEN");
    s.ui.answers = {BoxAnswer::No};
    s.click(Control::Preview);
    QVERIFY(!s.signState(3).is_null());
    QVERIFY(signStatus(s).startsWith(found + " - this message sent at "));
    s.click(Control::SendAll);
    QVERIFY(!s.signState(4).is_null());
    QVERIFY(signStatus(s).startsWith(found + " - all messages sent at "));
    // The time is the clock's, hours and minutes.
    QVERIFY(QRegularExpression(" \\d\\d:\\d\\d$").match(signStatus(s)).hasMatch());

    // A sign that has gone away: the send fails and the status line says so.
    s.sim->stop();
    s.ui.boxes.clear();
    s.click(Control::SendAll);
    QCOMPARE(boxesCaptioned(s, "Error # 4"), 1);
    QVERIFY(signStatus(s).startsWith(found + " - last send failed at "));
}

void SignScenarios::aSignNotFoundIsLookedForAgainAtAClick() {
    // A sign that hangs up until it is switched on, then answers as a sign does.
    std::atomic<bool> switchedOn = false;
    testing::TcpSign sign([&](int connection, const std::atomic<bool>&) {
        if (!switchedOn) return;
        std::string received;
        char byte = 0;
        while (::recv(connection, &byte, 1, 0) == 1 && byte != 0x04) received += byte;
        if (received.find("\x02"
                          "F\"") != std::string::npos) {
            const std::string answer =
                "\x01Z00\x02"
                "E\"01CAFE\x03"
                "0000\x04";
            ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
        }
        while (::recv(connection, &byte, 1, 0) == 1) {
        }
    });
    Scenario s("CAFE120", Sign::None);
    s.set("COM", "1");
    s.set("EthernetEnabled", "1");
    s.set("IPAddress", "127.0.0.1");
    s.set("IPPort", std::to_string(sign.port));
    QVERIFY(s.start());
    QCOMPARE(s.ui.boxes.size(), std::size_t{1});
    QCOMPARE(signStatus(s), QStringLiteral("Sign not found: click to search again"));

    switchedOn = true;
    QLabel* status = s.window().signStatus();
    Scenario::clickAt(status->mapToGlobal(QPoint(10, status->height() / 2)));
    QVERIFY(s.editor().transport().signFound);
    QCOMPARE(signStatus(s), "Sign at " + place(sign.port));
    QCOMPARE(s.ui.boxes.size(), std::size_t{1});
    // The keyboard is back on the text.
    s.type("HI");
    QCOMPARE(Scenario::textOf(s.editor().buffer()), QStringLiteral("HI"));
}

void SignScenarios::aSendToASignThatNeverReadsCanBeCancelled() {
    Scenario s("CAFE120", Sign::NeverReads);
    s.set("IPTimeout", "60000");
    {
        // The search waits for the answer with Cancel too; cancelled, it is one box.
        ProgressWatch watch(true);
        QVERIFY(s.start());
        QVERIFY(watch.cancelShown);
    }
    QCOMPARE(s.ui.boxes.size(), std::size_t{1});
    QCOMPARE(s.ui.boxes[0].caption, std::string("Error # 1"));
    s.ui.boxes.clear();

    s.type("HELLO");
    ProgressWatch watch(true);
    s.click(Control::SendAll);
    QVERIFY2(watch.cancelShown, "the send showed no Cancel");
    QVERIFY(watch.label.contains(QLatin1String("127.0.0.1")));
    // Cancelled is not sent, and it is nothing to report either.
    QVERIFY2(s.ui.boxes.empty(), s.ui.boxes.empty() ? "" : s.ui.boxes[0].text.c_str());
    QVERIFY(signStatus(s).contains(QLatin1String("last send failed at")));
    s.key(Qt::Key_End);
    s.type(" AGAIN");
    QCOMPARE(Scenario::textOf(s.editor().buffer()), QStringLiteral("HELLO AGAIN"));
}

void SignScenarios::aSendToASignThatNeverReadsIsNotCalledSent() {
    Scenario s("CAFE120", Sign::NeverReads);
    QVERIFY(s.start());
    s.ui.boxes.clear();
    s.type("HELLO");
    ProgressWatch watch(false);
    s.click(Control::SendAll);
    QVERIFY2(watch.cancelShown, "the send showed no progress window with Cancel");
    QCOMPARE(s.ui.boxes.size(), std::size_t{1});
    QCOMPARE(s.ui.boxes[0].caption, std::string("Error # 4"));
    QVERIFY(s.ui.boxes[0].text != kAllSent);
    s.key(Qt::Key_End);
    s.type(" AGAIN");
    QCOMPARE(Scenario::textOf(s.editor().buffer()), QStringLiteral("HELLO AGAIN"));
}

void SignScenarios::aRefusedConnectionIsOneBox() {
    int closedPort = 0;
    { closedPort = testing::TcpSign(nullptr, false).port; }
    Scenario s("CAFE120", Sign::None);
    s.set("COM", "1");
    s.set("EthernetEnabled", "1");
    s.set("IPAddress", "127.0.0.1");
    s.set("IPPort", std::to_string(closedPort));
    QVERIFY(s.start());
    QCOMPARE(s.ui.boxes.size(), std::size_t{1});
    QCOMPARE(s.ui.boxes[0].caption, std::string("Error # 4"));
    QVERIFY(s.ui.boxes[0].text.find("Connection refused") != std::string::npos);
    QCOMPARE(signStatus(s), QStringLiteral("Sign not found: click to search again"));
}

QTEST_MAIN(SignScenarios)
#include "sign_scenarios.moc"
