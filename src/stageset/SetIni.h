// A stage set's set.ini: `key = value` lines naming the set's title and its author.
#pragma once

#include <string>

struct SetIni {
    std::string title;
    std::string author;
};

// Reads the text of set.ini: `title` and `author`, blank lines and `#` comments; other keys are skipped,
// so a set made for a later version still reads. False with `error` ("line 3: ...") for a line that is
// not `key = value`, or a title or author too long for one line of the screen.
bool ParseSetIni(const std::string& text, SetIni& ini, std::string& error);
