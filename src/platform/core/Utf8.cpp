// The UTF-8 reader behind DrawTextLine.
#include "platform/core/Utf8.h"

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The character whose first byte is `lead`, or 0 when the bytes after it do not complete a valid one.
char32_t DecodeSequence(const unsigned char* bytes, int& length) {
    unsigned char lead = bytes[0];
    char32_t value = 0;
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        return 0;
    }
    // A terminator is not a continuation byte, so this stops at it.
    for (int i = 1; i < length; ++i) {
        if (!IsContinuation(bytes[i])) {
            return 0;
        }
        value = (value << 6) | (bytes[i] & 0x3F);
    }
    bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (value < smallest || value > 0x10FFFF || surrogate) {
        return 0;
    }
    return value;
}

} // namespace

char32_t NextCharacter(const char*& text) {
    for (;;) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(text);
        if (bytes[0] == 0) {
            return 0;
        }
        if (bytes[0] < 0x80) {
            ++text;
            return bytes[0];
        }
        int length = 1;
        char32_t value = DecodeSequence(bytes, length);
        if (value != 0) {
            text += length;
            return value;
        }
        ++text;
    }
}
