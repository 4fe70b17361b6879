// The options screen: every entry of the table, each applied at once and saved; F1 or Escape closes it.
#pragma once

#include <vector>

#include "app/overlay/ListPanel.h"

class OptionsPanel : public ListPanel {
  public:
    explicit OptionsPanel(const PanelHost& host);
    void Draw(const PanelHost& host) const override;

  private:
    // The rows as the host's settings now read, headings included; `entryOfRow_` maps them back.
    std::vector<PanelRow> Rows(const PanelHost& host) const override;
    void Choose(PanelHost& host, int row) override { Act(host, row, 0); }
    // The pointer's left button steps on or chooses, the right one steps back.
    void Press(PanelHost& host, int row, int button) override { Act(host, row, button == 3 ? -1 : 0); }
    void Step(PanelHost& host, int row, int step) override { Act(host, row, step); }
    void Act(PanelHost& host, int row, int step);

    mutable std::vector<int> entryOfRow_; // -1 for a heading
};
