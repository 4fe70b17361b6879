// Cutting a SoundFont 2 file down to what some notes play: its records are copied, never rewritten, but for
// the indexes that tie them together, and its samples are read only when the cut is.
#include "platform/soundfont/SoundfontCut.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace {

using Bytes = std::vector<unsigned char>;

// Sample points of silence after each sample, as the format asks.
constexpr std::uint64_t ZeroPoints = 46;

// Built byte by byte, low byte first, so neither the machine's byte order nor the alignment of p
// matters: bytes 0x2C 0x01 give 300.
std::uint32_t Read16(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0] | (p[1] << 8));
}
std::uint32_t Read32(const unsigned char* p) {
    return Read16(p) | (Read16(p + 2) << 16);
}
// Overwrites two bytes that must already be in the buffer, since nothing here grows it or checks
// the index; bits of the value above the sixteenth are dropped.
void Put16(Bytes& out, std::size_t at, std::uint32_t value) {
    out[at] = static_cast<unsigned char>(value);
    out[at + 1] = static_cast<unsigned char>(value >> 8);
}
void Put32(Bytes& out, std::size_t at, std::uint32_t value) {
    Put16(out, at, value & 0xFFFF);
    Put16(out, at + 2, value >> 16);
}
void Append32(Bytes& out, std::uint32_t value) {
    out.resize(out.size() + 4);
    Put32(out, out.size() - 4, value);
}

