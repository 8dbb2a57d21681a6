#include "files/ClarisCad/ClarisCadModel.h"

namespace ClarisCad {

FloatPt ToFloatPt(const FixedPt& point) {
  return {static_cast<float>(FixedValue(point.h)), static_cast<float>(FixedValue(point.v)), 0};
}

void EntBase::CopyAttributes(const EntBase* other) {
  if (!other) return;
  layerNumber = other->layerNumber;
  arrowAtStart = other->arrowAtStart;
  arrowAtEnd = other->arrowAtEnd;
  arrowCode = other->arrowCode;
  filled = other->filled;
  fillCode = other->fillCode;
  extraWord = other->extraWord;
  arrowSize = other->arrowSize;
  penWidth = other->penWidth;
  flag13 = other->flag13;
}

EntityList::~EntityList() {
  for (int i = 0; i < list_.Count(); ++i) delete Get(i);
}

EntBase* EntityList::Add(std::unique_ptr<EntBase> entity) {
  if (!entity || !list_.Add(entity.get())) return nullptr;
  return entity.release();
}

}  // namespace ClarisCad
