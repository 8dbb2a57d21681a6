#include "base/MissingTextures.h"

MissingTextureState& MissingTextures() {
  static MissingTextureState state;
  return state;
}

void MissingTexturesLoadEnded() {
  MissingTextureState& state = MissingTextures();
  state.skipAll = false;
  state.reset = true;
}
