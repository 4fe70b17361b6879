// The stage editor: the whole frame, the field drawn where play draws it with the game's own block
// pictures over a grid of the cells, a palette of the nine kinds and the eraser, the checker's verdict
// in a line, and the file's state. Mouse, keys and pad all place and clear blocks.
#pragma once

#include <cstdint>
#include <vector>

#include "app/overlay/EditorSession.h"
#include "app/overlay/Panel.h"
#include "stageset/StageLayout.h"

// What the editor asks of the layer beyond a panel's: to play the edit as Stage1.
class EditorHost {
  public:
    virtual ~EditorHost() = default;
    // F5: the editor closes and the game starts the edit as Stage1; it reopens when the player comes back.
    virtual void PlayEdit() = 0;
    // The player has left the editor: what was not saved was declined.
    virtual void EditorLeft() = 0;
};

class StageEditorPanel : public Panel {
  public:
    StageEditorPanel(EditorSession& session, EditorHost& editorHost);
    bool TakeEvent(const OverlayEvent& event, PanelHost& host) override;
    void Draw(const PanelHost& host) const override;
    bool Closed() const override { return closed_; }
    std::uint64_t RedrawAt(std::uint64_t nowMs) const override;

    // Leaves the editor (after the question on unsaved changes, which the prompt asks).
    void Close();
    // A line under the verdict: saved, a fault, the autoplayer's result.
    void Say(const std::string& text) { said_ = text; }

  private:
    // A cell of the grid.
    struct Cursor {
        int column = 0;
        int row = 0;
    };
    // Where the chosen kind goes, or (0) the block covering the cell is cleared.
    void Apply(int column, int row, int kind);
    // A kind chosen from the palette (its key, a click, the wheel, the pad): the help line tells it.
    void ChooseKind(int kind);
    // A press on the field or Space: the start of a stroke, whose cells are painted as one step.
    void BeginStroke(int column, int row, int kind);
    void EndStroke();
    void Clear(int column, int row);
    bool TakeKey(const OverlayEvent& event, PanelHost& host);
    bool TakePointer(const OverlayEvent& event);
    bool TakePad(const OverlayEvent& event);
    void MoveCursor(int columns, int rows);
    void Save(PanelHost& host);
    void TakeRescued(PanelHost& host);
    void Share(PanelHost& host); // Ctrl+L in the page: the edit's link

    void Autoplay(PanelHost& host);
    void Leave(PanelHost& host);
    void DrawField() const;
    void DrawMarks(const StageLayout& layout) const;
    void DrawCursor() const;
    void DrawPalette() const;
    void DrawLines(const PanelHost& host, const StageLayout& layout) const;

    EditorSession& session_;
    EditorHost& editorHost_;
    // The cell under the keyboard's cursor or the pointer, and the kind the left button and Space place.
    EditorSession::Place& place_;
    int pointerButton_ = 0; // the button held down on the field: 1 places, 3 clears
    bool spaceHeld_ = false;
    // The blocks a stroke has placed: a drag across a row skips the cells beside them, so that it lays
    // whole, separate blocks rather than blocks that overlap by half.
    std::vector<Cursor> stroke_;
    bool closed_ = false;
    std::string said_;
    bool kindTold_ = false; // the help line tells the chosen kind until the next block is placed
    // The autoplayer's result, once told.
    mutable bool autoplayTold_ = true;
};
