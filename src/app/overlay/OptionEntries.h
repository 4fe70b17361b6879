// The options screen's entries: one table, in the order they are shown, each under its section's
// heading. A new option is a new row (with, where it opens a panel of its own, that panel).
#pragma once

#include <string>
#include <vector>

#include "app/overlay/Panel.h"
#include "app/overlay/Words.h"

// What the player did on an entry: stepped its value back or on, or chose it (Enter, A, a click).
enum class OptionStep { Back, On, Choose };

struct OptionEntry {
    Words section; // the heading it stands under; a section's entries are adjacent rows
    Words label;
    // The value shown beside the label; nullptr for an entry that does something when chosen.
    std::string (*value)(const PanelHost& host);
    // Changes the setting through the host (applied at once and saved), or opens a panel, or quits.
    void (*act)(PanelHost& host, OptionStep step);
    // What the entry does, in one line under the list while it is chosen.
    Words about{"", ""};
};

const std::vector<OptionEntry>& OptionEntries();
