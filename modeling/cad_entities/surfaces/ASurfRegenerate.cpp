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

constexpr std::uint8_t kBuildFailed = 3;
constexpr std::uint8_t kRebuilding = 2;

// The construction types that are made again by a builder of their own;
// without one installed their rebuild is not available. Every other type
// keeps its body.
constexpr std::uint8_t kBuiltTypes[] = {11, 12, 13, 14, 15, 16, 17, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30,
                                        31, 32, 33, 34, 35, 36, 50, 51, 52, 53, 55, 57, 58, 59, 60, 61, 62,
                                        63, 64, 65, 66, 69, 70, 71, 72, 223, 251};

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
  if (type == ASurfClass::kFilletType) return RebuildFilletSurfaceEntity(surface) == 1;
  if (type == ASurfClass::kBodyType) return surface->UpdateNurbData();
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
  return SurfaceBuilderFor(Header.SubType) != nullptr || Header.SubType == kFilletType;
}

bool ASurfClass::EnsureBodyRebuilt() {
  if (!AwaitsRebuild || (globals && !globals->RegenerateEnabled)) return Body != nullptr;
  AwaitsRebuild = false;
  if (!Body && FailState != kBuildFailed) Regenerate();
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
    FailState = kBuildFailed;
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
