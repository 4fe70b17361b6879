// The stage editor's drawing and input.
#include "app/overlay/StageEditorPanel.h"

#include <algorithm>
#include <filesystem>

#include "app/LinkSharing.h"
#include "app/overlay/EditorLeavePrompt.h"
#include "app/overlay/EditorWords.h"
#include "app/overlay/LineWrap.h"
#include "app/overlay/PanelLook.h"
#include "editor/EditFile.h"
#include "game/CellGeometry.h"
#include "platform/OverlayKeys.h"
#include "stageset/StageLayout.h"

namespace {

// Below the field, where play has its bar: the palette, its keys, then three lines.
constexpr int PaletteTop = GridBottom + 4;
constexpr int PaletteStep = 64;
constexpr int PaletteKinds = 10; // the eraser, then kinds 1 to 9
constexpr int KeysTop = PaletteTop + BlockHeight + 2;
// The verdict takes two lines when it must.
constexpr int VerdictTop = 408;
constexpr int StatusTop = 440;
constexpr int HelpTop = 456;
// The width the lines below the palette may take, and the lines a long note may take below the status.
constexpr int LineWidth = ScreenWidth - 2 * GridLeft;
static_assert(VerdictWidth == LineWidth, "the verdict's lines are the panel's");
constexpr std::size_t MostSaidLines = 3;
// While the autoplayer plays, the window looks again this often.
constexpr std::uint64_t AutoplayPollMs = 100;
// And until the font is there (it is looked up once the first frame is shown).
constexpr std::uint64_t FontPollMs = 50;

Color GridColor() {
    return ColorOf(44, 44, 72);
}
Color OverlapColor() {
    return ColorOf(255, 64, 64);
}
// Also the verdict line's colour when the layout cannot be autoplayed.
Color WalledColor() {
    return ColorOf(255, 160, 32);
}

// A one-pixel frame just inside x1..x2-1, y1..y2-1.
void DrawFrame(int x1, int y1, int x2, int y2, Color color) {
    FillBox(x1, y1, x2, y1 + 1, color, 1);
    FillBox(x1, y2 - 1, x2, y2, color, 1);
    FillBox(x1, y1, x1 + 1, y2, color, 1);
    FillBox(x2 - 1, y1, x2, y2, color, 1);
}

int PaletteX(int slot) {
    return GridLeft + PaletteStep * slot;
}

// The palette slot under a pixel, or -1.
int PaletteSlotAt(int x, int y) {
    // The digit line under the pictures belongs to the slots too. The test on x keeps pixels just
    // left of the palette from rounding to slot 0.
    if (y < PaletteTop || y >= KeysTop + PanelLineHeight || x < GridLeft) {
        return -1;
    }
    const int slot = (x - GridLeft) / PaletteStep;
    // The second test turns down the gap between slots: 130 pixels from the left is slot 2, 2
    // pixels in, since 130 - 2 * 64 = 2.
    return slot < PaletteKinds && x - PaletteX(slot) < BlockWidth ? slot : -1;
}

// The digit keys 1 to 9 and 0 on the main keyboard, as their places.
int KindOfKey(int key) {
    // Relies on the codes for 1 to 9 being consecutive. 0 is a real answer, the eraser, so other
    // keys give -1.
    if (key >= OverlayKey1 && key <= OverlayKey9) {
        return key - OverlayKey1 + 1;
    }
    return key == OverlayKey0 ? 0 : -1;
}

} // namespace

StageEditorPanel::StageEditorPanel(EditorSession& session, EditorHost& editorHost)
    : session_(session), editorHost_(editorHost), place_(session.Cursor()) {
    // A refusal from opening the file is the first thing the status line says.
    if (!session_.OpenedRefused().empty()) {
        said_ = session_.OpenedRefused();
    }
}

void StageEditorPanel::Apply(int column, int row, int kind) {
    kindTold_ = false;
    if (kind == 0) {
        Clear(column, row);
        return;
    }
    for (const Cursor& placed : stroke_) {
        if (placed.row == row && (placed.column == column - 1 || placed.column == column + 1)) {
            return;
        }
    }
    session_.Edit().Set(column, row, kind);
    if (session_.Edit().At(column, row) == kind) {
        stroke_.push_back(Cursor{column, row});
    }
}

