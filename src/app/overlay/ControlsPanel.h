// The controls: the keys on the game's buttons, each changed by pressing the new key; the pad's buttons;
// the mouse on or off; and the usual keys back.
#pragma once

#include "app/overlay/Panel.h"
#include "app/overlay/PanelList.h"

#include <vector>

class ControlsPanel : public Panel {
  public:
    explicit ControlsPanel(const PanelHost& host);
    bool TakeEvent(const OverlayEvent& event, PanelHost& host) override;
    void Draw(const PanelHost& host) const override;
    bool Closed() const override { return closed_; }

  private:
    std::vector<PanelRow> Rows(const PanelHost& host) const;
    void Choose(PanelHost& host, int row);
    // While waiting for the new key of a button: the key pressed, or anything else to cancel.
    void TakeNewKey(const OverlayEvent& event, PanelHost& host);

    mutable PanelList list_;
    int waitingFor_ = -1; // the PlayButton whose new key is awaited
    bool closed_ = false;
};
