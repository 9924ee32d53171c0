#include "config/teditentrydialog.h"

#define Uses_TButton
#define Uses_TLabel
#define Uses_TRect
#define Uses_MsgBox
#include <tvision/tv.h>

#include <cstring>
#include <vector>

#include "common/statuslinekeys.h"
#include "common/zentravox.h"
#include "catalogue/entryrules.h"
#include "config/staffsessionlock.h"
#include "launcher/wholecharacters.h"

namespace {

// An input line over a buffer of bufferSize bytes, showing text (empty for null) cut to the
// whole characters that fit in bufferSize - 1 bytes. The text is staged in a buffer of the
// line's own size, so that setData never reads past the end of the caller's string.
TInputLine* newInputLine(const TRect& bounds, short bufferSize, const char* text)
{
    TInputLine* input = new TInputLine(bounds, bufferSize);
    std::vector<char> initial(bufferSize, '\0');
    if (text != nullptr) {
        // A character takes at most four bytes: three past the limit tell whether the last fits.
        std::size_t length = strnlen(text, std::size_t(bufferSize) + 2);
        std::memcpy(initial.data(), text, wholeCharactersIn(text, length, bufferSize - 1));
    }
    input->setData(initial.data());
    return input;
}

} // namespace

TEditEntryDialog::TEditEntryDialog(const char* aTitle, const char* aName, const char* aCommand,
                                   const char* aPath)
    : TWindowInit(&TDialog::initFrame), TFittingDialog(TRect(10, 3, 70, 17), aTitle)
{
    // The labels stay unlinked: the fields are reached with Tab and the mouse, and Alt-C must
    // remain the shortcut of "~C~ancel".
    insert(new TLabel(TRect(2, 2, 12, 3), "~N~ame:", nullptr));
    nameInput = newInputLine(TRect(2, 3, 56, 4), MAX_NAME_LENGTH, aName);
    insert(nameInput);

    insert(new TLabel(TRect(2, 5, 12, 6), "~C~ommand:", nullptr));
    commandInput = newInputLine(TRect(2, 6, 56, 7), MAX_COMMAND_LENGTH, aCommand);
    insert(commandInput);

    insert(new TLabel(TRect(2, 8, 12, 9), "~P~ath:", nullptr));
    pathInput = newInputLine(TRect(2, 9, 56, 10), MAX_COMMAND_LENGTH, aPath);
    insert(pathInput);

    insert(new TButton(TRect(15, 11, 25, 13), "~O~K", cmOK, bfDefault));
    insert(new TButton(TRect(27, 11, 37, 13), "~C~ancel", cmCancel, bfNormal));
}

TEditEntryDialog::~TEditEntryDialog() {}

void TEditEntryDialog::handleEvent(TEvent& event)
{
    TDialog::handleEvent(event);
}

ushort TEditEntryDialog::execute()
{
    StatusLineKeys statusLineKeys(StatusLineKeys::leftToDialog);
    return TFittingDialog::execute();
}

void TEditEntryDialog::getEvent(TEvent& event)
{
    StaffSessionLock::getEvent(event, [this](TEvent& fetched) { TDialog::getEvent(fetched); });
}

// The modal loop goes on while this refuses, so a refused "~O~K" leaves every field as typed.
// A cancel is never refused.
Boolean TEditEntryDialog::valid(ushort command)
{
    if (!TDialog::valid(command))
        return False;
    if (command != cmOK)
        return True;
    std::vector<char> entryName(MAX_NAME_LENGTH), commandLine(MAX_COMMAND_LENGTH),
        path(MAX_COMMAND_LENGTH);
    getData(entryName.data(), commandLine.data(), path.data());
    const char* problem = entryProblem(entryName.data(), commandLine.data(), path.data());
    if (problem == nullptr)
        return True;
    messageBox(problem, mfError | mfOKButton);
    return False;
}

void TEditEntryDialog::getData(char* entryName, char* command, char* path)
{
    nameInput->getData(entryName);
    commandInput->getData(command);
    pathInput->getData(path);
}
