// The shell's own rules without windows: status texts, pop-up placement, key codes, template
// choice, the tip countdown and the sign search's Cancel button.

#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

#include "shell/key_codes.h"
#include "shell/palettes.h"
#include "shell/placement.h"
#include "shell/qt_ui.h"
#include "shell/status_text.h"
#include "shell/tips.h"

using namespace signcast;

// Checks the shell's rules by comparing what its functions return with expected values, mostly
// from tables. A function whose name ends in _data fills the rows, and Qt Test then runs the test
// of the same name once per row, fetching the columns by name. The pop-up rows store a Popup in a
// QVariant, which needs the metatype declared here, outside any namespace. The tip countdown and
// the search test are sequences instead: their steps share one object, so the order of the calls
// is part of what is checked. The search test does open real widgets.
Q_DECLARE_METATYPE(Popup)

class ShellLogicTest : public QObject {
    Q_OBJECT
private slots:
    void statusTexts_data();
    void statusTexts();
    void messageNumber();
    void popupPlacement_data();
    void popupPlacement();
    void titleBarKeptOnScreen_data();
    void titleBarKeptOnScreen();
    void keyCodes_data();
    void keyCodes();
    void templateChoice_data();
    void templateChoice();
    void tipCountdown();
    void searchCanBeCancelled();
};

// Message numbers count from 0 going in and from 1 in the text, so current 12 and last 40 give "13
// /41 ". Both numbers are padded with blanks to three characters, which is why the expected texts
// end in spaces.
void ShellLogicTest::statusTexts_data() {
    QTest::addColumn<int>("protocol");
    QTest::addColumn<bool>("header");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("breaks");
    QTest::addColumn<int>("linesPerPage");
    QTest::addColumn<QString>("text");
    QTest::newRow("message 13 of 41")
        << 1 << false << 12 << 40 << 0 << 2 << "Page 1  - Message 13 /41 ";
    // The page comes from whole pages of line breaks: 5 breaks at 2 lines per page give 5 / 2 = 2
    // full pages, so the cursor is on page 3.
    QTest::newRow("third page") << 1 << false << 0 << 0 << 5 << 2 << "Page 3  - Message 1  /1  ";
    // The total never falls below the message shown here: last 1 would give 2, but current 3 is
    // the fourth message, so the text says 4 of 4.
    QTest::newRow("beyond the last")
        << 4 << false << 3 << 1 << 0 << 1 << "Page 1  - Message 4  /4  ";
    // In a header the word replaces the page number: 3 breaks at 2 lines would otherwise read as
    // page 2.
    QTest::newRow("header") << 1 << true << 2 << 5 << 3 << 2 << "Header  - Message 3  /6  ";
    QTest::newRow("eight lines") << 2 << false << 0 << 2 << 9 << 1
                                 << "Ln 2 - Pg 2  - Message 1  /3  ";
    // Message 1234 is cut to its first three digits rather than widening the text. Last is 0, so
    // the total is raised to 1234 first and then cut the same way.
    QTest::newRow("three digits kept")
        << 1 << false << 1233 << 0 << 0 << 1 << "Page 1  - Message 123/123";
}

void ShellLogicTest::statusTexts() {
    QFETCH(int, protocol);
    QFETCH(bool, header);
    QFETCH(int, current);
    QFETCH(int, last);
    QFETCH(int, breaks);
    QFETCH(int, linesPerPage);
    QFETCH(QString, text);
    QCOMPARE(
        QString::fromStdString(statusText({protocol, header, current, last, breaks, linesPerPage})),
        text);
}

// The short form follows the same numbering and padding as the status text: index 12 becomes "13 "
// and index 0 becomes "1  ".
void ShellLogicTest::messageNumber() {
    QCOMPARE(QString::fromStdString(messageNumberText(12, false)), QStringLiteral("Msg : 13 "));
    QCOMPARE(QString::fromStdString(messageNumberText(0, true)), QStringLiteral("Hdr : 1  "));
}

