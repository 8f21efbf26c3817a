/*
 * Runs the editor on temporary workspaces and checks what a user would notice: text, status line,
 * pop-ups, tips, message boxes and saved files. A test first prepares its workspace, through
 * writeMessages, set or setProfile, and then builds a RunningEditor, which starts the editor on
 * those files. Clicks and key events drive the window, and results are read back from the buffer,
 * the widgets or the disk. Message boxes collect in ui.boxes, where tests count them and read
 * their text, and ui.answers supplies replies to questions.
 */
#include <QClipboard>
#include <QTextBlock>
#include <QToolButton>
#include <QtTest>

#include "shell/help_window.h"
#include "shell/key_codes.h"
#include "shell/palettes.h"
#include "shell_fixture.h"

using namespace signcast;
using namespace signcast::testing;

namespace {

// Turns a named control into the plain number that the window, the tool bar and click take.
int control(Control c) { return static_cast<int>(c); }

QStringList listTexts(MainWindow& window, Control list) {
    QStringList texts;
    QComboBox* combo = window.palettes().toolBar()->list(control(list));
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    return texts;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void startUpShowsMessageZero();
    void typingReachesTheBufferAndRepaints();
    void caretBlinksAndTypingShowsIt();
    void pasteTakesOtherProgramsTextForTheSign();
    void nextOnTheLastMessageCreatesOne();
    void newMessageRenumbersTheLaterOnes();
    void fontSizesFollowTheProfile_data();
    void fontSizesFollowTheProfile();
    void colourButtonsFollowTheirKeys();
    void popUpsAreMadeWhenFirstOpened();
    void aMissingPopUpTemplateEndsStartUp();
    void tipOverFirstButton();
    void hiddenKeys_data();
    void hiddenKeys();
    void f1OpensTheGuide();
    void everyGuidePageHasTheSameReadableBar();
    void closingWritesPlacementAndZoom();
    void closingWithAFailedSaveKeepsTheWindowOpen();
    void missingFontsGiveOneBox();
};

void MainWindowTest::startUpShowsMessageZero() {
    ShellWorkspace workspace;
    writeMessages(workspace, {"OPEN 7 DAYS", "SOUP"});
    RunningEditor editor(workspace);
    QVERIFY(editor.started);
    QVERIFY(editor.ui.boxes.empty());
    QCOMPARE(editor.window().windowTitle(), QStringLiteral("CAFE120  Signcast II - 2.4.0.0"));
    QCOMPARE(editor.editor().buffer().currentMessage, 0);
    QCOMPARE(editor.text(), std::string("OPEN 7 DAYS"));
    // Messages count from 0 inside and from 1 for the user: currentMessage 0 shows as Message 1,
    // and /2 is how many there are.
    QCOMPARE(editor.window().statusLine(), QStringLiteral("Page 1  - Message 1  /2  "));
    // The sign box is black and some of its LEDs are lit.
    QImage surface = editor.window().editSurface()->grab().toImage();
    QRect area = editor.window().editSurface()->textArea();
    QCOMPARE(surface.pixelColor(area.x() + 2, area.y() + 2), QColor(0xC0, 0xC0, 0xC0));
    // The scan covers 290 x 50 pixels, starting 10 pixels inside the text area. The grey tested
    // above has a red value of 192, over the threshold of 128 too, so the scan must keep clear of
    // it.
    int lit = 0;
    for (int x = area.x() + 10; x < area.x() + 300; ++x)
        for (int y = area.y() + 10; y < area.y() + 60; ++y)
            if (surface.pixelColor(x, y).red() > 0x80) ++lit;
    QVERIFY(lit > 50);
}

void MainWindowTest::typingReachesTheBufferAndRepaints() {
    ShellWorkspace workspace;
    RunningEditor editor(workspace);
    QVERIFY(editor.started);
    QImage before = editor.window().editSurface()->grab().toImage();
    QTest::keyClicks(&editor.window(), "Hi");
    QTest::keyClick(&editor.window(), Qt::Key_Return);
    QKeyEvent accent(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier,
                     QString::fromUtf8("\xc3\xa9"));
    QApplication::sendEvent(&editor.window(), &accent);  // code 233 in the sign's character set
    QCOMPARE(editor.text(), std::string("Hi\r\xe9"));
    // Left puts the caret between the line break and the accented letter, so Backspace removes the
    // break and joins the lines.
    QTest::keyClick(&editor.window(), Qt::Key_Left);
    QTest::keyClick(&editor.window(), Qt::Key_Backspace);
    QCOMPARE(editor.text(), std::string("Hi\xe9"));
    QImage after = editor.window().editSurface()->grab().toImage();
    QVERIFY(before != after);
}

void MainWindowTest::pasteTakesOtherProgramsTextForTheSign() {
    ShellWorkspace workspace;
    RunningEditor editor(workspace);
    QVERIFY(editor.started);
    // The literal is split because a hex escape takes in all hex digits that follow: b3 directly
    // before the letter d would be read as one longer number. The expected strings below are split
    // after f3 for the same reason.
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8("\xc5\x81\xc3\xb3"
                          "d\xc5\xba "));
    QTest::keyClick(&editor.window(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editor.text(), std::string("L\xf3"
                                        "dz "));
    // One box names both replaced characters. The o acute is not among them, since it is kept, as
    // byte F3.
    QCOMPARE(editor.ui.boxes.size(), std::size_t{1});
    QCOMPARE(editor.ui.boxes[0].text,
             std::string("The sign cannot show some of the pasted characters; they were replaced: "
                         "\xc5\x81 -> L, \xc5\xba -> z"));
    // The Paste button takes it too; the same text from the clipboard is not told twice.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("Caf\xc3\xa9"));
    editor.click(static_cast<int>(Control::Paste));
    // The paste goes in at the caret, behind the trailing space of the first one. The e acute is
    // kept as byte E9, so nothing is replaced and the box count stays at one.
    QCOMPARE(editor.text(), std::string("L\xf3"
                                        "dz Caf\xe9"));
    QCOMPARE(editor.ui.boxes.size(), std::size_t{1});
}

void MainWindowTest::caretBlinksAndTypingShowsIt() {
    ShellWorkspace workspace;
    RunningEditor editor(workspace);
    QVERIFY(editor.started);
    EditSurfaceWidget* surface = editor.window().editSurface();
    surface->setCaretVisible(true);
    QVERIFY(surface->caretShown());
    // QTRY_VERIFY runs the event loop until the condition holds or its time runs out, which lets
    // the caret blink. Dark, lit and dark again proves that the blink repeats, and leaves the
    // caret dark for the key press.
    QTRY_VERIFY(!surface->caretShown());
    QTRY_VERIFY(surface->caretShown());
    QTRY_VERIFY(!surface->caretShown());
    QTest::keyClick(&editor.window(), Qt::Key_A);
    // Tested at once, without waiting, so the key itself must bring the caret back, not the next
    // blink.
    QVERIFY(surface->caretShown());
    surface->setCaretVisible(false);
    QVERIFY(!surface->caretShown());
}

void MainWindowTest::nextOnTheLastMessageCreatesOne() {
    ShellWorkspace workspace;
    writeMessages(workspace, {"A", "B"});
    RunningEditor editor(workspace);
    editor.click(control(Control::LastMessage));
    QCOMPARE(editor.editor().buffer().currentMessage, 1);
    // Message 1 is the last of two, so Next creates message 2. It is empty, and its file msg2
    // exists before anything is typed.
    editor.click(control(Control::NextMessage));
    QCOMPARE(editor.editor().buffer().currentMessage, 2);
    QCOMPARE(editor.text(), std::string());
    QVERIFY(std::filesystem::exists(workspace.dir / "msg2"));
    editor.click(control(Control::FirstMessage));
    QCOMPARE(editor.text(), std::string("A"));
    editor.click(control(Control::LastMessage));
    QCOMPARE(editor.editor().buffer().currentMessage, 2);
    QCOMPARE(editor.window().statusLine(), QStringLiteral("Page 1  - Message 3  /3  "));
}

void MainWindowTest::newMessageRenumbersTheLaterOnes() {
    ShellWorkspace workspace;
    writeMessages(workspace, {"M0", "M1", "M2", "M3", "M4", "M5"});
    RunningEditor editor(workspace);
    for (int i = 0; i < 3; ++i) editor.click(control(Control::NextMessage));
    QCOMPARE(editor.text(), std::string("M3"));
    // The new message takes number 3, and M3, M4 and M5 move up to 4, 5 and 6. Next therefore
    // finds M3 again, and the last number is 6 for seven messages.
    editor.click(control(Control::NewMessage));
    QCOMPARE(editor.editor().buffer().currentMessage, 3);
    QCOMPARE(editor.text(), std::string());
    QCOMPARE(editor.editor().palette().headerIcon, kIconNoHeader);
    QCOMPARE(editor.editor().lastMessageNumber(), 6);
    editor.click(control(Control::NextMessage));
    QCOMPARE(editor.text(), std::string("M3"));
    editor.click(control(Control::LastMessage));
    QCOMPARE(editor.text(), std::string("M5"));
}

void MainWindowTest::fontSizesFollowTheProfile_data() {
    QTest::addColumn<QString>("ss5");
    QTest::addColumn<QStringList>("sizes");
    QTest::addColumn<QString>("selected");
    // The ss5 setting adds size 5 at the front of the list. The selection must stay on 7, which is
    // entry 1 with it and entry 0 without it.
    QTest::newRow("with ss5") << "1" << QStringList{"5", "7", "16", "15"} << "7";
    QTest::newRow("without ss5") << "0" << QStringList{"7", "16", "15"} << "7";
}

void MainWindowTest::fontSizesFollowTheProfile() {
    QFETCH(QString, ss5);
    QFETCH(QStringList, sizes);
    QFETCH(QString, selected);
    ShellWorkspace workspace;
    workspace.setProfile("CAFE120", "Font", "ss5", ss5.toStdString());
    RunningEditor editor(workspace);
    QVERIFY(editor.started);
    QCOMPARE(listTexts(editor.window(), Control::FontSizeList), sizes);
    QCOMPARE(
        editor.window().palettes().toolBar()->list(control(Control::FontSizeList))->currentText(),
        selected);
    // The percentages are padded to three digits, so the leading space is part of the expected
    // text.
    QCOMPARE(listTexts(editor.window(), Control::ZoomList),
             (QStringList{" 50 %", " 75 %", "100 %", "150 %", "200 %", "300 %", "400 %", "600 %"}));
    QCOMPARE(listTexts(editor.window(), Control::SpeedList).size(), 6);
}

void MainWindowTest::colourButtonsFollowTheirKeys() {
    ShellWorkspace workspace;
    // The number in the key is not the offset of the button: Color4 disables 1033, which is 1026 +
    // 7, while 1030, which is 1026 + 4, stays enabled.
    workspace.setProfile("CAFE120", "Colors", "Color4", "No");
    RunningEditor editor(workspace);
    QVERIFY(editor.started);
    QVERIFY(!editor.window().control(1033)->isEnabled());
    QVERIFY(editor.window().control(1030)->isEnabled());
    QVERIFY(editor.window().control(1026)->isEnabled());
    editor.click(control(Control::OpenColourPalette));
    PaletteWindow* colour = editor.window().palettes().popup(Popup::Colour);
    QVERIFY(colour->isVisible());
    QCOMPARE(colour->width(), 123);
    // Choosing a colour closes the pop-up; button 1028 sets colour 2, its distance from 1026.
    editor.click(1028);
    QVERIFY(!colour->isVisible());
    QCOMPARE(editor.editor().buffer().current.colour, 2);
}

void MainWindowTest::popUpsAreMadeWhenFirstOpened() {
    ShellWorkspace workspace;
    RunningEditor editor(workspace);
    QVERIFY(editor.started);
    Palettes& palettes = editor.window().palettes();
    // madePopup has to answer without making the pop-up: Colour is asked about here and must still
    // be unmade at the end.
    for (Popup p : {Popup::Colour, Popup::FontOneRow, Popup::FontTwoRows, Popup::Animation})
        QVERIFY(!palettes.madePopup(p));
    // The bars' pictures, drawn on a second thread, are all in place.
    for (PaletteWindow* bar : {palettes.messageBar(), palettes.toolBar()}) {
        // Without this check an empty slot list would let the loop below pass with nothing tested.
        QVERIFY(!bar->iconSlots().empty());
        for (const PaletteWindow::IconSlot& slot : bar->iconSlots()) {
            QVERIFY(!bar->button(slot.control)->icon().isNull());
            QVERIFY(bar->picture(slot.control) != 0);
        }
    }
    editor.click(control(Control::OpenAnimationPalette));
    QVERIFY(palettes.popupVisible(Popup::Animation));
    QVERIFY(!palettes.madePopup(Popup::Colour));
}

// Pop-ups are made late, but a missing template must show at start-up: start gives Ended, and the
// one box names the template.
void MainWindowTest::aMissingPopUpTemplateEndsStartUp() {
    ShellWorkspace workspace;
    TempFolder resources;
    // The test deletes templates, so it works on a copy and leaves the real resource folder whole
    // for the other tests.
    std::filesystem::copy(SIGNCAST_RESOURCE_DIR, resources.path(),
                          std::filesystem::copy_options::recursive);
    // Whichever colour palette the text size chooses.
    std::filesystem::remove(resources / "templates" / "PALETTE1.tpl");
    std::filesystem::remove(resources / "templates" / "PALETTE2.tpl");
    FakeUi ui;
    Application application(ui, ResourceFolder(resources.path()));
    QCOMPARE(application.start(workspace.dir.path()), StartStatus::Ended);
    QCOMPARE(ui.boxes.size(), std::size_t{1});
    QVERIFY(ui.boxes[0].text.find("PALETTE") != std::string::npos);
}

void MainWindowTest::tipOverFirstButton() {
    ShellWorkspace workspace;
    RunningEditor editor(workspace);
    MainWindow& window = editor.window();
    QWidget* first = window.control(control(Control::FirstMessage));
    // The cursor is really placed on the button, but tipTick is called by hand, so the test need
    // not wait for the timer.
    QCursor::setPos(first->mapToGlobal(first->rect().center()));
    window.tipTick();
    QVERIFY(window.tipWindow()->isVisible());
    QCOMPARE(window.tips().index(), 1);
    // The tip has to open below the button, with one pixel of tolerance.
    QVERIFY(window.tipWindow()->geometry().top() >=
            first->mapToGlobal(QPoint(0, first->height())).y() - 1);
    // Moving within the same button keeps the countdown going.
    QCursor::setPos(first->mapToGlobal(first->rect().center() + QPoint(1, 0)));
    // After the tick that showed the tip, four more leave it up, and the fifth hides it and stops
    // the timer. Had the one-pixel move restarted the countdown, the tip would outlast that fifth
    // tick.
    for (int tick = 0; tick < 4; ++tick) {
        window.tipTick();
        QVERIFY(window.tipWindow()->isVisible());
    }
    window.tipTick();
    QVERIFY(!window.tipWindow()->isVisible());
    QVERIFY(!window.tipTimer().isActive());
}

void MainWindowTest::hiddenKeys_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("boxes");
    // The box spells out the message: A and B as they are, the line break as [0d] and a new line,
    // the space as [20], then the length, 4. The second Num Lock shows it again without a new
    // Ctrl.
    QTest::newRow("Ctrl, Num Lock twice")
        << QList<int>{Qt::Key_Control, Qt::Key_NumLock, Qt::Key_NumLock}
        << QStringList{"AB[0d]\n[20] : 4", "AB[0d]\n[20] : 4"};
    // A letter between Ctrl and Num Lock breaks the sequence, so no box appears.
    QTest::newRow("Ctrl, A, Num Lock")
        << QList<int>{Qt::Key_Control, Qt::Key_A, Qt::Key_NumLock} << QStringList{};
    QTest::newRow("Ctrl, Shift, Num Lock")
        << QList<int>{Qt::Key_Control, Qt::Key_Shift, Qt::Key_NumLock}
        << QStringList{"Signcast 2.4.0\nLED sign message editor\nWritten by the Signcast team"};
}

