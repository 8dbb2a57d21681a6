#pragma once
// What the window records need of the palette a palette window shows, to
// keep and apply its layout entry: the toolkit owns palettes, so the shell
// installs these. Without them a palette is never shown, has no names and
// cannot be moved: it has no layout entry.
#include <string>

class PopUpClass;

struct PaletteLayoutHooks {
  bool (*isShown)(const PopUpClass* palette) = nullptr;
  // The layout name (second false) or the title (second true).
  std::string (*name)(const PopUpClass* palette, bool second) = nullptr;
  void (*position)(const PopUpClass* palette, short* x, short* y) = nullptr;
  // The palette's own record of where it stands.
  void (*setPosition)(PopUpClass* palette, short x, short y) = nullptr;
  // Opens the palette at a screen point.
  void (*showAt)(PopUpClass* palette, short x, short y) = nullptr;
  // Lays the palette out again and sizes its window to it.
  void (*relayout)(PopUpClass* palette) = nullptr;
  // The palette's frame style and command group, and its layout in another
  // frame style; without them a palette keeps the frame it has.
  short (*frameStyle)(const PopUpClass* palette) = nullptr;
  short (*commandGroup)(const PopUpClass* palette) = nullptr;
  void (*relayoutInStyle)(PopUpClass* palette, short frameStyle) = nullptr;
};
void SetPaletteLayoutHooks(const PaletteLayoutHooks& hooks);
const PaletteLayoutHooks& GetPaletteLayoutHooks();

// The rotation window's own enlarge toggle; without it the command is
// reported unavailable.
void SetTrackballEnlargeHook(void (*hook)());
void RunTrackballEnlarge();

// The rotation window's names in layout entries.
constexpr const char* kTrackballLayoutName = "TrackBall:";
constexpr unsigned kTrackballTitleText = 607;
// Its palette toggle in the application context.
constexpr short kTrackballSlot = 12;
