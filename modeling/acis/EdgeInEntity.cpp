#include "acis/EdgeInEntity.h"

#include "kernel/CurveRelations.h"
#include "kernel/Kernel.h"

short EdgeInEntity(const kern::Ref& edge, const kern::Body* item, short mode) {
  if (edge.IsNull() || !item) return 0;
  kern::EdgeRelationRecord relation;
  if (!kern::EdgeRelation(edge, *item, kern::ResAbs(), relation).ok()) return 0;
  using kern::EdgeContact;
  EdgeContact wanted = EdgeContact::Apart;
  switch (mode) {
    case EdgeInMode::kWithin: wanted = EdgeContact::Within; break;
    case EdgeInMode::kStretch: wanted = EdgeContact::Stretch; break;
    case EdgeInMode::kPoints: wanted = EdgeContact::Points; break;
    default: break;
  }
  return relation.contact == wanted ? 1 : 0;
}
