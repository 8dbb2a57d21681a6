#pragma once
// What the Render menu's items, the region items of the Options menu, the
// movie menu's VR items and the photorealistic display modes run.
#include <cstdint>
#include <string>

class zolMenu;
class zolShaderInfo;

// Seams of the menu commands; each null entry takes the program's road.
struct RenderMenuCommandHooks {
  // The Render command itself.
  void (*render)(std::int16_t mode, std::int16_t toFile, std::int16_t region) = nullptr;
  // Palettes and side windows away for a render (on), back afterwards.
  void (*fullWindowDrawing)(bool on) = nullptr;
  // The render window drawn again from the world's last picture.
  std::int16_t (*refreshRenderWindow)() = nullptr;
  // Save Last Image: the file type chosen (0 for Cancel), then the file for
  // it (empty for Cancel).
  std::int16_t (*chooseImageType)() = nullptr;
  std::string (*chooseImageFile)(std::int16_t type) = nullptr;
};
void SetRenderMenuCommandHooks(const RenderMenuCommandHooks& hooks);
const RenderMenuCommandHooks& GetRenderMenuCommandHooks();

// Menu callbacks (the item's argument first).
std::int16_t RND2_RenderFromMenu(std::intptr_t mode, std::intptr_t region);
std::int16_t RND2_RenderToFileFromMenu(std::intptr_t kind, std::intptr_t);
std::int16_t RND2_RefreshRenderWindow(std::intptr_t, std::intptr_t);
std::int16_t RND2_SaveLastImage(std::intptr_t, std::intptr_t);
std::int16_t RND2_ToggleSunlight(std::intptr_t, std::intptr_t);
std::int16_t RND2_ToggleEnvironment(std::intptr_t, std::intptr_t);
std::int16_t RND2_ToggleRenderFlag(std::intptr_t, std::intptr_t);
std::int16_t RND2_ToggleShowProgress(std::intptr_t, std::intptr_t);
std::int16_t RND2_EditModelForeground(std::intptr_t, std::intptr_t);
std::int16_t RND2_EditModelBackground(std::intptr_t, std::intptr_t);
// A sketch preset item of the style submenu (item 31 on): the preset it was
// built with becomes current while its file is still there, then renders.
std::int16_t RND2_RenderSketchPreset(std::intptr_t item, std::intptr_t region);

// The show-progress switch: "ShowProgress" of section "Rurarivadev" in
// "glDialogs.ini", written there when it is toggled.
bool RND2_ShowProgressSwitch();

// Options menu items 27 to 32 render a dragged region in modes 1 to 6;
// movie menu items 4 and 5 render the object and the panoramic VR movie.
// false for any other item.
bool RND2_RenderFromOptionsItem(short item);
bool RND2_RenderFromMovieItem(short item);
// The render mode of a photorealistic display mode: 21 to 26 give 1 to 6,
// 27 the photorealistic settings (-1); 0 for any other mode.
std::int16_t RND2_RenderModeOfDisplayMode(short displayMode);
// A window redrawn in a photorealistic display mode: the Render command
// without the menus frozen, no file, no region.
void RND2_RenderDisplayMode(short displayMode);

// The sketch preset submenu rebuilt from the preset folder, the text of
// Render item 28 with the current preset's name, and its check mark.
void RND2_RefreshStyleMenu();
void RND2_RefreshStyleMenu(zolMenu* renderMenu, zolMenu* styleMenu);
// The preset names the submenu was last built with, by item from 31 on.
const std::string* RND2_StyleMenuPreset(std::intptr_t item);
