// Reading the replay's input script and looking up the buttons of a frame.
#include "replay/InputScript.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/Input.h"

namespace {

// Converts between script text and held buttons, in both directions. ParseInputScript checks each
// line, builds its InputStep and appends it, keeping frames strictly increasing; InputAt depends
// on that order for its binary search. FormatInputStep writes a line the parser accepts, and both
// sides use the same name table for the pad.
struct Named {
    const char* name;
    unsigned int bit;
};
// Esc and Close are missing here because they are separate flags, not pad bits. The order is also
// the order in which FormatInputStep writes the names.
constexpr Named Pad[] = {{"A", PadA},       {"B", PadB},         {"Up", PadUp}, {"Down", PadDown},
                         {"Left", PadLeft}, {"Right", PadRight}, {"L", PadL}};

bool ApplyButton(const std::string& name, HeadlessInput& held) {
    for (const Named& n : Pad) {
        if (name == n.name) {
            held.padBits |= n.bit;
            return true;
        }
    }
    if (name == "Esc") {
        held.escape = true;
        return true;
    }
    if (name == "Close") {
        held.close = true;
        return true;
    }
    return false;
}

// Adds to `held`, so it expects an empty one; "-" simply leaves it that way.
bool ParseButtons(const std::string& text, HeadlessInput& held, std::string& problem) {
    if (text == "-") {
        return true;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t plus = text.find('+', start);
        std::string name = text.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        // Catches "+A", "A++B" and "A+" alike. For the last, start equals the text's size, where
        // substr still gives an empty string.
        if (name.empty()) {
            problem = "empty button name in '" + text + "'";
            return false;
        }
        if (!ApplyButton(name, held)) {
            problem = "unknown button '" + name + "' (known: A B Up Down Left Right L Esc Close, or -)";
            return false;
        }
        if (plus == std::string::npos) {
            return true;
        }
        start = plus + 1;
    }
}

bool ParseFrame(const std::string& text, int& frame) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, frame);
    // The whole word must be used up, so "12x" fails; "-3" parses but is refused as negative, and
    // a number too large for int sets ec.
    return ec == std::errc() && ptr == end && frame >= 0;
}

} // namespace

bool ParseInputScript(std::istream& in, const std::string& sourceName, InputScript& script,
                      std::string& error) {
    // On a bad line the steps read before it remain in the script.
    script.steps.clear();
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::string where = sourceName + ":" + std::to_string(lineNumber) + ": ";
        if (std::size_t hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        std::string frameText, buttonsText, extra;
        if (!(words >> frameText)) {
            continue; // blank or comment only
        }
        if (!(words >> buttonsText)) {
            error = where + "expected 'FRAME BUTTONS', found only '" + frameText + "'";
            return false;
        }
        if (words >> extra) {
            error = where + "unexpected '" + extra + "' after the buttons";
            return false;
        }
        InputStep step;
        if (!ParseFrame(frameText, step.frame)) {
            error = where + "'" + frameText + "' is not a frame number (0 or more)";
            return false;
        }
        // An equal frame is refused too, so a frame has one step at most.
        if (!script.steps.empty() && step.frame <= script.steps.back().frame) {
            error = where + "frame " + frameText + " does not come after frame " +
                    std::to_string(script.steps.back().frame);
            return false;
        }
        std::string problem;
        if (!ParseButtons(buttonsText, step.held, problem)) {
            error = where + problem;
            return false;
        }
        // A closed window stays closed, whatever later lines hold.
        step.held.close = step.held.close || (!script.steps.empty() && script.steps.back().held.close);
        script.steps.push_back(step);
    }
    return true;
}

HeadlessInput InputAt(const InputScript& script, int frame) {
    const auto& steps = script.steps;
    // Finds the first step after `frame`, so the one before it applies. With steps at 0, 10 and
    // 20, frame 10 finds 20 and returns step 10, while frame 9 returns step 0.
    auto after = std::upper_bound(steps.begin(), steps.end(), frame,
                                  [](int f, const InputStep& s) { return f < s.frame; });
    if (after == steps.begin()) {
        return HeadlessInput{};
    }
    return std::prev(after)->held;
}

std::string FormatInputStep(int frame, const HeadlessInput& held) {
    std::string buttons;
    auto add = [&buttons](const char* name) {
        buttons += buttons.empty() ? "" : "+";
        buttons += name;
    };
    for (const Named& n : Pad) {
        if (held.padBits & n.bit) {
            add(n.name);
        }
    }
    if (held.escape) {
        add("Esc");
    }
    if (held.close) {
        add("Close");
    }
    // With nothing held a "-" is written, since the parser requires a second word on each line.
    return std::to_string(frame) + " " + (buttons.empty() ? "-" : buttons) + "\n";
}