// With this window the pop-ups that open below have their top at 50 + 400 - 35 = 415. The screen
// height decides whether an opened one goes above instead, while a followed one keeps its place
// below.
void ShellLogicTest::popupPlacement_data() {
    QTest::addColumn<Popup>("popup");
    QTest::addColumn<bool>("rgb");
    QTest::addColumn<char>("variant");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<QRect>("rect");
    // Window at 100, 50 with a client area 400 high.
    QTest::newRow("colour below") << Popup::Colour << false << 'A' << true << 1000
                                  << QRect(370, 415, 123, 94);
    // The pop-up would end at 415 + 94 = 509, inside a screen of 520, and still goes above, so
    // some room must remain under it. Above, it ends at 301 + 94 = 395, which is 20 over the usual
    // top.
    QTest::newRow("colour above near the bottom")
        << Popup::Colour << false << 'A' << true << 520 << QRect(370, 301, 123, 94);
    QTest::newRow("colour follows a move")
        << Popup::Colour << false << 'A' << false << 520 << QRect(370, 415, 123, 94);
    QTest::newRow("RGB colour") << Popup::Colour << true << 'N' << true << 1000
                                << QRect(370, 415, 170, 94);
    QTest::newRow("two-row font") << Popup::FontTwoRows << false << 'A' << true << 1000
                                  << QRect(100, 415, 324, 106);
    QTest::newRow("one-row font above")
        << Popup::FontOneRow << false << 'A' << true << 500 << QRect(212, 338, 220, 57);
    QTest::newRow("older animations")
        << Popup::Animation << false << 'A' << true << 1000 << QRect(253, 415, 200, 150);
    QTest::newRow("full animations")
        << Popup::Animation << false << 'F' << true << 1000 << QRect(253, 415, 200, 180);
    // Animations use another lower edge when placed above: 295 + 180 = 475, where the colour and
    // one-row font pop-ups end at 395.
    QTest::newRow("full animations above")
        << Popup::Animation << false << 'F' << true << 600 << QRect(253, 295, 200, 180);
    // Following a move does not flip the pop-up even when it runs off the screen: 415 + 225 = 640
    // on a screen 600 high.
    QTest::newRow("RGB animations follow")
        << Popup::Animation << true << 'N' << false << 600 << QRect(253, 415, 200, 225);
}

void ShellLogicTest::popupPlacement() {
    QFETCH(Popup, popup);
    QFETCH(bool, rgb);
    QFETCH(char, variant);
    QFETCH(bool, opened);
    QFETCH(int, screenHeight);
    QFETCH(QRect, rect);
    Settings settings;
    // Protocol 4 selects the RGB palettes; 1 stands here for a palette sign.
    settings.protocol = rgb ? 4 : 1;
    settings.animationPaletteVariant = variant;
    PlacementInput input{100, 50, 400, screenHeight, false};
    Rect r = popupRect(popup, opened ? PopupPlacement::Opened : PopupPlacement::Followed, input,
                       settings);
    // Rect holds edges while this QRect constructor takes a size, so the width and height are
    // passed, not right and bottom.
    QCOMPARE(QRect(r.left, r.top, r.width(), r.height()), rect);
}

void ShellLogicTest::titleBarKeptOnScreen_data() {
    // Two screens side by side: 1280 x 1024 and, right of it, 1024 x 768; a title bar 25 high.
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<QRect>("placed");
    QTest::newRow("on the first") << QRect(10, 10, 900, 600) << QRect(10, 10, 900, 600);
    QTest::newRow("on the second") << QRect(1400, 100, 900, 600) << QRect(1400, 100, 900, 600);
    // The right edge is at -800 + 900 = 100, so a strip of the title bar 100 wide stays within
    // reach and nothing moves.
    QTest::newRow("partly off, title bar reachable")
        << QRect(-800, 300, 900, 600) << QRect(-800, 300, 900, 600);
    // The top stays and the height gives way: 1024 - 500 = 524. The left edge is left alone, since
    // the title bar can still be reached.
    QTest::newRow("past the bottom, ends there")
        << QRect(-800, 500, 900, 600) << QRect(-800, 500, 900, 524);
    QTest::newRow("above the top") << QRect(10, -10, 900, 600) << QRect(10, 0, 900, 600);
    QTest::newRow("far left") << QRect(-2000, 100, 900, 600) << QRect(0, 100, 900, 600);
    // The title bar at 900 is under the second screen, which ends at 768, so the window moves
    // fully inside it: left 2304 - 900 = 1404, top 768 - 600 = 168.
    QTest::newRow("below the second") << QRect(1500, 900, 900, 600) << QRect(1404, 168, 900, 600);
    QTest::newRow("larger than the screen")
        << QRect(-50, -50, 1400, 1100) << QRect(0, 0, 1280, 1024);
    // The limit is the height of the screen the window is on: 768 - 100 = 668, although the first
    // screen would have room for all 700.
    QTest::newRow("taller than the smaller screen")
        << QRect(1300, 100, 900, 700) << QRect(1300, 100, 900, 668);
}

