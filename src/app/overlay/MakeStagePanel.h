// "Make a stage": a name typed for a new stage file in the player's stages folder, or one of the stage
// files already there; either opens in the stage editor. One already there may also be played for real
// (Right), and the player's stages put in a set of their own.
#pragma once

#include <string>
#include <vector>

#include "app/overlay/ListPanel.h"

class MakeStagePanel : public ListPanel {
  public:
    // `folder`: the player's stages folder; empty when there is none to be had (no home folder).
    explicit MakeStagePanel(std::string folder);
    bool TakeEvent(const OverlayEvent& event, PanelHost& host) override;
    void Draw(const PanelHost& host) const override;

    // What a key adds to a name: a letter or digit as the keyboard's layout prints it, '-' or '_'; 0 for
    // none. Names keep to these, so that a stage's file name is plain on every system.
    static char NameCharacter(const char* keyName, bool shift);

  private:
    std::vector<PanelRow> Rows(const PanelHost& host) const override;
    void Choose(PanelHost& host, int row) override;
    // Right on one of the player's stages plays it for real.
    void Step(PanelHost& host, int row, int direction) override;

    std::string folder_;
    std::vector<std::string> files_; // the stage files in the folder, by name
    std::string name_;
};
