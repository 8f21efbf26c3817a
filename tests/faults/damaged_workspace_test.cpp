// Workspaces damaged on purpose: message files that cannot be read, pipes and devices in place of
// files, control bytes in a message file, impossible sign sizes, an Editor.ini too large to read
// whole. The user is told what is wrong, nothing waits, and no file is overwritten with less.

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/profile_file.h"
#include "protocol/capturing_link.h"
#include "protocol/send_operations.h"
#include "support/store_fixture.h"

namespace signcast::testing {
namespace {

namespace fs = std::filesystem;

bool anyBoxSays(const RecordingUi& ui, std::string_view part) {
    for (const MessageBox& box : ui.boxes)
        if (box.text.find(part) != std::string::npos) return true;
    return false;
}

// Messages 0, 2 and 3 saved with their number as text; message 1 is left to the test.
void saveAllBut1(StoreFixture& f) {
    for (int n : {0, 2, 3}) {
        f.setText("message " + std::to_string(n));
        f.files->saveMessage(*f.buffer, n);
    }
}

// What takes message 1's place: a link to itself, a pipe, a link to a device.
enum class Damage { LinkLoop, Fifo, Device };

void damageMessage1(StoreFixture& f, Damage damage) {
    const fs::path msg1 = f.dir / "msg1";
    switch (damage) {
        case Damage::LinkLoop:
            fs::create_symlink("msg1", msg1);
            break;
        case Damage::Fifo:
            ASSERT_EQ(::mkfifo(msg1.c_str(), 0644), 0);
            break;
        case Damage::Device:
            fs::create_symlink("/dev/zero", msg1);
            break;
    }
}

TEST(DamagedWorkspace, AMessageFileThatCannotBeReadIsReportedKeptAndNeverOverwritten) {
    const std::pair<Damage, const char*> cases[] = {
        {Damage::LinkLoop, "Too many levels of symbolic links"},
        {Damage::Fifo, "Not a regular file"},
        {Damage::Device, "Not a regular file"},
    };
    for (const auto& [damage, reason] : cases) {
        SCOPED_TRACE(reason);
        StoreFixture f;
        saveAllBut1(f);
        damageMessage1(f, damage);
        const auto kind = fs::symlink_status(f.dir / "msg1").type();

        // The set goes on past it, and loading it neither hangs nor pretends it is empty.
        EXPECT_EQ(f.files->lastMessageNumber(), 3);
        f.ui.boxes.clear();
        clearBuffer(*f.buffer, ClearKind::KeepAttributes);
        EXPECT_EQ(f.files->loadMessage(*f.buffer, 1), LoadStatus::Unreadable);
        ASSERT_EQ(f.ui.boxes.size(), 1u);
        EXPECT_EQ(f.ui.boxes[0].caption, "File error");
        EXPECT_NE(f.ui.boxes[0].text.find("msg1"), std::string::npos) << f.ui.boxes[0].text;
        EXPECT_NE(f.ui.boxes[0].text.find(reason), std::string::npos) << f.ui.boxes[0].text;

        // Leaving it untouched writes nothing; leaving it with a text is refused and reported.
        EXPECT_EQ(f.files->saveMessage(*f.buffer, 1), SaveStatus::Saved);
        f.setText("typed over it");
        EXPECT_EQ(f.files->saveMessage(*f.buffer, 1), SaveStatus::Failed);
        EXPECT_TRUE(anyBoxSays(f.ui, "not overwritten"));
        EXPECT_EQ(fs::symlink_status(f.dir / "msg1").type(), kind);

        // Send All sends nothing rather than a set without message 1, and claims nothing.
        CapturingLink link;
        TransportObject transport;
        transport.portNumber = 1;
        FixedClock clock{{2024, 3, 7, 9, 5, 0, 4}};
        SendOperations ops({f.settings, *f.buffer, *f.files, f.reports, transport, link, clock});
        f.ui.boxes.clear();
        f.buffer->currentMessage = 0;
        const SendResult sent = ops.sendAllSequence(EditedMessage::AlreadySaved);
        EXPECT_EQ(sent.outcome, SendOutcome::NotSent);
        EXPECT_EQ(link.count(), 0);
        EXPECT_TRUE(anyBoxSays(f.ui, "msg1"));
        EXPECT_FALSE(anyBoxSays(f.ui, "All active messages have been sent"));
        EXPECT_EQ(f.buffer->currentMessage, 0);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.buffer->text.chars.data())),
                  "message 0");
    }
}

