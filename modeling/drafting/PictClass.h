#pragma once
// Picture entities as the OpenGL layer uses them. Pictures cannot load an
// image yet: they have no texture and draw nothing.
#include <cstdint>

#include "cad_entities/core/EntList.h"

constexpr short kEntKindPicture = EntKind::kPicture;

class PictClass : public EntData {
 public:
  PictClass() { Header.SetKind(kEntKindPicture); }

  // Draws the picture as a textured quad.
  void DrawGeometry(short mode) override;
  // Builds the texture on first use and binds it; on failure sets
  // textureFailed and answers false.
  static bool BindTexture(PictClass* picture, float* widthFraction, float* heightFraction);

  std::uint8_t textureFailed = 0;
  std::uint8_t displayState[2] = {0, 0};
};
