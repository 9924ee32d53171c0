#ifndef ZENTRAVOX_CONFIG_DISCARDPROMPT_H
#define ZENTRAVOX_CONFIG_DISCARDPROMPT_H

// Asks "Discard unsaved changes?" in a box like the framework's confirmation box (40 x 9,
// centred on the desktop, "~Y~es" and "~N~o" side by side near its bottom), but with "~N~o"
// focused, so that Enter or Space keeps the changes. True only for "~Y~es".
bool discardConfirmed();

#endif
