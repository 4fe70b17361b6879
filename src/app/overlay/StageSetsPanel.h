// The stage sets to choose from: the game's own stages, the installed sets and the player's. A set the
// game would refuse is listed with its line and cannot be chosen. Where links are shared (the page), S
// gives the chosen set's.
#pragma once

#include <vector>

#include "app/overlay/ListPanel.h"
#include "stageset/SetFolders.h"

class StageSetsPanel : public ListPanel {
  public:
    StageSetsPanel();
    bool TakeEvent(const OverlayEvent& event, PanelHost& host) override;
    void Draw(const PanelHost& host) const override;

  private:
    std::vector<PanelRow> Rows(const PanelHost& host) const override;
    void Choose(PanelHost& host, int row) override;
    void Share(PanelHost& host, int row);

    std::vector<SetChoice> sets_;
};

// The set now played, as the options name it: its title, or the game's own; from where the game now
// reads its second stage (the first may be the player's own file).
std::string PlayedSetTitle(const std::string& language);

// Plays the set chosen (the game's own stages for none) from now on, saved, with a line naming it; while
// the run is recorded the stages stay, with a line that says so.
void PlaySet(PanelHost& host, const SetChoice* choice);
// The next set that reads (1) or the one before (-1), the game's own stages among them: Left and Right
// on the options' entry.
void StepStageSet(PanelHost& host, int step);
