// The start window of an editor started where there is no workspace: making one for every shipped
// sign model and link, opening the last one again, and what it says to a wrong entry.

#include "shell/start_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QtTest>

#include "platform/profile_file.h"
#include "shell_fixture.h"

using namespace signcast;
using namespace signcast::testing;

namespace {

// Drives the start window as a person would, by mouse and keyboard, and then checks the files it
// wrote. The Dialog helper builds the window with a fake user interface and a fixed list of serial
// devices, and finds its widgets by their Qt object names. A test reads the outcome from the
// dialog's result, its workspace path and the problem label, then opens the ini file to see what
// was saved. Remembered workspaces live in QSettings, which is redirected once at the start and
// cleared before each test.
QString qs(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// Opens the file anew on each call, so a value is read from disk as it is after the click and not
// from anything the window still holds.
std::string iniValue(const std::filesystem::path& folder, const char* section, const char* key) {
    return ProfileFile::open(editorIniPath(folder)).readString(section, key, "", 128);
}

// Message n's file; the eight-line protocol names its files dms0, dms1, ...
bool messageFileExists(const std::filesystem::path& folder, int n) {
    // Either name will do, so a caller can loop over the models without knowing which protocol
    // each one uses.
    return std::filesystem::exists(folder / ("msg" + std::to_string(n))) ||
           std::filesystem::exists(folder / ("dms" + std::to_string(n)));
}

// The window is built from the two members above it, so they must stay declared before it: members
// are constructed in that order and destroyed in reverse.
struct Dialog {
    FakeUi ui;
    ResourceFolder resources{SIGNCAST_RESOURCE_DIR};
    StartDialog dialog;

    explicit Dialog(const QString& suggested = {})
        : dialog(resources, ui, suggested, {"/dev/ttyS0", "/dev/ttyUSB0"}) {
        // Focus and key events depend on an active window, so the constructor waits for that
        // before a test starts to type.
        dialog.show();
        dialog.activateWindow();
        (void)QTest::qWaitForWindowActive(&dialog);
    }
    template <typename W>
    W* find(const char* name) {
        // The name is the object name set in the dialog, so renaming a widget there has to be
        // matched in these tests. A wrong name or type gives null, and the warning tells which one
        // it was.
        W* widget = dialog.findChild<W*>(name);
        if (widget == nullptr) qWarning("no widget %s", name);
        return widget;
    }
    // Looking for QAbstractButton lets the same helper serve push buttons and radio buttons. The
    // click lands in the middle of the widget.
    void click(const char* name) { QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton); }
    // Types into the field as a person does: it takes the focus, is cleared and gets the keys.
    void type(const char* name, const QString& text) {
        QLineEdit* field = find<QLineEdit>(name);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        // The keys go to whichever widget has the focus by now, not to the field itself, so the
        // test notices if clearing the field moves the focus away.
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    // A hidden label counts as no problem, whatever text it may still hold.
    QString problem() {
        return find<QLabel>("problem")->isVisible() ? find<QLabel>("problem")->text() : QString();
    }
};

}  // namespace

class StartDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void makesAWorkspaceForEveryShippedModel();
    void makesWorkspacesForSerialAndUsbLinks();
    void reopensTheLastWorkspaceFirst();
    void wrongEntriesAreSaidInTheWindow();

private:
    // A member, so that the settings folder outlives all the tests that write to it.
    TempFolder config_;
};

void StartDialogTest::initTestCase() {
    // The user's own list of workspaces is not this test's to change.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config_.path().string()));
    // A default-constructed QSettings, as used in init(), needs these names to find its store, so
    // they are set before the first test runs.
    QCoreApplication::setOrganizationName("SignCastStartDialogTest");
    QCoreApplication::setApplicationName("start_dialog_test");
}

// Workspaces remembered by one test would otherwise show up in the next one's list and upset its
// count and order.
void StartDialogTest::init() { QSettings().clear(); }

void StartDialogTest::makesAWorkspaceForEveryShippedModel() {
    TempFolder home;
    for (const char* model : {"BOARD8", "CAFE120", "COLOR96", "HALL160", "SHOP80"}) {
        Dialog d;
        const std::filesystem::path folder = home / model;
        d.type("newFolder", qs(folder));
        QComboBox* models = d.find<QComboBox>("signModel");
        // findText() returns -1 for a model the window does not offer, which leaves the box
        // without a selection; the check that follows then fails and names the model.
        models->setCurrentIndex(models->findText(model));
        QVERIFY2(models->currentText() == model, model);
        QVERIFY(!d.find<QLabel>("signFace")->pixmap().isNull());
        // The brackets keep the colons of an IPv6 address apart from the one before the port, and
        // they are not saved: the file gets "::1" and "3005".
        d.type("networkAddress", "[::1]:3005");
        d.click("makeWorkspace");

        QCOMPARE(d.problem(), QString());
        QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(d.dialog.workspace(), qs(folder));
        QCOMPARE(iniValue(folder, "Lumitext", "Display"), std::string(model));
        QCOMPARE(iniValue(folder, "Lumitext", "IPAddress"), std::string("::1"));
        QCOMPARE(iniValue(folder, "Lumitext", "IPPort"), std::string("3005"));
        QVERIFY(std::filesystem::exists(folder / (std::string(model) + ".ini")));
        QVERIFY(messageFileExists(folder, 2));  // the demo messages
        QVERIFY(d.ui.boxes.empty());

        // The editor opens what the window made (COM 0: no sign to look for here).
        writeProfileString(folder / "Editor.ini", "Lumitext", "COM", "0");
        // A second fake, so that boxes raised by the editor are not mixed with those of the start
        // window.
        FakeUi ui;
        Application app(ui, ResourceFolder(SIGNCAST_RESOURCE_DIR));
        QVERIFY2(app.start(folder) == StartStatus::Running, model);
        QVERIFY(ui.boxes.empty());
    }
}

