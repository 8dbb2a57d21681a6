#pragma once
// The Render (menu 139) and Animation (menu 202) menus of the main bar.
// Render items call the render subsystem directly, never the menu command
// handler; until that subsystem installs its commands here, their items are
// greyed and a command that still arrives (a shortcut) says it is not
// available.
#include <cstdint>

class zolMenu;

constexpr short kRenderStylesMenuId = 29;
constexpr short kRenderProgressItem = 27;
// The system version under which Render offers its progress switch.
constexpr int kRenderProgressSystemVersion = 6;

// What the render subsystem does for the Render menu and for the two items
// of other menus that call it directly. A null entry is a command not built.
struct RenderMenuHandlers {
  // A rendering with a shadow mode: 1 to 6 as the Render items 4 to 9 give
  // it, -1 (item 26) and 14 (item 28).
  void (*render)(int mode) = nullptr;
  void (*renderToFile)() = nullptr;
  void (*showLastImage)() = nullptr;
  void (*saveLastImage)() = nullptr;
  void (*toggleSunLight)() = nullptr;
  void (*toggleEnvironmentMap)() = nullptr;
  void (*toggleWireframeGeometry)() = nullptr;
  void (*editForeground)() = nullptr;
  void (*editBackground)() = nullptr;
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

// The system version the Render menu is built for: this system has none of
// the versions that offer the progress switch, so it reads 0.
int RenderMenuSystemVersion();
zolMenu* BuildRenderMenu(int systemVersion = RenderMenuSystemVersion());
// Whether the render progress display is on ("ShowProgress" in the
// preferences file); the switch item flips it.
bool RenderProgressShown();

// The Animation menu: the full list when the movie layer can write movies,
// otherwise its one-item form.
zolMenu* BuildAnimationMenu(bool movieLayerAvailable);
zolMenu* BuildAnimationMenu();

// View item 60 (Ambient Settings) and Window item 15 (Library): items whose
// callback is the render subsystem's, greyed while it has none.
void AddAmbientSettingsItem(zolMenu* menu, short menuId, short item, std::uint32_t textId);
void AddRenderLibraryItem(zolMenu* menu, short menuId, short item, std::uint32_t textId);
