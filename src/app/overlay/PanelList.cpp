// Drawing a panel's list and finding its rows.
#include "app/overlay/PanelList.h"

#include "app/overlay/PanelLook.h"
#include "app/overlay/TextFit.h"

namespace {

constexpr int BoxLeft = 48, BoxTop = 16, BoxRight = 592, BoxBottom = 464;
constexpr int TitleY = 26;
constexpr int RowsTop = 56, RowHeight = 20, RowsShown = 18;
constexpr int HeadingX = 72, LabelX = 96, ValueX = 392;
constexpr int HelpY = PanelList::FootY;
// The chosen entry's line on what it does, between the rows and the help.
constexpr int AboutY = HelpY - RowHeight;
// Text stops this far short of the next column, and of the box's edge where the scroll marks stand.
constexpr int ColumnGap = 8, MarksWidth = 40;

// Drawn no wider than `maxWidth`: a longer name (a set's folder may be named with hundreds of letters)
// ends in an ellipsis inside its column.
void DrawFitted(int x, int y, const std::string& text, int maxWidth, Color color) {
    const std::string fitted = FitText(text, maxWidth, TextLineWidth);
    DrawTextLine(x, y, fitted.c_str(), color, 0);
}

int RowY(int shown) {
    // The four pixels a row has over its text are split above and below: row 0 writes at 56 + 0 +
    // 2 = 58.
    return RowsTop + shown * RowHeight + (RowHeight - PanelLineHeight) / 2;
}

} // namespace

void PanelList::Reset(const std::vector<PanelRow>& rows, int row) {
    const int count = static_cast<int>(rows.size());
    cursor_ = row;
    while (cursor_ < count && !rows[static_cast<std::size_t>(cursor_)].Chosen())
        ++cursor_;
    // With no entry from `row` on, or no rows at all, the cursor falls back to 0, which may be a
    // heading.
    if (cursor_ >= count)
        cursor_ = 0;
    first_ = 0;
}

void PanelList::Move(const std::vector<PanelRow>& rows, int delta) {
    const int count = static_cast<int>(rows.size());
    if (count == 0)
        return;
    int row = cursor_;
    for (int tries = 0; tries < count; ++tries) {
        // Adding count keeps the remainder from going negative: from row 0 of 11, a step of -1
        // gives 10. Headings and notes are stepped over, and after count tries without an entry
        // the cursor stays put.
        row = (row + delta + count) % count;
        if (rows[static_cast<std::size_t>(row)].Chosen()) {
            cursor_ = row;
            return;
        }
    }
}

int PanelList::EntryAt(const std::vector<PanelRow>& rows, int x, int y) const {
    // Pixels above the rows must go before the division, which rounds towards zero: y = 50 would
    // give -6 / 20 = 0, the first row.
    if (x < BoxLeft || x >= BoxRight || y < RowsTop)
        return -1;
    const int shown = (y - RowsTop) / RowHeight;
    const int row = first_ + shown;
    if (shown >= RowsShown || row >= static_cast<int>(rows.size()) ||
        !rows[static_cast<std::size_t>(row)].Chosen())
        return -1;
    return row;
}

int PanelList::TakePointer(const std::vector<PanelRow>& rows, const OverlayEvent& event) {
    const int row = EntryAt(rows, event.x, event.y);
    if (row >= 0)
        cursor_ = row;
    // A mere move shifts the cursor but reports no press.
    return event.kind == OverlayEvent::PointerDown ? row : -1;
}

void PanelList::Draw(const char* title, const std::vector<PanelRow>& rows, const char* help) {
    const int count = static_cast<int>(rows.size());
    // Scrolled just enough to show the chosen entry, and its heading with the first one.
    if (cursor_ < first_)
        first_ = cursor_ > 0 && rows[static_cast<std::size_t>(cursor_ - 1)].heading ? cursor_ - 1 : cursor_;
    if (cursor_ >= first_ + RowsShown)
        first_ = cursor_ - RowsShown + 1;
    if (first_ > 0 && count - first_ < RowsShown)
        first_ = count > RowsShown ? count - RowsShown : 0;

    DrawPanelBox(BoxLeft, BoxTop, BoxRight, BoxBottom);
    DrawTextLine(CentredX(title), TitleY, title, PanelWhite(), 0);
    for (int shown = 0; shown < RowsShown && first_ + shown < count; ++shown) {
        const int row = first_ + shown;
        const PanelRow& r = rows[static_cast<std::size_t>(row)];
        const int y = RowY(shown);
        if (r.heading) {
            DrawFitted(HeadingX, y, r.label, BoxRight - MarksWidth - HeadingX, PanelWhite());
            continue;
        }
        const Color color = row == cursor_ && r.Chosen() ? PanelChosen() : PanelWhite();
        DrawFitted(LabelX, y, r.label,
                   (r.value.empty() ? BoxRight - MarksWidth : ValueX - ColumnGap) - LabelX, color);
        if (!r.value.empty())
            DrawFitted(ValueX, y, r.value, BoxRight - MarksWidth - ValueX, color);
    }
    // Marks that more lies above or below.
    if (first_ > 0)
        DrawTextLine(BoxRight - 32, RowY(0), "▲", PanelDim(), 0);
    if (first_ + RowsShown < count)
        DrawTextLine(BoxRight - 32, RowY(RowsShown - 1), "▼", PanelDim(), 0);
    if (cursor_ >= 0 && cursor_ < count) {
        const std::string& about = rows[static_cast<std::size_t>(cursor_)].about;
        if (!about.empty())
            DrawTextLine(CentredX(about.c_str()), AboutY, about.c_str(), PanelWhite(), 0);
    }
    DrawTextLine(CentredX(help), HelpY, help, PanelDim(), 0);
}
