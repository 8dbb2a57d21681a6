#pragma once
// Tool palettes. Only the main tool palette exists yet, with its selection
// tool (item 0); the surface, solid, pattern and view palettes are not built.
#include <cstdint>
#include <memory>

#include "plat/types.h"
#include "ui/zolToolTip.h"

class PopUpClass {
 public:
  explicit PopUpClass(short group) : commandGroup(group) {}

  // Selects an item; the flag asks for no redraw (nothing is drawn yet).
  static void Select(PopUpClass* palette, short item, short flag);
  // Decides whether the palette's loop goes on after a tool returned.
  static void WaitNextTool(PopUpClass* palette);

  short commandGroup;
  short currentItem = 0;
  short reselect = 0;
  PopUpClass* parent = nullptr;  // for a sub-palette
  short parentItem = -1;         // the parent's item that leads to it
};

extern PopUpClass* gMainPalette;
extern PopUpClass* gSurfacePalette;
extern PopUpClass* gSolidPalette;

// Creates the palettes that exist and starts the solid kernel.
void CreatePalettesAndStartKernel();
void DestroyPalettes();
// Makes (group, item) the pending command and raises the interrupt byte.
void PostToolCommand(short group, short item);

// Status line messages; the status line window is not built yet, so the last
// message is only kept (and logged).
void ShowStatusMessage(short type, int textId, const char* text);
const char* LastStatusMessage();
