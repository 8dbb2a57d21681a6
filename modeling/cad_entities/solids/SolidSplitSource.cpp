/*
 * Splits a linked solid by a linked tool and shares the resulting bodies among the piece solids
 * that hang on the split source. SplitBodiesBy picks the kernel split from the tool's kind and
 * gives back bodies that belong to no entity yet. RebuildSplitSource then compares each body with
 * the old bodies of the existing pieces, reuses matching pieces first, fills the remaining ones
 * next, creates new ones if needed and parks what is left. The links are the memory between
 * rebuilds, since pieces are found again as split children of the source.
 */
#include "cad_entities/solids/SolidSplitSource.h"

#include <cmath>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "acis/AcisOperation.h"
#include "acis/AcisSplits.h"
#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidBooleans.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SheetOrientation.h"
#include "cad_entities/solids/SolidSplitFeatures.h"
#include "kernel/FaceQueries.h"
#include "kernel/Topology.h"

namespace {

constexpr int kSolidSplitSourceSurfaceEntityKind = 2;
constexpr std::uint8_t kSolidSplitSourcePlaneSurfaceSubtype = 10;
constexpr std::uint8_t kSolidSplitSourceInputFlag = 1;
constexpr double kSameEnd = 1e-6;

// What tells the pieces of two splits apart: the number of faces and the
// ends of the first edge.
struct ShapeKey {
  bool valid = false;
  std::size_t faces = 0;
  kern::Pt start, end;
};

// The key stays invalid for a missing body, one without edges, or one whose first edge cannot be
// evaluated. SameShape never matches an invalid key, so such bodies are placed by order instead.
ShapeKey KeyOf(kern::Body* body) {
  ShapeKey key;
  if (!body) return key;
  const std::vector<kern::Ref> edges = kern::Edges(*body);
  if (edges.empty()) return key;
  key.faces = kern::Faces(*body).size();
  key.valid = kern::EdgePointAt(edges.front(), 0, key.start).ok() && kern::EdgePointAt(edges.front(), 1, key.end).ok();
  return key;
}

bool SolidSplitSourceNear(const kern::Pt& a, const kern::Pt& b) {
  return std::fabs(a.x - b.x) <= kSameEnd && std::fabs(a.y - b.y) <= kSameEnd && std::fabs(a.z - b.z) <= kSameEnd;
}

// Start is compared with start and end with end, so the same edge running the other way counts as
// a different shape.
bool SameShape(const ShapeKey& a, const ShapeKey& b) {
  return a.valid && b.valid && a.faces == b.faces && SolidSplitSourceNear(a.start, b.start) && SolidSplitSourceNear(a.end, b.end);
}

// The piece takes the body and is brought up to date like a rebuilt solid.
void FinishPiece(SolidClass* piece, kern::BodyPtr body) {
  ReplaceAcisEntity(piece, body.release(), 0);
  // Only the parked mark is lifted, which brings a piece back into use; another member value is
  // left as it is.
  if (piece->Header.Member == kSplitPieceParked) piece->Header.Member = 0;
  piece->Header.OutOfDate = 0;
  LINK_MarkOutOfDate(0, piece);
  piece->ClearDisplayLists();
  piece->SyncAttachedLists(1);
  // The extents belong to the old body, so they are dropped along with the display state.
  delete piece->Extents;
  piece->Extents = nullptr;
  piece->data.displayState = SolidData::kDisplayStale;
  if (piece->data.rebuildState == SolidData::kRebuildFailed) piece->data.rebuildState = SolidData::kRebuildNormal;
}

SolidClass* NewPiece(SolidClass* source, EntData* split) {
  auto* piece = new SolidClass;
  piece->Header.SubType = kSplitPieceSubtype;
  CopyEntityData(split, piece);
  if (globals) piece->SetColor(globals->GetPenColor());
  if (gEntList) gEntList->Append(piece);
  // This link makes the piece a split child of the source, which is how the next rebuild finds it
  // and can reuse it rather than create another.
  LINK_AddLink(source, piece, LINK_SOLID_SPLIT, 0, kSolidSplitSourceInputFlag);
  return piece;
}

}  // namespace

