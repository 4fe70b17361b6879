// Reads the tune notation described in Tune.h into timed notes, checking bar lines and track lengths.
#include <cctype>
#include <map>
#include <sstream>

#include "assetgen/Tune.h"

namespace {

// Turns notation text into timed notes in two passes. ParseTune first reads the header into the
// tune and gathers each track's music into a Source, kept at the same index as its TuneTrack. Only
// then does a TrackReader walk each Source, because bar checks need the finished header. The
// reader moves one running tick forward, adds notes to its track and returns the tick it ended on,
// which must equal the tune's length. An error at any depth throws a Failure, which ParseTune
// turns into the "NAME:LINE:" text.
const std::map<char, int> DrumKeys = {
    {'k', 36}, {'s', 38}, {'w', 37}, {'c', 39}, {'h', 42}, {'p', 44}, {'o', 46}, {'x', 49},
    {'y', 51}, {'b', 53}, {'t', 50}, {'m', 47}, {'f', 43}, {'n', 54}, {'u', 70}, {'e', 56},
};
// Semitones above C, indexed by letter - 'a'. The octave turns over at c, so a and b of one octave
// lie above its g.
constexpr int PitchClass[7] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g

// Thrown rather than returned, so that nested repeats and chords need no error passing of their
// own.
struct Failure {
    int line;
    std::string message;
};

// The music of one track, as text with the line on which each character stood.
struct Source {
    std::string text;
    std::vector<int> lines;
};

// Serves one track and one call of Read, since position, tick, octave, default length, velocity
// and gate all begin at their starting values and are not reset. It keeps references, so the
// source and the track must outlive it and stay in place.
class TrackReader {
  public:
    TrackReader(const Source& src, TuneTrack& track, int ticksPerBar)
        : src_(src), track_(track), ticksPerBar_(ticksPerBar) {}

    int Read() {
        ReadSequence(false);
        return tick_;
    }

  private:
    const Source& src_;
    TuneTrack& track_;
    int ticksPerBar_;
    std::size_t pos_ = 0;
    int tick_ = 0;
    // These carry on through repeats: an octave or length changed inside ( ) is still changed when
    // the next pass begins.
    int octave_ = 4, defaultLength_ = TicksPerQuarter, velocity_ = 96, gate_ = 7;
    // The notes started by the last note or chord, so that a tie can lengthen them.
    std::vector<std::size_t> lastNotes_;

