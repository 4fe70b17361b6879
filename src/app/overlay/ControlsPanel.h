// The controls: the keys on the game's buttons, each changed by pressing the new key; the pad's buttons;
// the mouse on or off; and the usual keys back.
#pragma once

#include "app/overlay/ListPanel.h"

#include <vector>

class ControlsPanel : public ListPanel {
  public:
    explicit ControlsPanel(const PanelHost& host);
    bool TakeEvent(const OverlayEvent& event, PanelHost& host) override;
    void Draw(const PanelHost& host) const override;

  private:
    std::vector<PanelRow> Rows(const PanelHost& host) const override;
    void Choose(PanelHost& host, int row) override;
    // Any button of the pointer chooses; Left and Right turn the mouse on or off; F1 closes every panel.
    void Press(PanelHost& host, int row, int) override { Choose(host, row); }
    void Step(PanelHost& host, int row, int) override;
    void CloseAll(PanelHost& host) override { host.CloseAll(); }
    // While waiting for the new key of a button: the key pressed, or anything else to cancel.
    void TakeNewKey(const OverlayEvent& event, PanelHost& host);

    int waitingFor_ = -1; // the PlayButton whose new key is awaited
    int swapKey_ = 0;     // a key another button has, pressed once: a second press swaps them
};
