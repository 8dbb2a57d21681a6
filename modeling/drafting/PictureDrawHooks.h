#pragma once
// What the drawing layer lends pictures: textures and drawing. The OpenGL
// layer installs these at start-up; until then a picture is not drawn and
// its texture is reported unavailable.
class PictClass;

struct PictureDrawHooks {
  // Makes or refreshes the picture's texture in the current context and
  // binds it; scale outputs both given or both null. False when it cannot.
  bool (*prepareTexture)(PictClass& picture, float* s, float* t) = nullptr;
  void (*drawGeometry)(PictClass& picture, short mode) = nullptr;
  // Deletes the picture's textures in every context that holds one.
  void (*deleteTextures)(PictClass& picture) = nullptr;
  void (*drawPixelsToWindow)(const PictClass& picture) = nullptr;
};

void InstallPictureDrawHooks(const PictureDrawHooks& hooks);
const PictureDrawHooks& CurrentPictureDrawHooks();

// The device road: pictures drawn while printing and pictures of old files
// that keep two corners are stretched into their screen rectangle on the
// current device. The display installs it.
using PictureDeviceDrawFn = void (*)(PictClass& picture, short mode);
void InstallPictureDeviceDrawing(PictureDeviceDrawFn draw);
