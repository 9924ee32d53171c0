/*
 * Builds numbered text for test files and finds a group's scroll bars by their shape, skipping its
 * other subviews.
 */
#include "info/infoharness.h"

std::string linesOfText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

std::vector<std::string> numberedLines(int count)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= count; i++)
        lines.push_back("line " + std::to_string(i));
    return lines;
}

DialogScrollBars scrollBarsOf(TGroup* group)
{
    DialogScrollBars bars;
    for (TView* view : subviewsInInsertionOrder(group)) {
        TScrollBar* bar = dynamic_cast<TScrollBar*>(view);
        if (bar == nullptr)
            continue;
        // A bar one column wide is the vertical one; a kind that the group lacks stays null.
        if (bar->size.x == 1)
            bars.vertical = bar;
        else
            bars.horizontal = bar;
    }
    return bars;
}
