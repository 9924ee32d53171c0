/*
 * Builds the texts and boxes that explain a partial load, a failed save and a file changed by
 * someone else. The two tell functions read a report and choose the wording, mostly through
 * helpers that return plain strings, and show it in a box with a single OK button. The overwrite
 * question is the one that returns an answer, and it builds its own dialog to control which button
 * has the focus.
 */
#include "config/cataloguenotices.h"

#define Uses_TButton
#define Uses_TDeskTop
#define Uses_TDialog
#define Uses_TProgram
#define Uses_TRect
#define Uses_TStaticText
#define Uses_MsgBox
#include <tvision/tv.h>

#include <cstring>
#include <string>

#include <unistd.h>

#include "catalogue/catalogue.h"
#include "catalogue/cataloguefile.h"
#include "common/rundialog.h"
#include "common/tfittingdialog.h"
#include "fileio/writetarget.h"

namespace {

// These texts need more room than the standard box gives.
void tellInWideBox(const std::string& text)
{
    // Starting at 0,0 makes r.b the width and height, which the centring below relies on: on a
    // desktop of 80 by 23 the box moves by 10 and 6. Without a desktop it stays in the corner.
    TRect r(0, 0, 60, 11);
    if (TProgram::deskTop)
        r.move((TProgram::deskTop->size.x - r.b.x) / 2, (TProgram::deskTop->size.y - r.b.y) / 2);
    messageBoxRect(r, text.c_str(), mfWarning | mfOKButton);
}

// "1 program was", "2 programs were".
std::string programsWere(int count)
{
    // Zero takes the plural: "0 programs were".
    return std::to_string(count) + (count == 1 ? " program was" : " programs were");
}

// Expects a load that was not complete: an outcome other than the two tested here gets the wording
// for a read error.
std::string partialLoadText(const CatalogueLoadReport& load)
{
    const std::string file = catalogueFileName;
    const std::string capacity = std::to_string(maxProgramCapacity);
    const std::string savingNote =
        " Saving is turned off, so that the rest of the file is not lost.";
    if (load.outcome == CatalogueLoadReport::TooManyEntries)
        return file + " lists " + std::to_string(load.entriesInFile) + " programs, more than the " +
               capacity + " the catalogue can hold: only the first " +
               std::to_string(programCount) + " are shown." + savingNote;
    // The limit is shown in whole MiB by integer division, so a limit that is no multiple of 1 MiB
    // would be told rounded down.
    std::string text = load.outcome == CatalogueLoadReport::TooLarge
                           ? file + " is larger than the " +
                                 std::to_string(maxCatalogueFileBytes / (1024 * 1024)) +
                                 " MiB the launcher reads: "
                           : file + " could not be read to its end: ";
    text += programsWere(load.entriesInFile) + " read, and the rest of the file was not.";
    // Both limits can be met in one load: the reading stopped early, and yet more entries were
    // read than the catalogue kept.
    if (load.entriesInFile > programCount)
        text += " Only " + capacity + " of them fit the catalogue.";
    return text + savingNote;
}

// Why the file may not be written at all, as staff must read it to put it right.
std::string refusalText(const WriteRefusal& refusal)
{
    const std::string notSaved = std::string(catalogueFileName) + " was not saved: ";
    const std::string unchanged = " The file on disk is unchanged.";
    // A kind without a case gives an empty text, so each new kind needs one here or staff would
    // see an empty box.
    switch (refusal.kind) {
    case WriteRefusal::UntrustedLink:
        return notSaved + "it leads through the link " + refusal.link + ", which belongs to " +
               userNameOf(refusal.linkOwner) + ". A link is followed only when it is yours (" +
               userNameOf(::geteuid()) + ") or root's, so that nobody can aim a save at a file." +
               unchanged;
    case WriteRefusal::NotRegular:
        return notSaved + "it is " + fileTypeName(refusal.fileType) +
               ", not a regular file, and only a regular file is ever replaced." + unchanged;
    case WriteRefusal::NoJournalPlace:
        return notSaved +
               "its folder may not be written, so the file must be rewritten in place, "
               "and there is no folder of your own (XDG_STATE_HOME or "
               "~/.local/state) to keep a safe copy in meanwhile." +
               unchanged;
    default: return "";
    }
}

} // namespace

void tellIfLoadWasPartial(const CatalogueLoadReport& load)
{
    if (load.outcome != CatalogueLoadReport::Complete)
        tellInWideBox(partialLoadText(load));
}

// Call it only after a failed save: an outcome without a case of its own, success included, is
// told as a failure.
void tellWhySaveFailed(const CatalogueSaveReport& save)
{
    const std::string file = catalogueFileName;
    // With error 0 the sentence closes right after the file name; otherwise a colon and the
    // system's message come between.
    const std::string reason = save.error != 0 ? std::string(": ") + std::strerror(save.error) : "";
    // A refusal goes first, because it names the cause, while the outcome alone would give a more
    // general text.
    if (save.refusal.refused()) {
        tellInWideBox(refusalText(save.refusal));
        return;
    }
    switch (save.outcome) {
    case CatalogueSaveReport::RefusedPartialLoad:
        tellInWideBox(file + " was not saved: it lists programs that could not be loaded, and "
                             "saving would delete them. The file on disk is unchanged.");
        break;
    case CatalogueSaveReport::Damaged:
        tellInWideBox("Could not save " + file + reason +
                      ". Its old contents could not be put back either, so the file may be "
                      "incomplete until the launcher next starts and completes the save: save "
                      "again before leaving.");
        break;
    default:
        messageBox(("Could not save " + file + reason + ". The file on disk is unchanged.").c_str(),
                   mfError | mfOKButton);
        break;
    }
}

bool overwriteOfChangedFileConfirmed()
{
    const std::string file = catalogueFileName;
    const std::string text = file +
                             " was changed on disk after it was loaded, by another "
                             "program. Saving would replace it with the catalogue shown here, "
                             "and its changes would be lost.";
    // ofCentered places the box, so only the size of this rectangle counts.
    TDialog* box = new TFittingDialog(TRect(0, 0, 60, 11), "Confirm");
    box->options |= ofCentered;
    // The text has 54 columns by 5 rows; a longer wording needs a taller box and lower buttons.
    box->insert(new TStaticText(TRect(3, 2, 57, 7), text.c_str()));
    box->insert(new TButton(TRect(14, 8, 29, 10), "~O~verwrite", cmYes, bfNormal));
    TButton* keep = new TButton(TRect(31, 8, 46, 10), "~K~eep file", cmNo, bfNormal);
    box->insert(keep);
    // Must follow the insert, since a view is selected through its owner. Neither button is a
    // default one, so the focus decides what Enter presses.
    keep->select();
    // Compared with cmYes alone, so that closing the box in another way keeps the file. The box
    // and its buttons are destroyed by this call.
    return execAndDestroy(box) == cmYes;
}
