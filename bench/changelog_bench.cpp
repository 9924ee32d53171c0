// Opening the changelog: TFileViewer reading CHANGE.log at the viewer's line limit (16,380 lines),
// at half of it, and at 65,000 lines (of which the viewer keeps 16,379 and counts the rest),
// beside the same file read into a std::vector<std::string> with std::getline, in one binary so
// that the ratios come from one machine and one run.
#include "info/tfileviewer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const int changelogSizes[] = {maxCollectionSize, maxCollectionSize / 2, 65000, 100000};

fs::path scratchRoot;

fs::path changelogFor(int lines)
{
    return scratchRoot / ("CHANGE-" + std::to_string(lines) + ".log");
}

// The demo changelog's lines over and over, with CR LF ends as an MS-DOS editor leaves them.
void writeChangelog(const fs::path& demo, int lines)
{
    std::ifstream in(demo, std::ios::binary);
    std::vector<std::string> source;
    for (std::string line; std::getline(in, line);)
        source.push_back(line.substr(0, line.find('\r')));
    if (source.empty())
        std::abort();
    std::ofstream out(changelogFor(lines), std::ios::binary);
    for (int i = 0; i < lines; ++i)
        out << source[size_t(i) % source.size()] << "\r\n";
}

// One opening of the viewer; returns the lines it stored.
int openViewer(const std::string& name)
{
    TFileViewer* viewer = new TFileViewer(TRect(1, 1, 69, 17), nullptr, nullptr, name.c_str());
    int stored = viewer->fileLines->getCount();
    TObject::destroy(viewer);
    return stored;
}

// The reference: every line into a std::string, CR dropped, kept in a vector. Returns the lines.
size_t readIntoVector(const fs::path& name)
{
    std::ifstream in(name, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    benchmark::DoNotOptimize(lines.data());
    return lines.size();
}

bool viewerReadWhole(int stored, int lines)
{
    return stored == std::min(lines, maxCollectionSize);
}

void openViewerBench(benchmark::State& state)
{
    const std::string name = changelogFor(int(state.range(0))).string();
    int stored = 0;
    for (auto _ : state)
        stored = openViewer(name);
    if (!viewerReadWhole(stored, int(state.range(0))))
        state.SkipWithError("the viewer did not read the file whole");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void vectorBaselineBench(benchmark::State& state)
{
    const fs::path name = changelogFor(int(state.range(0)));
    size_t stored = 0;
    for (auto _ : state)
        stored = readIntoVector(name);
    if (stored != size_t(state.range(0)))
        state.SkipWithError("the baseline did not read the file whole");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The viewer and the baseline in turn in every iteration, each timed on its own, the order
// swapped each time: a change in the machine's load (other processes, the clock rate) falls on
// both alike, where between the two benchmarks above it would show as a change of their ratio.
// The counter "viewer/baseline" is the ratio of their total times.
void pairedBench(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const fs::path name = changelogFor(int(state.range(0)));
    const std::string viewerName = name.string();
    Clock::duration viewerTime{}, baselineTime{};
    bool viewerFirst = true;
    int stored = 0;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            Clock::time_point start = Clock::now();
            if ((turn == 0) == viewerFirst) {
                stored = openViewer(viewerName);
                viewerTime += Clock::now() - start;
            } else {
                readIntoVector(name);
                baselineTime += Clock::now() - start;
            }
        }
        viewerFirst = !viewerFirst;
    }
    if (!viewerReadWhole(stored, int(state.range(0))))
        state.SkipWithError("the viewer did not read the file whole");
    state.counters["viewer/baseline"] = std::chrono::duration<double>(viewerTime).count() /
                                        std::chrono::duration<double>(baselineTime).count();
}

} // namespace

int main(int argc, char** argv)
{
    // glibc raises its trim threshold after the first large free, which the baseline's vector
    // reaches and the viewer's pointer array does not: the viewer would then hand its lines back
    // to the system after each iteration and fault them in again. Fixed thresholds put both in
    // the same steady state.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    std::string pattern = (fs::temp_directory_path() / "zx-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return 1;
    scratchRoot = pattern;
    for (int lines : changelogSizes) {
        writeChangelog(fs::path(ZX_SOURCE_DIR) / "demo" / "CHANGE.log", lines);
        benchmark::RegisterBenchmark("openChangelog", openViewerBench)->Arg(lines);
        benchmark::RegisterBenchmark("vectorBaseline", vectorBaselineBench)->Arg(lines);
        if (lines == maxCollectionSize)
            benchmark::RegisterBenchmark("viewerAgainstBaseline", pairedBench)->Arg(lines);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(scratchRoot);
    return 0;
}
