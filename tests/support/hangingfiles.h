#ifndef ZENTRAVOX_TESTS_SUPPORT_HANGINGFILES_H
#define ZENTRAVOX_TESTS_SUPPORT_HANGINGFILES_H

#include <functional>
#include <string>

// The files that hang a reader which opens and reads them like regular files: a FIFO without a
// writer (the open waits for one) and a symbolic link to /dev/zero (the data never ends). For
// each in turn, makes it under name in the current directory and runs check in a child process,
// which an alarm ends should it hang; the test fails unless check returns true for both.
void expectEachHangingFile(const std::string& name, const std::function<bool()>& check);

#endif
