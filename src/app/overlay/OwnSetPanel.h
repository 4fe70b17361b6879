// Putting the player's stages into a set of their own, from "Make a stage": the set's name typed, each of
// its eight places given one of their stage files (Left and Right step through them), and the set made
// among the player's sets, where the options' Stage set plays it.
#pragma once

#include <string>
#include <vector>

#include "app/overlay/ListPanel.h"
#include "game/StageTable.h"

class OwnSetPanel : public ListPanel {
  public:
    // `folder`: the player's stages folder; `files`: the stage files in it, by name (at least one).
    OwnSetPanel(std::string folder, std::vector<std::string> files);
    bool TakeEvent(const OverlayEvent& event, PanelHost& host) override;
    void Draw(const PanelHost& host) const override;

  private:
    std::vector<PanelRow> Rows(const PanelHost& host) const override;
    void Choose(PanelHost& host, int row) override;
    void Step(PanelHost& host, int row, int direction) override;

    std::string folder_;
    std::vector<std::string> files_;
    int slot_[StageCount] = {}; // each place's file, an index into files_
    std::string name_;
};