void StageEditorPanel::BeginStroke(int column, int row, int kind) {
    session_.Edit().BeginStroke();
    // Emptied before the first cell is applied, so blocks from an earlier stroke do not hold off
    // this one's.
    stroke_.clear();
    Apply(column, row, kind);
}

void StageEditorPanel::EndStroke() {
    // Closes what BeginStroke opened in the edit; each caller clears its own held state first.
    session_.Edit().EndStroke();
    stroke_.clear();
}

void StageEditorPanel::Clear(int column, int row) {
    // The block drawn over the cell: its own, or the one from the column to its left, whose right half
    // covers it.
    StageEdit& edit = session_.Edit();
    // The cell's own block goes first. With column 5 empty and a block at 4, erasing at 5 removes
    // the one at 4; column 0 has no left neighbour to look at.
    if (edit.At(column, row) == 0 && column > 0 && edit.At(column - 1, row) != 0) {
        --column;
    }
    edit.Set(column, row, 0);
}

void StageEditorPanel::MoveCursor(int columns, int rows) {
    // The cursor stops at the field's edges instead of wrapping, so place_ remains a valid cell.
    place_.column = std::clamp(place_.column + columns, 0, GridColumns - 1);
    place_.row = std::clamp(place_.row + rows, 0, GridRows - 1);
    // With Space held, each step paints the cell it arrives at, or erases there when the kind is
    // 0.
    if (spaceHeld_) {
        Apply(place_.column, place_.row, place_.kind);
    }
}

bool StageEditorPanel::TakeEvent(const OverlayEvent& event, PanelHost& host) {
    switch (event.kind) {
    case OverlayEvent::KeyDown:
    case OverlayEvent::KeyUp:
        return TakeKey(event, host);
    case OverlayEvent::PadButtonDown:
        return TakePad(event);
    // The default takes pointer moves, presses, releases and the wheel.
    default:
        return TakePointer(event);
    }
}

bool StageEditorPanel::TakeKey(const OverlayEvent& event, PanelHost& host) {
    StageEdit& edit = session_.Edit();
    if (event.kind == OverlayEvent::KeyUp) {
        if (event.key == OverlayKeySpace && spaceHeld_) {
            spaceHeld_ = false;
            EndStroke();
        }
        return true;
    }
    if (event.modifiers & OverlayCtrl) {
        const bool shift = (event.modifiers & OverlayShift) != 0;
        if (event.key == OverlayKeyZ) {
            shift ? edit.Redo() : edit.Undo();
        } else if (event.key == OverlayKeyY) {
            edit.Redo();
        } else if (event.key == OverlayKeyS && !event.repeat) {
            Save(host);
        } else if (event.key == OverlayKeyR && !event.repeat) {
            TakeRescued(host);
        } else if (event.key == OverlayKeyL && !event.repeat && SharesLinks()) {
            Share(host);
        } else {
            return false;
        }
        return true;
    }
    if (event.modifiers & OverlayAlt) {
        return false; // the window's own (Alt+Enter)
    }
    const int kind = KindOfKey(event.key);
    if (kind >= 0) {
        ChooseKind(kind);
        return true;
    }
    switch (event.key) {
    case OverlayKeyLeft:
        MoveCursor(-1, 0);
        return true;
    case OverlayKeyRight:
        MoveCursor(1, 0);
        return true;
    case OverlayKeyUp:
        MoveCursor(0, -1);
        return true;
    case OverlayKeyDown:
        MoveCursor(0, 1);
        return true;
    case OverlayKeySpace:
    case OverlayKeyReturn:
    case OverlayKeyPadEnter:
        if (!event.repeat && !spaceHeld_) {
            // Space held paints the cells the arrows lead it over, as one step.
            spaceHeld_ = event.key == OverlayKeySpace;
            if (spaceHeld_) {
                BeginStroke(place_.column, place_.row, place_.kind);
            } else {
                Apply(place_.column, place_.row, place_.kind);
            }
        }
        return true;
    case OverlayKeyDelete:
    case OverlayKeyBackspace:
        Clear(place_.column, place_.row);
        return true;
    case OverlayKeyF5:
        if (!event.repeat) {
            editorHost_.PlayEdit();
        }
        return true;
    case OverlayKeyF6:
        if (!event.repeat) {
            Autoplay(host);
        }
        return true;
    case OverlayKeyEscape:
        if (!event.repeat) {
            Leave(host);
        }
        return true;
    default:
        // Anything else is the window's (fullscreen, mute, volume), never the still game's.
        return false;
    }
}

