// The one line on stderr that names why the program has to end.
#include "platform/Window.h"

#include <cstdio>
#include <string>

void ReportError(const char* message) {
    // Messages often quote a library's error text, which may carry its own line breaks; keep one line.
    std::string line = message ? message : "";
    for (char& c : line) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    std::fprintf(stderr, "zembrak: %s\n", line.c_str());
    std::fflush(stderr);
}
