// Start-up of the editor to its first painted frame, against a minimal Qt program that opens one
// window (minimal_qt_window), each a fresh process on the offscreen platform, taking turns;
// prints the medians and their ratio.
//   shell_startup_bench [RUNS]

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "first_paint.h"
#include "shell/application.h"
#include "shell/startup_heap.h"
#include "shell_fixture.h"
#include "support/temp_folder.h"

using namespace signcast;
using namespace signcast::testing;

namespace {

// As the editor's main does it.
int runEditor(int argc, char** argv, const char* workspace) {
    StartupHeap heap;
    QApplication app(argc, argv);
    FakeUi ui;
    Application application(ui, ResourceFolder::shipped());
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
    std::vector<double> minimal, editor;
    // Each goes first every other time, so that neither always starts just after the other ends.
    for (int i = 0; i < runs; ++i) {
        if (i % 2 == 0) minimal.push_back(timeChild(SIGNCAST_MINIMAL_WINDOW));
        editor.push_back(timeChild(argv[0], "--editor", folder.c_str()));
        if (i % 2 == 1) minimal.push_back(timeChild(SIGNCAST_MINIMAL_WINDOW));
    }
    if (std::min(*std::min_element(minimal.begin(), minimal.end()), *std::min_element(editor.begin(), editor.end())) < 0) {
        std::fprintf(stderr, "a child did not paint\n");
        return 1;
    }
    double m = median(minimal), e = median(editor);
    std::printf("runs %d  minimal Qt window %.1f ms  editor %.1f ms  ratio %.2f (target < 1.5)\n", runs, m, e, e / m);
    return 0;
}
