// A panel that is a list, and the input every such panel answers alike: the pointer over an entry moves
// the cursor there, the arrows move it, a press or Enter chooses, Left and Right step the entry's value,
// Escape goes back and F1 closes.
#pragma once

#include <vector>

#include "app/overlay/Panel.h"
#include "app/overlay/PanelList.h"

class ListPanel : public Panel {
  public:
    bool TakeEvent(const OverlayEvent& event, PanelHost& host) override;
    bool Closed() const override { return closed_; }
    // Over the list's foot, never its title.
    int NoticeY() const override { return PanelList::FootY; }

  protected:
    // The rows as they now read, headings included.
    virtual std::vector<PanelRow> Rows(const PanelHost& host) const = 0;
    // Enter (or A) on the entry under the cursor.
    virtual void Choose(PanelHost& host, int row) = 0;
    // A pointer's button pressed on an entry, the cursor already there: the left one chooses it.
    virtual void Press(PanelHost& host, int row, int button) {
        if (button == 1)
            Choose(host, row);
    }
    // Left (-1) or Right (1) on the entry under the cursor: nothing, for a list without values.
    virtual void Step(PanelHost&, int, int) {}
    // Escape, Backspace or B: the panel closes.
    virtual void Back(PanelHost&) { closed_ = true; }
    // F1 or the pad's Start: as Back, unless the panel closes more than itself.
    virtual void CloseAll(PanelHost& host) { Back(host); }

    mutable PanelList list_;
    bool closed_ = false;
};
