/*
 * Runs the configuration dialog and finds views in a dialog by kind, title or row, so that test
 * scripts can look at it without holding pointers to its parts.
 */
#include "config/configharness.h"

#include <cstring>

#include "config/tconfigdialog.h"
#include "launcher/tprogramlistbox.h"

ushort ConfigHarness::runConfigDialog()
{
    return runDialog(new TConfigDialog);
}

TButton* buttonTitled(TGroup* dialog, const char* title)
{
    // Titles are compared with their tildes, so the Cancel button is found as "~C~ancel".
    return findSubview<TButton>(dialog, [title](TButton* button) {
        return button->title && std::strcmp(button->title, title) == 0;
    });
}

TInputLine* inputAtRow(TGroup* dialog, int row)
{
    return findSubview<TInputLine>(dialog,
                                   [row](TInputLine* input) { return input->origin.y == row; });
}

std::string inputText(int row)
{
    TInputLine* input = inputAtRow(frontModalDialog(), row);
    return input ? input->data : "(no field)";
}

TProgramListBox* listOf(TGroup* dialog)
{
    return findSubview<TProgramListBox>(dialog, [](TProgramListBox*) { return true; });
}

std::string focusedButtonTitle()
{
    TDialog* front = frontModalDialog();
    // The cast gives null when the focus is on another kind of view, such as an input line.
    TButton* button = front ? dynamic_cast<TButton*>(front->current) : nullptr;
    return button && button->title ? button->title : "";
}
