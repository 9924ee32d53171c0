// The least a program can do in the terminal benchmark: show the line the benchmark waits for
// and end at the first key. Its time to that line is what starting any program in the benchmark's
// pseudo-terminal costs (the harness's fork, the exec, the C library), which the benchmark takes
// off the programs' own first frames. It uses nothing of the C++ library, and is linked with
// --as-needed, so that it loads no more than a C program does.
#include <unistd.h>

int main()
{
    static const char text[] = "Choose a program";
    if (write(STDOUT_FILENO, text, sizeof(text) - 1) < 0)
        return 1;
    char byte;
    return read(STDIN_FILENO, &byte, 1) >= 0 ? 0 : 1;
}
