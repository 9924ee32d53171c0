#ifndef ZENTRAVOX_TESTS_SUPPORT_PRIVILEGE_H
#define ZENTRAVOX_TESTS_SUPPORT_PRIVILEGE_H

// In a child process: gives up root, so that file permissions apply to it. True when the process
// now runs as an ordinary user (or never was root).
bool dropRootPrivileges();

#endif
