// Reading UTF-8 text one character at a time, skipping whatever is not valid UTF-8.
#pragma once

// The next character from `text`, which moves past it; 0 at the terminator, where `text` stays.
// Invalid bytes (stray continuations, overlong forms, surrogates, values past U+10FFFF, cut sequences)
// are skipped one by one. No byte after the terminator is ever read.
char32_t NextCharacter(const char*& text);
