// Tone operators: "exposure" scales the light by a power of two, "gamma"
// lifts or darkens the mid-tones, "reinhard" compresses the luminance so
// that light up to the white point stays within the picture's range.
#include "renderkit/LiTone.h"

#include <cmath>
#include <cstring>

namespace {

float Arg(LiShader shader, const char* name, float fallback) {
  LiValue v;
  return LiShaderGetArg(shader, name, &v) == LI_OK && v.type == LI_TYPE_SFLOAT ? v.f : fallback;
}

}  // namespace

std::vector<LiToneOperator> LiReadToneList() {
  std::vector<LiToneOperator> list;
  for (LiShaderReference r = LiToneListGet(); r; r = LiShaderReferenceNext(r)) {
    const LiShader shader = LiShaderReferenceShader(r);
    std::int32_t classCode = 0;
    const char* prototype = nullptr;
    if (!shader || LiShaderEnquire(shader, &classCode, &prototype, nullptr, nullptr) != LI_OK ||
        classCode != LI_SHADER_CLASS_TONE || !prototype)
      continue;
    LiToneOperator op;
    if (std::strcmp(prototype, "exposure") == 0) {
      op.kind = LiToneOperator::Kind::kExposure;
      op.value = std::exp2(Arg(shader, "exposure", 0));
    } else if (std::strcmp(prototype, "gamma") == 0) {
      op.kind = LiToneOperator::Kind::kGamma;
      op.value = Arg(shader, "gamma", 1);
    } else if (std::strcmp(prototype, "reinhard") == 0) {
      op.kind = LiToneOperator::Kind::kReinhard;
      op.value = Arg(shader, "white point", 4);
    } else {
      continue;
    }
    list.push_back(op);
  }
  return list;
}

void LiApplyTone(const std::vector<LiToneOperator>& list, float* rgb, std::size_t pixels) {
  for (const LiToneOperator& op : list) {
    switch (op.kind) {
      case LiToneOperator::Kind::kExposure:
        for (std::size_t i = 0; i < 3 * pixels; ++i) rgb[i] *= op.value;
        break;
      case LiToneOperator::Kind::kGamma: {
        if (!(op.value > 0)) break;
        const float power = 1 / op.value;
        for (std::size_t i = 0; i < 3 * pixels; ++i)
          if (rgb[i] > 0) rgb[i] = std::pow(rgb[i], power);
        break;
      }
      case LiToneOperator::Kind::kReinhard: {
        const float white2 = op.value * op.value;
        for (std::size_t p = 0; p < pixels; ++p) {
          float* c = rgb + 3 * p;
          const float l = 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2];
          if (!(l > 0)) continue;
          const float scale = (white2 > 0 ? 1 + l / white2 : 1) / (1 + l);
          for (int k = 0; k < 3; ++k) c[k] *= scale;
        }
        break;
      }
    }
  }
}
