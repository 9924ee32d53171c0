#include "platform/tterminalreset.h"

namespace {

// A full reset (RIS) clears the normal screen too, which a terminal with an alternate screen
// keeps for the shell the program was started from.
bool isFullReset(const std::string& sequence)
{
    return sequence.find("\x1b"
                         "c") != std::string::npos;
}

std::string softReset(const TTerminalCapabilities& caps)
{
    for (const std::string* candidate : {&caps.is2, &caps.rs2})
        if (!candidate->empty() && !isFullReset(*candidate))
            return *candidate;
    return std::string();
}

} // namespace

std::string terminalResetSequence(const TTerminalCapabilities& caps, TPoint screenSize)
{
    std::string reset = caps.smcup.empty() && !caps.rs1.empty() ? caps.rs1 : softReset(caps);
    if (screenSize.y > 0)
        reset += TTerminalCapabilities::format(caps.csr, 0, screenSize.y - 1);
    reset += caps.rmir;
    if (caps.autoMargins)
        reset += caps.smam;
    reset += caps.enacs + caps.rmacs;
    return reset;
}
