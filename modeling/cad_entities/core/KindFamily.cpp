#include "cad_entities/core/KindFamily.h"

#include "cad_entities/core/EntData.h"

int EntityKindFamily(const EntData* entity) {
  if (!entity) return 0;
  switch (entity->Header.Kind) {
    case 1:
    case EntKind::kLine:
    case EntKind::kCircle:
    case EntKind::kConic:
    case EntKind::kSpline:
    case EntKind::kEllipse:
    case EntKind::kKernelCurve:
    case EntKind::kBSpline:
      return 1;
    default:
      return entity->Header.Kind;
  }
}
