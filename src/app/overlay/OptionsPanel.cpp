// The options screen's keys, pad, mouse and drawing.
#include "app/overlay/OptionsPanel.h"

#include "app/overlay/OptionEntries.h"

namespace {

// Turns the option table into rows and a row the player acts on back into its entry. Rows builds
// the list and `entryOfRow_` in one pass, and Act looks entries up through that map, so the two
// must stay the same length. Draw calls Rows again, which keeps the shown values current.
constexpr Words Title{"Options", "設定"};
constexpr Words Help{"↑↓ choose   ←→ change   Enter select   Esc close",
                     "↑↓ 選択　←→ 変更　Enter 決定　Esc 閉じる"};

} // namespace

OptionsPanel::OptionsPanel(const PanelHost& host) {
    list_.Reset(Rows(host));
}

std::vector<PanelRow> OptionsPanel::Rows(const PanelHost& host) const {
    const std::string& language = host.Language();
    std::vector<PanelRow> rows;
    // Refilled from a const method, hence mutable; without the clear, old indices would stay in
    // front.
    entryOfRow_.clear();
    const char* section = nullptr;
    const std::vector<OptionEntry>& entries = OptionEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const OptionEntry& entry = entries[i];
        // Compared by the English heading, so grouping is the same in either language. The map
        // begins -1, 0, -1, 1: the first section has a single entry.
        if (section == nullptr || std::string(section) != entry.section.en) {
            section = entry.section.en;
            rows.push_back({entry.section.In(language), "", true});
            entryOfRow_.push_back(-1);
        }
        PanelRow row{entry.label.In(language), entry.value ? entry.value(host) : "", false};
        row.about = entry.about.In(language);
        rows.push_back(row);
        entryOfRow_.push_back(static_cast<int>(i));
    }
    return rows;
}

void OptionsPanel::Act(PanelHost& host, int row, int step) {
    if (row < 0 || row >= static_cast<int>(entryOfRow_.size()) ||
        entryOfRow_[static_cast<std::size_t>(row)] < 0)
        return;
    const OptionEntry& entry =
        OptionEntries()[static_cast<std::size_t>(entryOfRow_[static_cast<std::size_t>(row)])];
    const OptionStep how = step < 0 ? OptionStep::Back : step > 0 ? OptionStep::On : OptionStep::Choose;
    // Left and Right only step values; an entry that does something waits to be chosen.
    if (entry.value == nullptr && how != OptionStep::Choose)
        return;
    entry.act(host, how);
}

void OptionsPanel::Draw(const PanelHost& host) const {
    const std::string& language = host.Language();
    list_.Draw(Title.In(language), Rows(host), Help.In(language));
}
