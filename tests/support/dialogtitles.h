#ifndef ZENTRAVOX_TESTS_SUPPORT_DIALOGTITLES_H
#define ZENTRAVOX_TESTS_SUPPORT_DIALOGTITLES_H

// The launcher's dialog titles as the tests look for them.
inline constexpr const char* LAUNCHER_TITLE = "Zentravox Launcher";
inline constexpr const char* MANAGER_TITLE = "Configuration Manager";
inline constexpr const char* ADD_ENTRY_TITLE = "Add New Program";
inline constexpr const char* EDIT_ENTRY_TITLE = "Edit Program";
inline constexpr const char* PASSWORD_TITLE = "Staff Password";
inline constexpr const char* ABOUT_TITLE = "About";
inline constexpr const char* CHANGELOG_TITLE = "Changelog";
// The message boxes the launcher shows.
inline constexpr const char* CONFIRM_TITLE = "Confirm";
inline constexpr const char* ERROR_TITLE = "Error";
inline constexpr const char* WARNING_TITLE = "Warning";

#endif
