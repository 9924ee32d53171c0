/*
 * Each test passes writeAll as an argument to one check in writeallchecks, so what is asserted
 * lives there and not here.
 */
#include "fileio/writeall.h"

#include "support/writeallchecks.h"

namespace {

TEST(WriteAll, WritesEverythingThroughPartialWritesAndInterrupts)
{
    writeallchecks::writesEverythingThroughInterrupts(writeAll);
}

TEST(WriteAll, WritesEverythingToANonBlockingDescriptor)
{
    writeallchecks::writesEverythingToANonBlockingDescriptor(writeAll);
}

TEST(WriteAll, ReportsAFailedWriteWithItsErrno)
{
    writeallchecks::reportsFailures(writeAll);
}

} // namespace
