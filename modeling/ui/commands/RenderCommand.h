#pragma once
// The Render command: the current drawing window's model rendered into the
// window (or a dragged region of it) by the main render world.
#include <cstdint>

#include "math/pt3d.h"

class EntData;
class LightClass;
class Window;
class zolProgressDlgC;
class zolRenderWorld;

// What the command leaves to others; each null entry takes the program's
// own road (tests script them).
struct RenderCommandHooks {
  // A rectangle dragged in the current window (window pixels); false when
  // the drag failed, single is set for a click.
  bool (*dragRegion)(short* left, short* top, short* right, short* bottom, short* single) = nullptr;
  // Whether the Ctrl key is held.
  bool (*ctrlHeld)() = nullptr;
  std::int16_t (*addObject)(zolRenderWorld& world, EntData* entity, zolProgressDlgC* progress) = nullptr;
  std::int16_t (*addLight)(zolRenderWorld& world, LightClass* light) = nullptr;
  // The picture, rendered into the window; the world's render mode is set.
  std::int16_t (*renderToWindow)(zolRenderWorld& world) = nullptr;
  // Whether renders into the window are drawn into it while they run.
  bool (*showProgress)() = nullptr;
  // After a render drawn straight into the window: the window's surface
  // kept as the world's last picture and the window's background picture.
  void (*keepWindowPicture)(zolRenderWorld& world, Window* window) = nullptr;
  // The world, set up by the output settings, rendered into its file.
  std::int16_t (*renderToFile)(zolRenderWorld& world) = nullptr;
  // Whether progress dialogs are made (none headless).
  bool withProgressDialog = true;
};
void SetRenderCommandHooks(const RenderCommandHooks& hooks);

// Renders with the render mode (1 to 6 the first fixed modes, 7 to 12 the
// material previews, 14 the sketch preset, -1 the photorealistic settings;
// for a file render the output kind: 0 image, 28 and 29 the two VR movies),
// into a file when toFile is set, into a dragged region when region is set
// or Ctrl is held. A second render asked for while one runs is refused.
void ren2_MenuRender(std::int16_t renderMode, std::int16_t toFile, std::int16_t region);
// Whether the command runs now.
bool RND2_RenderCommandRunning();

// The command's scene build, shared by every render of the current model:
// the decals laid, the entities the render filter admits (progress through
// the dialog when one is given) and the display lights into the world; the
// scene box, always holding the origin, comes back.
void RND2_BuildRenderScene(zolRenderWorld& world, zolProgressDlgC* progress, Pt3D* low, Pt3D* high);
// The model's background and foreground (plain ones without them) and its
// environment, centred on the box when it fits itself to the model.
void RND2_SetRenderSurroundings(zolRenderWorld& world, const Pt3D& low, const Pt3D& high);
// Grows the box by the entity's model box, measured only when it never was.
void RND2_GrowSceneBox(EntData* entity, Pt3D* low, Pt3D* high);