void ShellLogicTest::titleBarKeptOnScreen() {
    QFETCH(QRect, saved);
    QFETCH(QRect, placed);
    const std::array<Rect, 2> screens{Rect{0, 0, 1280, 1024}, Rect{1280, 0, 2304, 768}};
    // The edges are computed by hand because QRect::right() and bottom() return one less than left
    // + width and top + height, which would make the window a pixel smaller.
    Rect r = keepTitleBarOnScreen(
        {saved.left(), saved.top(), saved.left() + saved.width(), saved.top() + saved.height()},
        screens, 25);
    QCOMPARE(QRect(r.left, r.top, r.width(), r.height()), placed);
}

// A key press yields two independent results: a virtual key for the key itself and a list of
// character codes for the text it types. The list may be empty, and 255 is the virtual key
// expected where the key has no code of its own.
void ShellLogicTest::keyCodes_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("virtualKey");
    QTest::addColumn<QList<int>>("codes");
    QTest::newRow("letter") << int(Qt::Key_A) << 0 << "a" << 65 << QList<int>{97};
    QTest::newRow("e acute") << int(Qt::Key_Eacute) << 0 << QString::fromUtf8("\xc3\xa9") << 255
                             << QList<int>{233};
    // The character code is the one-byte value 128, not the Unicode value 8364 nor the three UTF-8
    // bytes. The virtual key follows the key pressed, E, and not the character typed.
    QTest::newRow("euro") << int(Qt::Key_E) << 0 << QString::fromUtf8("\xe2\x82\xac") << 69
                          << QList<int>{128};
    QTest::newRow("outside the code page")
        << int(Qt::Key_unknown) << 0 << QString::fromUtf8("\xe6\x97\xa5") << 255 << QList<int>{};
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier) << "\x03" << 67
                            << QList<int>{3};
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << "\r" << 13 << QList<int>{13};
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << "\b" << 8 << QList<int>{8};
    // Qt supplies the text "\x7f" for Delete, so the character has to be dropped on purpose; the
    // key is reported by its virtual key alone.
    QTest::newRow("Delete types nothing")
        << int(Qt::Key_Delete) << 0 << "\x7f" << 46 << QList<int>{};
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 0 << "" << 33 << QList<int>{};
    QTest::newRow("Insert") << int(Qt::Key_Insert) << 0 << "" << 45 << QList<int>{};
    QTest::newRow("Num Lock") << int(Qt::Key_NumLock) << 0 << "" << 144 << QList<int>{};
    QTest::newRow("Shift") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << "" << 16
                           << QList<int>{};
}

void ShellLogicTest::keyCodes() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, virtualKey);
    QFETCH(QList<int>, codes);
    QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    // The namespace is spelled out because QFETCH has just declared a local variable with the
    // function's name, which hides it.
    QCOMPARE(signcast::virtualKey(event), virtualKey);
    QList<int> typed;
    for (int code : characterCodes(event)) typed << code;
    QCOMPARE(typed, codes);
}

// The names are listed in the order templateChoice() collects them: message bar, tool bar, colour,
// one-row font, two-row font, animation. A row with another order would fail even if the right
// templates were chosen.
void ShellLogicTest::templateChoice_data() {
    QTest::addColumn<char>("letter");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<char>("variant");
    QTest::addColumn<bool>("large");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("English, normal text")
        << 'U' << 1 << 'A' << false
        << QStringList{"SELECT2", "SETOOL2", "PALETTE2", "FONTE21", "FONTE22", "ANIOLD"};
    // Compared with the English row, the letter changes the message bar alone; the animation
    // template differs because the variant is F instead of A.
    QTest::newRow("French, normal text")
        << 'F' << 1 << 'F' << false
        << QStringList{"SELECTI2", "SETOOL2", "PALETTE2", "FONTE21", "FONTE22", "ANI"};
    QTest::newRow("large text") << 'U' << 1 << 'X' << true
                                << QStringList{"SELECT", "SETOOL", "PALETTE1",
                                               "FONTE1", "FONTE2", "ANID"};
    QTest::newRow("RGB, large text")
        << 'G' << 4 << 'N' << true
        << QStringList{"SELECTI", "SETOOL", "RGBPALETTE", "FONTE1", "FONTE2", "ANIRGB"};
    // Variant N brings the RGB animations only together with protocol 4. On protocol 1 it falls
    // back to ANI, and the colour template stays a palette one.
    QTest::newRow("RGB set on a palette sign")
        << 'U' << 1 << 'N' << false
        << QStringList{"SELECT2", "SETOOL2", "PALETTE2", "FONTE21", "FONTE22", "ANI"};
}