// As an ordinary user, who cannot read a file without read permission.
TEST(DamagedWorkspace, AMessageFileWithoutReadPermissionIsReportedAsSuch) {
    StoreFixture f;
    saveAllBut1(f);
    f.setText("kept");
    f.files->saveMessage(*f.buffer, 1);
    const std::string before = f.dir.read("msg1");
    ::chmod((f.dir / "msg1").c_str(), 0200);
    ::chmod(f.dir.path().c_str(), 0777);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(2);
        f.ui.boxes.clear();
        clearBuffer(*f.buffer, ClearKind::KeepAttributes);
        const bool unreadable = f.files->loadMessage(*f.buffer, 1) == LoadStatus::Unreadable;
        const bool counted = f.files->lastMessageNumber() == 3;
        f.setText("typed");
        const bool kept = f.files->saveMessage(*f.buffer, 1) == SaveStatus::Failed;
        ::_exit(unreadable && counted && kept && anyBoxSays(f.ui, "Permission denied") ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::chmod(f.dir.path().c_str(), 0755);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(f.dir.read("msg1"), before);
}

TEST(DamagedWorkspace, ControlBytesInAMessageFileBecomePlaceholdersReportedOnce) {
    StoreFixture f;
    f.setText(
        "A\x01"
        "B\x1b\t\rC");
    f.files->saveMessage(*f.buffer, 0);
    f.ui.boxes.clear();
    for (int load = 0; load < 3; ++load) {
        clearBuffer(*f.buffer, ClearKind::KeepAttributes);
        EXPECT_EQ(f.files->loadMessage(*f.buffer, 0), LoadStatus::Loaded);
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.buffer->text.chars.data())), "A?B??\rC");
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_NE(f.ui.boxes[0].text.find("msg0 holds 3 control codes"), std::string::npos)
        << f.ui.boxes[0].text;
}

TEST(DamagedWorkspace, ImpossibleSignSizesAreFatalAndNameTheirKey) {
    const std::pair<const char*, const char*> cases[] = {
        {"Xres", "0"}, {"Xres", "-120"}, {"Xres", "wide"}, {"Xres", "100000"}, {"Xres", ""},
        {"Yres", "0"}, {"Yres", "-16"},  {"Yres", "tall"}, {"Yres", "5000"},
    };
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(std::string(key) + "=" + value);
        TempFolder dir;
        makeWorkspace(dir, "CAFE120");
        writeProfileString(dir / "CAFE120.ini", "Display", key, value);
        Settings settings;
        RecordingUi ui;
        EXPECT_EQ(readWorkspace(dir, settings, ui), ReadStatus::Fatal);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].caption, "Fatal Error # 2");
        EXPECT_NE(
            ui.boxes[0].text.find("CAFE120.ini\nSection: Display\nField: " + std::string(key)),
            std::string::npos)
            << ui.boxes[0].text;
    }
}

TEST(DamagedWorkspace, SettingsFilesThatAreNotRegularFilesAreFatalWithoutWaiting) {
    for (const char* file : {"Editor.ini", "CAFE120.ini"}) {
        SCOPED_TRACE(file);
        TempFolder dir;
        makeWorkspace(dir, "CAFE120");
        fs::remove(dir / file);
        ASSERT_EQ(::mkfifo((dir / file).c_str(), 0644), 0);
        Settings settings;
        RecordingUi ui;
        EXPECT_EQ(readWorkspace(dir, settings, ui), ReadStatus::Fatal);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_NE(
            ui.boxes[0].text.find(std::string("Cannot read ") + file + ": Not a regular file"),
            std::string::npos)
            << ui.boxes[0].text;
    }
}

TEST(DamagedWorkspace, AWriteBackLeavesAFileItCannotReadWholeAsItIs) {
    TempFolder dir;
    std::string large = "[Lumitext]\r\nZoom=2 \r\n; " +
                        std::string(ProfileFile::kMaxFileBytes, 'x') +
                        "\r\n[Time]\r\nTime format=1\r\n";
    dir.write("Editor.ini", large);
    EXPECT_EQ(writeProfileString(dir / "Editor.ini", "Lumitext", "Zoom", "3 "), fileTooLarge());
    EXPECT_TRUE(dir.read("Editor.ini") == large);

    // One that fits is rewritten in its key alone.
    large.erase(40, 100);
    dir.write("Editor.ini", large);
    EXPECT_FALSE(writeProfileString(dir / "Editor.ini", "Lumitext", "Zoom", "3 "));
    std::string expected = large;
    expected.replace(expected.find("Zoom=2"), 6, "Zoom=3");
    EXPECT_TRUE(dir.read("Editor.ini") == expected);

    // Nor is one that cannot be read at all replaced by a file of one key.
    fs::remove(dir / "Editor.ini");
    fs::create_symlink("Editor.ini", dir / "Editor.ini");
    EXPECT_TRUE(writeProfileString(dir / "Editor.ini", "Lumitext", "Zoom", "3 "));
    EXPECT_TRUE(fs::is_symlink(dir / "Editor.ini"));
}

}  // namespace
}  // namespace signcast::testing
