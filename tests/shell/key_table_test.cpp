// The keys of the navigation range pressed in the main window, as a person presses them: each
// reaches its own command.

#include <QtTest>

#include "shell_fixture.h"

using namespace signcast;
using namespace signcast::testing;

class KeyTableTest : public QObject {
    Q_OBJECT
private slots:
    void navigationKeys_data();
    void navigationKeys();
};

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
    QTest::newRow("Select") << int(Qt::Key_Select) << 6 << QByteArray("AB\rCD\xA9\rEF\rGH");
    QTest::newRow("Print") << int(Qt::Key_Print) << 0 << text;
    QTest::newRow("Execute") << int(Qt::Key_Execute) << 6 << QByteArray("AB\rCD\xAB\rEF\rGH");
    QTest::newRow("SysReq") << int(Qt::Key_SysReq) << 6 << QByteArray("AB\rCD\xAC\rEF\rGH");
    QTest::newRow("Insert") << int(Qt::Key_Insert) << 6 << QByteArray("AB\rCD\xAD\rEF\rGH");
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 5 << QByteArray("AB\rCDEF\rGH");
}

void KeyTableTest::navigationKeys() {
    QFETCH(int, key);
    QFETCH(int, caret);
    QFETCH(QByteArray, text);
    ShellWorkspace workspace;
    writeMessages(workspace, {"AB\rCD\rEF\rGH"});
    RunningEditor editor(workspace);
    QVERIFY(editor.started);
    // The caret to position 5 without the keys under test.
    Editor& core = editor.editor();
    while (core.buffer().caret > 0) core.typeKey(165);
    for (int i = 0; i < 5; ++i) core.typeKey(167);
    QCOMPARE(core.buffer().caret, 5);

    // As the window system delivers them: Qt's key-click helper knows no text for some of these.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&editor.window(), &press);
    QApplication::sendEvent(&editor.window(), &release);
    QCOMPARE(core.buffer().caret, caret);
    QCOMPARE(QByteArray::fromStdString(editor.text()), text);
}

QTEST_MAIN(KeyTableTest)
#include "key_table_test.moc"
