// The question on leaving the editor with changes not saved: save and leave, leave without them, or stay.
#pragma once

#include <string>

#include "app/overlay/Panel.h"

class EditorSession;
class StageEditorPanel;

class EditorLeavePrompt : public Panel {
  public:
    EditorLeavePrompt(StageEditorPanel& editor, EditorSession& session);
    bool TakeEvent(const OverlayEvent& event, PanelHost& host) override;
    void Draw(const PanelHost& host) const override;
    bool Closed() const override { return closed_; }

  private:
    StageEditorPanel& editor_;
    EditorSession& session_;
    bool closed_ = false;
};