// True means that every byte asked for has arrived: short reads are continued, an interrupted one
// is tried again, and the end of the file counts as a failure. pread takes its own offset, so the
// descriptor's file position is neither used nor moved.
bool ReadAt(int fd, std::uint64_t at, unsigned char* out, std::uint64_t count) {
    while (count > 0) {
        const ssize_t got = pread(fd, out, count, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        out += got;
        at += static_cast<std::uint64_t>(got);
        count -= static_cast<std::uint64_t>(got);
    }
    return true;
}

struct Chunk {
    std::size_t at = 0; // the first byte of its data
    std::size_t size = 0;
};

// The chunks of a RIFF LIST's body held in memory, by id; false when one runs past the end.
bool ReadChunks(const Bytes& b, std::map<std::string, Chunk>& chunks) {
    std::size_t at = 0;
    // Fewer than eight bytes left over cannot hold a chunk header and are ignored rather than
    // refused.
    while (at + 8 <= b.size()) {
        const std::string id(reinterpret_cast<const char*>(&b[at]), 4);
        const std::size_t size = Read32(&b[at + 4]);
        // The loop's condition keeps this subtraction from wrapping below zero. Written as a sum,
        // a huge size could overflow instead where size_t has 32 bits.
        if (size > b.size() - at - 8) {
            return false;
        }
        // A later chunk with the same id replaces the earlier one.
        chunks[id] = Chunk{at + 8, size};
        // An odd-sized chunk is followed by a pad byte that its size does not count: five bytes of
        // data move on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return true;
}

// One pdta array of fixed-size records; the last record is the terminal one.
struct Records {
    // Borrowed from SoundfontSource::records, so it holds only while that buffer is neither
    // resized nor freed.
    const unsigned char* data = nullptr;
    std::size_t size = 0; // bytes of one record
    std::size_t count = 0;
    const unsigned char* operator[](std::size_t i) const { return data + i * size; }
};

constexpr int GenKeyRange = 43;
constexpr int GenVelRange = 44;
constexpr int GenInstrument = 41;
constexpr int GenSampleId = 53;

struct Hierarchy {
    Records phdr, pbag, pmod, pgen, inst, ibag, imod, igen, shdr;
};

// The key and velocity box of a zone, from its own generators; a zone without them is open to every note.
struct Box {
    // Both ends belong to the range.
    int keyLow = 0, keyHigh = 127, velLow = 0, velHigh = 127;
    bool Holds(int key, int velocity) const {
        return key >= keyLow && key <= keyHigh && velocity >= velLow && velocity <= velHigh;
    }
};

// The generator and modulator ranges are half-open: the end is the first record of the next zone.
struct Zone {
    std::size_t genBegin = 0, genEnd = 0, modBegin = 0, modEnd = 0;
    Box box;
    int target = -1; // the instrument (preset zones) or the sample (instrument zones), -1 for none
};

// Reads the bag after this one too, for where the zone ends, so `bag` must never be the terminal
// one; Consistent makes sure of that for the bags reached through the headers. If a generator is
// repeated within the zone, the last one counts.
Zone ReadZone(const Records& bags, const Records& gens, std::size_t bag, int targetGenerator) {
    Zone zone;
    zone.genBegin = Read16(bags[bag]);
    zone.genEnd = Read16(bags[bag + 1]);
    zone.modBegin = Read16(bags[bag] + 2);
    zone.modEnd = Read16(bags[bag + 1] + 2);
    for (std::size_t g = zone.genBegin; g < zone.genEnd && g < gens.count; ++g) {
        const int op = static_cast<int>(Read16(gens[g]));
        // A generator record is four bytes, a 16-bit operator and a 16-bit amount; for the two
        // ranges the amount is a low byte and then a high one.
        const unsigned char* amount = gens[g] + 2;
        if (op == GenKeyRange) {
            zone.box.keyLow = amount[0];
            zone.box.keyHigh = amount[1];
        } else if (op == GenVelRange) {
            zone.box.velLow = amount[0];
            zone.box.velHigh = amount[1];
        } else if (op == targetGenerator) {
            zone.target = static_cast<int>(Read16(amount));
        }
    }
    return zone;
}

// Checks the indexes once so that the walks over zones can follow them without checks of their
// own. They must never fall from one record to the next and must stay within the array they point
// into. Targets of zones are not checked here; whoever follows one compares it with the count
// first.
bool Consistent(const Hierarchy& h) {
    // A terminal record is needed in the headers and bags, and at least one real preset and
    // instrument before it.
    if (h.phdr.count < 2 || h.inst.count < 2 || h.shdr.count < 1 || h.pbag.count < 1 || h.ibag.count < 1) {
        return false;
    }
    for (std::size_t p = 0; p + 1 < h.phdr.count; ++p) {
        // The next header's bag index must name an existing bag, not just the end of the array,
        // because ReadZone on the last zone reads that bag as well.
        if (Read16(h.phdr[p] + 24) > Read16(h.phdr[p + 1] + 24) || Read16(h.phdr[p + 1] + 24) >= h.pbag.count) {
            return false;
        }
    }
    for (std::size_t i = 0; i + 1 < h.inst.count; ++i) {
        if (Read16(h.inst[i] + 20) > Read16(h.inst[i + 1] + 20) || Read16(h.inst[i + 1] + 20) >= h.ibag.count) {
            return false;
        }
    }
    for (std::size_t b = 0; b + 1 < h.pbag.count; ++b) {
        // Here an index equal to the count is allowed, as it only ends a range. Generator indexes
        // 0, 3, 3, 7 in four bags make zones of 3, 0 and 4 generators, and pass with 7 generators
        // or more.
        if (Read16(h.pbag[b]) > Read16(h.pbag[b + 1]) || Read16(h.pbag[b + 1]) > h.pgen.count ||
            Read16(h.pbag[b] + 2) > Read16(h.pbag[b + 1] + 2) || Read16(h.pbag[b + 1] + 2) > h.pmod.count) {
            return false;
        }
    }
    for (std::size_t b = 0; b + 1 < h.ibag.count; ++b) {
        if (Read16(h.ibag[b]) > Read16(h.ibag[b + 1]) || Read16(h.ibag[b + 1]) > h.igen.count ||
            Read16(h.ibag[b] + 2) > Read16(h.ibag[b + 1] + 2) || Read16(h.ibag[b + 1] + 2) > h.imod.count) {
            return false;
        }
    }
    return true;
}

using NoteSet = std::set<std::pair<int, int>>; // key, velocity

// What is kept, as old indexes in their old order.
struct Selection {
    // Each list ascends, which NewIndex and the binary searches rely on; the lists of bags run
    // parallel to their owners, entry by entry.
    std::vector<std::size_t> presets;
    std::vector<std::vector<std::size_t>> presetBags; // per kept preset
    std::vector<std::size_t> instruments;
    std::vector<std::vector<std::size_t>> instrumentBags;
    std::vector<std::size_t> samples;
};

// The preset the synthesizer plays a note on: the one it names or, missing from the file, the synthesizer's
// stand-in (the first drum kit; the same program in bank 0, else the first program there).
std::pair<int, int> PlayedPreset(const std::set<std::pair<int, int>>& presets, const StruckNote& note) {
    const auto has = [&](int bank, int program) { return presets.count({bank, program}) > 0; };
    if (has(note.bank, note.program)) {
        return {note.bank, note.program};
    }
    if (note.bank == 128) {
        return {128, 0};
    }
    // A note on bank 8, program 5 that the file lacks goes to bank 0, program 5, and failing that
    // to bank 0, program 0.
    return has(0, note.program) ? std::pair{0, note.program} : std::pair{0, 0};
}

// Notes are passed down the hierarchy: from the preset each is played on, through the preset zones
// whose box holds it, to the instruments, and there through the instrument zones to the samples.
// Each step hands on only the notes that got through, so a zone is judged by the notes that can
// really reach it.
void Select(const Hierarchy& h, const std::vector<StruckNote>& struck, Selection& keep) {
    std::set<std::pair<int, int>> presets;
    for (std::size_t p = 0; p + 1 < h.phdr.count; ++p) {
        // Pairs are bank first, then program, though the record holds the program (byte 20) before
        // the bank (byte 22).
        presets.insert({Read16(h.phdr[p] + 22), Read16(h.phdr[p] + 20)});
    }
    std::map<std::pair<int, int>, NoteSet> byPreset;
    for (const StruckNote& n : struck) {
        byPreset[PlayedPreset(presets, n)].insert({n.key, n.velocity});
    }
    std::map<std::size_t, NoteSet> byInstrument;
    // Stops before the terminal header, which is no preset; it is read only as the end of the last
    // one's bags. Headers that share a bank and program are all kept, with the same notes.
    for (std::size_t p = 0; p + 1 < h.phdr.count; ++p) {
        const auto found = byPreset.find({Read16(h.phdr[p] + 22), Read16(h.phdr[p] + 20)});
        if (found == byPreset.end()) {
            continue;
        }
        keep.presets.push_back(p);
        // Added even if no bag follows, so that presetBags stays in step with presets.
        std::vector<std::size_t>& bags = keep.presetBags.emplace_back();
        for (std::size_t bag = Read16(h.phdr[p] + 24); bag < Read16(h.phdr[p + 1] + 24); ++bag) {
            const Zone zone = ReadZone(h.pbag, h.pgen, bag, GenInstrument);
            NoteSet reaching;
            for (const auto& [key, velocity] : found->second) {
                if (zone.box.Holds(key, velocity)) {
                    reaching.insert({key, velocity});
                }
            }
            // The last instrument record is the terminal one, so a target must lie below it: with
            // 5 records, 0 to 3 are usable.
            const bool usable = zone.target >= 0 && static_cast<std::size_t>(zone.target) + 1 < h.inst.count;
            // A zone without a usable target is kept whatever its box, since a global zone, which
            // holds defaults for its neighbours, looks just like that.
            if (!usable || !reaching.empty()) {
                bags.push_back(bag);
            }
            if (usable) {
                byInstrument[static_cast<std::size_t>(zone.target)].insert(reaching.begin(), reaching.end());
            }
        }
    }
    std::set<std::size_t> samples;
    // The map yields instruments in ascending order, each with the notes gathered from all the
    // kept presets' zones that lead to it.
    for (const auto& [instrument, notes] : byInstrument) {
        keep.instruments.push_back(instrument);
        std::vector<std::size_t>& bags = keep.instrumentBags.emplace_back();
        for (std::size_t bag = Read16(h.inst[instrument] + 20); bag < Read16(h.inst[instrument + 1] + 20); ++bag) {
            const Zone zone = ReadZone(h.ibag, h.igen, bag, GenSampleId);
            const bool usable = zone.target >= 0 && static_cast<std::size_t>(zone.target) + 1 < h.shdr.count;
            bool reached = false;
            for (const auto& [key, velocity] : notes) {
                reached = reached || zone.box.Holds(key, velocity);
            }
            // The same rule as for preset zones: one without a sample may hold the instrument's
            // defaults and stays.
            if (!usable || reached) {
                bags.push_back(bag);
            }
            if (usable && reached) {
                const auto sample = static_cast<std::size_t>(zone.target);
                samples.insert(sample);
                // A stereo half keeps its partner, so the link it names stays a real sample.
                const std::size_t link = Read16(h.shdr[sample] + 42);
                // Types 2 and 4, a right and a left half, pass the mask; a mono sample, type 1,
                // does not, and its link is ignored. The partner's own link is not followed
                // further.
                if ((Read16(h.shdr[sample] + 44) & 0x6) != 0 && link + 1 < h.shdr.count) {
                    samples.insert(link);
                }
            }
        }
    }
    keep.samples.assign(samples.begin(), samples.end());
}

// Whether a note sounds some sample of `h` on the preset it names, with no stand-in.
bool Sounds(const Hierarchy& h, const std::map<std::pair<int, int>, std::size_t>& presets, const StruckNote& note) {
    const auto preset = presets.find({note.bank, note.program});
    if (preset == presets.end()) {
        return false;
    }
    const std::size_t p = preset->second;
    for (std::size_t bag = Read16(h.phdr[p] + 24); bag < Read16(h.phdr[p + 1] + 24); ++bag) {
        const Zone zone = ReadZone(h.pbag, h.pgen, bag, GenInstrument);
        // The note must lie in the preset zone's box and then in that of an instrument zone below
        // it; a zone with no target makes no sound by itself and is passed over.
        if (zone.target < 0 || static_cast<std::size_t>(zone.target) + 1 >= h.inst.count ||
            !zone.box.Holds(note.key, note.velocity)) {
            continue;
        }
        const auto instrument = static_cast<std::size_t>(zone.target);
        for (std::size_t ibag = Read16(h.inst[instrument] + 20); ibag < Read16(h.inst[instrument + 1] + 20);
             ++ibag) {
            const Zone sampleZone = ReadZone(h.ibag, h.igen, ibag, GenSampleId);
            if (sampleZone.target >= 0 && static_cast<std::size_t>(sampleZone.target) + 1 < h.shdr.count &&
                sampleZone.box.Holds(note.key, note.velocity)) {
                return true;
            }
        }
    }
    return false;
}

// Index of `old` in the kept list, which is sorted.
std::uint32_t NewIndex(const std::vector<std::size_t>& kept, std::size_t old) {
    // Right only for an index that is in the list: in {2, 5, 9}, 5 becomes 1, but a missing 6
    // would give 2, the place of 9. Callers therefore look for it with binary_search first, or
    // know it is there.
    const auto found = std::lower_bound(kept.begin(), kept.end(), old);
    return static_cast<std::uint32_t>(found - kept.begin());
}

// The size written is that of the body alone; the pad byte after an odd body is not counted, just
// as ReadChunks expects.
void AppendChunk(Bytes& out, const char* id, const Bytes& body) {
    out.insert(out.end(), id, id + 4);
    Append32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() & 1) {
        out.push_back(0);
    }
}

void AppendList(Bytes& out, const char* type, const Bytes& body) {
    // The list's type is part of its body, so its four bytes count in the size.
    Bytes list(type, type + 4);
    list.insert(list.end(), body.begin(), body.end());
    AppendChunk(out, "LIST", list);
}

// The record must not lie inside `out`, whose memory may move as it grows.
void AppendRecord(Bytes& out, const unsigned char* record, std::size_t size) {
    out.insert(out.end(), record, record + size);
}

// The zones of one level (preset or instrument): their bags, generators and modulators, with each zone's
// target generator pointed at its new index. Returns the first bag index of each kept owner.
std::vector<std::uint32_t> WriteZones(const std::vector<std::vector<std::size_t>>& ownerBags, const Records& bags,
                                      const Records& gens, const Records& mods, int targetGenerator,
                                      const std::vector<std::size_t>& keptTargets, Bytes& bagOut, Bytes& genOut,
                                      Bytes& modOut) {
    std::vector<std::uint32_t> firstBags;
    // Running indexes into the new arrays. Consistent makes the source's zones follow each other
    // without overlap, so these counts never exceed the source's own 16-bit indexes and fit the
    // bag fields.
    std::uint32_t genCount = 0, modCount = 0, bagCount = 0;
    for (const std::vector<std::size_t>& owner : ownerBags) {
        // Noted before the owner's bags are written: owners with 2 and 3 bags give 0 and 2, and
        // the closing entry after the loop is 5.
        firstBags.push_back(bagCount);
        for (std::size_t bag : owner) {
            const Zone zone = ReadZone(bags, gens, bag, targetGenerator);
            bagOut.resize(bagOut.size() + 4);
            // A bag holds the index of its first generator and then of its first modulator, so it
            // is written before the zone's records raise the counts.
            Put16(bagOut, bagOut.size() - 4, genCount);
            Put16(bagOut, bagOut.size() - 2, modCount);
            ++bagCount;
            for (std::size_t g = zone.genBegin; g < zone.genEnd; ++g) {
                AppendRecord(genOut, gens[g], gens.size);
                if (static_cast<int>(Read16(gens[g])) == targetGenerator) {
                    const std::size_t old = Read16(gens[g] + 2);
                    const bool kept = std::binary_search(keptTargets.begin(), keptTargets.end(), old);
                    // The target is the last two bytes of the record just appended. A zone kept
                    // for lack of a usable target may name an index that was not kept; it gets
                    // 0xFFFF, not the number of some unrelated neighbour that NewIndex would
                    // return.
                    Put16(genOut, genOut.size() - 2, kept ? NewIndex(keptTargets, old) : 0xFFFF);
                }
                ++genCount;
            }
            for (std::size_t m = zone.modBegin; m < zone.modEnd; ++m) {
                AppendRecord(modOut, mods[m], mods.size);
                ++modCount;
            }
        }
    }
    // One entry more than there are owners, for the terminal header, which marks where the last
    // owner's bags end.
    firstBags.push_back(bagCount);
    // The terminal bag, generator and modulator.
    bagOut.resize(bagOut.size() + 4);
    Put16(bagOut, bagOut.size() - 4, genCount);
    Put16(bagOut, bagOut.size() - 2, modCount);
    // The counts are not raised for these zeroed records: the terminal bag points at them, and so
    // ends the last real zone just before them.
    genOut.resize(genOut.size() + gens.size, 0);
    modOut.resize(modOut.size() + mods.size, 0);
    return firstBags;
}


// Fills `h` with views into source.records and copies nothing, so the source must outlive `h`
// unchanged. On success the indexes have passed Consistent and can be followed.
bool ReadHierarchy(const SoundfontSource& source, Hierarchy& h, std::string& error) {
    std::map<std::string, Chunk> pdta;
    if (!ReadChunks(source.records, pdta)) {
        error = "its preset records run past their list";
        return false;
    }
    // Each array with its chunk id and the fixed size of one record.
    const std::pair<Records*, std::pair<const char*, std::size_t>> layout[] = {
        {&h.phdr, {"phdr", 38}}, {&h.pbag, {"pbag", 4}},  {&h.pmod, {"pmod", 10}},
        {&h.pgen, {"pgen", 4}},  {&h.inst, {"inst", 22}}, {&h.ibag, {"ibag", 4}},
        {&h.imod, {"imod", 10}}, {&h.igen, {"igen", 4}},  {&h.shdr, {"shdr", 46}},
    };
    for (const auto& [records, form] : layout) {
        const auto chunk = pdta.find(form.first);
        // An array must hold a whole number of records: 76 bytes of phdr are two, 80 are refused.
        // An empty one passes here and is left to Consistent.
        if (chunk == pdta.end() || chunk->second.size % form.second != 0) {
            error = std::string("no well-formed ") + form.first + " records";
            return false;
        }
        *records = Records{source.records.data() + chunk->second.at, form.second, chunk->second.size / form.second};
    }
    if (!Consistent(h)) {
        error = "its preset and instrument records do not fit together";
        return false;
    }
    return true;
}

// The parts of a SoundFont 2 file, from its list headers; the sample data is only located.
bool ReadLayout(int fd, SoundfontSource& source, std::string& error) {
    struct stat info {};
    unsigned char header[12];
    // The size the RIFF header states is not looked at; the real size of the file bounds the walk
    // below.
    if (fstat(fd, &info) != 0 || !ReadAt(fd, 0, header, 12) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "sfbk", 4) != 0) {
        error = "not a SoundFont 2 file";
        return false;
    }
    const std::uint64_t fileSize = static_cast<std::uint64_t>(info.st_size);
    bool samplesFound = false;
    // The three LISTs share the id "LIST", so walk them by their types.
    for (std::uint64_t at = 12; at + 12 <= fileSize;) {
        unsigned char list[12];
        if (!ReadAt(fd, at, list, 12)) {
            break;
        }
        const std::uint64_t size = Read32(list + 4);
        // The type's four bytes belong to the size, so anything under 4 is malformed and would
        // make the `size - 4` below wrap. The loop's condition leaves at least 12 bytes, so the
        // subtraction here cannot.
        if (size < 4 || size > fileSize - at - 8) {
            break;
        }
        const std::string type(reinterpret_cast<const char*>(list + 8), 4);
        if (type == "INFO") {
            // Kept with its eight-byte header, and padded below if odd, so that it can go into the
            // cut's head as it stands; of pdta only the body is kept, as ReadChunks wants it.
            source.info.resize(8 + size);
            if (!ReadAt(fd, at, source.info.data(), source.info.size())) {
                break;
            }
            if (size & 1) {
                source.info.push_back(0);
            }
        } else if (type == "pdta") {
            source.records.resize(size - 4);
            if (!ReadAt(fd, at + 12, source.records.data(), source.records.size())) {
                break;
            }
        } else if (type == "sdta") {
            for (std::uint64_t chunk = at + 12; chunk + 8 <= at + 8 + size;) {
                unsigned char head[8];
                if (!ReadAt(fd, chunk, head, 8)) {
                    break;
                }
                const std::uint64_t chunkSize = Read32(head + 4);
                // A chunk must end within its list, not merely within the file.
                if (chunkSize > at + 8 + size - chunk - 8) {
                    break;
                }
                if (std::memcmp(head, "sm24", 4) == 0) {
                    error = "its 24-bit samples are beyond a plain 16-bit SoundFont 2 file";
                    return false;
                }
                if (std::memcmp(head, "smpl", 4) == 0) {
                    // Only the place and length are noted. A point is two bytes, so a chunk of
                    // 1,001 bytes has 500 points and the odd byte is left out.
                    source.samplesAt = chunk + 8;
                    source.samplePoints = chunkSize / 2;
                    samplesFound = true;
                }
                chunk += 8 + chunkSize + (chunkSize & 1);
            }
        }
        at += 8 + size + (size & 1);
    }
    // A break anywhere above ends up here, where what is still missing decides whether the file is
    // refused.
    if (source.info.empty() || source.records.empty() || !samplesFound) {
        error = "it lacks the parts of a plain 16-bit SoundFont 2 file";
        return false;
    }
    return true;
}