void MainWindowTest::hiddenKeys() {
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, boxes);
    ShellWorkspace workspace;
    writeMessages(workspace, {"AB\r "});
    RunningEditor editor(workspace);
    // Key-downs only: the letters do not type, and the text stays as written.
    for (int key : keys) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&editor.window(), &press);
    }
    QStringList shown;
    for (const MessageBox& box : editor.ui.boxes) {
        QCOMPARE(QString::fromStdString(box.caption), QStringLiteral("Maintenance"));
        shown << QString::fromStdString(box.text);
    }
    QCOMPARE(shown, boxes);
}

void MainWindowTest::f1OpensTheGuide() {
    ShellWorkspace workspace;
    RunningEditor editor(workspace);
    QTest::keyClick(&editor.window(), Qt::Key_F1);
    QCOMPARE(editor.helpPages.size(), std::size_t{1});
    QVERIFY(editor.helpPages[0].isLocalFile());
    QVERIFY(editor.helpPages[0].toLocalFile().endsWith(QStringLiteral("help/index.html")));
    QVERIFY(QFile::exists(editor.helpPages[0].toLocalFile()));
}

// The guide's bar as the editor's own help window shows it: links apart, the same on every page.
void MainWindowTest::everyGuidePageHasTheSameReadableBar() {
    const QString bar = QStringLiteral(
        "Start | Buttons and palettes | Messages | Sending | Connecting your sign | Settings | "
        "Troubleshooting");
    HelpWindow help(nullptr);
    int pages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "help")) {
        if (entry.path().extension() != ".html") continue;
        help.setSource(QUrl::fromLocalFile(QString::fromStdString(entry.path().string())));
        // The bar has to be the very first text block of the page; only white space round it is
        // ignored.
        QCOMPARE(help.document()->firstBlock().text().trimmed(), bar);
        ++pages;
    }
    // Guards against a folder with few or no pages, where the loop would pass with little or
    // nothing tested.
    QVERIFY(pages > 5);
}

