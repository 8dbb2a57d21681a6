#pragma once
// Pictures in the OpenGL layer: their textures (one per rendering context),
// the textured quad with its alpha test, the window background, and the
// picture pixels drawn straight into a window.
#include <cstdint>

class PictClass;

// Alpha of every pixel of the textures made without scale outputs (the
// false-colour drawing sets it); the picture's own alpha is left alone.
extern std::uint8_t TextureAlpha;

// The smallest power of two not below n; -1 for n of 0 or less.
int NextPowerOfTwo(int n);

bool GL_PreparePictureTexture(PictClass& picture, float* s, float* t);
void GL_DrawPicture(PictClass& picture, short mode);
void GL_DeletePictureTextures(PictClass& picture);
// Draws the pixels unscaled into the back buffer of the current context,
// inside a pass.
void GL_DrawPixelsToWindow(const PictClass& picture);

// Lends the functions above to pictures (called at start-up).
void GL_InstallPictureDrawing();
