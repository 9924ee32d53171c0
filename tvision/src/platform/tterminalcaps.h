#ifndef TVISION_SRC_PLATFORM_TTERMINALCAPS_H
#define TVISION_SRC_PLATFORM_TTERMINALCAPS_H

#include <string>

// What the terminal description (terminfo, through setupterm) says about writing to the
// terminal: the strings of the capabilities the screen writer uses, without their padding, and
// the flags and numbers it needs. An absent string capability is empty.
struct TTerminalCapabilities {
    // Cursor motion.
    std::string cup, home, cr, hpa, vpa, cuf, cub, cuu, cud, cuf1, cub1, cuu1, cud1;
    // Erasing and repeating.
    std::string el, ech, rep, clear;
    // Attributes.
    std::string sgr0, bold, rev, setaf, setab;
    // Modes: the cursor, the alternate screen, the keypad, the line drawing set.
    std::string civis, cnorm, smcup, rmcup, smkx, rmkx, smacs, rmacs, acsc, kmous;
    // Putting right what a program before left behind: the resets, the scroll region, insert
    // mode off, autowrap on, the character sets designated.
    std::string rs1, rs2, is2, csr, rmir, smam, enacs;
    int colors = 0;
    bool backColorErase = false;   // bce: erasing fills with the current background
    bool autoMargins = false;      // am
    bool eatNewlineGlitch = false; // xenl: no wrap until the next character
    bool metaKey = false;          // km: the terminal sets the top bit for Meta

    // The description set up with setupterm.
    static TTerminalCapabilities ofCurrentTerminal();

    // A parameterised capability with its parameters, without padding; empty if it is absent.
    static std::string format(const std::string& capability, int p1, int p2 = 0);
};

#endif
