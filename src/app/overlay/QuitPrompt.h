// The prompt a stage shows on Escape: a second Escape ends the game, T leaves the stage for the title,
// anything else takes it back.
#pragma once

#include "app/overlay/Panel.h"

class QuitPrompt : public Panel {
  public:
    bool TakeEvent(const OverlayEvent& event, PanelHost& host) override;
    void Draw(const PanelHost& host) const override;
    bool Closed() const override { return closed_; }

  private:
    bool closed_ = false;
};
