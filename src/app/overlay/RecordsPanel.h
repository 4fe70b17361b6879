// The records screen, from the options: every stage's record and the run's, then those of the player's
// own stages under their names, each watched when chosen, in the --watch viewer's window, and back here
// when that ends; or raced (R), the game starting again with the record's ghost; or shared (S, in the page).
#pragma once

#include <vector>

#include "app/LoneStages.h"
#include "app/overlay/ListPanel.h"

class RecordsPanel : public ListPanel {
  public:
    explicit RecordsPanel(PanelHost& host);
    bool TakeEvent(const OverlayEvent& event, PanelHost& host) override;
    void Draw(const PanelHost& host) const override;

  private:
    std::vector<PanelRow> Rows(const PanelHost& host) const override;
    // Watches the entry's record.
    void Choose(PanelHost& host, int row) override;
    // The right button races it, as R does.
    void Press(PanelHost& host, int row, int button) override;
    // Starts the game again racing the entry's record.
    void Race(PanelHost& host, int row);
    // Where links are shared (the page), S gives the link that watches the entry's record.
    void Share(PanelHost& host, int row);
    // The record of a row and the stage file it is played on (empty: the stages as now); nullptr for none.
    const RecordEntry* RecordAt(PanelHost& host, int row, std::string& path, std::string& stage) const;
    // The panel stays while a record is watched from it.
    void Back(PanelHost& host) override { closed_ = host.Race().viewer < 0; }

    std::vector<LoneStage> own_; // read once, as the panel opens
    std::vector<int> ownRows_;   // the rows after the run's: an index into own_, or -1 and -2 for headings
};
