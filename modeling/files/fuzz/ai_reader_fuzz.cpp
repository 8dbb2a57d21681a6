// Fuzz target of the Illustrator reader: every step refers to a group and a
// layer it made, every group opened is closed once, and all points are
// finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "files/AiFile.h"

namespace {

void CheckLayer(const AiModel& model, int layer) {
  if (layer < -1 || layer >= static_cast<int>(model.layers.size())) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AiModel model;
  ReadAi(std::string_view(reinterpret_cast<const char*>(data), size), model);
  std::vector<int> closed(static_cast<std::size_t>(model.groupCount), 0);
  for (const AiStep& step : model.steps) {
    if (const auto* path = std::get_if<AiPath>(&step)) {
      if (path->group < -1 || path->group >= model.groupCount || path->pieces.empty()) __builtin_trap();
      CheckLayer(model, path->layer);
      for (const AiPiece& piece : path->pieces)
        for (const Pt3D& p : piece.p)
          if (!std::isfinite(p.x) || !std::isfinite(p.y)) __builtin_trap();
    } else if (const auto* text = std::get_if<AiText>(&step)) {
      if (text->text.empty() || !std::isfinite(text->angle) || !std::isfinite(text->size)) __builtin_trap();
      CheckLayer(model, text->layer);
    } else if (const auto* close = std::get_if<AiGroupClose>(&step)) {
      if (close->group < 0 || close->group >= model.groupCount || closed[close->group]++) __builtin_trap();
    }
  }
  for (int c : closed)
    if (c != 1) __builtin_trap();
  return 0;
}
