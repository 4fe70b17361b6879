// Links that carry a stage, a stage set or a run: the files packed, deflated and written in base64url in
// the page's address fragment ("#stage=...", "#set=...", "#run=..."), which a browser never sends anywhere.
// The page reads them back (src/web/links.js); here they are made, by the page and by the desktop's tools.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A fragment longer than this is refused by the page unread. Browsers keep far longer addresses (Chromium
// two million characters), but a link is for pasting into a message: 64 K characters hold a set of eight
// stages with their tunes many times over (a stage takes some 200), and a run of many minutes.
inline constexpr std::size_t LinkMostChars = 65536;
// What one link may inflate to: far more than a set's files take, so a small link that would swell (a
// deflate bomb) is refused while it is read.
inline constexpr std::size_t LinkMostBytes = 1u << 20;

// One file a link holds: its name ("my stage.txt", or "masonry/stage3.txt" in a set) and its bytes.
struct LinkFile {
    std::string name;
    std::string bytes;
};

// The payload of a stage's or a set's link: each file as "NAME SIZE\n" and then its SIZE bytes.
std::string PackLinkFiles(const std::vector<LinkFile>& files);

// "#KIND=" and `payload` deflated, in base64url; false with `error` set when the fragment would be longer
// than a link may be.
bool MakeLinkFragment(const std::string& kind, const std::string& payload, std::string& fragment,
                      std::string& error);

// The link of the stage file at `path`, read and checked as the game reads a stage (the whole file, notes
// after its rows too, so it is the same stage with the same records); or false with the reader's one line.
bool StageLinkFragment(const std::string& path, std::string& fragment, std::string& error);

// The link of a stage file's text not (or not yet) on disk, named `name` ("my stage.txt"): the editor's
// edit as it stands. False with the reader's one line when the text is no stage.
bool StageTextLinkFragment(const std::string& name, const std::string& text, std::string& fragment,
                           std::string& error);

// The link of the set in `folder`, read whole as the game reads a set first: its set.ini, its eight
// stages and the tunes it brings, each under the folder's name; or false with the reader's one line.
bool SetLinkFragment(const std::string& folder, std::string& fragment, std::string& error);

// The link of a recording's text.
bool RunLinkFragment(const std::string& recording, std::string& fragment, std::string& error);

// One link that holds all of `fragments` ("#set=...&stage=...&run=..."): a run with the set and the
// stage it was played on. False with `error` set when together they are longer than a link may be.
bool JoinLinkFragments(const std::vector<std::string>& fragments, std::string& joined, std::string& error);
