// The records screen, from the options: every stage's record and the run's, each watched when chosen,
// in the --watch viewer's window, and back here when that ends.
#pragma once

#include <vector>

#include "app/overlay/Panel.h"
#include "app/overlay/PanelList.h"

class RecordsPanel : public Panel {
  public:
    explicit RecordsPanel(PanelHost& host);
    bool TakeEvent(const OverlayEvent& event, PanelHost& host) override;
    void Draw(const PanelHost& host) const override;
    bool Closed() const override { return closed_; }

  private:
    std::vector<PanelRow> Rows(const PanelHost& host) const;
    void Watch(PanelHost& host, int row);

    mutable PanelList list_;
    bool closed_ = false;
};
