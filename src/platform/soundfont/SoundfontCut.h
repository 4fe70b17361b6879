// Cutting a SoundFont 2 file down to the zones some notes reach, reading from it only the records and the
// samples the cut keeps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/soundfont/StruckNotes.h"

// A SoundFont 2 file open for cutting: its records in memory, its samples left in the file.
struct SoundfontSource {
    int fd = -1;
    std::vector<unsigned char> info;    // the INFO list, header and all
    std::vector<unsigned char> records; // the body of the pdta list
    std::uint64_t samplesAt = 0;        // where the 16-bit sample points begin in the file
    std::uint64_t samplePoints = 0;

    SoundfontSource() = default;
    SoundfontSource(const SoundfontSource&) = delete;
    SoundfontSource& operator=(const SoundfontSource&) = delete;
    ~SoundfontSource();
};

// Opens and checks the plain 16-bit SoundFont 2 file at `path`, reading all but its samples; a FIFO or a
// device is refused unread. False with the reason in a few words in `error`.
bool OpenSoundfontSource(const std::string& path, SoundfontSource& source, std::string& error);

// A cut file, laid out as its bytes run: the records before the samples, the kept samples (each a range of
// the source followed by the 46 zero points the format asks for), then the preset records.
struct SoundfontCut {
    struct Piece {
        std::uint64_t sourceAt = 0;
        std::uint64_t bytes = 0;
    };
    std::vector<unsigned char> head;
    std::vector<Piece> samples;
    std::vector<unsigned char> tail;
    std::uint64_t sampleBytes = 0; // of every piece with its zero points

    std::uint64_t Size() const { return head.size() + sampleBytes + tail.size(); }
};

// Keeps, of each preset the notes use, the preset and instrument zones some note falls in and the samples
// those zones play, byte for byte. Every kept zone renders as in the source; the rest is never reached by
// these notes. False with the reason when the source's records do not hold together.
bool PlanSoundfontCut(const SoundfontSource& source, const std::vector<StruckNote>& notes, SoundfontCut& cut,
                      std::string& error);

// How many of the different notes (key and velocity on a bank and program) sound no sample of `source` on
// the preset they name: a cut made for other tunes leaves them out, where a whole set would not. False
// with the reason when the source's records do not hold together.
bool CountSilentNotes(const SoundfontSource& source, const std::vector<StruckNote>& notes, std::size_t& silent,
                      std::string& error);

// Copies `count` bytes of the cut file from its byte `at` into `out`, the samples read from the source;
// false when the range runs past the cut's end or the source cannot be read.
bool ReadSoundfontCut(const SoundfontSource& source, const SoundfontCut& cut, std::uint64_t at,
                      unsigned char* out, std::uint64_t count);
