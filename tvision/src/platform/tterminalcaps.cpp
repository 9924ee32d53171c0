#include "platform/tterminalcaps.h"

#include <cstring>

// Last: it defines macros with common names (lines, columns, buttons).
#include <term.h>

namespace {

// A terminfo string without its padding specifications ($<5>), which only slow terminals need
// and which must not reach the terminal as text.
std::string withoutPadding(const char* value)
{
    std::string text;
    for (const char* p = value; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end) {
                p = end;
                continue;
            }
        }
        text += *p;
    }
    return text;
}

// The common form of a parameterised capability, formatted without the terminfo library (whose
// call costs more than pricing a move): text, %% and the parameters as decimals (%p1%d, %p2%d),
// from where a %i adds one to both. False for any other form, for more than one %i and for
// padding.
bool formatPlainly(const std::string& capability, int p1, int p2, std::string& text)
{
    bool incremented = false;
    for (size_t i = 0; i < capability.size(); ++i) {
        char c = capability[i];
        if (c == '$')
            return false;
        if (c != '%') {
            text += c;
        } else if (capability.compare(i, 2, "%%") == 0) {
            text += '%';
            i += 1;
        } else if (capability.compare(i, 2, "%i") == 0 && !incremented) {
            incremented = true;
            ++p1;
            ++p2;
            i += 1;
        } else if (capability.compare(i, 5, "%p1%d") == 0 ||
                   capability.compare(i, 5, "%p2%d") == 0) {
            text += std::to_string(capability[i + 2] == '1' ? p1 : p2);
            i += 4;
        } else
            return false;
    }
    return true;
}

std::string stringCapability(const char* name)
{
    const char* value = tigetstr(name);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): terminfo marks a cancelled string so
    if (!value || value == (char*)-1)
        return std::string();
    return withoutPadding(value);
}

bool flagCapability(const char* name)
{
    return tigetflag(name) > 0;
}

} // namespace

TTerminalCapabilities TTerminalCapabilities::ofCurrentTerminal()
{
    TTerminalCapabilities caps;
    if (!cur_term)
        return caps;
    struct {
        std::string* field;
        const char* name;
    } strings[] = {
        {&caps.cup, "cup"},     {&caps.home, "home"},   {&caps.cr, "cr"},
        {&caps.hpa, "hpa"},     {&caps.vpa, "vpa"},     {&caps.cuf, "cuf"},
        {&caps.cub, "cub"},     {&caps.cuu, "cuu"},     {&caps.cud, "cud"},
        {&caps.cuf1, "cuf1"},   {&caps.cub1, "cub1"},   {&caps.cuu1, "cuu1"},
        {&caps.cud1, "cud1"},   {&caps.el, "el"},       {&caps.ech, "ech"},
        {&caps.rep, "rep"},     {&caps.clear, "clear"}, {&caps.sgr0, "sgr0"},
        {&caps.bold, "bold"},   {&caps.rev, "rev"},     {&caps.setaf, "setaf"},
        {&caps.setab, "setab"}, {&caps.civis, "civis"}, {&caps.cnorm, "cnorm"},
        {&caps.smcup, "smcup"}, {&caps.rmcup, "rmcup"}, {&caps.smkx, "smkx"},
        {&caps.rmkx, "rmkx"},   {&caps.smacs, "smacs"}, {&caps.rmacs, "rmacs"},
        {&caps.acsc, "acsc"},   {&caps.kmous, "kmous"}, {&caps.rs1, "rs1"},
        {&caps.rs2, "rs2"},     {&caps.is2, "is2"},     {&caps.csr, "csr"},
        {&caps.rmir, "rmir"},   {&caps.smam, "smam"},   {&caps.enacs, "enacs"},
    };
    for (const auto& s : strings)
        *s.field = stringCapability(s.name);
    caps.colors = tigetnum("colors");
    caps.backColorErase = flagCapability("bce");
    caps.autoMargins = flagCapability("am");
    caps.eatNewlineGlitch = flagCapability("xenl");
    caps.metaKey = flagCapability("km");
    return caps;
}

std::string TTerminalCapabilities::format(const std::string& capability, int p1, int p2)
{
    if (capability.empty())
        return std::string();
    std::string plain;
    if (formatPlainly(capability, p1, p2, plain))
        return plain;
    const char* text = tiparm(capability.c_str(), p1, p2);
    return text ? withoutPadding(text) : std::string();
}
