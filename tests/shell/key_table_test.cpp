// Keys pressed in the main window, as a person presses them: each key of the navigation range
// reaches its own command, and each class of typed code is ignored, runs its command or is typed.

#include <QtTest>

#include "shell_fixture.h"

using namespace signcast;
using namespace signcast::testing;

class KeyTableTest : public QObject {
    Q_OBJECT
private slots:
    void navigationKeys_data();
    void navigationKeys();
    void typedKeys_data();
    void typedKeys();

private:
    // The text is what the event carries as typed characters. The navigation tests leave it empty,
    // so the key code alone has to select the command.
    static void press(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      const QString& text = {});
    // Gives null when the editor did not start or the caret did not reach 5, so each test checks
    // the pointer before it presses anything.
    static std::unique_ptr<RunningEditor> editorWithCaretAfterD(ShellWorkspace& workspace);
};

// As the window system delivers keys: Qt's key-click helper knows no text for some of these.
void KeyTableTest::press(QWidget* window, int key, Qt::KeyboardModifiers modifiers,
                         const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(window, &press);
    QApplication::sendEvent(window, &release);
}

// "AB", "CD", "EF" and "GH" on lines of their own, the caret at the end of "CD" (position 5),
// put there without the keys under test.
std::unique_ptr<RunningEditor> KeyTableTest::editorWithCaretAfterD(ShellWorkspace& workspace) {
    writeMessages(workspace, {"AB\rCD\rEF\rGH"});
    auto editor = std::make_unique<RunningEditor>(workspace);
    if (!editor->started) return nullptr;
    // Codes go straight to the editor here, past the window. Code 165 is repeated until the caret
    // is at 0, so its position after start-up does not matter; five times 167 then passes A, B,
    // the line break, C and D.
    Editor& core = editor->editor();
    while (core.buffer().caret > 0) core.typeKey(165);
    for (int i = 0; i < 5; ++i) core.typeKey(167);
    // std::move is needed inside the conditional, which would otherwise have to copy the
    // unique_ptr and not compile.
    return core.buffer().caret == 5 ? std::move(editor) : nullptr;
}

// Each line break takes one position: AB is 0 and 1, its break 2, CD 3 and 4, its break 5, EF
// starts at 6, GH at 9, and the end is 11. Up and Down keep the column: column 2 is position 2 on
// the first line and 6 + 2 = 8 on the third.
void KeyTableTest::navigationKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QByteArray>("text");
    const QByteArray text("AB\rCD\rEF\rGH");
    // From the end of the second line, the caret on its line break (position 5).
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 0 << text;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 11 << text;
    QTest::newRow("End") << int(Qt::Key_End) << 5 << text;
    QTest::newRow("Home") << int(Qt::Key_Home) << 3 << text;
    QTest::newRow("Left") << int(Qt::Key_Left) << 4 << text;
    QTest::newRow("Up") << int(Qt::Key_Up) << 2 << text;
    QTest::newRow("Right") << int(Qt::Key_Right) << 6 << text;
    QTest::newRow("Down") << int(Qt::Key_Down) << 8 << text;
    // Select, Execute, SysReq and Insert each put one byte in front of the line break, and the
    // caret moves past it to 6.
    QTest::newRow("Select") << int(Qt::Key_Select) << 6 << QByteArray("AB\rCD\xA9\rEF\rGH");
    QTest::newRow("Print") << int(Qt::Key_Print) << 0 << text;
    QTest::newRow("Execute") << int(Qt::Key_Execute) << 6 << QByteArray("AB\rCD\xAB\rEF\rGH");
    QTest::newRow("SysReq") << int(Qt::Key_SysReq) << 6 << QByteArray("AB\rCD\xAC\rEF\rGH");
    QTest::newRow("Insert") << int(Qt::Key_Insert) << 6 << QByteArray("AB\rCD\xAD\rEF\rGH");
    // Delete removes the line break at the caret, so CD and EF join and the caret stays at 5.
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 5 << QByteArray("AB\rCDEF\rGH");
}

void KeyTableTest::navigationKeys() {
    QFETCH(int, key);
    QFETCH(int, caret);
    QFETCH(QByteArray, text);
    ShellWorkspace workspace;
    std::unique_ptr<RunningEditor> editor = editorWithCaretAfterD(workspace);
    QVERIFY(editor);
    press(&editor->window(), key);
    QCOMPARE(editor->editor().buffer().caret, caret);
    QCOMPARE(QByteArray::fromStdString(editor->text()), text);
}

void KeyTableTest::typedKeys_data() {
    QTest::addColumn<int>("key");
    // Held as a plain int in the table and turned back into Qt::KeyboardModifiers when the key is
    // pressed.
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QByteArray>("text");
    const QByteArray text("AB\rCD\rEF\rGH");
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+A selects the whole text")
        << int(Qt::Key_A) << ctrl << "\x01" << int(text.size()) << text;
    QTest::newRow("Tab is ignored") << int(Qt::Key_Tab) << 0 << "\t" << 5 << text;
    // Only the unchanged caret and text are tested here, not what the clipboard holds.
    QTest::newRow("Ctrl+C copies") << int(Qt::Key_C) << ctrl << "\x03" << 5 << text;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << "\b" << 4
                               << QByteArray("AB\rC\rEF\rGH");
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << "\r" << 6
                           << QByteArray("AB\rCD\r\rEF\rGH");
    QTest::newRow("Esc types nothing") << int(Qt::Key_Escape) << 0 << "\x1b" << 5 << text;
    QTest::newRow("letter") << int(Qt::Key_X) << 0 << "x" << 6 << QByteArray("AB\rCDx\rEF\rGH");
    // The two UTF-8 bytes make one character, U+00E9, which is stored as the single byte E9. The
    // euro below, U+20AC, becomes the byte 80. Either way the caret moves on by one.
    QTest::newRow("e acute") << int(Qt::Key_Eacute) << 0 << QString::fromUtf8("\xc3\xa9") << 6
                             << QByteArray("AB\rCD\xe9\rEF\rGH");
    QTest::newRow("euro") << int(Qt::Key_E) << 0 << QString::fromUtf8("\xe2\x82\xac") << 6
                          << QByteArray("AB\rCD\x80\rEF\rGH");
}

void KeyTableTest::typedKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, typed);
    QFETCH(int, caret);
    QFETCH(QByteArray, text);
    ShellWorkspace workspace;
    std::unique_ptr<RunningEditor> editor = editorWithCaretAfterD(workspace);
    QVERIFY(editor);
    press(&editor->window(), key, Qt::KeyboardModifiers(modifiers), typed);
    QCOMPARE(editor->editor().buffer().caret, caret);
    QCOMPARE(QByteArray::fromStdString(editor->text()), text);
}

QTEST_MAIN(KeyTableTest)
#include "key_table_test.moc"
