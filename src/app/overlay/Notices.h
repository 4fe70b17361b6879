// Short notices over the frame: what a platform key did, shown for about a second and a half.
#pragma once

#include <cstdint>
#include <string>

constexpr std::uint64_t NoticeMs = 1500;

class Notices {
  public:
    void Show(std::string text, std::uint64_t nowMs);
    bool Shows(std::uint64_t nowMs) const { return !text_.empty() && nowMs < until_; }
    // Draws the notice with its top at `y`; returns when it goes (UINT64_MAX when none shows).
    std::uint64_t Draw(std::uint64_t nowMs, int y) const;

  private:
    std::string text_;
    std::uint64_t until_ = 0;
};