// The kept instrument or preset headers, then the source's closing one, each pointed at its first bag in
// `bags` (one more than the kept headers, as WriteZones gives them) through the index at byte `bagAt`.
Bytes WriteHeaders(const Records& headers, const std::vector<std::size_t>& kept,
                   const std::vector<std::uint32_t>& bags, std::size_t bagAt) {
    Bytes out;
    // One round more than there are kept headers; the last copies the source's terminal record and
    // gives it the closing entry of `bags`.
    for (std::size_t i = 0; i <= kept.size(); ++i) {
        AppendRecord(out, headers[i < kept.size() ? kept[i] : headers.count - 1], headers.size);
        // Counted back from the end of the record just appended: for a preset, 38 bytes with the
        // index at 24, that is 14 bytes before the end.
        Put16(out, out.size() - headers.size + bagAt, bags[i]);
    }
    return out;
}

} // namespace

SoundfontSource::~SoundfontSource() {
    if (fd >= 0) {
        close(fd);
    }
}

bool OpenSoundfontSource(const std::string& path, SoundfontSource& source, std::string& error) {
    // Never blocks on a FIFO or a device: anything but a regular file is refused before it is read.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // The reason is taken from errno before anything else can change it.
        error = fd < 0 ? std::strerror(errno) : "not a regular file";
        if (fd >= 0) {
            close(fd);
        }
        return false;
    }
    // Handed over before the contents are parsed: if that fails, the source's destructor closes
    // the descriptor.
    source.fd = fd;
    Hierarchy h;
    // The hierarchy is thrown away; reading it now only refuses a malformed file at once. Later
    // calls build it again from source.records.
    return ReadLayout(fd, source, error) && ReadHierarchy(source, h, error);
}

