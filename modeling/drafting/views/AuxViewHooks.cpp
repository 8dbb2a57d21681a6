/*
 * Keeps the one hook table drawing views consult, and copies their data blocks.
 */
#include "drafting/views/AuxViewHooks.h"

#include <new>

#include "drafting/PictClass.h"

namespace {
AuxViewHooks gHooks;
}  // namespace

std::int16_t gAuxViewAxisMarker = 1;

void InstallAuxViewHooks(const AuxViewHooks& hooks) { gHooks = hooks; }
const AuxViewHooks& CurrentAuxViewHooks() { return gHooks; }

void CopyAuxViewBlock(const AuxViewData& from, AuxViewData* to) {
  if (!to || to == &from) return;
  // Plain assignment would leave both blocks pointing at the same picture.
  PictClass* const image = from.Image ? PictClass::CopyConstruct(*from.Image) : nullptr;
  *to = from;
  to->Image = image;
}