bool StageEditorPanel::TakePointer(const OverlayEvent& event) {
    int column = 0;
    int row = 0;
    const bool onField = CellAtPoint(event.x, event.y, column, row);
    if (onField) {
        place_.column = column;
        place_.row = row;
    }
    switch (event.kind) {
    case OverlayEvent::PointerMove:
        if (onField && pointerButton_ != 0) {
            Apply(column, row, pointerButton_ == 3 ? 0 : place_.kind);
        }
        return true;
    case OverlayEvent::PointerDown:
        if (onField && (event.button == 1 || event.button == 3) && pointerButton_ == 0) {
            pointerButton_ = event.button;
            BeginStroke(column, row, pointerButton_ == 3 ? 0 : place_.kind);
        } else if (const int slot = PaletteSlotAt(event.x, event.y); slot >= 0 && event.button == 1) {
            ChooseKind(slot);
        }
        return true;
    case OverlayEvent::PointerUp:
        if (event.button == pointerButton_) {
            pointerButton_ = 0;
            EndStroke();
        }
        return true;
    case OverlayEvent::Wheel:
        ChooseKind((place_.kind + (event.button > 0 ? PaletteKinds - 1 : 1)) % PaletteKinds);
        return true;
    default:
        return true;
    }
}

bool StageEditorPanel::TakePad(const OverlayEvent& event) {
    switch (event.padButton) {
    case OverlayPadUp:
        MoveCursor(0, -1);
        return true;
    case OverlayPadDown:
        MoveCursor(0, 1);
        return true;
    case OverlayPadLeft:
        MoveCursor(-1, 0);
        return true;
    case OverlayPadRight:
        MoveCursor(1, 0);
        return true;
    case OverlayPadA:
        Apply(place_.column, place_.row, place_.kind);
        return true;
    case OverlayPadB:
        Clear(place_.column, place_.row);
        return true;
    case OverlayPadBack:
        // The shoulder-less pad's way through the palette.
        ChooseKind((place_.kind + 1) % PaletteKinds);
        return true;
    default:
        return false;
    }
}

void StageEditorPanel::ChooseKind(int kind) {
    place_.kind = kind;
    kindTold_ = true;
}

void StageEditorPanel::Save(PanelHost& host) {
    std::string error;
    // Success and failure both answer through said_, which the status line shows.
    if (session_.Save(error)) {
        said_ = EditorSaid(EditorSaved, host.Language()) +
                std::filesystem::path(session_.Path()).filename().string();
    } else {
        said_ = error;
    }
}

void StageEditorPanel::Share(PanelHost& host) {
    // The edit as it stands, saved or not, under the file's name: the name it is played by.
    std::string error;
    const std::string name = std::filesystem::path(session_.Path()).filename().string();
    said_ = ShareStageLink(name, StageFileText(session_.Edit().Grid()), error)
                ? EditorSaid(EditorShared, host.Language())
                : error;
}

void StageEditorPanel::TakeRescued(PanelHost& host) {
    std::string taken;
    std::string error;
    if (session_.TakeRescued(taken, error)) {
        said_ =
            EditorSaid(EditorTookRescued, std::filesystem::path(taken).filename().string(), host.Language());
    } else {
        said_ = error;
    }
}

void StageEditorPanel::Autoplay(PanelHost& host) {
    const StageLayout layout = AnalyseStage(session_.Edit().Grid().cells);
    // A stage with nothing to break, or with a block walled in, is turned down before a checker is
    // even looked for.
    if (layout.breakable == 0 || !layout.walledIn.empty()) {
        said_ = EditorSaid(EditorNotPlayable, host.Language());
        return;
    }
    const std::string checker = FindStageChecker();
    if (checker.empty()) {
        said_ = EditorSaid(EditorNoChecker, host.Language());
        return;
    }
    std::string error;
    // The run gets the grid as it stands in the edit, whether saved or not.
    if (!session_.Autoplay().Start(checker, session_.DataFolder(), session_.Edit().Grid(), error)) {
        said_ = error;
        return;
    }
    said_.clear();
    // Marks the coming result as not yet shown, which keeps RedrawAt asking for new pictures until
    // DrawLines has written it.
    autoplayTold_ = false;
}

void StageEditorPanel::Leave(PanelHost& host) {
    // Unsaved changes bring up the prompt, which is handed this panel; without changes the panel
    // closes at once.
    if (session_.Edit().Changed()) {
        host.Open(std::make_unique<EditorLeavePrompt>(*this, session_));
    } else {
        Close();
    }
}

