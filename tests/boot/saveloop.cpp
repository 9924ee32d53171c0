// The power-cut check's save loop (kiosk_boot.py), run as the kiosk user in a directory that user
// may not write, so that every save rewrites launcher.cfg in place:
//
//   zx-save-loop save    saves a full catalogue of shorter and one of longer entries in turn,
//                        forever, one line on standard output after each save
//   zx-save-loop check   loads launcher.cfg as the launcher does when it starts (completing an
//                        interrupted rewrite first) and says what it found: "shorter", "longer"
//                        or "torn", after what became of the journal
//
// Not part of the package: boot_test.sh builds it against the project's libraries.
#include <cstdio>
#include <cstring>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/cataloguefile.h"
#include "fileio/rewritejournal.h"

namespace {

std::string entryName(bool longer, int i)
{
    return (longer ? "A longer name " : "Short ") + std::to_string(i);
}

void fillCatalogue(bool longer)
{
    cleanupPrograms();
    for (int i = 0; i < maxProgramCapacity && ensureCapacity(); ++i) {
        ProgramEntry& entry = programs[programCount];
        entry.setName(entryName(longer, i).c_str());
        entry.setCommand(("run-" + std::to_string(i)).c_str());
        entry.setPath("dir");
        ++programCount;
    }
}

bool holds(bool longer)
{
    if (programCount != maxProgramCapacity)
        return false;
    for (int i = 0; i < programCount; ++i)
        if (entryName(longer, i) != programs[i].name)
            return false;
    return true;
}

const char* replayName(JournalReplay replay)
{
    switch (replay) {
    case JournalReplay::NoJournal: return "none";
    case JournalReplay::Busy: return "busy";
    case JournalReplay::Completed: return "completed";
    case JournalReplay::AlreadyDone: return "already done";
    case JournalReplay::Incomplete: return "incomplete";
    case JournalReplay::ChangedByOther: return "changed by another";
    default: return "failed";
    }
}

int saveForever()
{
    for (bool longer = false;; longer = !longer) {
        fillCatalogue(longer);
        CatalogueSaveReport report = catalogueFile.save();
        if (!report.saved()) {
            std::printf("save failed: %s\n", std::strerror(report.error));
            return 1;
        }
        std::printf("saved %s\n", longer ? "longer" : "shorter");
        std::fflush(stdout);
    }
}

int check()
{
    std::printf("journal: %s\n", replayName(finishInterruptedRewrite(catalogueFileName)));
    loadConfig();
    std::printf("%s: %d entries\n",
                holds(false)  ? "shorter"
                : holds(true) ? "longer"
                              : "torn",
                int(programCount));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "save") == 0)
        return saveForever();
    if (argc == 2 && std::strcmp(argv[1], "check") == 0)
        return check();
    std::fprintf(stderr, "usage: zx-save-loop save|check\n");
    return 2;
}
