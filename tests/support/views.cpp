/*
 * Finds subviews, the running modal dialog and their texts for tests, answering null or an empty
 * string when no such dialog or text is there.
 */
#include "support/views.h"

#include <algorithm>

#define Uses_TDeskTop
#define Uses_TProgram
#define Uses_TStaticText
#include <tvision/tv.h>

namespace {

void collectView(TView* view, void* list)
{
    static_cast<std::vector<TView*>*>(list)->push_back(view);
}

} // namespace

// forEach walks from the front view to the back one, that is from the last inserted to the first.
std::vector<TView*> subviewsInInsertionOrder(TGroup* group)
{
    std::vector<TView*> views;
    group->forEach(collectView, &views);
    std::reverse(views.begin(), views.end());
    return views;
}

std::string staticTextOf(TGroup* group)
{
    TStaticText* text = findSubview<TStaticText>(group, [](TStaticText*) { return true; });
    if (text == nullptr)
        return "";
    // getText writes into the caller's buffer, and the returned string ends at the first NUL
    // instead of spanning all 4096 characters.
    std::vector<char> buffer(4096, '\0');
    text->getText(buffer.data());
    return buffer.data();
}

TDialog* frontModalDialog()
{
    TDialog* dialog =
        TProgram::deskTop ? dynamic_cast<TDialog*>(TProgram::deskTop->current) : nullptr;
    // A dialog that is inserted but not run lacks sfModal and counts as none.
    return dialog && (dialog->state & sfModal) ? dialog : nullptr;
}

std::string frontDialogTitle()
{
    TDialog* dialog = frontModalDialog();
    return dialog && dialog->title ? dialog->title : "";
}

std::string frontMessage()
{
    // Without a dialog the null group goes down to findSubview, which answers null, so the result
    // is empty.
    return staticTextOf(frontModalDialog());
}

TEvent commandEvent(ushort command)
{
    TEvent event = {};
    event.what = evCommand;
    event.message.command = command;
    event.message.infoPtr = nullptr;
    return event;
}
