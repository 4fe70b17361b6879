// The input every list panel without values answers alike: the pointer over a row moves the cursor
// there, a click or Enter chooses it, the arrows move, Escape (or F1) closes.
#pragma once

#include <vector>

#include "app/overlay/PanelInput.h"
#include "app/overlay/PanelList.h"

enum class ListAnswer {
    Taken,    // the cursor moved, or nothing was to be done
    Choose,   // the entry under the cursor is chosen
    Close,    // the panel closes
    NotTaken, // not a list's key: it goes on to the window's own
};

ListAnswer AnswerListEvent(PanelList& list, const std::vector<PanelRow>& rows, const OverlayEvent& event,
                           const PlayKeys& playKeys);