// Lays the cut out without reading any sample data: the head and tail are built in memory, and the
// samples become a list of places in the source. The tail comes before the head because the head
// states the size of everything after it. `cut` is complete only when this returns true.
bool PlanSoundfontCut(const SoundfontSource& source, const std::vector<StruckNote>& notes, SoundfontCut& cut,
                      std::string& error) {
    Hierarchy h;
    if (!ReadHierarchy(source, h, error)) {
        return false;
    }
    Selection keep;
    Select(h, notes, keep);

    // Samples, each followed by its zero points, with their headers moved along.
    cut = SoundfontCut{};
    Bytes shdr;
    // Where the next sample begins in the new sample data, in points, not bytes.
    std::uint64_t newStart = 0;
    for (std::size_t s : keep.samples) {
        const unsigned char* header = h.shdr[s];
        const std::uint32_t start = Read32(header + 20);
        const std::uint32_t end = Read32(header + 24);
        if (start > end || end > source.samplePoints) {
            error = "a sample lies outside the sample data";
            return false;
        }
        // Offsets and lengths turn from points into bytes here, in 64 bits, as doubling a 32-bit
        // point index could overflow.
        cut.samples.push_back({source.samplesAt + 2ull * start, 2ull * (end - start)});
        cut.sampleBytes += 2ull * (end - start + ZeroPoints);
        AppendRecord(shdr, header, h.shdr.size);
        const std::size_t at = shdr.size() - h.shdr.size;
        // Start, end, loop start and loop end are four 32-bit fields in a row from byte 20, all
        // moved by the same distance. After a first sample of 200 points newStart is 246, so 1000,
        // 1500, 1100 and 1400 become 246, 746, 346 and 646, and the next sample starts at 792.
        for (int field = 0; field < 4; ++field) {
            Put32(shdr, at + 20 + 4 * field,
                  static_cast<std::uint32_t>(Read32(header + 20 + 4 * field) - start + newStart));
        }
        newStart += end - start + ZeroPoints;
        const std::size_t link = Read16(header + 42);
        const bool linkKept = std::binary_search(keep.samples.begin(), keep.samples.end(), link);
        // A link to a sample that was not kept is set to 0, since its old number would now name
        // another sample or none.
        Put16(shdr, at + 42, linkKept ? NewIndex(keep.samples, link) : 0);
    }
    AppendRecord(shdr, h.shdr[h.shdr.count - 1], h.shdr.size);

    // An instrument's bag index closes its 22-byte record; a preset's sits at byte 24 of its 38.
    Bytes ibag, igen, imod;
    // WriteZones runs first, as an argument: it fills the bags, generators and modulators and
    // returns the bag indexes that WriteHeaders puts into the headers.
    const Bytes inst = WriteHeaders(
        h.inst, keep.instruments,
        WriteZones(keep.instrumentBags, h.ibag, h.igen, h.imod, GenSampleId, keep.samples, ibag, igen, imod), 20);
    Bytes pbag, pgen, pmod;
    const Bytes phdr = WriteHeaders(
        h.phdr, keep.presets,
        WriteZones(keep.presetBags, h.pbag, h.pgen, h.pmod, GenInstrument, keep.instruments, pbag, pgen, pmod), 24);

    Bytes pdtaBody;
    const std::pair<const char*, const Bytes*> parts[] = {{"phdr", &phdr}, {"pbag", &pbag}, {"pmod", &pmod},
                                                          {"pgen", &pgen}, {"inst", &inst}, {"ibag", &ibag},
                                                          {"imod", &imod}, {"igen", &igen}, {"shdr", &shdr}};
    for (const auto& [id, part] : parts) {
        AppendChunk(pdtaBody, id, *part);
    }
    AppendList(cut.tail, "pdta", pdtaBody);

    // Every piece and its zero points are an even count of bytes, so the sample chunk needs no pad byte.
    const std::uint64_t sampleBytes = cut.sampleBytes;
    // All that follows the RIFF header's eight bytes: the form type, INFO, the sdta list's header
    // and type (12), the smpl header (8), the samples and the tail. With 100 bytes of INFO, 1,000
    // of samples and a tail of 500 it is 1,624, and the cut is 1,632 bytes long.
    const std::uint64_t riffBody = 4 + source.info.size() + 12 + 8 + sampleBytes + cut.tail.size();
    // Checked before the sizes are narrowed to the 32 bits a RIFF header has for them; the list
    // and sample sizes are smaller than this one, so they fit too.
    if (riffBody > 0xFFFFFFFFu) {
        error = "the cut would outgrow a RIFF file";
        return false;
    }
    cut.head.assign({'R', 'I', 'F', 'F'});
    Append32(cut.head, static_cast<std::uint32_t>(riffBody));
    cut.head.insert(cut.head.end(), {'s', 'f', 'b', 'k'});
    cut.head.insert(cut.head.end(), source.info.begin(), source.info.end());
    cut.head.insert(cut.head.end(), {'L', 'I', 'S', 'T'});
    // The list's type and the smpl chunk's header, then the samples: 1,012 for 1,000 bytes of
    // them.
    Append32(cut.head, static_cast<std::uint32_t>(4 + 8 + sampleBytes));
    cut.head.insert(cut.head.end(), {'s', 'd', 't', 'a', 's', 'm', 'p', 'l'});
    Append32(cut.head, static_cast<std::uint32_t>(sampleBytes));
    return true;
}