    [[noreturn]] void Fail(const std::string& message) const {
        // At the end of the text pos_ is one past the last character, so the last known line is
        // reported instead.
        const std::size_t at = pos_ < src_.lines.size() ? pos_ : src_.lines.size() - 1;
        throw Failure{src_.lines.empty() ? 0 : src_.lines[at], message};
    }
    bool AtEnd() const { return pos_ >= src_.text.size(); }
    char Peek() const { return AtEnd() ? '\0' : src_.text[pos_]; }
    void SkipSpace() {
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(Peek()))) {
            ++pos_;
        }
    }
    // Leaves `value` untouched when no digit follows, which lets the caller preset a default, as
    // the repeat count does. Space before the number is skipped, so "c 8" means the same as "c8".
    bool ReadNumber(int& value) {
        SkipSpace();
        if (!std::isdigit(static_cast<unsigned char>(Peek()))) {
            return false;
        }
        value = 0;
        while (std::isdigit(static_cast<unsigned char>(Peek()))) {
            value = value * 10 + (src_.text[pos_++] - '0');
            // Tested after each digit, so the value cannot pass 1000009 and overflow an int.
            if (value > 100000) {
                Fail("number too large");
            }
        }
        return true;
    }
    int NeedNumber(const char* what, int lo, int hi) {
        int v = 0;
        if (!ReadNumber(v) || v < lo || v > hi) {
            Fail(std::string(what) + " needs a number from " + std::to_string(lo) + " to " +
                 std::to_string(hi));
        }
        return v;
    }
    // An optional length with dots; the default length when none is written.
    int ReadLength(bool optional) {
        int n = 0;
        int ticks = defaultLength_;
        if (ReadNumber(n)) {
            // A whole note is 1920 ticks, and lengths must come out in whole ticks: 12 gives 160,
            // while 7 is refused. Zero is tested first to keep it out of the remainder.
            if (n == 0 || (TicksPerQuarter * 4) % n != 0) {
                Fail("length " + std::to_string(n) + " does not divide a whole note");
            }
            ticks = TicksPerQuarter * 4 / n;
        } else if (!optional) {
            Fail("a length is needed here");
        }
        // Each dot adds half of the previous addition: 4.. is 480 + 240 + 120 = 840. Dots also
        // work on the default length, so after l8 a bare "c." lasts 360.
        int add = ticks;
        while (Peek() == '.') {
            ++pos_;
            // Halving must stay exact: length 128 is 15 ticks and cannot take a dot.
            if (add % 2 != 0) {
                Fail("too many dots");
            }
            add /= 2;
            ticks += add;
        }
        return ticks;
    }
    // Expects the letter to be consumed already and to have passed IsPitch, as the pitch table is
    // indexed by it unchecked.
    int ReadKey(char letter) {
        if (track_.drums) {
            const auto it = DrumKeys.find(letter);
            if (it == DrumKeys.end()) {
                Fail(std::string("'") + letter + "' is not a drum");
            }
            return it->second;
        }
        // Octave 4 starts at 12 * 5 = 60, so a in octave 4 is 69.
        int key = 12 * (octave_ + 1) + PitchClass[letter - 'a'];
        while (Peek() == '+' || Peek() == '#' || Peek() == '-') {
            key += src_.text[pos_++] == '-' ? -1 : 1;
        }
        // Tested after the accidentals, and it also catches octaves that < and > have moved too
        // far, as those have no limit of their own.
        if (key < 0 || key > 127) {
            Fail("note out of the MIDI range");
        }
        return key;
    }
    bool IsPitch(char ch) const { return track_.drums ? DrumKeys.count(ch) != 0 : ch >= 'a' && ch <= 'g'; }
    void Sound(const std::vector<int>& keys, int span) {
        lastNotes_.clear();
        // With the gate at 7 a quarter of 480 ticks sounds for 420. The floor of 1 keeps very
        // short notes from getting no length: a span of 1 would give 7 / 8 = 0.
        const int sounding = gate_ == 8 ? span : std::max(1, span * gate_ / 8);
        for (int key : keys) {
            // Indices, unlike pointers, stay valid when the note vector grows.
            lastNotes_.push_back(track_.notes.size());
            track_.notes.push_back(TuneNote{tick_, sounding, key, velocity_});
        }
        // Time advances by the full span, not the sounding part, so the gate never shifts later
        // notes. Chord notes share one start because this comes after the loop.
        tick_ += span;
    }
    void ReadChord() {
        std::vector<int> keys;
        const int savedOctave = octave_;
        for (;;) {
            SkipSpace();
            const char ch = Peek();
            if (ch == ']') {
                ++pos_;
                break;
            }
            // Peek gives '\0' at the end, so this must come before the character is consumed and
            // judged as a symbol.
            if (AtEnd()) {
                Fail("a chord is not closed with ]");
            }
            ++pos_;
            if (ch == '>' && !track_.drums) {
                ++octave_;
            } else if (ch == '<' && !track_.drums) {
                --octave_;
            } else if (ch == 'o' && !track_.drums) {
                octave_ = NeedNumber("o", 0, 9);
            } else if (IsPitch(ch)) {
                keys.push_back(ReadKey(ch));
            } else {
                Fail(std::string("'") + ch + "' cannot stand in a chord");
            }
        }
        // Restored before the length is read, so octave changes inside the brackets do not reach
        // the notes after them.
        octave_ = savedOctave;
        if (keys.empty()) {
            Fail("an empty chord");
        }
        Sound(keys, ReadLength(true));
    }
    void Tie() {
        const int extra = ReadLength(false);
        for (std::size_t i : lastNotes_) {
            // A tied note sounds through all it held before; only its last piece is shortened by the gate.
            TuneNote& n = track_.notes[i];
            // For c4^16 at tick 0 with gate 7, the note first sounds 420 ticks; the tie makes it
            // 480 + 120 * 7 / 8 = 585, and the tick moves on to 600.
            n.length = tick_ - n.tick + (gate_ == 8 ? extra : std::max(1, extra * gate_ / 8));
        }
        tick_ += extra;
    }
    // Reads symbols until the end, or until the ')' that closes a repeat when `inRepeat`.
    void ReadSequence(bool inRepeat) {
        for (;;) {
            SkipSpace();
            if (AtEnd()) {
                if (inRepeat) {
                    Fail("a repeat is not closed with )");
                }
                return;
            }
            const char ch = src_.text[pos_++];
            // Pitches are tested before commands, so in a drums track 'o' is the open hat. No drum
            // may use r, l, v or q, or that command would be lost there.
            if (IsPitch(ch)) {
                // The key is read in its own statement because accidentals stand before the
                // length.
                const int key = ReadKey(ch);
                Sound({key}, ReadLength(true));
            } else if (ch == 'r') {
                // With no notes remembered, a tie after a rest only moves the tick and so
                // lengthens the rest.
                lastNotes_.clear();
                tick_ += ReadLength(true);
            } else if (ch == '^') {
                Tie();
            } else if (ch == '[') {
                ReadChord();
            } else if (ch == 'l') {
                defaultLength_ = ReadLength(false);
            } else if (ch == 'o' && !track_.drums) {
                octave_ = NeedNumber("o", 0, 9);
            } else if (ch == '>' && !track_.drums) {
                ++octave_;
            } else if (ch == '<' && !track_.drums) {
                --octave_;
            } else if (ch == 'v') {
                velocity_ = NeedNumber("v", 1, 127);
            } else if (ch == 'q') {
                gate_ = NeedNumber("q", 1, 8);
            } else if (ch == '|') {
                if (tick_ % ticksPerBar_ != 0) {
                    Fail("bar line " + std::to_string(tick_ / ticksPerBar_ + 1) + " is off by " +
                         std::to_string(tick_ % ticksPerBar_) + " ticks");
                }
            } else if (ch == '(') {
                // The body is read once to find its end and the count behind it, then reread from
                // here for the remaining passes. Without a count it plays twice. Each pass stops
                // just after ')', so the position must be put back behind the count at the end.
                const std::size_t body = pos_;
                ReadSequence(true);
                int times = 2;
                ReadNumber(times);
                const std::size_t resume = pos_;
                for (int i = 1; i < times; ++i) {
                    pos_ = body;
                    ReadSequence(true);
                }
                pos_ = resume;
            } else if (ch == ')') {
                if (!inRepeat) {
                    Fail("')' without '('");
                }
                return;
            } else {
                --pos_;
                if (track_.drums && std::islower(static_cast<unsigned char>(ch))) {
                    Fail(std::string("'") + ch + "' is not a drum");
                }
                Fail(std::string("unexpected '") + ch + "'");
            }
        }
    }
};

