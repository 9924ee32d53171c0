/*
 * Declares a set of command numbers as a plain value: assignment copies the whole array, so later
 * changes to one set leave the other alone.
 */
#ifndef TVISION_TCOMMANDSET_H
#define TVISION_TCOMMANDSET_H

#include <tvision/ttypes.h>

// A set of the commands 0 to 255; commands above 255 are always enabled.
class TCommandSet {
public:
    TCommandSet() noexcept;
    TCommandSet(const TCommandSet& tc) noexcept;
    TCommandSet& operator=(const TCommandSet& tc) noexcept = default;

    Boolean has(int cmd) const noexcept;
    void disableCmd(int cmd) noexcept;
    void enableCmd(int cmd) noexcept;
    void disableCmd(const TCommandSet& tc) noexcept;
    void enableCmd(const TCommandSet& tc) noexcept;
    Boolean isEmpty() const noexcept;

    TCommandSet& operator+=(int cmd) noexcept;
    TCommandSet& operator-=(int cmd) noexcept;
    TCommandSet& operator+=(const TCommandSet& tc) noexcept;
    TCommandSet& operator-=(const TCommandSet& tc) noexcept;
    TCommandSet& operator&=(const TCommandSet& tc) noexcept;
    TCommandSet& operator|=(const TCommandSet& tc) noexcept;
    friend TCommandSet operator&(const TCommandSet&, const TCommandSet&) noexcept;
    friend TCommandSet operator|(const TCommandSet&, const TCommandSet&) noexcept;
    friend int operator==(const TCommandSet& tc1, const TCommandSet& tc2) noexcept;
    friend int operator!=(const TCommandSet& tc1, const TCommandSet& tc2) noexcept;

private:
    // 32 bytes of 8 bits make 256 bits, exactly one for each command from 0 to 255. A larger
    // number such as 300 has no bit here, so it must never be used to index the array.
    uchar cmds[32];
};

#endif
