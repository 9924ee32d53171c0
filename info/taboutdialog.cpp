#include "info/taboutdialog.h"

#define Uses_TRect
#define Uses_TStaticText
#define Uses_TButton
#include <tvision/tv.h>

#include "common/statuslinekeys.h"

namespace {

// Byte 3 centres a line in the static text. A line feed straight after another is an empty row
// in the real framework's static text and none in the bundled layer's, so the text never has
// two in a row: one line feed ends each row, and the text fills the seven rows exactly on both.
// ZX_VERSION is the project's version, set by the build.
// clang-format off
const char aboutText[] =
    "\x03" "Zentravox Launcher\n"
    "\x03\n"
    "\x03" "Version " ZX_VERSION "\n"
    "\x03\n"
    "\x03" "The Zentravox team\n"
    "\x03" "support@zentravox.example.org\n"
    "\x03" "Made in Zentravox City, 2026";
// clang-format on

} // namespace

TAboutDialog::TAboutDialog() noexcept
    : TWindowInit(&TDialog::initFrame), TFittingDialog(TRect(20, 4, 60, 19), "About")
{
    insert(new TStaticText(TRect(2, 2, 38, 9), aboutText));
    insert(new TButton(TRect(15, 11, 25, 13), "~O~K", cmOK, bfDefault));
}

TAboutDialog::~TAboutDialog() {}

ushort TAboutDialog::execute()
{
    StatusLineKeys statusLineKeys(StatusLineKeys::leftToDialog);
    return TFittingDialog::execute();
}
