#include "cad_entities/solids/SolidFaceSheets.h"

#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisHealing.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidLocalFaces.h"
#include "kernel/Pieces.h"
#include "kernel/Topology.h"
#include "kernel/Transform.h"

namespace {

constexpr double kSheetTolerance = 0.1;

EntData* LinkEnd(SolidClass* solid, int end) {
  EntData* source = nullptr;
  return LINK_GetPLink(solid->Links, LINK_SOLID_REPLACE_FACE, end, &source) ? source : nullptr;
}

// A copy of the entity's body with its placement folded into the geometry.
kern::BodyPtr FoldedCopy(EntData* entity) {
  kern::BodyPtr copy;
  if (!entity || !CopyAcisBody(entity, copy) || !copy) return nullptr;
  if (!kern::FoldTransform(*copy).ok()) return nullptr;
  return copy;
}

// One sheet per face, the face left out (null: none left out). Each call
// makes new sheets: healing consumes the sheets it is given.
void AppendFaceSheets(kern::Body& body, const kern::Ref& leaveOut, std::vector<kern::BodyPtr>& sheets) {
  for (const kern::Ref& face : kern::Faces(body)) {
    if (face == leaveOut) continue;
    kern::BodyPtr sheet;
    if (kern::PieceBody(face, sheet).ok() && sheet) sheets.push_back(std::move(sheet));
  }
}

// Heals the sheets into one body; 1 with the body when it came out closed
// and sound.
short HealClosed(std::vector<kern::BodyPtr>& sheets, bool makeTolerant, kern::BodyPtr& out) {
  HealOptions options;
  options.simplify = 0;
  options.stitchTolerance = kSheetTolerance;
  options.geometryTolerance = kSheetTolerance;
  options.makeTolerant = makeTolerant ? 1 : 0;
  options.checkResult = 1;
  std::vector<kern::BodyPtr> output;
  const short result = HealAcisBody(sheets, output, options);
  if (result != kHealedClosed || output.empty() || !output.back()) return 0;
  out = std::move(output.back());
  return 1;
}

}  // namespace

short ReplaceFaceBySheets(EntData*, SolidClass* solid) {
  if (!solid) return 0;
  AcisClearInterrupt();
  kern::BodyPtr base = FoldedCopy(LinkEnd(solid, 1));
  kern::BodyPtr tool = FoldedCopy(LinkEnd(solid, 2));
  if (!base || !tool) return 0;
  const kern::Ref face = FindFaceById(base.get(), solid->data.auxId1, false);
  if (face.IsNull()) {
    AcisReportOutcome(AcisFailure(LanguageText(kReplaceFaceGoneText).c_str()), solid, nullptr);
    return 0;
  }

  kern::BodyPtr healed;
  for (const bool makeTolerant : {false, true}) {
    // The base's other faces first, then the tool's, all fresh each time.
    std::vector<kern::BodyPtr> sheets;
    AppendFaceSheets(*base, face, sheets);
    AppendFaceSheets(*tool, {}, sheets);
    if (HealClosed(sheets, makeTolerant, healed)) {
      ReplaceAcisEntity(solid, healed.release(), 0);
      return 1;
    }
    if (AcisInterrupted()) return 0;
  }
  AcisReportOutcome(AcisFailure(LanguageText(kFaceSheetsOpenText).c_str()), solid, nullptr);
  return 0;
}

short RebuildReplaceFaceBySheets(SolidClass* solid) { return ReplaceFaceBySheets(nullptr, solid); }
