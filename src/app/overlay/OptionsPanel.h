// The options screen: every entry of the table, each applied at once and saved; F1 or Escape closes it.
#pragma once

#include <vector>

#include "app/overlay/Panel.h"
#include "app/overlay/PanelList.h"

class OptionsPanel : public Panel {
  public:
    explicit OptionsPanel(const PanelHost& host);
    bool TakeEvent(const OverlayEvent& event, PanelHost& host) override;
    void Draw(const PanelHost& host) const override;
    bool Closed() const override { return closed_; }

  private:
    // The rows as the host's settings now read, headings included; `entryOfRow_` maps them back.
    std::vector<PanelRow> Rows(const PanelHost& host) const;
    void Act(PanelHost& host, int row, int step);

    mutable PanelList list_;
    mutable std::vector<int> entryOfRow_; // -1 for a heading
    bool closed_ = false;
};