int Setting(std::istringstream& words, const std::string& key, int lo, int hi, int line) {
    int v = 0;
    if (!(words >> v) || v < lo || v > hi) {
        throw Failure{line, key + " needs a number from " + std::to_string(lo) + " to " + std::to_string(hi)};
    }
    return v;
}

} // namespace

bool ParseTune(const std::string& text, const std::string& name, Tune& tune, std::string& error) {
    tune = Tune{};
    std::vector<Source> sources;
    int line = 0;
    try {
        std::istringstream in(text);
        std::string raw;
        int nextChannel = 0;
        while (std::getline(in, raw)) {
            ++line;
            // Cut before anything else looks at the line, so comments reach neither the settings
            // nor the music.
            const std::string content = raw.substr(0, raw.find('#'));
            std::istringstream words(content);
            std::string key;
            if (!(words >> key)) {
                continue;
            }
            if (key == "track" || key == "drums") {
                TuneTrack track;
                track.drums = key == "drums";
                if (!(words >> track.name)) {
                    throw Failure{line, key + " needs a name"};
                }
                bool hasProgram = track.drums;
                std::string setting;
                while (words >> setting) {
                    if (setting == "program") {
                        track.program = Setting(words, setting, 0, 127, line);
                        hasProgram = true;
                    } else if (setting == "volume") {
                        track.volume = Setting(words, setting, 0, 127, line);
                    } else if (setting == "pan") {
                        track.pan = Setting(words, setting, 0, 127, line);
                    } else if (setting == "reverb") {
                        track.reverb = Setting(words, setting, 0, 127, line);
                    } else {
                        throw Failure{line, "unknown track setting '" + setting + "'"};
                    }
                }
                if (!hasProgram) {
                    throw Failure{line, "track " + track.name + " needs a program"};
                }
                if (track.drums) {
                    track.channel = 9;
                } else {
                    // Melodic tracks get channels 0 to 8 and then 10 to 15, which makes 15; a
                    // drums track uses up none of them.
                    if (nextChannel == 9) {
                        ++nextChannel;
                    }
                    if (nextChannel > 15) {
                        throw Failure{line, "more than 15 melodic tracks"};
                    }
                    track.channel = nextChannel++;
                }
                tune.tracks.push_back(track);
                sources.emplace_back();
                continue;
            }
            // Once a track is open, a line that does not start with "track" or "drums" is music,
            // so header settings are recognised only before the first track.
            if (!tune.tracks.empty()) {
                for (char ch : content) {
                    sources.back().text.push_back(ch);
                    sources.back().lines.push_back(line);
                }
                // Stands in for the line break, so a number ending one line does not join digits
                // that start the next. It gets a line entry too, as text and lines must stay
                // equally long.
                sources.back().text.push_back(' ');
                sources.back().lines.push_back(line);
                continue;
            }
            if (key == "title") {
                std::getline(words >> std::ws, tune.title);
            } else if (key == "tempo") {
                tune.tempo = Setting(words, key, 20, 300, line);
            } else if (key == "bars") {
                tune.bars = Setting(words, key, 1, 999, line);
            } else if (key == "meter") {
                char slash = 0;
                // These limits keep TicksPerBar whole and above zero, which the remainders taken
                // by it rely on: 6/8 gives 6 * 1920 / 8 = 1440.
                if (!(words >> tune.beats >> slash >> tune.unit) || slash != '/' || tune.beats < 1 ||
                    tune.beats > 16 || (tune.unit != 2 && tune.unit != 4 && tune.unit != 8)) {
                    throw Failure{line, "meter is written like 4/4 or 6/8"};
                }
            } else {
                throw Failure{line, "unknown setting '" + key + "' before the first track"};
            }
        }
        if (tune.bars == 0) {
            throw Failure{line, "the header needs 'bars'"};
        }
        if (tune.tracks.empty()) {
            throw Failure{line, "the tune has no track"};
        }
        for (std::size_t i = 0; i < tune.tracks.size(); ++i) {
            TrackReader reader(sources[i], tune.tracks[i], tune.TicksPerBar());
            const int end = reader.Read();
            if (end != tune.TotalTicks()) {
                // A wrong length shows only at the end, so the track's last music line is named,
                // or the file's last line if the track has no music.
                const int at = sources[i].lines.empty() ? line : sources[i].lines.back();
                throw Failure{at, "track " + tune.tracks[i].name + " lasts " +
                                      std::to_string(end / tune.TicksPerBar()) + " bars and " +
                                      std::to_string(end % tune.TicksPerBar()) + " ticks, not " +
                                      std::to_string(tune.bars) + " bars"};
            }
        }
    } catch (const Failure& f) {
        error = name + ":" + std::to_string(f.line) + ": " + f.message;
        return false;
    }
    return true;
}
