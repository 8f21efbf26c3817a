// What is saved is what the sign receives: a header cut away in the editor stays away on the sign.

#include "scenario.h"

using namespace signcast;
using namespace signcast::scenario;

class FidelityScenarios : public QObject {
    Q_OBJECT
private slots:
    void aHeaderCutAwayIsNotSentByPreview();
};

void FidelityScenarios::aHeaderCutAwayIsNotSentByPreview() {
    Scenario s("CAFE120", Sign::Loopback);
    QVERIFY(s.start());
    // A person clicks into the text before typing on.
    auto intoText = [&] {
        QWidget* surface = s.window().editSurface();
        Scenario::clickAt(surface->mapToGlobal(surface->rect().center()));
    };
    intoText();
    s.type("MENU");
    s.click(Control::Header);
    intoText();
    s.type("TODAY");
    s.click(Control::Header);
    QVERIFY(std::filesystem::exists(s.dir / "msh0"));

    // Back into the header, all of it selected and cut with the Cut button.
    s.click(Control::Header);
    intoText();
    s.key(Qt::Key_End);
    s.key(Qt::Key_Home, Qt::ShiftModifier);
    s.click(Control::Cut);
    QCOMPARE(Scenario::textOf(s.editor().buffer()), QString());
    s.click(Control::Preview);  // "Send all other messages ?" is answered No

    QVERIFY(!std::filesystem::exists(s.dir / "msh0"));
    const nlohmann::json sign = s.signState(3);
    QVERIFY(!sign.is_null());
    const std::string received = sign.dump();
    QVERIFY(received.find("MENU") != std::string::npos);
    QVERIFY(received.find("TODAY") == std::string::npos);
    QCOMPARE(Scenario::textOf(s.editor().buffer()), QString());
}

QTEST_MAIN(FidelityScenarios)
#include "fidelity_scenarios.moc"
