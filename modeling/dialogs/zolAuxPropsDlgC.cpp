#include "dialogs/zolAuxPropsDlgC.h"

#include <utility>

#include "base/Log.h"

namespace {

AuxPropsDlgAnswerer gAnswerer;

}  // namespace

zolAuxPropsDlgC::zolAuxPropsDlgC(void* dialogStorage, std::int16_t owner, std::int16_t flag) {
  (void)dialogStorage;
  (void)owner;
  (void)flag;
}

std::int16_t zolAuxPropsDlgC::RunModal() {
  if (gAnswerer) return gAnswerer(*this);
  Log::Warning("The drawing view properties dialog is not available yet.");
  return 0;
}

bool zolAuxPropsDlgC::Available() { return static_cast<bool>(gAnswerer); }

void SetAuxPropsDlgAnswerer(AuxPropsDlgAnswerer answerer) { gAnswerer = std::move(answerer); }
