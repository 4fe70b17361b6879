// A panel's list of entries under section headings, in a box over the frame: the chosen entry in the
// stage select's light red, a value column, the list scrolled to keep the chosen entry in sight, and
// the entry under the pointer.
#pragma once

#include <string>
#include <vector>

#include "platform/Overlay.h"

struct PanelRow {
    std::string label;
    std::string value; // beside the label; may be empty
    bool heading = false;
    bool note = false; // a line that tells, under a heading, and is never chosen
    std::string about = {}; // what the entry does, in one line at the foot while it is chosen; may be empty
    bool Chosen() const { return !heading && !note; }
};

class PanelList {
  public:
    // The top row of the help line at the list's foot, where notices stand over the panel.
    static constexpr int FootY = 438;
    // Puts the cursor on the first entry (a row that may be chosen) at or after `row`.
    void Reset(const std::vector<PanelRow>& rows, int row = 0);
    // One entry up or down, wrapping around.
    void Move(const std::vector<PanelRow>& rows, int delta);
    // A pointer's move or press: over an entry it puts the cursor there. Returns the entry pressed, or -1.
    int TakePointer(const std::vector<PanelRow>& rows, const OverlayEvent& event);
    // The entry row under a frame pixel, as last drawn; -1 for none.
    int EntryAt(const std::vector<PanelRow>& rows, int x, int y) const;
    int Cursor() const { return cursor_; }
    void SetCursor(int row) { cursor_ = row; }
    // The box, the title, the rows and a help line at the foot.
    void Draw(const char* title, const std::vector<PanelRow>& rows, const char* help);

  private:
    int cursor_ = 0;
    int first_ = 0; // the first row shown
};