void MainWindowTest::closingWritesPlacementAndZoom() {
    ShellWorkspace workspace;
    workspace.set("Zoom", "3");
    // Within the offscreen screen's 800 x 600, which no window outgrows.
    workspace.set("WindowX", "0");
    workspace.set("WindowY", "0");
    workspace.set("WindowDX", "700");
    workspace.set("WindowDY", "500");
    writeMessages(workspace, {"KEEP"});
    {
        // The inner scope destroys the first editor before its settings file is read and before a
        // second editor opens the same workspace.
        RunningEditor editor(workspace);
        QTest::keyClick(&editor.window(), Qt::Key_End);
        QTest::keyClicks(&editor.window(), "ME");
        editor.window().close();
    }
    std::string ini = workspace.dir.read("Editor.ini");
    // A space follows the value, and the line may end in LF or CRLF. In the checks below that
    // space also ends the number, so 7000 would not pass for 700.
    QVERIFY2(
        ini.find("Zoom=3 \n") != std::string::npos || ini.find("Zoom=3 \r\n") != std::string::npos,
        ini.c_str());
    // The placement comes back as it was read: the frame is not added on every run.
    QVERIFY2(ini.find("WindowDX=700 ") != std::string::npos, ini.c_str());
    QVERIFY(ini.find("WindowDY=500 ") != std::string::npos);
    // A second run reads the message from disk, which shows that closing saved the text as well as
    // the settings.
    RunningEditor again(workspace);
    QCOMPARE(again.text(), std::string("KEEPME"));
}

