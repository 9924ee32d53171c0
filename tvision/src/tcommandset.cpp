/*
 * Keeps a set of commands as a bit array, one bit for each command from 0 to 255. The operators
 * build on enableCmd and disableCmd or work on whole bytes, and numbers outside that range are
 * never stored.
 */
#include <tvision/tcommandset.h>

#include <cstring>

namespace {

const int maxCommand = 255;

bool inSet(int cmd) noexcept
{
    return cmd >= 0 && cmd <= maxCommand;
}

uchar bitOf(int cmd) noexcept
{
    // Command 10 lives in byte 10 >> 3 = 1 under the mask 1 << (10 & 7) = 4.
    return uchar(1 << (cmd & 7));
}

} // namespace

TCommandSet::TCommandSet() noexcept
{
    std::memset(cmds, 0, sizeof(cmds));
}

TCommandSet::TCommandSet(const TCommandSet& tc) noexcept
{
    std::memcpy(cmds, tc.cmds, sizeof(cmds));
}

// Commands above 255 have no bit and always count as enabled; negative ones never do.
Boolean TCommandSet::has(int cmd) const noexcept
{
    if (cmd > maxCommand)
        return True;
    return inSet(cmd) && (cmds[cmd >> 3] & bitOf(cmd)) != 0;
}

// Out of range there is nothing to clear: after disableCmd(300), has(300) is still True.
void TCommandSet::disableCmd(int cmd) noexcept
{
    if (inSet(cmd))
        cmds[cmd >> 3] &= uchar(~bitOf(cmd));
}

void TCommandSet::enableCmd(int cmd) noexcept
{
    if (inSet(cmd))
        cmds[cmd >> 3] |= bitOf(cmd);
}

void TCommandSet::disableCmd(const TCommandSet& tc) noexcept
{
    for (size_t i = 0; i < sizeof(cmds); ++i)
        cmds[i] &= uchar(~tc.cmds[i]);
}

void TCommandSet::enableCmd(const TCommandSet& tc) noexcept
{
    for (size_t i = 0; i < sizeof(cmds); ++i)
        cmds[i] |= tc.cmds[i];
}

// Looks at the stored bits only, so an empty set still has command 300.
Boolean TCommandSet::isEmpty() const noexcept
{
    for (uchar c : cmds)
        if (c != 0)
            return False;
    return True;
}

TCommandSet& TCommandSet::operator+=(int cmd) noexcept
{
    enableCmd(cmd);
    return *this;
}

TCommandSet& TCommandSet::operator-=(int cmd) noexcept
{
    disableCmd(cmd);
    return *this;
}

TCommandSet& TCommandSet::operator+=(const TCommandSet& tc) noexcept
{
    enableCmd(tc);
    return *this;
}

TCommandSet& TCommandSet::operator-=(const TCommandSet& tc) noexcept
{
    disableCmd(tc);
    return *this;
}

TCommandSet& TCommandSet::operator&=(const TCommandSet& tc) noexcept
{
    // Keeps just the commands in both sets: 0x06 & 0x0C leaves 0x04.
    for (size_t i = 0; i < sizeof(cmds); ++i)
        cmds[i] &= tc.cmds[i];
    return *this;
}

TCommandSet& TCommandSet::operator|=(const TCommandSet& tc) noexcept
{
    enableCmd(tc);
    return *this;
}

TCommandSet operator&(const TCommandSet& tc1, const TCommandSet& tc2) noexcept
{
    TCommandSet result(tc1);
    result &= tc2;
    return result;
}

TCommandSet operator|(const TCommandSet& tc1, const TCommandSet& tc2) noexcept
{
    TCommandSet result(tc1);
    result |= tc2;
    return result;
}

int operator==(const TCommandSet& tc1, const TCommandSet& tc2) noexcept
{
    return std::memcmp(tc1.cmds, tc2.cmds, sizeof(tc1.cmds)) == 0;
}

int operator!=(const TCommandSet& tc1, const TCommandSet& tc2) noexcept
{
    return !(tc1 == tc2);
}
