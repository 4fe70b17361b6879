// The runs to race, from the options: the player's last run and every recording put in the races folder
// (a friend's file, a record from another machine, the autoplayer's); one chosen is checked as --race
// checks it and the game starts again racing its ghost.
#pragma once

#include <string>
#include <vector>

#include "app/overlay/ListPanel.h"

// $XDG_DATA_HOME/zembrak/races, else ~/.local/share/zembrak/races; empty when neither is known.
std::string RacesFolder(const char* xdgDataHome, const char* home);

class RacePanel : public ListPanel {
  public:
    RacePanel();
    void Draw(const PanelHost& host) const override;

  private:
    std::vector<PanelRow> Rows(const PanelHost& host) const override;
    void Choose(PanelHost& host, int row) override;

    std::string folder_;
    std::string lastRun_;            // empty when there is none
    std::vector<std::string> files_; // in the races folder, by name
};