bool CountSilentNotes(const SoundfontSource& source, const std::vector<StruckNote>& notes, std::size_t& silent,
                      std::string& error) {
    Hierarchy h;
    if (!ReadHierarchy(source, h, error)) {
        return false;
    }
    std::map<std::pair<int, int>, std::size_t> presets;
    for (std::size_t p = 0; p + 1 < h.phdr.count; ++p) {
        // Of several headers with the same bank and program, emplace keeps the first.
        presets.emplace(std::pair<int, int>(Read16(h.phdr[p] + 22), Read16(h.phdr[p] + 20)), p);
    }
    std::set<std::tuple<int, int, int, int>> seen;
    silent = 0;
    for (const StruckNote& note : notes) {
        // The insertion comes first, so a repeated note is neither looked up nor counted again.
        if (seen.insert({note.bank, note.program, note.key, note.velocity}).second && !Sounds(h, presets, note)) {
            ++silent;
        }
    }
    return true;
}

// Serves any range of the cut as if it were a file on disk, putting it together from memory, the
// source file and zeros. True means all `count` bytes were written to `out`; after a failure part
// of it may already be filled.
bool ReadSoundfontCut(const SoundfontSource& source, const SoundfontCut& cut, std::uint64_t at,
                      unsigned char* out, std::uint64_t count) {
    // Compared by subtraction, as at + count could overflow for a huge count.
    if (at > cut.Size() || count > cut.Size() - at) {
        return false;
    }
    // Each part of the file in turn: the head, each sample and its silence, the tail.
    const auto copy = [&](std::uint64_t partAt, std::uint64_t partSize, auto&& read) {
        // Reads just the overlap of the request and the part. For 100 bytes at 1,000 and a part at
        // 1,050, it asks for the part's first 50 bytes and puts them at out + 50. No overlap
        // counts as success.
        const std::uint64_t from = std::max(at, partAt);
        const std::uint64_t to = std::min(at + count, partAt + partSize);
        return from >= to || read(from - partAt, out + (from - at), to - from);
    };
    // The returned reader holds a reference, so the bytes must outlive it; it is used only on the
    // cut's own head and tail.
    const auto fromBytes = [](const Bytes& bytes) {
        return [&bytes](std::uint64_t offset, unsigned char* to, std::uint64_t n) {
            std::memcpy(to, bytes.data() + offset, n);
            return true;
        };
    };
    const std::uint64_t tailAt = cut.head.size() + cut.sampleBytes;
    if (at >= tailAt) {
        // The synthesizer reads the records a field at a time: straight to them, past the samples.
        return copy(tailAt, cut.tail.size(), fromBytes(cut.tail));
    }
    if (!copy(0, cut.head.size(), fromBytes(cut.head))) {
        return false;
    }
    std::uint64_t partAt = cut.head.size();
    for (const SoundfontCut::Piece& piece : cut.samples) {
        // The parts lie in ascending order, so once one begins at or after the end of the request,
        // no later sample can matter.
        if (partAt >= at + count) {
            break;
        }
        const bool read = copy(partAt, piece.bytes, [&](std::uint64_t offset, unsigned char* to, std::uint64_t n) {
            return ReadAt(source.fd, piece.sourceAt + offset, to, n);
        });
        const bool zeroed = copy(partAt + piece.bytes, 2 * ZeroPoints, [](std::uint64_t, unsigned char* to,
                                                                           std::uint64_t n) {
            std::memset(to, 0, n);
            return true;
        });
        if (!read || !zeroed) {
            return false;
        }
        // Must advance by exactly what PlanSoundfontCut added to sampleBytes for this piece, so
        // that the last one ends at tailAt.
        partAt += piece.bytes + 2 * ZeroPoints;
    }
    // Copies something only when a request that began before the tail runs on into it.
    return copy(tailAt, cut.tail.size(), fromBytes(cut.tail));
}
