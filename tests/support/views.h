#ifndef ZENTRAVOX_TESTS_SUPPORT_VIEWS_H
#define ZENTRAVOX_TESTS_SUPPORT_VIEWS_H

#include <string>
#include <vector>

#define Uses_TDialog
#define Uses_TEvent
#define Uses_TGroup
#include <tvision/tv.h>

// The subviews of a group in the order they were inserted.
std::vector<TView*> subviewsInInsertionOrder(TGroup* group);

// The first subview of group, in insertion order, that is a View and for which matches(view)
// holds; null when there is none or no group.
template <class View, class Matches>
View* findSubview(TGroup* group, Matches matches)
{
    if (group == nullptr)
        return nullptr;
    for (TView* view : subviewsInInsertionOrder(group)) {
        View* candidate = dynamic_cast<View*>(view);
        if (candidate != nullptr && matches(candidate))
            return candidate;
    }
    return nullptr;
}

// The text of the first static text inserted into group ("" when it holds none): the message of
// a message box.
std::string staticTextOf(TGroup* group);

// The modal dialog in front of the desktop, or null when none runs.
TDialog* frontModalDialog();
// Its title, "" when none runs.
std::string frontDialogTitle();
// Its message (see staticTextOf), "" when none runs.
std::string frontMessage();

// A command event as a menu or the status line makes it.
TEvent commandEvent(ushort command);

#endif
