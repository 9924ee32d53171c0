/*
 * Builds a dialog from a text and option bits, runs it modally and returns the command that ended
 * it. The calls lead into one path: the formatting messageBox makes the text, the plain one
 * centres a 40 by 9 box in the owner, and messageBoxRect fills the box, runs it and destroys it.
 * With no owner to run in, the answer is cmCancel.
 */
#include <tvision/msgbox.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

#include <tvision/tbutton.h>
#include <tvision/tdesktop.h>
#include <tvision/tdialog.h>
#include <tvision/tprogram.h>
#include <tvision/tstatictext.h>

namespace {

// Indexed by the low two option bits, so it must keep four entries.
const char* const titles[] = {"Warning", "Error", "Information", "Confirm"};

struct ButtonKind {
    ushort option;
    const char* title;
    ushort command;
};

const ButtonKind buttonKinds[] = {
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "~O~K", cmOK},
    {mfCancelButton, "~C~ancel", cmCancel},
};

const int buttonWidth = 10, buttonHeight = 2, buttonGap = 2;

// The group the box runs in: the desktop, whose coordinates the rectangles are in.
TGroup* boxOwner()
{
    if (TProgram::deskTop != nullptr)
        return TProgram::deskTop;
    return TProgram::application;
}

// The buttons the options ask for, in the order Yes, No, OK, Cancel, side by side and centred
// on the third row from the bottom; the first of them takes the focus.
void insertButtons(TDialog* dialog, ushort aOptions)
{
    std::vector<TButton*> buttons;
    // Starts at minus one gap because n buttons have n - 1 gaps between them. Two buttons give -2
    // + 12 + 12 = 22, so in a 40-cell dialog they stand at x = 9 and x = 21.
    int rowWidth = -buttonGap;
    for (const ButtonKind& kind : buttonKinds)
        if ((aOptions & kind.option) != 0) {
            buttons.push_back(new TButton(TRect(0, 0, buttonWidth, buttonHeight), kind.title,
                                          kind.command, bfNormal));
            rowWidth += buttonWidth + buttonGap;
        }
    int x = (dialog->size.x - rowWidth) / 2;
    for (TButton* button : buttons) {
        dialog->insert(button);
        button->moveTo(x, dialog->size.y - 3);
        x += button->size.x + buttonGap;
    }
    if (!buttons.empty())
        buttons.front()->select();
}

} // namespace

ushort messageBoxRect(const TRect& r, TStringView msg, ushort aOptions)
{
    TDialog* dialog = new TDialog(r, titles[aOptions & 0x3]);
    // The text ends just above the row where the buttons start, size.y - 3.
    dialog->insert(new TStaticText(TRect(3, 2, dialog->size.x - 2, dialog->size.y - 3), msg));
    insertButtons(dialog, aOptions);
    TGroup* owner = boxOwner();
    ushort result = owner != nullptr ? owner->execView(dialog) : ushort(cmCancel);
    TObject::destroy(dialog);
    return result;
}

ushort messageBox(TStringView msg, ushort aOptions)
{
    TRect r(0, 0, 40, 9);
    TGroup* owner = boxOwner();
    if (owner != nullptr)
        r.move((owner->size.x - r.b.x) / 2, (owner->size.y - r.b.y) / 2);
    return messageBoxRect(r, msg, aOptions);
}

ushort messageBox(ushort aOptions, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    va_list measure;
    // The first vsnprintf only measures and uses up its argument list, so the second pass needs a
    // list of its own. A failed or empty format gives an empty message.
    va_copy(measure, args);
    int length = std::vsnprintf(nullptr, 0, fmt, measure);
    va_end(measure);
    std::vector<char> msg(size_t(length > 0 ? length : 0) + 1, '\0');
    if (length > 0)
        std::vsnprintf(msg.data(), msg.size(), fmt, args);
    va_end(args);
    return messageBox(TStringView(msg.data(), size_t(length > 0 ? length : 0)), aOptions);
}
