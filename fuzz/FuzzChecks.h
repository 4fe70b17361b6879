// What the reader targets check of each input: a broken promise ends the run, the input kept.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// stdout, as the fuzzer may have closed stderr; abort makes it keep the input as a crash.
inline void Require(bool holds, const char* reader, const char* what) {
    if (!holds) {
        std::fprintf(stdout, "%s: %s\n", reader, what);
        std::fflush(stdout);
        std::abort();
    }
}

// A refusal as the player sees it: one line, every character printable, so that no file reaches the
// terminal with a control code.
inline bool OnePrintableLine(const std::string& text) {
    for (const char c : text) {
        if (c < 0x20 || c > 0x7E) {
            return false;
        }
    }
    return !text.empty();
}
