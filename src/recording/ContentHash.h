// A 64-bit FNV-1a hash, written as 16 hex digits: enough to tell two files or two states apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct ContentHash {
    std::uint64_t value = 0xcbf29ce484222325ull;

    void Add(const void* bytes, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        for (std::size_t i = 0; i < size; ++i) {
            value = (value ^ p[i]) * 0x100000001b3ull;
        }
    }

    std::string Hex() const {
        static const char Digits[] = "0123456789abcdef";
        std::string text(16, '0');
        for (int i = 0; i < 16; ++i) {
            text[15 - i] = Digits[(value >> (4 * i)) & 0xf];
        }
        return text;
    }
};