void ShellLogicTest::templateChoice() {
    QFETCH(char, letter);
    QFETCH(int, protocol);
    QFETCH(char, variant);
    QFETCH(bool, large);
    QFETCH(QStringList, names);
    Settings settings;
    settings.languageLetter = letter;
    settings.protocol = protocol;
    settings.animationPaletteVariant = variant;
    TemplateChoice c = chooseTemplates(settings, large);
    QStringList chosen;
    for (const std::string& name :
         {c.messageBar, c.toolBar, c.colour, c.fontOneRow, c.fontTwoRows, c.animation})
        chosen << QString::fromStdString(name);
    QCOMPARE(chosen, names);
}

void ShellLogicTest::tipCountdown() {
    TipTracker tips;
    tips.controlRects[1] = {100, 100, 120, 118};
    tips.controlRects[23] = {0, 0, 10, 10};              // hidden controls have their rectangle too
    TipTick first = tips.tick({98, 101}, false, false);  // 3 pixels out at the left still counts
    QCOMPARE(first.action, TipTick::Action::Show);
    QCOMPARE(first.index, 1);
    // The pointer has moved within the same control, so the tip is not shown again and its
    // countdown goes on. These four ticks change nothing and the next one, the sixth over the
    // control, hides the tip.
    for (int tick = 0; tick < 4; ++tick)
        QCOMPARE(tips.tick({110, 110}, false, false).action, TipTick::Action::None);
    TipTick last = tips.tick({110, 110}, false, false);
    QCOMPARE(last.action, TipTick::Action::Hide);
    QVERIFY(last.stopTimer);
    // Off every control the tip goes; with a pop-up open the bars give no tips.
    QCOMPARE(tips.tick({5, 5}, false, false).index, 23);
    QCOMPARE(tips.tick({300, 300}, false, false).action, TipTick::Action::Hide);
    QCOMPARE(tips.tick({110, 110}, true, false).action, TipTick::Action::None);
    tips.colourRects[4] = {200, 200, 212, 212};
    // With both flags set the point is looked up in colourRects, so a colour tip appears while the
    // bars stay silent.
    TipTick colour = tips.tick({205, 205}, true, true);
    QCOMPARE(colour.kind, TipKind::Colour);
    QCOMPARE(colour.index, 4);
}

void ShellLogicTest::searchCanBeCancelled() {
    QtUi ui;
    QLineEdit editor;
    editor.show();
    // Busy comes first: it opens the wait that the progress call, the blocked input and the
    // cancelled state below belong to.
    ui.setBusy(true);
    ui.progress("Looking for the sign on COM 1", 0, 0, "Annuler");
    // A sign that answers at once gets no window; one that keeps the editor waiting does.
    QTest::qWait(QtUi::kProgressDelayMs);
    QVERIFY(!ui.cancelled());
    QProgressDialog* dialog = nullptr;
    // The dialog is looked up among the application's top-level windows, and it must be visible,
    // since one that merely exists would not prove that it was shown after the delay.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<QProgressDialog*>(window); found && found->isVisible())
            dialog = found;
    QVERIFY(dialog);
    QCOMPARE(dialog->labelText(), QStringLiteral("Looking for the sign on COM 1"));
    // The dialog leaves the keyboard where it was, and no key or click reaches anything else.
    QVERIFY(dialog->testAttribute(Qt::WA_ShowWithoutActivating));
    // The key is sent straight to the field, so the empty text shows that input is blocked during
    // the wait, not merely that the field lacks the focus.
    QTest::keyClick(&editor, Qt::Key_X);
    QCOMPARE(editor.text(), QString());
    auto* cancel = dialog->findChild<QPushButton*>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QStringLiteral("Annuler"));
    QVERIFY(!ui.cancelled());
    // The Cancel button must be exempt from the block on input, or the search could not be
    // stopped.
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(ui.cancelled());
    // Once the search is over, a later wait is not taken for a cancelled one.
    ui.setBusy(false);
    QVERIFY(!ui.cancelled());
    // Input reaches the field again after the wait, and the key swallowed earlier is not replayed:
    // the text is one x, not two.
    QTest::keyClick(&editor, Qt::Key_X);
    QCOMPARE(editor.text(), QStringLiteral("x"));
}

QTEST_MAIN(ShellLogicTest)
#include "shell_logic_test.moc"
