#include "acis/SkinImprints.h"

#include <vector>

#include "acis/AcisBinding.h"
#include "acis/EntityWires.h"
#include "cad_entities/core/EntData.h"
#include "kernel/Imprint.h"
#include "kernel/Skins.h"

namespace {

constexpr int kRecordChange = 2;

}  // namespace

kern::Outcome SkinBetweenWires(const kern::Body& first, const kern::Body& second, kern::BodyPtr& sheet) {
  kern::SkinOptions options;
  options.solid = false;
  return kern::SkinWires({&first, &second}, options, sheet);
}

short ImprintSkinOnEntity(EntData* entity, EntData* first, EntData* second) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  const kern::BodyPtr a = MakeEntityWireBody(first), b = MakeEntityWireBody(second);
  if (!a || !b) return 0;
  kern::BodyPtr sheet;
  if (!SkinBetweenWires(*a, *b, sheet).ok()) return 0;
  kern::BodyPtr imprinted;
  std::vector<kern::Ref> line;
  if (!kern::Imprint(*body, *sheet, imprinted, line).ok()) return 0;
  entity->UndoAction(kRecordChange, 0);
  return ReplaceAcisEntity(entity, imprinted.release(), 0) ? 1 : 0;
}
