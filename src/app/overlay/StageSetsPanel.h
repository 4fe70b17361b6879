// The stage sets to choose from: the game's own stages, the installed sets and the player's. A set the
// game would refuse is listed with its line and cannot be chosen.
#pragma once

#include <vector>

#include "app/overlay/Panel.h"
#include "app/overlay/PanelList.h"
#include "stageset/SetFolders.h"

class StageSetsPanel : public Panel {
  public:
    StageSetsPanel();
    bool TakeEvent(const OverlayEvent& event, PanelHost& host) override;
    void Draw(const PanelHost& host) const override;
    bool Closed() const override { return closed_; }

  private:
    std::vector<PanelRow> Rows(const PanelHost& host) const;
    void Choose(PanelHost& host);

    std::vector<SetChoice> sets_;
    mutable PanelList list_;
    bool closed_ = false;
};

// The set now played, as the options name it: its title, or the game's own; from where the game now
// reads its second stage (the first may be the player's own file).
std::string PlayedSetTitle(const std::string& language);
