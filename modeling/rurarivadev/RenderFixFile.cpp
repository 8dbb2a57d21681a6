/*
 * Locates the render fix-up file and lights a preview world from it, or from fixed lights.
 */
#include "rurarivadev/RenderFixFile.h"

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "rurarivadev/zolRenderWorld.h"

std::string RenderFixFilePath() { return FILE_GetFilePath(2, 8); }

void LoadPreviewLights(zolRenderWorld& world) {
  IniFile fix(RenderFixFilePath(), false);
  // Only a result of zero or less goes on to the built-in lights below.
  if (world.LoadLights(fix, "PreviewLights", 1) > 0) return;
  const double white[3] = {1, 1, 1};
  world.AddDistantLight(0.4, white, {9, 0.5, 9}, {0, 0, 0});
  world.AddDistantLight(0.4, white, {0.5, 9, 9}, {0, 0, 0});
  world.AddDistantLight(0.4, white, {5, 5, 0}, {0, 0, 0.5});
  world.AddAmbientLight(0.2, white);
}
