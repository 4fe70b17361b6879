// Saving a presented frame as a PNG picture, and reading one back for comparisons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes `width` x `height` pixels (row-major, 0x00RRGGBB) as an 8-bit RGB PNG. False with `error` set.
bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height,
              std::string& error);

// Reads a PNG (such as one WritePng made) into 0x00RRGGBB pixels. False with `error` set.
bool ReadPng(const std::string& path, std::vector<std::uint32_t>& pixels, int& width, int& height,
             std::string& error);
