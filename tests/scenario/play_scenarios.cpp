// The Play window against the message: each page shows the lines the sign holds for it, in their
// places, on every shipped profile, a header stays where it is while its message's pages roll
// under it, and a day and time typed into "At:" plays what the programme runs then, as Send All
// sends it to the sign.

#include <QDateTimeEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "scenario.h"
#include "shell/play_window.h"
#include "shell/surface_widgets.h"
#include "sign/play_timeline.h"

using namespace signcast;
using namespace signcast::scenario;

namespace {

constexpr std::uint8_t kRollUp = 6;

// The face the Play window shows at `seconds` of its loop, dot by dot: true where a dot is lit.
struct Face {
    int columns = 0;
    int rows = 0;
    std::vector<bool> lit;
    bool at(int x, int y) const { return lit[static_cast<std::size_t>(y * columns + x)]; }
    std::vector<bool> row(int y) const {
        return {lit.begin() + y * columns, lit.begin() + (y + 1) * columns};
    }
    int litIn(int top, int bottom) const {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < columns; ++x) n += at(x, y);
        return n;
    }
};

Face faceAt(PlayWindow& play, const Settings& settings, double seconds) {
    play.scrubTo(seconds);
    Scenario::settle();
    const QImage image = imageView(play.face());
    Face face{settings.xres, settings.yres, {}};
    const int pitch = image.width() / settings.xres;
    const QColor unlit(0x20, 0x20, 0x20);
    for (int y = 0; y < face.rows; ++y)
        for (int x = 0; x < face.columns; ++x) {
            const QColor dot = image.pixelColor(x * pitch, y * pitch);
            face.lit.push_back(dot != unlit && dot != Qt::black);
        }
    return face;
}

// A person clicks into the text before using the keys.
void intoText(Scenario& s) {
    QWidget* surface = s.window().editSurface();
    Scenario::clickAt(surface->mapToGlobal(surface->rect().center()));
    // The click gives the main window the keyboard; the window manager may take a moment.
    QVERIFY(QTest::qWaitFor([] { return Scenario::keyboard() != nullptr; }));
}

// Opens the Play window with F5, pressed wherever the keyboard is.
PlayWindow* play(Scenario& s) {
    // What the last send left on screen is gone before the click.
    QTest::qWait(200);
    intoText(s);
    s.key(Qt::Key_F5);
    PlayWindow* window = s.window().playWindow();
    if (!window || !window->timeline() || window->timeline()->pages().empty()) return nullptr;
    window->togglePlaying();  // paused: the test picks the moments
    return window;
}

// The pages as the sign shows them, from what signsim decoded of a text file: each frame's lines,
// as many to a screen as the sign has lines.
std::vector<std::vector<std::string>> signPages(const nlohmann::json& file, int perPage) {
    std::vector<std::vector<std::string>> pages;
    for (const nlohmann::json& frame : file["frames"]) {
        std::vector<std::string> lines{""};
        for (const nlohmann::json& item : frame["items"]) {
            if (item.contains("break"))
                lines.emplace_back();
            else if (item.contains("text"))
                lines.back() += item["text"].get<std::string>();
        }
        if (lines.back().empty() && lines.size() > 1) lines.pop_back();
        for (std::size_t first = 0; first < lines.size();
             first += static_cast<std::size_t>(perPage))
            pages.emplace_back(
                lines.begin() + static_cast<std::ptrdiff_t>(first),
                lines.begin() + static_cast<std::ptrdiff_t>(std::min(
                                    lines.size(), first + static_cast<std::size_t>(perPage))));
    }
    return pages;
}

}  // namespace

class PlayScenarios : public QObject {
    Q_OBJECT
private slots:
    void eachPageShowsTheLinesTheSignHolds_data();
    void eachPageShowsTheLinesTheSignHolds();
    void theHeaderStaysPutWhileThePagesRoll();
    void playAtATypedMomentPlaysWhatSendAllSendsThen();
};

