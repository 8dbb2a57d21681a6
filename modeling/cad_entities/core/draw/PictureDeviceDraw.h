#pragma once
// Pictures on a device: while printing, and for pictures of old files that
// keep two corners, the picture's image is stretched into its screen
// rectangle on the current device instead of being drawn as a texture.
#include "plat/gdi.h"

class PictClass;

// The icon a picture shown as its file's icon is drawn with (32 by 32).
constexpr int kPictureIconResource = 151;
constexpr int kPictureIconPixels = 32;

// Stretches the picture's image into the rectangle on the current device;
// pixels that the texture's alpha test leaves out (alpha below a half, and
// the transparent colour) leave the device as it was. False when there is
// no device or the picture holds no image.
bool DrawPictureBitmap(const PictClass& picture, const plat::Rect& rect);
// The device road of the picture's drawing (modes of EntData::Draw);
// InstallEntityDrawing makes pictures take it where they need a device.
void DrawPictureOnDevice(PictClass& picture, short mode);
