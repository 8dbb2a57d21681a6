#pragma once
// The Render (menu 139) and Animation (menu 202) menus of the main bar.
// Render items call the render commands directly, never the menu command
// handler; the settings dialogs are installed here by the shell, and until
// one is, its item is greyed and a command that still arrives (a shortcut)
// says it is not available.
#include <cstdint>

class zolMenu;

constexpr short kRenderStylesMenuId = 29;
constexpr short kRenderProgressItem = 27;
// The system version under which Render offers its progress switch.
constexpr int kRenderProgressSystemVersion = 6;

// The render dialogs of the Render menu and the two items of other menus
// that open them directly. A null entry is a dialog not built.
struct RenderMenuHandlers {
  void (*sunLightSettings)() = nullptr;
  void (*environmentMapSettings)() = nullptr;
  void (*wireframeGeometrySettings)() = nullptr;
  void (*advancedSettings)() = nullptr;
  void (*ambientLightSettings)() = nullptr;  // View item 60
  void (*renderLibrary)() = nullptr;         // Window item 15
};
// Takes effect for the menus built after the call.
void SetRenderMenuHandlers(const RenderMenuHandlers& handlers);
const RenderMenuHandlers& GetRenderMenuHandlers();

// The system version the Render menu is built for: this system counts as
// the version that offers the progress switch.
int RenderMenuSystemVersion();
zolMenu* BuildRenderMenu(int systemVersion = RenderMenuSystemVersion());
// Whether the render progress display is on ("ShowProgress" of section
// "Rurarivadev" in the dialog settings file); the switch item flips it.
bool RenderProgressShown();

// The Animation menu: the full list when the movie layer can write movies,
// otherwise its one-item form.
zolMenu* BuildAnimationMenu(bool movieLayerAvailable);
zolMenu* BuildAnimationMenu();

// View item 60 (Ambient Settings) and Window item 15 (Library): items whose
// callback is the render subsystem's, greyed while it has none.
void AddAmbientSettingsItem(zolMenu* menu, short menuId, short item, std::uint32_t textId);
void AddRenderLibraryItem(zolMenu* menu, short menuId, short item, std::uint32_t textId);
