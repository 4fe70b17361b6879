// Fuzzes the UTF-8 reader on its own and through the text drawing that uses it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzDrawing.h"
#include "platform/Draw.h"
#include "platform/core/DrawingCore.h"
#include "platform/core/Utf8.h"

namespace {

int Encode(char32_t c, char* out) {
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stdout, "text decoder: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartFuzzDrawing("text decoder");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exact-size copy, so that ASan sees any read past the terminator.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* const begin = text.c_str();
    const char* const end = begin + std::char_traits<char>::length(begin);
    const char* at = begin;
    for (;;) {
        const char* before = at;
        const char32_t c = NextCharacter(at);
        if (c == 0) {
            Require(at == end, "the reader stopped before the terminator");
            break;
        }
        Require(at > before && at <= end, "the reader did not move forward within the text");
        Require(c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF), "the reader gave a value that is no character");
        // The character must be the shortest encoding of itself, ending where the reader stopped.
        char encoded[4];
        const int length = Encode(c, encoded);
        Require(at - before >= length && std::memcmp(at - length, encoded, length) == 0,
                "the character read is not the bytes it was read from");
    }
    // The default font's glyphs for every character, at a place the bytes choose, clipped at the edges.
    const int x = size > 0 ? data[0] * 3 - 100 : 0;
    const int y = size > 1 ? data[1] * 2 - 20 : 0;
    DrawTextLine(x, y, begin, ColorOf(255, 255, 255), 0);
    return 0;
}
