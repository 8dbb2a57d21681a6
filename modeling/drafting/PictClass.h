#pragma once
// Picture entities as the OpenGL layer uses them. Pictures cannot load an
// image yet: they have no texture and draw nothing.
#include <cstdint>

#include "cad_entities/core/EntList.h"

constexpr short kEntKindPicture = 26;

class PictClass : public EntData {
 public:
  PictClass() : EntData(kEntKindPicture) {}

  // Draws the picture as a textured quad; 0 when nothing was drawn.
  short DrawGeometry(short mode);
  // Builds the texture on first use and binds it; on failure sets
  // textureFailed and answers false.
  static bool BindTexture(PictClass* picture, float* widthFraction, float* heightFraction);

  std::uint8_t textureFailed = 0;
  std::uint8_t displayState[2] = {0, 0};
};
