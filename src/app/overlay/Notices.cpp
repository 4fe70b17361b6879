// The notices' timing and drawing.
#include "app/overlay/Notices.h"

#include "app/overlay/PanelLook.h"

// Holds one notice at a time: a new non-empty text replaces the one showing and starts its full
// time afresh.
void Notices::Show(std::string text, std::uint64_t nowMs) {
    if (text.empty())
        return;
    text_ = std::move(text);
    until_ = nowMs + NoticeMs;
}

std::uint64_t Notices::Draw(std::uint64_t nowMs, int y) const {
    if (!Shows(nowMs))
        return UINT64_MAX;
    DrawBoxedLine(y, text_.c_str(), PanelWhite());
    return until_;
}
