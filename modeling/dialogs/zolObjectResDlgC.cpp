#include "dialogs/zolObjectResDlgC.h"

#include <algorithm>
#include <utility>

#include "base/Log.h"

namespace {

ObjectResDlgAnswerer gAnswerer;
constexpr int kMaxCount = 1000;

}  // namespace

void SetObjectResDlgAnswerer(ObjectResDlgAnswerer answerer) { gAnswerer = std::move(answerer); }

void zolObjectResDlgC::Value::Offer(int v) {
  if (!offered) {
    value = v;
    offered = true;
  } else if (v != value) {
    common = false;
  }
}

bool zolObjectResDlgC::AnyChanged() const {
  for (const Value* v : {&level, &uCount, &vCount, &resolutionMode, &fineFaceting, &curveBit})
    if (v->changed) return true;
  return false;
}

std::int16_t zolObjectResDlgC::RunLoop() {
  if (!gAnswerer) {
    Log::Warning("The object resolution dialog is not available.");
    return 0;
  }
  const std::int16_t answer = gAnswerer(*this);
  level.value = std::clamp(level.value, kMinLevel, kMaxLevel);
  uCount.value = std::clamp(uCount.value, 0, kMaxCount);
  vCount.value = std::clamp(vCount.value, 0, kMaxCount);
  for (Value* flag : {&resolutionMode, &fineFaceting, &curveBit}) flag->value = flag->value ? 1 : 0;
  return answer;
}
