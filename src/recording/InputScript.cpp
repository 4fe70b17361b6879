// Reading and writing input scripts, and looking up the buttons of a frame.
#include "recording/InputScript.h"

#include <algorithm>
#include <charconv>

#include "platform/Input.h"

namespace {

// Turns lines of `FRAME BUTTONS` text into steps sorted by frame, turns steps back into such
// lines, and finds what a given frame holds. ParseInputScript pulls lines through ReadScriptLine
// and hands them to AddScriptLine, which checks each against the last step stored, so lines must
// be added in file order. The code that finds a fault sets its column and wording, while the loop
// that reads the lines counts the line number. One table of names serves parsing, writing and
// masking, which keeps the three in agreement, and InputAt can search by halves because the frames
// strictly rise.
struct NamedBit {
    const char* name;
    unsigned int bit;
};
// The order here is the order FormatInputStep writes names in. A name added here is parsed and
// written at once, but the list of known names in ParseButtons' message is separate text.
constexpr NamedBit PadNames[] = {{"A", PadA},       {"B", PadB},         {"Up", PadUp}, {"Down", PadDown},
                                 {"Left", PadLeft}, {"Right", PadRight}, {"L", PadL}};

// ReadScriptLine strips just the '\n', so counting '\r' as blank is what lets lines ending in
// "\r\n" parse like the others.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

std::vector<ScriptWord> SplitScriptLine(const std::string& line) {
    std::vector<ScriptWord> words;
    // Without a '#', find gives npos, the largest size_t, and min falls back to the line's length.
    const std::size_t end = std::min(line.find('#'), line.size());
    std::size_t at = 0;
    while (at < end) {
        if (IsBlank(line[at])) {
            ++at;
            continue;
        }
        std::size_t stop = at;
        while (stop < end && !IsBlank(line[stop])) {
            ++stop;
        }
        // Columns count from 1: in "  12 A" the words start at indexes 2 and 5 and get columns 3
        // and 6.
        words.push_back({line.substr(at, stop - at), static_cast<int>(at) + 1});
        at = stop;
    }
    return words;
}

namespace {

bool ApplyButton(const std::string& name, FrameInput& held) {
    for (const NamedBit& n : PadNames) {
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

// Returns false so that a caller can report and leave in one statement; fault.line is left to
// whoever counts the lines.
bool Fail(TextFault& fault, int column, std::string what) {
    fault.column = column;
    fault.what = std::move(what);
    return false;
}

// Names are added to `held` one by one, so after a fault it may hold the earlier ones;
// AddScriptLine then drops the whole step. "-" stands alone: in "A+-" it is an unknown button.
bool ParseButtons(const ScriptWord& word, FrameInput& held, TextFault& fault) {
    if (word.text == "-") {
        return true;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t plus = word.text.find('+', start);
        const std::string name =
            word.text.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        const int column = word.column + static_cast<int>(start);
        // A leading, trailing or doubled '+' ends up here. For "A++B" in column 5 the second piece
        // starts at offset 2 and is empty, so the fault points at column 7.
        if (name.empty()) {
            return Fail(fault, column, "empty button name in " + Excerpt(word.text));
        }
        if (!ApplyButton(name, held)) {
            return Fail(fault, column,
                        "unknown button " + Excerpt(name) +
                            " (known: A B Up Down Left Right L Esc Close, or -)");
        }
        if (plus == std::string::npos) {
            return true;
        }
        start = plus + 1;
    }
}

// from_chars skips no blanks and takes no '+'. The test against `end` refuses "12x", a number too
// big for int comes back as an error, and "-5" parses but fails the last test.
bool ParseFrame(const std::string& text, int& frame) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, frame);
    return ec == std::errc() && ptr == end && frame >= 0;
}

} // namespace

std::string DescribeFault(const std::string& sourceName, const TextFault& fault) {
    return sourceName + ":" + std::to_string(fault.line) + ":" + std::to_string(fault.column) + ": " +
           fault.what;
}

std::string Excerpt(const std::string& text) {
    constexpr std::size_t MostShown = 32;
    std::string shown = "'";
    for (std::size_t i = 0; i < text.size() && i < MostShown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        shown += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    return shown + (text.size() > MostShown ? "'..." : "'");
}

bool ReadScriptLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    // Reading the buffer directly leaves the stream's state flags untouched, so the end of the
    // text is known from the return value alone.
    std::streambuf& text = *in.rdbuf();
    for (;;) {
        const auto c = text.sbumpc();
        if (c == std::char_traits<char>::eof()) {
            return !line.empty();
        }
        if (c == '\n') {
            return true;
        }
        // Tested before the byte is stored: 1024 bytes and then '\n' pass, while a 1025th byte is
        // consumed and lost, so a caller must stop there.
        if (line.size() == MaxScriptLineBytes) {
            tooLong = true;
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
}

void LineTooLong(TextFault& fault) {
    Fail(fault, static_cast<int>(MaxScriptLineBytes) + 1,
         "the line is longer than " + std::to_string(MaxScriptLineBytes) + " characters");
}

// Fills the shortest lines first. For 50 bytes, ten one-digit frames take 3 bytes each and leave
// 20, which hold five two-digit lines of 4 bytes: 15 steps.
std::size_t MostStepsIn(std::size_t bytes) {
    std::size_t steps = 0;
    std::size_t digits = 1;
    std::size_t frames = 10; // of that many digits, counted generously
    for (;;) {
        const std::size_t lineBytes = digits + 2;
        // Going past this test means more than `frames` whole lines fit, so the subtraction below
        // cannot wrap.
        if (bytes / lineBytes <= frames) {
            return steps + bytes / lineBytes;
        }
        steps += frames;
        bytes -= frames * lineBytes;
        ++digits;
        frames *= 10;
    }
}

// The step is stored after the last check, so a bad line leaves the script as it was.
bool AddScriptLine(const std::string& line, InputScript& script, TextFault& fault) {
    const std::vector<ScriptWord> words = SplitScriptLine(line);
    if (words.empty()) {
        return true;
    }
    if (words.size() == 1) {
        return Fail(fault, words[0].column + static_cast<int>(words[0].text.size()),
                    "expected 'FRAME BUTTONS', found only " + Excerpt(words[0].text));
    }
    if (words.size() > 2) {
        return Fail(fault, words[2].column, "unexpected " + Excerpt(words[2].text) + " after the buttons");
    }
    InputStep step;
    if (!ParseFrame(words[0].text, step.frame)) {
        return Fail(fault, words[0].column, Excerpt(words[0].text) + " is not a frame number (0 or more)");
    }
    // An equal frame is refused too; InputAt's search depends on this order.
    if (!script.steps.empty() && step.frame <= script.steps.back().frame) {
        return Fail(fault, words[0].column,
                    "frame " + words[0].text + " does not come after frame " +
                        std::to_string(script.steps.back().frame));
    }
    if (!ParseButtons(words[1], step.held, fault)) {
        return false;
    }
    // A closed window stays closed, whatever later lines hold.
    step.held.close = step.held.close || (!script.steps.empty() && script.steps.back().held.close);
    script.steps.push_back(step);
    return true;
}

bool ParseInputScript(std::istream& in, const std::string& sourceName, InputScript& script,
                      std::string& error, const std::string* firstLine) {
    // clear() keeps the vector's capacity, so room reserved by the caller beforehand is still
    // there.
    script.steps.clear();
    std::string line = firstLine != nullptr ? *firstLine : std::string();
    bool tooLong = false;
    TextFault fault;
    for (bool more = firstLine != nullptr || ReadScriptLine(in, line, tooLong); more;
         more = ReadScriptLine(in, line, tooLong)) {
        ++fault.line;
        if (tooLong) {
            LineTooLong(fault);
        }
        if (tooLong || !AddScriptLine(line, script, fault)) {
            error = DescribeFault(sourceName, fault);
            return false;
        }
    }
    return true;
}

// Pad bits without a name are dropped, and if nothing is left the line says "-", as a step that
// releases everything must still be written.
std::string FormatInputStep(int frame, const FrameInput& held) {
    std::string buttons;
    const auto add = [&buttons](const char* name) {
        if (!buttons.empty()) {
            buttons += '+';
        }
        buttons += name;
    };
    for (const NamedBit& n : PadNames) {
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
    return std::to_string(frame) + " " + (buttons.empty() ? "-" : buttons) + "\n";
}

unsigned int ScriptablePadBits(unsigned int padBits) {
    unsigned int known = 0;
    for (const NamedBit& n : PadNames) {
        known |= n.bit;
    }
    return padBits & known;
}

FrameInput InputAt(const InputScript& script, int frame) {
    const auto& steps = script.steps;
    // Finds the first step after `frame`; the one before it applies. With steps at 10 and 20,
    // frame 15 gets the step of 10, frame 20 its own, and frame 9 nothing.
    auto after = std::upper_bound(steps.begin(), steps.end(), frame,
                                  [](int f, const InputStep& s) { return f < s.frame; });
    if (after == steps.begin()) {
        return FrameInput{};
    }
    return std::prev(after)->held;
}
