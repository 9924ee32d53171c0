/*
 * Runs the shared write-all checks on tfd::writeAll: partial and interrupted writes, a
 * non-blocking descriptor, and a failed write reported with its errno.
 */
#include "platform/tfdwrite.h"

#include "support/writeallchecks.h"

namespace {

TEST(FdWriteAll, WritesEverythingThroughPartialWritesAndInterrupts)
{
    writeallchecks::writesEverythingThroughInterrupts(tfd::writeAll);
}

TEST(FdWriteAll, WritesEverythingToANonBlockingDescriptor)
{
    writeallchecks::writesEverythingToANonBlockingDescriptor(tfd::writeAll);
}

TEST(FdWriteAll, ReportsAFailedWriteWithItsErrno)
{
    writeallchecks::reportsFailures(tfd::writeAll);
}

} // namespace
