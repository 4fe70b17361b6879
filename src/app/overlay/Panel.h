// A panel of the executable's layer: while one is open the game stands still under it.
#pragma once

#include <memory>
#include <string>

#include "app/Settings.h"
#include "app/overlay/PanelInput.h"
#include "platform/Overlay.h"

class Panel;

// What a panel may ask of the layer that holds it.
class PanelHost {
  public:
    virtual ~PanelHost() = default;
    // The settings as this run has them, and a change of them: applied at once and saved.
    virtual const Settings& CurrentSettings() const = 0;
    virtual void ChangeSettings(const Settings& settings) = 0;
    // The language the panels speak: "ja" or "en", resolved from the setting.
    virtual const std::string& Language() const = 0;
    // A short notice over the frame for about a second and a half.
    virtual void Notice(const std::string& text) = 0;
    // Opens a panel over this one.
    virtual void Open(std::unique_ptr<Panel> panel) = 0;
    // Closes every panel, this one too, at once (F1 from a panel the options screen opened).
    virtual void CloseAll() = 0;
    // Ends the game as Escape does.
    virtual void QuitGame() = 0;
};

class Panel {
  public:
    virtual ~Panel() = default;
    // An event while the panel is the top one; true when the panel took it. One it leaves goes on to the
    // platform's own keys (fullscreen, mute, volume), never to the game, which stands still.
    virtual bool TakeEvent(const OverlayEvent& event, PanelHost& host) = 0;
    virtual void Draw(const PanelHost& host) const = 0;
    // True once the panel has closed itself; the layer then drops it.
    virtual bool Closed() const = 0;
};
