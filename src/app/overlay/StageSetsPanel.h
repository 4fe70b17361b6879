// The stage sets to choose from: the game's own stages, the installed sets and the player's. A set the
// game would refuse is listed with its line and cannot be chosen.
#pragma once

#include <vector>

#include "app/overlay/ListPanel.h"
#include "stageset/SetFolders.h"

class StageSetsPanel : public ListPanel {
  public:
    StageSetsPanel();
    void Draw(const PanelHost& host) const override;

  private:
    std::vector<PanelRow> Rows(const PanelHost& host) const override;
    void Choose(PanelHost& host, int row) override;

    std::vector<SetChoice> sets_;
};

// The set now played, as the options name it: its title, or the game's own; from where the game now
// reads its second stage (the first may be the player's own file).
std::string PlayedSetTitle(const std::string& language);
