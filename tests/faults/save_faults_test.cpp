// Saves that the system refuses, and saves cut short by a killed process: the user is told, and
// every message file stays the old one or the new one, complete.

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/store_fixture.h"

namespace signcast {
namespace {

using testing::StoreFixture;

// Runs `body` in a child process and returns its exit status; the child's own test state does not
// leak into this one.
template <typename Body>
int inChild(Body body) {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A child that saves message 0 with a new text; exit 0 when the save failed and was reported.
int saveReportsFailure(StoreFixture& f) {
    f.setText("new text that must not land");
    bool failed = f.files->saveMessage(*f.buffer, 0) == SaveStatus::Failed;
    bool reported = f.ui.boxes.size() == 1 && f.ui.boxes[0].caption == "File error";
    return failed && reported && f.buffer->length == 27 ? 0 : 1;
}

TEST(SaveFaults, AReadOnlyFolderIsReportedAndTheOldFileStays) {
    StoreFixture f;
    f.setText("old");
    ASSERT_EQ(f.files->saveMessage(*f.buffer, 0), SaveStatus::Saved);
    const std::string old = f.dir.read("msg0");
    ::chmod(f.dir.path().c_str(), 0555);
    int status = inChild([&] {
        // The superuser writes anywhere; the save runs as an ordinary user, as a sign owner would.
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) return 2;
        }
        return saveReportsFailure(f);
    });
    ::chmod(f.dir.path().c_str(), 0755);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(f.dir.read("msg0"), old);
}

TEST(SaveFaults, AFileSizeLimitIsReportedAndTheOldFileStays) {
    StoreFixture f;
    f.setText("old");
    ASSERT_EQ(f.files->saveMessage(*f.buffer, 0), SaveStatus::Saved);
    const std::string old = f.dir.read("msg0");
    int status = inChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
        return saveReportsFailure(f);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(f.dir.read("msg0"), old);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(f.dir.path()))
        (void)entry, ++files;
    EXPECT_EQ(files, 3);  // Editor.ini, the profile, msg0: no temporary file left behind
}

TEST(SaveFaults, AProcessKilledWhileSavingLeavesOnlyWholeFiles) {
    StoreFixture f;
    constexpr int kMessages = 8;
    auto textOf = [](int n, int round) {
        return "message " + std::to_string(n) + " round " + std::to_string(round);
    };
    std::vector<std::string> versions[kMessages];
    for (int n = 0; n < kMessages; ++n) {
        for (int round = 0; round < 2; ++round) {
            f.setText(textOf(n, round) + std::string(static_cast<std::size_t>(300 * round), '\n'));
            f.files->saveMessage(*f.buffer, n);
            versions[n].push_back(f.dir.read("msg" + std::to_string(n)));
        }
    }
    for (int kill = 0; kill < 5; ++kill) {
        pid_t pid = ::fork();
        if (pid == 0) {
            for (int round = 0;; round = 1 - round)
                for (int n = 0; n < kMessages; ++n) {
                    f.setText(textOf(n, round) +
                              std::string(static_cast<std::size_t>(300 * round), '\n'));
                    f.files->saveMessage(*f.buffer, n);
                }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + 17 * kill));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        for (int n = 0; n < kMessages; ++n) {
            const std::string now = f.dir.read("msg" + std::to_string(n));
            EXPECT_TRUE(now == versions[n][0] || now == versions[n][1])
                << "message " << n << " is partial";
        }
    }
}

}  // namespace
}  // namespace signcast
