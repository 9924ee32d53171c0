/*
 * Condenses findings to one text line per kind. A first pass gathers them into groups and notes
 * the order in which kinds appear; a second pass writes the groups out in that order, which the
 * map alone would not keep.
 */
#include "check/findingreport.h"

#include <map>
#include <unordered_set>

namespace {

struct KindGroup {
    const CheckFinding* first = nullptr;
    int others = 0;              // lines, not findings: a line is counted once
    std::vector<int> otherLines; // the first linesNamedPerKind of them
    std::unordered_set<int> lines;
};

std::string placeOf(const std::string& fileName, int lineNumber)
{
    return lineNumber > 0 ? fileName + ":" + std::to_string(lineNumber) : fileName;
}

std::string othersOf(const KindGroup& group)
{
    std::string text = " (and " + std::to_string(group.others) + " more like it, on line" +
                       (group.others > 1 ? "s " : " ");
    for (std::size_t i = 0; i < group.otherLines.size(); ++i)
        text += (i > 0 ? ", " : "") + std::to_string(group.otherLines[i]);
    if (group.others > int(group.otherLines.size()))
        text += ", ...";
    return text + ")";
}

} // namespace

std::vector<std::string> reportLines(const std::string& fileName,
                                     const std::vector<CheckFinding>& findings)
{
    std::map<CheckFinding::Kind, KindGroup> groups;
    std::vector<CheckFinding::Kind> order;
    for (const CheckFinding& finding : findings) {
        KindGroup& group = groups[finding.kind];
        if (!group.lines.insert(finding.lineNumber).second)
            continue;
        if (!group.first) {
            // Points into the caller's vector, which must stay unchanged until the lines are
            // built.
            group.first = &finding;
            order.push_back(finding.kind);
            continue;
        }
        // Counts before comparing, so the fifth other line is still named and the sixth is only
        // counted, which makes othersOf add the dots.
        if (++group.others <= linesNamedPerKind)
            group.otherLines.push_back(finding.lineNumber);
    }
    std::vector<std::string> lines;
    for (CheckFinding::Kind kind : order) {
        const KindGroup& group = groups[kind];
        std::string line = placeOf(fileName, group.first->lineNumber) + ": " + group.first->message;
        if (group.others > 0)
            line += othersOf(group);
        lines.push_back(line);
    }
    return lines;
}