void PlayScenarios::eachPageShowsTheLinesTheSignHolds_data() {
    QTest::addColumn<QString>("display");
    for (const char* display : {"SHOP80", "CAFE120", "HALL160", "BOARD8", "COLOR96"})
        QTest::newRow(display) << display;
}

// Lines of growing length, more than a page of them, sent with Send All: page by page, the bands
// of the Play window's face that show a line are those of the lines signsim decoded for that page,
// each wider than the one above.
void PlayScenarios::eachPageShowsTheLinesTheSignHolds() {
    QFETCH(QString, display);
    Scenario s(display.toStdString());
    std::string text;
    const std::vector<std::string> lines{"I",         "II",        "III",     "IIII",
                                         "IIIII",     "IIIIII",    "IIIIIII", "IIIIIIII",
                                         "IIIIIIIII", "IIIIIIIIII"};
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r" : "") + lines[i];
    s.writeMessages({text});
    QVERIFY(s.start());
    const Settings& settings = s.editor().settings();
    const int perPage = std::max(1, settings.numberOfLines);
    s.click(Control::SendAll);
    const nlohmann::json sign = s.signState(3);
    QVERIFY(!sign.is_null());
    QCOMPARE(sign["rejected"].get<int>(), 0);
    const auto onSign = signPages(sign["textFiles"]["A"], perPage);

    PlayWindow* window = play(s);
    QVERIFY(window);
    const int band = settings.yres / perPage;
    const std::vector<PageMark>& pages = window->timeline()->pages();
    QCOMPARE(pages.size(), onSign.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const Face face = faceAt(*window, settings, pages[p].start + pages[p].length - 0.05);
        int above = 0;
        for (int j = 0; j < perPage; ++j) {
            const std::size_t line = static_cast<std::size_t>(j);
            const int lit = face.litIn(j * band, (j + 1) * band);
            const QString where = QStringLiteral("page %1, band %2").arg(p + 1).arg(j + 1);
            if (line < onSign[p].size() && !onSign[p][line].empty()) {
                QVERIFY2(lit > above, qPrintable(where + " should show line " +
                                                 QString::fromStdString(onSign[p][line])));
                above = lit;
            } else {
                QVERIFY2(lit == 0, qPrintable(where + " should be dark"));
            }
        }
    }
}

// "CAFE MENU" above a message of two pages that roll up: all through the second page's entry the
// header's rows stay as they are, and none of them shows up among the message's rows.
void PlayScenarios::theHeaderStaysPutWhileThePagesRoll() {
    Scenario s("CAFE120");
    {
        // Message 0 and its header as the editor saves them, every page in Roll up (mode 6).
        testing::RecordingUi quiet;
        Reports reports(quiet);
        Settings settings;
        QVERIFY(readSettings(s.dir.path(), settings, reports) == ReadStatus::Ok);
        MessageFiles files(s.dir.path(), settings, reports);
        auto buffer = std::make_unique<MessageBuffer>(settings.colourModel());
        for (auto [text, kind] : {std::pair{std::string("CAFE MENU"), FileKind::Header},
                                  std::pair{std::string("SOUP\rTEA 2"), FileKind::Message}}) {
            clearBuffer(*buffer, ClearKind::FullReset);
            for (char c : text) {
                const auto at = static_cast<std::size_t>(buffer->length++);
                buffer->text.chars[at] = static_cast<std::uint8_t>(c);
                buffer->text.pageModes[at] = kRollUp;
            }
            QVERIFY((kind == FileKind::Header
                         ? files.saveHeader(*buffer, 0)
                         : files.saveMessage(*buffer, 0)) == SaveStatus::Saved);
        }
    }
    QVERIFY(s.start());

    PlayWindow* window = play(s);
    QVERIFY(window);
    const Settings& settings = s.editor().settings();
    const std::vector<PageMark>& pages = window->timeline()->pages();
    QCOMPARE(pages.size(), std::size_t{2});
    const int headerRows = settings.yres / 2;
    const Face held = faceAt(*window, settings, pages[1].start + pages[1].length - 0.05);
    QVERIFY(held.litIn(0, headerRows) > 0);
    QVERIFY(held.litIn(headerRows, settings.yres) > 0);
    std::vector<std::vector<bool>> headerRowsLit;
    for (int y = 0; y < headerRows; ++y)
        if (held.litIn(y, y + 1) > 0) headerRowsLit.push_back(held.row(y));

    for (double t = 0.02; t < 0.5; t += 0.04) {
        const Face face = faceAt(*window, settings, pages[1].start + t);
        for (int y = 0; y < headerRows; ++y)
            QVERIFY2(face.row(y) == held.row(y),
                     qPrintable(QStringLiteral("header row %1 moved at %2 s").arg(y).arg(t)));
        for (int y = headerRows; y < settings.yres; ++y)
            QVERIFY2(std::find(headerRowsLit.begin(), headerRowsLit.end(), face.row(y)) ==
                         headerRowsLit.end(),
                     qPrintable(
                         QStringLiteral("the header rolls through row %1 at %2 s").arg(y).arg(t)));
    }
}

