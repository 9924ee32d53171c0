#ifndef ZENTRAVOX_CONFIG_STAFFGATE_H
#define ZENTRAVOX_CONFIG_STAFFGATE_H

// Whether the configuration manager may open now. Without launcher.pwd: yes, at once and without
// a word. With it: the staff password is asked for in a TPasswordDialog; the right one opens the
// way, a wrong one is refused with a message, Esc refuses at once. A launcher.pwd that cannot be
// read or holds no valid hash keeps the way closed, with a message that says why. The password is
// checked against the file as it is when the password has been typed, not when the dialog opened.
// After a wrong one the next is taken only once the delay it earned has passed
// (stafffailuredelay.h); the dialog counts it down meanwhile.
bool askStaffAccess();

#endif