// Appends or fills bodies through a different kernel call for each kind of tool and reduces their
// results to 1 or 0. For a plane, mustCut is handed on to the separation; for a solid tool, a
// positive result counts as success.
short SplitBodiesBy(EntData* target, EntData* tool, std::int16_t filter, bool mustCut,
                    std::vector<kern::BodyPtr>& bodies) {
  if (!target || !tool) return 0;
  if (tool->Header.IsType(kSolidSplitSourceSurfaceEntityKind) && tool->Header.SubType == kSolidSplitSourcePlaneSurfaceSubtype) {
    Pt3D point, normal;
    PlaneEntityQuery query = GetPlaneEntityQuery();
    if (!query || !query(tool, &point, &normal)) {
      AcisReportOutcome(AcisFailure(LanguageText(kTrimPlaneText).c_str()), target, nullptr);
      return 0;
    }
    return AcisSeparateBody(target, point, normal, bodies, 0, mustCut ? 1 : 0) == 1 ? 1 : 0;
  }
  if (tool->Header.IsType(EntKind::kKernelSurface))
    return AcisSplitBodyBySheet(target, tool, bodies, SheetReversed(tool)) == 1 ? 1 : 0;
  if (tool->Header.IsType(EntKind::kSolid)) return AcisSplitBodies(target, tool, filter, bodies) > 0 ? 1 : 0;
  return mustCut ? 0 : 1;  // a tool of no other kind splits off nothing
}

short RebuildSplitSource(SolidClass* source) {
  EntData* split = nullptr;
  EntData* tool = nullptr;
  if (!source || !LINK_GetPLink(source->Links, LINK_SOLID_SPLIT, 1, &split) ||
      !LINK_GetPLink(source->Links, LINK_SOLID_SPLIT, 2, &tool) || !split || !tool)
    return 0;
  AcisClearInterrupt();
  std::vector<kern::BodyPtr> bodies;
  // With mustCut false, a tool of an unhandled kind succeeds with no bodies, and all existing
  // pieces are then parked below.
  if (!SplitBodiesBy(split, tool, source->data.S1, false, bodies)) return 0;

  std::vector<SolidClass*> pieces;
  EntData* child = nullptr;
  for (int n = 1; LINK_GetCLink(source->Links, LINK_SOLID_SPLIT, n, &child) && child; ++n)
    if (auto* piece = dynamic_cast<SolidClass*>(child)) pieces.push_back(piece);
  std::vector<bool> matched(pieces.size(), false);
  std::vector<ShapeKey> keys;
  // The keys must be taken before the first FinishPiece, because that call replaces the bodies
  // they describe.
  for (SolidClass* piece : pieces) keys.push_back(KeyOf(GetAcisEntity(piece)));

  // Bodies without a match wait until all matches are made; placed at once, one could take a piece
  // that a later body fits. With pieces A and B and bodies X and B2, where B2 has the shape of B,
  // B2 goes to B first and X then takes A.
  std::vector<kern::BodyPtr> leftover;
  for (kern::BodyPtr& body : bodies) {
    const ShapeKey key = KeyOf(body.get());
    bool placed = false;
    for (std::size_t i = 0; i < pieces.size() && !placed; ++i) {
      // A piece already matched is skipped, so two bodies with equal keys go to two different
      // pieces.
      if (matched[i] || !SameShape(key, keys[i])) continue;
      FinishPiece(pieces[i], std::move(body));
      matched[i] = placed = true;
    }
    if (!placed) leftover.push_back(std::move(body));
  }
  for (kern::BodyPtr& body : leftover) {
    SolidClass* piece = nullptr;
    // Takes the first piece still free, in link order. A piece created afterwards is not added to
    // this list, so it cannot be parked in the same run.
    for (std::size_t i = 0; i < pieces.size() && !piece; ++i)
      if (!matched[i]) {
        matched[i] = true;
        piece = pieces[i];
      }
    if (!piece) piece = NewPiece(source, split);
    FinishPiece(piece, std::move(body));
  }
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (matched[i]) continue;
    // The piece keeps its body and its link, so a later rebuild that yields enough bodies can use
    // it again through FinishPiece.
    pieces[i]->Header.Member = kSplitPieceParked;
    LINK_VisitLinks(pieces[i], false, false);
  }
  return 1;
}
