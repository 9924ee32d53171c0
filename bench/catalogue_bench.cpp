// launcher.cfg reading and writing at the catalogue's limit (20480 entries) and at a tenth of it,
// beside the same file read the plain C++ way and written through an ofstream, in one binary so
// that the ratios come from one machine and one run.
#include "catalogue/catalogue.h"
#include "catalogue/cataloguefile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const int catalogueSizes[] = {maxProgramCapacity, maxProgramCapacity / 10};

fs::path scratchRoot;

fs::path directoryFor(int entries)
{
    return scratchRoot / ("entries-" + std::to_string(entries));
}

// Entries of the lengths a real catalogue has: a name of a few words, a command with a path and
// an option or two, and a working directory.
void fillCatalogue(int entries)
{
    static const char* const products[] = {"Word Processor", "Spreadsheet",        "Paint Studio",
                                           "Chess Master",   "Atlas of the World", "Typing Tutor",
                                           "Encyclopedia",   "Flight Simulator"};
    cleanupPrograms();
    for (int i = 0; i < entries; ++i) {
        std::string product = products[i % 8];
        std::string dir = "C:\\APPS\\" + product.substr(0, 5) + std::to_string(i);
        std::string name = product + " " + std::to_string(i % 97 + 1) + ".0";
        std::string command = dir + "\\START.EXE /mode=kiosk /lang=en";
        if (!ensureCapacity())
            std::abort();
        programs[programCount].setName(name.c_str());
        programs[programCount].setCommand(command.c_str());
        programs[programCount].setPath(dir.c_str());
        ++programCount;
    }
}

void enter(const fs::path& dir)
{
    if (chdir(dir.c_str()) != 0)
        std::abort();
}

void loadConfigBench(benchmark::State& state)
{
    enter(directoryFor(int(state.range(0))));
    for (auto _ : state) {
        loadConfig();
        benchmark::DoNotOptimize(programs);
    }
    if (programCount != state.range(0))
        state.SkipWithError("the file did not load whole");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

struct BaselineEntry {
    std::string name, command, path;
};

// The reference: the same file, the same line rules, with std::getline and std::string into a
// vector. Not inlined, so that a profile shows its cost per call beside loadConfig's.
__attribute__((noinline)) size_t loadWithGetline(std::vector<BaselineEntry>& entries)
{
    std::ifstream in("launcher.cfg", std::ios::binary);
    entries.clear();
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        size_t nameEnd = line.find('|');
        if (nameEnd == std::string::npos)
            continue;
        size_t commandEnd = line.find('|', nameEnd + 1);
        if (commandEnd == std::string::npos)
            continue;
        entries.push_back({line.substr(0, nameEnd),
                           line.substr(nameEnd + 1, commandEnd - nameEnd - 1),
                           line.substr(commandEnd + 1)});
    }
    return entries.size();
}

void getlineBaselineBench(benchmark::State& state)
{
    enter(directoryFor(int(state.range(0))));
    size_t loaded = 0;
    for (auto _ : state) {
        std::vector<BaselineEntry> entries;
        loaded = loadWithGetline(entries);
        benchmark::DoNotOptimize(entries.data());
    }
    if (loaded != size_t(state.range(0)))
        state.SkipWithError("the baseline did not read the file whole");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void saveConfigBench(benchmark::State& state)
{
    fs::path dir = directoryFor(int(state.range(0))) / "save";
    fs::create_directories(dir);
    enter(dir);
    fillCatalogue(int(state.range(0)));
    for (auto _ : state)
        if (!catalogueFile.save().saved())
            state.SkipWithError("saveConfig failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The reference for writing: the same bytes through an ofstream, with no temporary file, no
// fsync and no rename.
bool saveWithOfstream()
{
    std::ofstream out("plain.cfg", std::ios::binary | std::ios::trunc);
    out << "# Zentravox Launcher Configuration\r\n"
           "# Format: Program Name|Command|Working Directory Path\r\n\r\n";
    for (short i = 0; i < programCount; ++i)
        out << programs[i].name << '|' << programs[i].command << '|' << programs[i].path << "\r\n";
    out.close();
    return bool(out);
}

void ofstreamBaselineBench(benchmark::State& state)
{
    fs::path dir = directoryFor(int(state.range(0))) / "save";
    fs::create_directories(dir);
    enter(dir);
    fillCatalogue(int(state.range(0)));
    for (auto _ : state)
        if (!saveWithOfstream())
            state.SkipWithError("ofstream failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Two timings in turn in every iteration, the order swapped each time, so that both answer under
// the same load of the machine; the counter is their ratio. As two benchmarks one after the
// other their ratio follows the load between them.
template <class Ours, class Baseline>
void timeInTurn(benchmark::State& state, Ours ours, Baseline baseline, const char* counter)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration oursTime{}, baselineTime{};
    bool oursFirst = true;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            Clock::time_point start = Clock::now();
            if ((turn == 0) == oursFirst) {
                if (!ours())
                    state.SkipWithError("the launcher's side failed");
                oursTime += Clock::now() - start;
            } else {
                if (!baseline())
                    state.SkipWithError("the baseline failed");
                baselineTime += Clock::now() - start;
            }
        }
        oursFirst = !oursFirst;
    }
    state.counters[counter] = std::chrono::duration<double>(oursTime).count() /
                              std::chrono::duration<double>(baselineTime).count();
}

void loadInTurnBench(benchmark::State& state)
{
    const int entries = int(state.range(0));
    enter(directoryFor(entries));
    timeInTurn(
        state,
        [&] {
            loadConfig();
            return programCount == entries;
        },
        [&] {
            std::vector<BaselineEntry> baseline; // a new vector each time, as loadConfig's
            return loadWithGetline(baseline) == size_t(entries);
        },
        "load/baseline");
}

void saveInTurnBench(benchmark::State& state)
{
    fs::path dir = directoryFor(int(state.range(0))) / "save";
    fs::create_directories(dir);
    enter(dir);
    fillCatalogue(int(state.range(0)));
    timeInTurn(
        state, [] { return catalogueFile.save().saved(); }, [] { return saveWithOfstream(); },
        "save/baseline");
}

void registerBenchmarks()
{
    for (int entries : catalogueSizes) {
        benchmark::RegisterBenchmark("loadConfig", loadConfigBench)->Arg(entries);
        benchmark::RegisterBenchmark("getlineBaseline", getlineBaselineBench)->Arg(entries);
        benchmark::RegisterBenchmark("saveConfig", saveConfigBench)->Arg(entries);
        benchmark::RegisterBenchmark("ofstreamBaseline", ofstreamBaselineBench)->Arg(entries);
        benchmark::RegisterBenchmark("loadInTurn", loadInTurnBench)->Arg(entries);
        benchmark::RegisterBenchmark("saveInTurn", saveInTurnBench)->Arg(entries);
    }
}

// Each size gets a directory holding the launcher.cfg that saveConfig writes for it.
void prepareFiles()
{
    std::string pattern = (fs::temp_directory_path() / "zx-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    scratchRoot = pattern;
    for (int entries : catalogueSizes) {
        fs::create_directories(directoryFor(entries));
        enter(directoryFor(entries));
        fillCatalogue(entries);
        if (!catalogueFile.save().saved())
            std::abort();
    }
    cleanupPrograms();
}

} // namespace

int main(int argc, char** argv)
{
    fs::path startDir = fs::current_path();
    prepareFiles();
    registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    cleanupPrograms();
    fs::current_path(startDir);
    fs::remove_all(scratchRoot);
    return 0;
}
