// Start-up of the editor to its first painted frame, against a minimal Qt program that opens one
// window (minimal_qt_window), each a fresh process on the offscreen platform, taking turns;
// prints the medians and their ratio. For scale it also times the minimal window drawing one line
// of text: the font machinery that the editor starts and the minimal window does not.
//   shell_startup_bench [RUNS]

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "first_paint.h"
#include "shell/application.h"
#include "shell_fixture.h"
#include "support/temp_folder.h"

using namespace signcast;
using namespace signcast::testing;

namespace {

// As the editor's main does it.
int runEditor(int argc, char** argv, const char* workspace) {
    QApplication app(argc, argv);
    FakeUi ui;
    Application application(ui, ResourceFolder(SIGNCAST_RESOURCE_DIR));
    FirstPaint probe;
    // The main window exists only inside start(); watch every widget for the first paint of it.
    app.installEventFilter(&probe);
    if (application.start(workspace) != StartStatus::Running) return 1;
    return QApplication::exec();
}

// Milliseconds from starting `program` with up to two arguments to its first painted frame.
double timeChild(const char* program, const char* mode = nullptr, const char* workspace = nullptr) {
    int out[2];
    if (::pipe(out) != 0) return -1;
    QElapsedTimer timer;
    timer.start();
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::execl(program, program, mode, workspace, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    char line[16] = {};
    ssize_t got = ::read(out[0], line, sizeof line - 1);
    double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    ::close(out[0]);
    ::waitpid(pid, nullptr, 0);
    return got > 0 ? ms : -1;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string_view(argv[1]) == "--editor") return runEditor(1, argv, argv[2]);

    int runs = argc >= 2 ? std::max(3, std::atoi(argv[1])) : 15;
    ShellWorkspace workspace;
    std::string folder = workspace.dir.path().string();
    // Both programs start as in a desktop session, which has a runtime folder: without one Qt
    // warns on every start.
    TempFolder runtime;
    if (!std::getenv("XDG_RUNTIME_DIR")) ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    struct Program {
        const char* path;
        const char* mode;
        const char* workspace;
        std::vector<double> times;
    };
    std::array<Program, 3> programs{{{SIGNCAST_MINIMAL_WINDOW, nullptr, nullptr, {}},
                                     {SIGNCAST_MINIMAL_WINDOW, "--text", nullptr, {}},
                                     {argv[0], "--editor", folder.c_str(), {}}}};
    // The order turns every round, so that none always starts just after the same other one ends.
    for (int i = 0; i < runs; ++i)
        for (std::size_t k = 0; k < programs.size(); ++k) {
            Program& p = programs[(k + static_cast<std::size_t>(i)) % programs.size()];
            p.times.push_back(timeChild(p.path, p.mode, p.workspace));
        }
    for (const Program& p : programs)
        if (*std::min_element(p.times.begin(), p.times.end()) < 0) {
            std::fprintf(stderr, "a child did not paint\n");
            return 1;
        }
    double m = median(programs[0].times), t = median(programs[1].times),
           e = median(programs[2].times);
    std::printf("runs %d  minimal Qt window %.1f ms  editor %.1f ms  ratio %.2f (target < 2)\n",
                runs, m, e, e / m);
    std::printf("         the window with one line of text %.1f ms  editor to it %.2f\n", t, e / t);
    return 0;
}
