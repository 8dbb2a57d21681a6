// The rebuild of a kernel surface: its inputs first, then the builder of
// its construction type; a failed build keeps the old body and marks the
// surface failed.
#include <algorithm>
#include <string>

#include "base/IString.h"
#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/FilletSurface.h"
#include "cad_entities/surfaces/SurfaceBuilders.h"
#include "kernel/Body.h"
#include "kernel/FaceQueries.h"

namespace {

constexpr std::uint8_t kASurfRegenerateBuildFailed = 3;
constexpr std::uint8_t kRebuilding = 2;

// The construction types that are made again by a builder of their own;
// without one installed their rebuild is not available. Every other type
// keeps its body.
constexpr std::uint8_t kBuiltTypes[] = {
    ASURF_RULED,         ASURF_REVOLUTION,   ASURF_SKIN,          ASURF_NSIDED,      ASURF_POLY_SWEEP5,
    ASURF_POLY_NET,      ASURF_POLY_SWEEP5A, ASURF_TUBE,          ASURF_CHAIN_SWEEP, ASURF_COPY,
    ASURF_SWEPT3,        ASURF_RAIL_REVOLUTION, ASURF_BLEND,      ASURF_POLY_SWEEP4, ASURF_DRAFT,
    ASURF_SWEPT1,        ASURF_FILLET,       ASURF_PATH_SWEEP,    ASURF_TUBE_SWEEP,  ASURF_UNION,
    ASURF_SUBTRACT,      ASURF_INTERSECT,    ASURF_PROFILE,       ASURF_PROJECTION,  ASURF_SURF_SURF,
    ASURF_PLANE_CUT,     ASURF_CURVE_SURF,   ASURF_TRIM,          ASURF_FACE_COPY,   ASURF_DEFORM,
    ASURF_POLY_SWEEP6,   ASURF_IMPRINT,      ASURF_HOLDLINE_SWEEP, ASURF_MATCH,      ASURF_TANGENT_COVER,
    ASURF_LAW_COVER,     ASURF_POLY_SWEEP4B, ASURF_JOIN,          ASURF_BRANCHED,    ASURF_BEND,
    ASURF_BEND_TO_CURVE, ASURF_CLIP,         ASURF_OFFSET,        ASURF_NET,
};

bool NotAvailable(ASurfClass* surface) {
  LocalString text(kRebuildNotAvailableText);
  Log::Warning("Surface " + std::to_string(surface->Header.EntityId) + " of type " +
               std::to_string(surface->Header.SubType) + ": rebuild not available. " +
               (text.c_str() ? text.c_str() : ""));
  return false;
}

// The build of the surface's type; true for a type without a builder.
bool Build(ASurfClass* surface) {
  const std::uint8_t type = surface->Header.SubType;
  if (const SurfaceBuilder build = SurfaceBuilderFor(type)) return build(surface);
  if (type == ASURF_FILLET) return RebuildFilletSurfaceEntity(surface) == 1;
  if (type == ASURF_BODY) return surface->UpdateNurbData();
  if (std::find(std::begin(kBuiltTypes), std::end(kBuiltTypes), type) != std::end(kBuiltTypes))
    return NotAvailable(surface);
  return true;
}

struct BodyMark {
  const kern::Body* body;
  std::uint64_t generation;
};

BodyMark MarkOf(const kern::Body* body) { return {body, body ? body->Generation() : 0}; }

}  // namespace

bool ASurfClass::HasBuilder() const {
  return SurfaceBuilderFor(Header.SubType) != nullptr || Header.SubType == ASURF_FILLET;
}

bool ASurfClass::EnsureBodyRebuilt() {
  if (!AwaitsRebuild || (globals && !globals->RegenerateEnabled)) return Body != nullptr;
  AwaitsRebuild = false;
  if (!Body && FailState != kASurfRegenerateBuildFailed) Regenerate();
  return Body != nullptr;
}

bool ASurfClass::Regenerate() {
  if (globals && !globals->RegenerateEnabled) return true;
  const std::uint8_t owned = Header.Member;
  Header.Member = 1;
  BuildState = kRebuilding;
  if (!LINK_UpdateParents(this)) {
    if (globals) globals->UpdateSucceeded = 0;
    Header.Member = owned;
    return false;
  }
  const BodyMark before = MarkOf(Body);
  const bool built = Build(this);
  Header.Member = owned;
  if (!built) {
    Header.OutOfDate = 0;
    FailState = kASurfRegenerateBuildFailed;
    return false;
  }
  FailState = 0;
  BuildState = 0;
  // Only a body the build just made takes the orientation; one it kept
  // already has it.
  const BodyMark after = MarkOf(Body);
  if (Reversed && Body && (after.body != before.body || after.generation != before.generation)) kern::Reverse(*Body);
  FreeData();
  IsoCurves.clear();
  SilhouetteCurves.clear();
  delete Extents;
  Extents = nullptr;
  return EntData::Regenerate();
}