// The lunch menu on weekdays, the weekend's message on Saturday and Sunday: Saturday noon, typed
// into the Play window's date-time field, plays the weekend's message alone, with the week's dark
// times among the warnings; the service's send at that moment leaves the same message out.
void PlayScenarios::playAtATypedMomentPlaysWhatSendAllSendsThen() {
    Scenario s("CAFE120");
    s.writeMessages({"LUNCH", "WEEKEND"});
    s.dir.write("schedule.txt", "1 mon-fri 11:00-14:00\n2 sat,sun\n");
    QVERIFY(s.start());
    intoText(s);
    s.key(Qt::Key_F5, Qt::ShiftModifier);
    PlayWindow* window = s.window().playWindow();
    QVERIFY(window && window->isVisible());
    // Clicked in the Play window itself: the editor's window beneath holds the same point of the
    // screen, and which of the two a lookup by point finds depends on when the window manager
    // has stacked them.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::mouseClick(window->atPickedButton(), Qt::LeftButton);
    Scenario::settle();
    QVERIFY(window->atPickedButton()->isChecked());
    // A double click takes the year; each part typed whole moves on to the next.
    QDateTimeEdit* picker = window->atPicker();
    QTest::mouseDClick(picker, Qt::LeftButton, Qt::NoModifier,
                       QPoint(picker->height() / 2, picker->height() / 2));
    Scenario::settle();
    s.type(QStringLiteral("202612191200"));
    QTRY_COMPARE(window->atPicker()->dateTime(), QDateTime(QDate(2026, 12, 19), QTime(12, 0)));
    QTRY_COMPARE(s.editor().playedMessages(), std::vector<int>{1});
    QCOMPARE(window->timeline()->pages().size(), std::size_t{1});
    QStringList warnings;
    for (int i = 0; i < window->warningList()->count(); ++i)
        warnings << window->warningList()->item(i)->text();
    QVERIFY2(warnings.contains(QStringLiteral("Nothing runs from Mon 2026-12-21 00:00 to Mon "
                                              "2026-12-21 11:00: the sign goes dark.")),
             qPrintable(warnings.join('\n')));
    QVERIFY(s.ui.boxes.empty());

    // The same moment through signcast-cli, as the installed timer sends it.
    const testing::CommandResult sent =
        testing::runCommand(std::string(SIGNCAST_CLI_PATH) + " -C '" + s.dir.path().string() +
                            "' send --all --at '2026-12-19 12:00' 2>&1");
    QVERIFY2(sent.status == 0, sent.out.c_str());
    // The start-up's search and time format, then the send's search and transmission.
    const nlohmann::json state = s.signState(4);
    const std::string sequence = state["runSequence"].get<std::string>();
    QCOMPARE(sequence.size(), std::size_t{1});
    QCOMPARE(testing::textOf(state["textFiles"][sequence]), std::string("WEEKEND"));
}

QTEST_MAIN(PlayScenarios)
#include "play_scenarios.moc"
