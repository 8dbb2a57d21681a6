#include "cad_entities/curves/OffsetSurfaces.h"

#include <algorithm>

#include "acis/AcisBinding.h"
#include "acis/AcisHealing.h"
#include "acis/AcisReport.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Kernel.h"
#include "kernel/LocalFaces.h"
#include "kernel/Pieces.h"
#include "kernel/SheetUnion.h"
#include "kernel/Topology.h"

namespace {

// Sets the fit tolerance for the lifetime of the object.
class ResFitScope {
 public:
  explicit ResFitScope(double value) : saved_(kern::ResFit()) { kern::SetResFit(value); }
  ~ResFitScope() { kern::SetResFit(saved_); }
  ResFitScope(const ResFitScope&) = delete;
  ResFitScope& operator=(const ResFitScope&) = delete;

 private:
  double saved_;
};

// One sheet of the pieces: the piece itself when alone, else their union.
kern::Outcome JoinPieces(std::vector<kern::BodyPtr>& pieces, kern::BodyPtr& out) {
  if (pieces.size() == 1) {
    out = std::move(pieces.front());
    return {};
  }
  std::vector<const kern::Body*> sheets;
  for (const kern::BodyPtr& piece : pieces) sheets.push_back(piece.get());
  return kern::UniteSheets(sheets, out);
}

}  // namespace

short OffsetFaceList(const std::vector<kern::Ref>& faces, double distance, ASurfClass* surface, bool repair) {
  if (!surface) return 0;
  std::vector<kern::BodyPtr> offsets;
  kern::Outcome last = kern::Fail(kern::err::BadArgument);
  for (std::size_t i = 0; i < std::min(faces.size(), kMostOffsetFaces); ++i) {
    kern::BodyPtr piece, moved;
    last = kern::PieceBody(faces[i], piece);
    if (last.ok()) last = kern::OffsetFaces(*piece, {{kern::Faces(*piece).front(), distance}}, moved);
    if (last.ok()) offsets.push_back(std::move(moved));
  }
  if (offsets.empty()) {
    if (repair) AcisReportOutcome(last, surface, nullptr);
    return 0;
  }
  kern::BodyPtr sheet;
  if (const kern::Outcome joined = JoinPieces(offsets, sheet); !joined.ok()) {
    AcisReportOutcome(joined, surface, nullptr);
    return 0;
  }
  if (repair) MakeBodyTolerant(sheet.get());
  return BindTwoSidedSheet(surface, std::move(sheet)) ? 1 : 0;
}

short SheetFromFaceList(const std::vector<kern::Ref>& faces, ASurfClass* surface) {
  if (!surface || faces.empty()) return 0;
  std::vector<kern::BodyPtr> pieces;
  for (std::size_t i = 0; i < std::min(faces.size(), kMostSheetFaces); ++i) {
    kern::BodyPtr piece;
    if (const kern::Outcome made = kern::PieceBody(faces[i], piece); !made.ok()) {
      AcisReportOutcome(made, surface, nullptr);
      return 0;
    }
    pieces.push_back(std::move(piece));
  }
  kern::BodyPtr sheet;
  if (const kern::Outcome joined = JoinPieces(pieces, sheet); !joined.ok()) {
    AcisReportOutcome(joined, surface, nullptr);
    return 0;
  }
  return BindTwoSidedSheet(surface, std::move(sheet)) ? 1 : 0;
}

short OffsetSurfaceFaces(EntData* source, ASurfClass* surface) {
  kern::Body* body = GetAcisEntity(source);
  if (!body || !surface) return 0;
  std::vector<kern::Ref> faces;
  if (source->Header.IsType(EntKind::kKernelSurface)) {
    faces = kern::Faces(*body);
  } else if (const kern::Ref face = FindFaceById(body, static_cast<int>(surface->RealParams[1]), false);
             !face.IsNull()) {
    faces.push_back(face);
  }
  if (faces.empty()) return 0;
  const double distance = surface->RealParams[0];
  if (distance == 0) return SheetFromFaceList(faces, surface);
  if (OffsetFaceList(faces, distance, surface, false)) return 1;
  const ResFitScope looser(kOffsetRetryFit);
  return OffsetFaceList(faces, distance, surface, true);
}
