#ifndef ZENTRAVOX_TESTS_SUPPORT_DIALOGTITLES_H
#define ZENTRAVOX_TESTS_SUPPORT_DIALOGTITLES_H

// The launcher's dialog titles as the tests look for them.
inline constexpr const char* launcherTitle = "Zentravox Launcher";
inline constexpr const char* managerTitle = "Configuration Manager";
inline constexpr const char* addEntryTitle = "Add New Program";
inline constexpr const char* editEntryTitle = "Edit Program";
inline constexpr const char* passwordTitle = "Staff Password";
inline constexpr const char* aboutTitle = "About";
inline constexpr const char* changelogTitle = "Changelog";
// The message boxes the launcher shows.
inline constexpr const char* confirmTitle = "Confirm";
inline constexpr const char* errorTitle = "Error";
inline constexpr const char* warningTitle = "Warning";

#endif