void StageEditorPanel::Close() {
    session_.Autoplay().Stop();
    // Tells the host that the player left on purpose; StageEditing then writes no ".unsaved" copy
    // when it is destroyed.
    editorHost_.EditorLeft();
    closed_ = true;
}

std::uint64_t StageEditorPanel::RedrawAt(std::uint64_t nowMs) const {
    // The second condition covers the time between the run's end and the drawing of its result. At
    // 5000 ms the next look is at 5100.
    if (session_.Autoplay().Running() || !autoplayTold_) {
        return nowMs + AutoplayPollMs;
    }
    // A "0" without width means the font is not there yet. Once it is, the largest value means
    // that no timed redraw is wanted.
    return TextLineWidth("0") == 0 ? nowMs + FontPollMs : UINT64_MAX;
}

void StageEditorPanel::DrawField() const {
    // One line more than there are columns, so the right edge is closed too.
    for (int column = 0; column <= GridColumns; ++column) {
        const int x = GridLeft + CellPitch * column;
        FillBox(x, 0, x + 1, GridBottom, GridColor(), 1);
    }
    for (int row = 0; row <= GridRows; ++row) {
        // The last line would fall at or below the field's bottom, so it is held to the final
        // pixel row inside.
        const int y = std::min(CellPitch * row, GridBottom - 1);
        FillBox(GridLeft, y, GridRight + 1, y + 1, GridColor(), 1);
    }
    // As play draws them: row by row, each column over the one to its left.
    const StageEdit& edit = session_.Edit();
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            const CellBox box = CellBoxOf(column, row);
            DrawImage(box.left, box.top, session_.Picture(edit.At(column, row)), 1);
        }
    }
}

void StageEditorPanel::DrawMarks(const StageLayout& layout) const {
    // Where two blocks share a cell, the checker names the left one; the shared cell is marked.
    for (const Cell& cell : layout.overlaps) {
        const CellBox box = CellBoxOf(cell.column + 1, cell.row);
        // Only one cell pitch wide, not a whole block: an overlap named at column 3 marks just
        // column 4.
        DrawFrame(box.left, box.top, box.left + CellPitch, box.bottom, OverlapColor());
    }
    for (const Cell& cell : layout.pastRightEdge) {
        const CellBox box = CellBoxOf(cell.column, cell.row);
        // Here the whole block is framed, not a single cell.
        DrawFrame(box.left, box.top, box.right, box.bottom, OverlapColor());
    }
    for (const Cell& cell : layout.walledIn) {
        const CellBox box = CellBoxOf(cell.column, cell.row);
        // Two nested frames make a line two pixels thick, drawn last so that it shows over the
        // overlap marks.
        DrawFrame(box.left, box.top, box.right, box.bottom, WalledColor());
        DrawFrame(box.left + 1, box.top + 1, box.right - 1, box.bottom - 1, WalledColor());
    }
}

void StageEditorPanel::DrawCursor() const {
    const StageEdit& edit = session_.Edit();
    const CellBox box = CellBoxOf(place_.column, place_.row);
    // The box a block placed here covers; red when it would overlap a neighbour.
    const bool left = place_.column > 0 && edit.At(place_.column - 1, place_.row) != 0;
    // A block to the left would reach into this cell, and one placed here would reach into the
    // cell to the right. The bounds are tested first so that At is not asked outside the field.
    const bool right = place_.column + 1 < GridColumns && edit.At(place_.column + 1, place_.row) != 0;
    // The eraser comes first: it overlaps nothing, so its cursor is dim whatever the neighbours
    // are.
    const Color color = place_.kind == 0 ? PanelDim() : (left || right) ? OverlapColor() : PanelWhite();
    DrawFrame(box.left - 1, box.top, box.right + 1, box.bottom, color);
    DrawFrame(box.left, box.top + 1, box.right, box.bottom - 1, color);
}

