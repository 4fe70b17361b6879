// Cutting the General MIDI soundfont down to what the tunes play: its records are copied, never rewritten,
// but for the indexes that tie them together.
#include "assetgen/SoundfontSubset.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <utility>

namespace {

using Bytes = std::vector<unsigned char>;

std::uint32_t Read16(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0] | (p[1] << 8));
}
std::uint32_t Read32(const unsigned char* p) {
    return Read16(p) | (Read16(p + 2) << 16);
}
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

// ---- Reading the notes of a MIDI file ----

bool ReadVarLen(const Bytes& b, std::size_t& at, std::size_t end, std::uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
        if (at >= end) {
            return false;
        }
        const unsigned char c = b[at++];
        value = (value << 7) | (c & 0x7F);
        if ((c & 0x80) == 0) {
            return true;
        }
    }
    return false;
}

std::uint32_t ReadBig32(const unsigned char* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

bool CollectTrackNotes(const Bytes& b, std::size_t at, std::size_t end, int (&program)[16], int (&bank)[16],
                       std::vector<StruckNote>& notes) {
    unsigned char status = 0;
    while (at < end) {
        std::uint32_t delta = 0;
        if (!ReadVarLen(b, at, end, delta) || at >= end) {
            return false;
        }
        if (b[at] == 0xFF || b[at] == 0xF0 || b[at] == 0xF7) {
            at += b[at] == 0xFF ? 2 : 1;
            std::uint32_t length = 0;
            if (at > end || !ReadVarLen(b, at, end, length) || length > end - at) {
                return false;
            }
            at += length;
            continue;
        }
        if (b[at] & 0x80) {
            status = b[at++];
        }
        if (status == 0) {
            return false;
        }
        const int channel = status & 0x0F;
        const int kind = status & 0xF0;
        const std::size_t size = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
        if (end - at < size) {
            return false;
        }
        const int first = b[at];
        const int second = size == 2 ? b[at + 1] : 0;
        at += size;
        if (kind == 0xC0) {
            program[channel] = first;
        } else if (kind == 0xB0 && first == 0) {
            bank[channel] = second;
        } else if (kind == 0x90 && second > 0) {
            notes.push_back(StruckNote{channel == 9 ? 128 : bank[channel], program[channel], first, second});
        }
    }
    return true;
}

// ---- The soundfont's records ----

struct Chunk {
    std::size_t at = 0; // the first byte of its data
    std::size_t size = 0;
};

// The chunks of a RIFF LIST's body, by id; false when one runs past the end.
bool ReadChunks(const Bytes& b, std::size_t at, std::size_t end, std::map<std::string, Chunk>& chunks) {
    while (at + 8 <= end) {
        const std::string id(reinterpret_cast<const char*>(&b[at]), 4);
        const std::size_t size = Read32(&b[at + 4]);
        if (size > end - at - 8) {
            return false;
        }
        chunks[id] = Chunk{at + 8, size};
        at += 8 + size + (size & 1);
    }
    return true;
}

// One pdta array of fixed-size records; the last record is the terminal one.
struct Records {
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
    int keyLow = 0, keyHigh = 127, velLow = 0, velHigh = 127;
    bool Holds(int key, int velocity) const {
        return key >= keyLow && key <= keyHigh && velocity >= velLow && velocity <= velHigh;
    }
};

struct Zone {
    std::size_t genBegin = 0, genEnd = 0, modBegin = 0, modEnd = 0;
    Box box;
    int target = -1; // the instrument (preset zones) or the sample (instrument zones), -1 for none
};

Zone ReadZone(const Records& bags, const Records& gens, std::size_t bag, int targetGenerator) {
    Zone zone;
    zone.genBegin = Read16(bags[bag]);
    zone.genEnd = Read16(bags[bag + 1]);
    zone.modBegin = Read16(bags[bag] + 2);
    zone.modEnd = Read16(bags[bag + 1] + 2);
    for (std::size_t g = zone.genBegin; g < zone.genEnd && g < gens.count; ++g) {
        const int op = static_cast<int>(Read16(gens[g]));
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

bool Consistent(const Hierarchy& h) {
    if (h.phdr.count < 2 || h.inst.count < 2 || h.shdr.count < 1 || h.pbag.count < 1 || h.ibag.count < 1) {
        return false;
    }
    for (std::size_t p = 0; p + 1 < h.phdr.count; ++p) {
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
    std::vector<std::size_t> presets;
    std::vector<std::vector<std::size_t>> presetBags; // per kept preset
    std::vector<std::size_t> instruments;
    std::vector<std::vector<std::size_t>> instrumentBags;
    std::vector<std::size_t> samples;
};

void Select(const Hierarchy& h, const std::vector<StruckNote>& struck, Selection& keep) {
    std::map<std::pair<int, int>, NoteSet> byPreset;
    for (const StruckNote& n : struck) {
        byPreset[{n.bank, n.program}].insert({n.key, n.velocity});
    }
    std::map<std::size_t, NoteSet> byInstrument;
    for (std::size_t p = 0; p + 1 < h.phdr.count; ++p) {
        const auto found = byPreset.find({Read16(h.phdr[p] + 22), Read16(h.phdr[p] + 20)});
        if (found == byPreset.end()) {
            continue;
        }
        keep.presets.push_back(p);
        std::vector<std::size_t>& bags = keep.presetBags.emplace_back();
        for (std::size_t bag = Read16(h.phdr[p] + 24); bag < Read16(h.phdr[p + 1] + 24); ++bag) {
            const Zone zone = ReadZone(h.pbag, h.pgen, bag, GenInstrument);
            NoteSet reaching;
            for (const auto& [key, velocity] : found->second) {
                if (zone.box.Holds(key, velocity)) {
                    reaching.insert({key, velocity});
                }
            }
            const bool usable = zone.target >= 0 && static_cast<std::size_t>(zone.target) + 1 < h.inst.count;
            if (!usable || !reaching.empty()) {
                bags.push_back(bag);
            }
            if (usable) {
                byInstrument[static_cast<std::size_t>(zone.target)].insert(reaching.begin(), reaching.end());
            }
        }
    }
    std::set<std::size_t> samples;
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
            if (!usable || reached) {
                bags.push_back(bag);
            }
            if (usable && reached) {
                const auto sample = static_cast<std::size_t>(zone.target);
                samples.insert(sample);
                // A stereo half keeps its partner, so the link it names stays a real sample.
                const std::size_t link = Read16(h.shdr[sample] + 42);
                if ((Read16(h.shdr[sample] + 44) & 0x6) != 0 && link + 1 < h.shdr.count) {
                    samples.insert(link);
                }
            }
        }
    }
    keep.samples.assign(samples.begin(), samples.end());
}

// Index of `old` in the kept list, which is sorted.
std::uint32_t NewIndex(const std::vector<std::size_t>& kept, std::size_t old) {
    const auto found = std::lower_bound(kept.begin(), kept.end(), old);
    return static_cast<std::uint32_t>(found - kept.begin());
}

void AppendChunk(Bytes& out, const char* id, const Bytes& body) {
    out.insert(out.end(), id, id + 4);
    Append32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() & 1) {
        out.push_back(0);
    }
}

void AppendList(Bytes& out, const char* type, const Bytes& body) {
    Bytes list(type, type + 4);
    list.insert(list.end(), body.begin(), body.end());
    AppendChunk(out, "LIST", list);
}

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
    std::uint32_t genCount = 0, modCount = 0, bagCount = 0;
    for (const std::vector<std::size_t>& owner : ownerBags) {
        firstBags.push_back(bagCount);
        for (std::size_t bag : owner) {
            const Zone zone = ReadZone(bags, gens, bag, targetGenerator);
            bagOut.resize(bagOut.size() + 4);
            Put16(bagOut, bagOut.size() - 4, genCount);
            Put16(bagOut, bagOut.size() - 2, modCount);
            ++bagCount;
            for (std::size_t g = zone.genBegin; g < zone.genEnd; ++g) {
                AppendRecord(genOut, gens[g], gens.size);
                if (static_cast<int>(Read16(gens[g])) == targetGenerator) {
                    const std::size_t old = Read16(gens[g] + 2);
                    const bool kept = std::binary_search(keptTargets.begin(), keptTargets.end(), old);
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
    firstBags.push_back(bagCount);
    // The terminal bag, generator and modulator.
    bagOut.resize(bagOut.size() + 4);
    Put16(bagOut, bagOut.size() - 4, genCount);
    Put16(bagOut, bagOut.size() - 2, modCount);
    genOut.resize(genOut.size() + gens.size, 0);
    modOut.resize(modOut.size() + mods.size, 0);
    return firstBags;
}

} // namespace

bool CollectStruckNotes(const std::vector<unsigned char>& midi, std::vector<StruckNote>& notes) {
    if (midi.size() < 14 || std::memcmp(midi.data(), "MThd", 4) != 0) {
        return false;
    }
    int program[16] = {};
    int bank[16] = {};
    std::size_t at = 8 + ReadBig32(&midi[4]);
    while (at + 8 <= midi.size()) {
        const std::size_t length = ReadBig32(&midi[at + 4]);
        if (length > midi.size() - at - 8) {
            return false;
        }
        if (std::memcmp(&midi[at], "MTrk", 4) == 0 &&
            !CollectTrackNotes(midi, at + 8, at + 8 + length, program, bank, notes)) {
            return false;
        }
        at += 8 + length;
    }
    return true;
}

bool CutSoundfont(const std::string& sourcePath, const std::vector<StruckNote>& notes,
                  std::vector<unsigned char>& out, std::string& error) {
    std::ifstream in(sourcePath, std::ios::binary);
    const Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        error = "cannot read " + sourcePath;
        return false;
    }
    std::map<std::string, Chunk> top;
    std::map<std::string, Chunk> lists;
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(&b[8], "sfbk", 4) != 0 ||
        !ReadChunks(b, 12, b.size(), top)) {
        error = sourcePath + " is not a SoundFont 2 file";
        return false;
    }
    // The three LISTs share the id "LIST", so walk them by hand.
    std::map<std::string, Chunk> info, sdta, pdta;
    for (std::size_t at = 12; at + 12 <= b.size();) {
        const std::size_t size = Read32(&b[at + 4]);
        if (size < 4 || size > b.size() - at - 8) {
            break;
        }
        const std::string type(reinterpret_cast<const char*>(&b[at + 8]), 4);
        lists[type] = Chunk{at + 12, size - 4};
        at += 8 + size + (size & 1);
    }
    if (!lists.count("INFO") || !lists.count("sdta") || !lists.count("pdta") ||
        !ReadChunks(b, lists["sdta"].at, lists["sdta"].at + lists["sdta"].size, sdta) ||
        !ReadChunks(b, lists["pdta"].at, lists["pdta"].at + lists["pdta"].size, pdta) || !sdta.count("smpl") ||
        sdta.count("sm24")) {
        error = sourcePath + " lacks the parts of a plain 16-bit SoundFont 2 file";
        return false;
    }
    Hierarchy h;
    const std::pair<Records*, std::pair<const char*, std::size_t>> layout[] = {
        {&h.phdr, {"phdr", 38}}, {&h.pbag, {"pbag", 4}},  {&h.pmod, {"pmod", 10}},
        {&h.pgen, {"pgen", 4}},  {&h.inst, {"inst", 22}}, {&h.ibag, {"ibag", 4}},
        {&h.imod, {"imod", 10}}, {&h.igen, {"igen", 4}},  {&h.shdr, {"shdr", 46}},
    };
    for (const auto& [records, form] : layout) {
        const auto chunk = pdta.find(form.first);
        if (chunk == pdta.end() || chunk->second.size % form.second != 0) {
            error = sourcePath + ": no well-formed " + form.first + " records";
            return false;
        }
        *records = Records{&b[chunk->second.at], form.second, chunk->second.size / form.second};
    }
    if (!Consistent(h)) {
        error = sourcePath + ": its preset and instrument records do not fit together";
        return false;
    }

    Selection keep;
    Select(h, notes, keep);

    // Samples, each followed by the 46 zero points the format asks for, with their headers moved along.
    const Chunk smpl = sdta["smpl"];
    const std::size_t points = smpl.size / 2;
    Bytes sampleData, shdr;
    for (std::size_t s : keep.samples) {
        const unsigned char* header = h.shdr[s];
        const std::uint32_t start = Read32(header + 20);
        const std::uint32_t end = Read32(header + 24);
        if (start > end || end > points) {
            error = sourcePath + ": a sample lies outside the sample data";
            return false;
        }
        const auto newStart = static_cast<std::uint32_t>(sampleData.size() / 2);
        sampleData.insert(sampleData.end(), b.begin() + static_cast<std::ptrdiff_t>(smpl.at + 2 * start),
                          b.begin() + static_cast<std::ptrdiff_t>(smpl.at + 2 * end));
        sampleData.resize(sampleData.size() + 2 * 46, 0);
        AppendRecord(shdr, header, h.shdr.size);
        const std::size_t at = shdr.size() - h.shdr.size;
        for (int field = 0; field < 4; ++field) {
            Put32(shdr, at + 20 + 4 * field, Read32(header + 20 + 4 * field) - start + newStart);
        }
        const std::size_t link = Read16(header + 42);
        const bool linkKept = std::binary_search(keep.samples.begin(), keep.samples.end(), link);
        Put16(shdr, at + 42, linkKept ? NewIndex(keep.samples, link) : 0);
    }
    AppendRecord(shdr, h.shdr[h.shdr.count - 1], h.shdr.size);

    Bytes ibag, igen, imod, inst;
    const std::vector<std::uint32_t> instBags =
        WriteZones(keep.instrumentBags, h.ibag, h.igen, h.imod, GenSampleId, keep.samples, ibag, igen, imod);
    for (std::size_t i = 0; i < keep.instruments.size(); ++i) {
        AppendRecord(inst, h.inst[keep.instruments[i]], h.inst.size);
        Put16(inst, inst.size() - 2, instBags[i]);
    }
    AppendRecord(inst, h.inst[h.inst.count - 1], h.inst.size);
    Put16(inst, inst.size() - 2, instBags.back());

    Bytes pbag, pgen, pmod, phdr;
    const std::vector<std::uint32_t> presetBags =
        WriteZones(keep.presetBags, h.pbag, h.pgen, h.pmod, GenInstrument, keep.instruments, pbag, pgen, pmod);
    for (std::size_t p = 0; p < keep.presets.size(); ++p) {
        AppendRecord(phdr, h.phdr[keep.presets[p]], h.phdr.size);
        Put16(phdr, phdr.size() - 14, presetBags[p]);
    }
    AppendRecord(phdr, h.phdr[h.phdr.count - 1], h.phdr.size);
    Put16(phdr, phdr.size() - 14, presetBags.back());

    Bytes body(b.begin() + static_cast<std::ptrdiff_t>(lists["INFO"].at - 12),
               b.begin() + static_cast<std::ptrdiff_t>(lists["INFO"].at + lists["INFO"].size));
    if (lists["INFO"].size & 1) {
        body.push_back(0);
    }
    Bytes sdtaBody;
    AppendChunk(sdtaBody, "smpl", sampleData);
    AppendList(body, "sdta", sdtaBody);
    Bytes pdtaBody;
    const std::pair<const char*, const Bytes*> parts[] = {{"phdr", &phdr}, {"pbag", &pbag}, {"pmod", &pmod},
                                                          {"pgen", &pgen}, {"inst", &inst}, {"ibag", &ibag},
                                                          {"imod", &imod}, {"igen", &igen}, {"shdr", &shdr}};
    for (const auto& [id, part] : parts) {
        AppendChunk(pdtaBody, id, *part);
    }
    AppendList(body, "pdta", pdtaBody);
    out.assign({'R', 'I', 'F', 'F'});
    Append32(out, static_cast<std::uint32_t>(body.size() + 4));
    out.insert(out.end(), {'s', 'f', 'b', 'k'});
    out.insert(out.end(), body.begin(), body.end());
    return true;
}