void StartDialogTest::makesWorkspacesForSerialAndUsbLinks() {
    TempFolder home;
    {
        Dialog d;
        d.type("newFolder", qs(home / "serial"));
        d.click("linkSerial");
        // Index 1 is the second device handed to the dialog, /dev/ttyUSB0, which has to come back
        // below as the value of COM1.
        d.find<QComboBox>("serialDevice")->setCurrentIndex(1);
        QCheckBox* demo = d.find<QCheckBox>("demoMessages");
        QTest::mouseClick(demo, Qt::LeftButton, {},
                          QPoint(8, demo->height() / 2));  // on its box: off
        QVERIFY(!demo->isChecked());
        d.click("makeWorkspace");
        QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(iniValue(home / "serial", "Lumitext", "COM"), std::string("1"));
        QCOMPARE(iniValue(home / "serial", "Lumitext", "EthernetEnabled"), std::string("0"));
        QCOMPARE(iniValue(home / "serial", "Ports", "COM1"), std::string("/dev/ttyUSB0"));
        // Without the demo a workspace still gets its first message, number 0, and no more.
        QVERIFY(messageFileExists(home / "serial", 0));
        QVERIFY(!messageFileExists(home / "serial", 1));
    }
    {
        Dialog d;
        d.type("newFolder", qs(home / "usb"));
        QComboBox* models = d.find<QComboBox>("signModel");
        models->setCurrentIndex(models->findText("CAFE120"));
        QVERIFY(!d.find<QRadioButton>("linkUsb")->isEnabled());  // a palette sign has no USB link
        // The same window must switch the link on again when the model changes, so the model is
        // chosen before the USB link is clicked.
        models->setCurrentIndex(models->findText("COLOR96"));
        QVERIFY(d.find<QRadioButton>("linkUsb")->isEnabled());
        d.click("linkUsb");
        d.type("usbIds", "1a2b:3C4D");
        d.click("makeWorkspace");
        QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
        // The entry is split at the colon and the case of the hexadecimal digits is kept.
        QCOMPARE(iniValue(home / "usb", "USB", "VendorID"), std::string("1a2b"));
        QCOMPARE(iniValue(home / "usb", "USB", "ProductID"), std::string("3C4D"));
        QCOMPARE(iniValue(home / "usb", "Lumitext", "EthernetEnabled"), std::string("0"));
    }
}

void StartDialogTest::reopensTheLastWorkspaceFirst() {
    TempFolder home;
    for (const char* name : {"first", "second"}) {
        Dialog d;
        d.type("newFolder", qs(home / name));
        d.click("makeWorkspace");
        QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
        rememberWorkspace(d.dialog.workspace());  // as the editor does once it has opened it
    }
    // The folder itself exists, so what keeps it off the list is the lack of an Editor.ini, even
    // though it was remembered last.
    std::filesystem::create_directories(home / "gone");
    rememberWorkspace(qs(home / "gone"));  // no Editor.ini: not offered

    Dialog d;
    QListWidget* recent = d.find<QListWidget>("recentWorkspaces");
    QCOMPARE(recent->count(), 2);
    // The latest comes first: "second" was remembered after "first".
    QCOMPARE(recent->item(0)->text(), qs(home / "second"));
    QCOMPARE(recent->item(1)->text(), qs(home / "first"));
    // The Open button has the focus: Enter opens the last workspace.
    QCOMPARE(QApplication::focusWidget(), d.find<QWidget>("openRecent"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(d.dialog.workspace(), qs(home / "second"));
}

void StartDialogTest::wrongEntriesAreSaidInTheWindow() {
    TempFolder home;
    Dialog d;
    d.type("newFolder", qs(home / "w"));
    d.type("networkAddress", "sign;rm -rf");
    d.click("makeWorkspace");
    QVERIFY(d.problem().startsWith("Not a network address: sign;rm -rf"));
    // Rejected is also the result of a QDialog that has not been closed, so this shows that the
    // entry was not accepted, not that the window went away.
    QCOMPARE(d.dialog.result(), int(QDialog::Rejected));
    // The address has to be checked before anything is created, so that a wrong entry leaves no
    // half-made workspace behind.
    QVERIFY(!std::filesystem::exists(home / "w"));

    // The same window is used again: after a refusal the user can correct one field and keep the
    // rest.
    d.type("networkAddress", "127.0.0.1");
    // A folder holding just an Editor.ini is enough to count as a workspace, and it must be
    // refused rather than overwritten.
    std::filesystem::create_directories(home / "w");
    writeProfileString(home / "w" / "Editor.ini", "Lumitext", "Display", "CAFE120");
    d.click("makeWorkspace");
    QVERIFY2(d.problem().contains("already holds a workspace"), qPrintable(d.problem()));
    QCOMPARE(d.dialog.result(), int(QDialog::Rejected));
}

QTEST_MAIN(StartDialogTest)
#include "start_dialog_test.moc"