void MainWindowTest::closingWithAFailedSaveKeepsTheWindowOpen() {
    ShellWorkspace workspace;
    writeMessages(workspace, {"KEEP"});
    RunningEditor editor(workspace);
    QTest::keyClick(&editor.window(), Qt::Key_End);
    QTest::keyClicks(&editor.window(), "ME");
    // A folder where msg0 was: the save cannot put its file in place.
    std::filesystem::remove(workspace.dir / "msg0");
    std::filesystem::create_directory(workspace.dir / "msg0");
    // A file inside keeps the folder from being empty, so it cannot simply be removed to make room
    // for the saved message.
    workspace.dir.write("msg0/x", "");
    // No answers the question whether to close without saving, so close gives false and the typed
    // text stays in the editor.
    editor.ui.answers = {BoxAnswer::No};
    QVERIFY(!editor.window().close());
    QVERIFY(editor.window().isVisible());
    QCOMPARE(editor.text(), std::string("KEEPME"));
    QCOMPARE(editor.ui.boxes.size(), std::size_t{2});
    QVERIFY(editor.ui.boxes[0].text.find("Cannot save msg0") != std::string::npos);
    QCOMPARE(editor.ui.boxes[1].buttons, BoxButtons::YesNo);
    QVERIFY(editor.ui.boxes[1].text.find("Close without saving it?") != std::string::npos);
    // The user closes all the same.
    editor.ui.answers = {BoxAnswer::Yes};
    // The folder is still in the way, so the window now closes on the answer Yes alone, without
    // the message being saved.
    QVERIFY(editor.window().close());
}

void MainWindowTest::missingFontsGiveOneBox() {
    ShellWorkspace workspace;
    // All .asm files go from the workspace, yet the user gets a single box, not one for each file,
    // and the editor still starts.
    for (const auto& entry : std::filesystem::directory_iterator(workspace.dir.path()))
        if (entry.path().extension() == ".asm") std::filesystem::remove(entry.path());
    RunningEditor editor(workspace);
    QVERIFY(editor.started);
    QCOMPARE(editor.ui.boxes.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(editor.ui.boxes[0].text),
             QStringLiteral("Cannot open font file"));
    QCOMPARE(QString::fromStdString(editor.ui.boxes[0].caption), QStringLiteral("File error"));
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
