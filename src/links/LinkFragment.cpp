// Packing a stage's or a set's files, deflating them (zlib's raw deflate, which the browser's
// DecompressionStream("deflate-raw") reads) and writing them in base64url.
#include "links/LinkFragment.h"

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/StageFile.h"
#include "platform/DataFiles.h"
#include "stageset/StageSet.h"

namespace fs = std::filesystem;

namespace {

// Raw deflate at zlib's best: links are made once and read often, and are better short.
bool Deflate(const std::string& in, std::string& out) {
    z_stream stream{};
    // Negative window bits give a bare stream with no zlib header or checksum, the form
    // "deflate-raw" expects.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    // deflateBound is asked after deflateInit2, so it knows these settings and gives a size that
    // one Z_FINISH call is sure to fit in. The casts lose nothing because MakeLinkFragment has
    // already held the input to LinkMostBytes.
    out.resize(deflateBound(&stream, static_cast<uLong>(in.size())));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    // Cuts the unused tail of the bound; without this the spare zero bytes would be encoded into
    // the link.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END;
}

// Turns each three bytes into four digits and a shorter tail into two or three, with no '='
// padding. The single byte 0x4D becomes the group 0x4D0000, whose top two sixes of bits are 19 and
// 16: "TQ".
std::string Base64url(const std::string& bytes) {
    static constexpr char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // The cast to unsigned char matters where char is signed: a byte from 0x80 up would
        // otherwise extend its sign over the rest of the group.
        unsigned int group = static_cast<unsigned char>(bytes[i]) << 16;
        if (left > 1)
            group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (left > 2)
            group |= static_cast<unsigned char>(bytes[i + 2]);
        text += Digits[group >> 18 & 63];
        text += Digits[group >> 12 & 63];
        if (left > 1)
            text += Digits[group >> 6 & 63];
        if (left > 2)
            text += Digits[group & 63];
    }
    return text;
}

// The file's bytes whole, after the game's reader has found it sound.
bool ReadWhole(const std::string& path, std::string& bytes, std::string& error) {
    std::vector<unsigned char> read;
    if (!ReadDataFile(path.c_str(), LinkMostBytes, read, error)) {
        error = path + ": cannot read it: " + error;
        return false;
    }
    bytes.assign(read.begin(), read.end());
    return true;
}

// Checks first, then reads the file again: ReadStageGrid leaves at most the fifteen rows in
// `text`, while the link must carry the notes after them too. The grid is only scratch.
bool ReadStage(const std::string& path, std::string& bytes, std::string& error) {
    int grid[GridColumns][GridRows];
    std::vector<unsigned char> text;
    return ReadStageGrid(path.c_str(), grid, text, error) && ReadWhole(path, bytes, error);
}

} // namespace

// Nothing separates one file from the next, so SIZE alone marks where the next header starts. A
// file "a.txt" holding "12" and a line feed packs as "a.txt 3", a line feed and those three bytes.
// Names may hold spaces; the size follows the last one.
std::string PackLinkFiles(const std::vector<LinkFile>& files) {
    std::string packed;
    for (const LinkFile& file : files)
        packed += file.name + " " + std::to_string(file.bytes.size()) + "\n" + file.bytes;
    return packed;
}

// `fragment` is written only on success. The size test comes before Deflate, so an oversized
// payload is never compressed.
bool MakeLinkFragment(const std::string& kind, const std::string& payload, std::string& fragment,
                      std::string& error) {
    std::string deflated;
    if (payload.size() > LinkMostBytes || !Deflate(payload, deflated)) {
        error = "it is too large for a link";
        return false;
    }
    std::string made = "#" + kind + "=" + Base64url(deflated);
    // The leading '#' is not counted. For the kind "stage", "stage=" takes 6 of the 65536
    // characters, and the 65530 digits left carry at most 49147 deflated bytes.
    if (made.size() - 1 > LinkMostChars) {
        error = "it is too large for a link: " + std::to_string(made.size() - 1) + " characters, of " +
                std::to_string(LinkMostChars) + " at most";
        return false;
    }
    fragment = std::move(made);
    return true;
}

bool StageTextLinkFragment(const std::string& name, const std::string& text, std::string& fragment,
                           std::string& error) {
    int grid[GridColumns][GridRows];
    StageTextError fault;
    if (!ParseStageText(text.data(), text.size(), grid, fault)) {
        char line[512];
        DescribeStageError(name.c_str(), fault, "", line, sizeof line);
        error = line;
        return false;
    }
    // The text goes in whole, not rebuilt from the grid, so line ends and notes survive.
    return MakeLinkFragment("stage", PackLinkFiles({{name, text}}), fragment, error);
}

bool StageLinkFragment(const std::string& path, std::string& fragment, std::string& error) {
    // Only the file name enters the link, never the folders before it: "./data/my stage.txt" is
    // packed as "my stage.txt".
    LinkFile stage{fs::path(path).filename().string(), ""};
    return ReadStage(path, stage.bytes, error) &&
           MakeLinkFragment("stage", PackLinkFiles({stage}), fragment, error);
}

bool SetLinkFragment(const std::string& folder, std::string& fragment, std::string& error) {
    StageSet set;
    if (!ReadStageSet(folder, set, error))
        return false;
    // Normalising turns "sets/masonry/." into "sets/masonry/", whose file name is empty; its
    // parent path is then "sets/masonry", and the prefix becomes "masonry/".
    fs::path name = fs::path(folder).lexically_normal();
    if (!name.has_filename()) // a folder given with its trailing slash
        name = name.parent_path();
    const std::string prefix = name.filename().string() + "/";
    std::vector<LinkFile> files;
    const std::string ini = (fs::path(folder) / "set.ini").string();
    std::error_code ec;
    // set.ini is optional here: a set without one is packed from its other files alone.
    if (fs::exists(ini, ec)) {
        files.push_back({prefix + "set.ini", ""});
        if (!ReadWhole(ini, files.back().bytes, error))
            return false;
    }
    // The stages and tunes just read; any other file in the folder is no part of the set.
    for (const std::string& file : set.files) {
        const std::string path = SetFileFor(folder, file);
        files.push_back({prefix + fs::path(path).filename().string(), ""});
        if (!ReadWhole(path, files.back().bytes, error))
            return false;
    }
    return MakeLinkFragment("set", PackLinkFiles(files), fragment, error);
}

// The recording is the payload itself, with no NAME SIZE line as stages and sets have.
bool RunLinkFragment(const std::string& recording, std::string& fragment, std::string& error) {
    return MakeLinkFragment("run", recording, fragment, error);
}

// Each fragment must still start with its '#', as MakeLinkFragment writes it. That character is
// dropped and replaced, so "#set=A" and "#run=B" join as "#set=A&run=B". Neither '&' nor '=' is a
// base64url digit, so the parts stay distinct.
bool JoinLinkFragments(const std::vector<std::string>& fragments, std::string& joined, std::string& error) {
    std::string made;
    for (const std::string& fragment : fragments)
        made += (made.empty() ? "#" : "&") + fragment.substr(1);
    // Checked again because fragments that each fit alone may be too long together.
    if (made.size() - 1 > LinkMostChars) {
        error = "it is too large for a link: " + std::to_string(made.size() - 1) + " characters, of " +
                std::to_string(LinkMostChars) + " at most";
        return false;
    }
    joined = std::move(made);
    return true;
}
