// Typing a whole message key by key: every keystroke goes through the dispatcher, the wrap pass
// and the paint of the edit surface into the raster canvas, as in the editor.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "editing/editor.h"
#include "support/workspace.h"

namespace {

// Counts every allocation, so the benchmark shows that a keystroke makes none.
long allocations = 0;

}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// All three out of line: inlined, the malloc and free inside mislead the compiler's matching of
// new and delete.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace signcast {
namespace {

class QuietUi final : public Ui {
public:
    BoxAnswer showBox(const MessageBox&) override { return BoxAnswer::Ok; }
};

constexpr int kKeystrokes = 1499;

// The thread's own CPU time: what a keystroke costs, without the time the scheduler gives to
// other processes on a busy machine.
double threadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double median(std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Words of five letters and a space, so that the wrap pass breaks lines as it does for text.
int keyCode(int i) { return i % 6 == 5 ? ' ' : 'A' + i % 26; }

void typeWholeMessage(benchmark::State& state) {
    const std::filesystem::path resources(SIGNCAST_RESOURCE_DIR);
    testing::TempFolder dir;
    testing::makeWorkspace(dir, "SHOP80");  // one line of 80 columns, the 7-row font
    for (const auto& font : std::filesystem::directory_iterator(resources / "fonts"))
        if (font.path().extension() == ".asm")
            std::filesystem::copy_file(font.path(), dir / font.path().filename().string());

    QuietUi ui;
    std::vector<double> wall;
    std::vector<double> cpu;
    wall.reserve(static_cast<std::size_t>(kKeystrokes) * 64);
    cpu.reserve(static_cast<std::size_t>(kKeystrokes) * 64);
    long allocationsTyping = 0;
    long keystrokes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(dir / "msg0");
        Editor editor(ui);
        editor.open(dir.path(), resources / "bitmaps", resources / "templates");
        state.ResumeTiming();

        const long before = allocations;
        for (int i = 0; i < kKeystrokes; ++i) {
            const double cpuStart = threadMicros();
            const auto start = std::chrono::steady_clock::now();
            editor.character(keyCode(i));
            const auto end = std::chrono::steady_clock::now();
            cpu.push_back(threadMicros() - cpuStart);
            wall.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
        allocationsTyping += allocations - before;
        keystrokes += kKeystrokes;
        benchmark::DoNotOptimize(editor.buffer().length);
    }

    state.counters["median_us"] = median(wall);
    state.counters["worst_us"] = wall.back();
    state.counters["cpu_median_us"] = median(cpu);
    state.counters["cpu_worst_us"] = cpu.back();
    state.counters["allocs_per_key"] =
        static_cast<double>(allocationsTyping) / static_cast<double>(keystrokes);
}

BENCHMARK(typeWholeMessage)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace signcast

BENCHMARK_MAIN();
