// Reading the game's data files: every picture, sound, tune and stage comes in through here, so no file
// can block the game (a FIFO, a device) or swell its memory (a huge file), and any of them can be swapped.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Reads the regular file at `path` (or where RedirectDataFile sent it) whole into `bytes`, without ever
// blocking. Anything that is not a regular file, or is larger than `maxBytes`, is refused unread. On
// failure `bytes` is empty and `error` says why in a few words ("No such file or directory").
bool ReadDataFile(const char* path, std::size_t maxBytes, std::vector<unsigned char>& bytes,
                  std::string& error);

// As ReadDataFile, but a file longer than `maxBytes` is not refused: only its first `maxBytes` are read.
// For formats whose reader needs no more than a known head of the file.
bool ReadDataFileStart(const char* path, std::size_t maxBytes, std::vector<unsigned char>& bytes,
                       std::string& error);

// As ReadDataFileStart, reading no more than the first `headBytes`, but a file larger than `largestFile` is
// refused unread, as ReadDataFile refuses one: for formats whose files are small by nature.
bool ReadDataFileHead(const char* path, std::size_t headBytes, std::size_t largestFile,
                      std::vector<unsigned char>& bytes, std::string& error);

// From now on, reads of `gamePath` (as the game names it, e.g. "./data/stage1.txt") open `actualPath`
// instead. An empty `actualPath` takes the redirect back.
void RedirectDataFile(const std::string& gamePath, const std::string& actualPath);

// The file that reads of `path` really open: where a redirect sends it, or `path` itself. Lines about
// a data file name this one, so that the player sees the file that was actually read.
const char* DataFilePath(const char* path);