void StageEditorPanel::DrawPalette() const {
    for (int slot = 0; slot < PaletteKinds; ++slot) {
        const int x = PaletteX(slot);
        if (slot == 0) {
            DrawFrame(x, PaletteTop, x + BlockWidth, PaletteTop + BlockHeight, PanelDim());
            DrawTextLine(x + (BlockWidth - TextLineWidth("×")) / 2, PaletteTop + 4, "×", PanelDim(), 0);
        } else {
            DrawImage(x, PaletteTop, session_.Picture(slot), 1);
        }
        if (slot == place_.kind) {
            // The frames lie 3 and 2 pixels outside the picture, which leaves a gap of one pixel
            // around it.
            DrawFrame(x - 3, PaletteTop - 3, x + BlockWidth + 3, PaletteTop + BlockHeight + 3, PanelWhite());
            DrawFrame(x - 2, PaletteTop - 2, x + BlockWidth + 2, PaletteTop + BlockHeight + 2, PanelWhite());
        }
        // A single character is enough because the slots run from 0 to 9.
        const char key[2] = {static_cast<char>('0' + slot), 0};
        DrawTextLine(x + (BlockWidth - TextLineWidth(key)) / 2, KeysTop, key,
                     slot == place_.kind ? PanelChosen() : PanelDim(), 0);
    }
}

void StageEditorPanel::DrawLines(const PanelHost& host, const StageLayout& layout) const {
    const std::string& language = host.Language();
    const std::vector<std::string> verdict = VerdictLines(layout, language);
    for (std::size_t i = 0; i < verdict.size(); ++i) {
        DrawTextLine(GridLeft, VerdictTop + PanelLineHeight * static_cast<int>(i), verdict[i].c_str(),
                     layout.breakable == 0 || !layout.walledIn.empty() ? WalledColor() : PanelWhite(), 0);
    }

    AutoplayRun& autoplay = const_cast<EditorSession&>(session_).Autoplay();
    std::string last;
    if (autoplay.Running()) {
        last = EditorSaid(EditorAutoplaying, language);
    } else if (autoplay.Finished()) {
        last = AutoplayLine(autoplay.Result(), language);
        autoplayTold_ = true;
    } else if (kindTold_) {
        last = KindLine(place_.kind, language);
    } else {
        last = EditorSaid(EditorHelp, language);
    }
    DrawTextLine(GridLeft, HelpTop, last.c_str(), autoplay.Finished() ? PanelChosen() : PanelDim(), 0);

    std::string status = std::filesystem::path(session_.Path()).filename().string();
    status += session_.Edit().Changed() ? EditorSaid(EditorChanged, language) : "";
    status += "  " + CellName(place_.column, place_.row, language);
    // What there is to say: the last fault or note, else the offer of an edit kept when the game ended.
    const std::string said =
        !said_.empty() || session_.Rescued().empty()
            ? said_
            : EditorSaid(EditorRescued, std::filesystem::path(session_.Rescued().front()).filename().string(),
                         language);
    const std::string whole = said.empty() ? status : status + "  " + said;
    if (TextLineWidth(whole.c_str()) > LineWidth) {
        // Too long for the status line (a refused save names its file and why): the reason, whole, on
        // lines of its own below it, over the lines it would leave otherwise.
        std::vector<std::string> lines = WrapLine(said, LineWidth, TextLineWidth);
        if (lines.size() > MostSaidLines) {
            lines.resize(MostSaidLines);
            lines.back() += "…";
        }
        // Three lines fit below the palette's keys with the status; more take the verdict's line too.
        const int top = lines.size() > 2 ? VerdictTop : StatusTop;
        FillBox(0, top, ScreenWidth, ScreenHeight, ColorOf(0, 0, 0), 1);
        DrawTextLine(GridLeft, top, status.c_str(), PanelWhite(), 0);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            DrawTextLine(GridLeft, top + PanelLineHeight * static_cast<int>(i + 1), lines[i].c_str(),
                         PanelWhite(), 0);
        }
    } else {
        DrawTextLine(GridLeft, StatusTop, whole.c_str(), PanelWhite(), 0);
    }
}

void StageEditorPanel::Draw(const PanelHost& host) const {
    // The panel covers the whole frame, so nothing of the game shows through.
    FillBox(0, 0, ScreenWidth, ScreenHeight, ColorOf(0, 0, 0), 1);
    // The checker's layout verdict, once a picture: its marks on the field and its line below.
    const StageLayout layout = AnalyseStage(session_.Edit().Grid().cells);
    // The order is that of the layers: marks lie over the blocks and the cursor over the marks.
    // One layout serves both marks and verdict, so they agree.
    DrawField();
    DrawMarks(layout);
    DrawCursor();
    DrawPalette();
    DrawLines(host, layout);
}
