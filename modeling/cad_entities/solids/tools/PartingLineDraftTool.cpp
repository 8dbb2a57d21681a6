/*
 * Builds a parting-line feature from two picks in a row, first the solid and then the curves on
 * it. A pass fills in the pull direction, a point on the parting, the links and both angles before
 * it commits, and then hands the feature to the data-entry bar. The two remembered angles are
 * shared by the bar setup, the passes and the bar's handler, which writes them back into the bound
 * feature.
 */
#include "cad_entities/solids/tools/PartingLineDraftTool.h"

#include <new>
#include <string>

#include "base/LanguageText.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/tools/FaceOptsFrame.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint8_t kPartingLineDraftToolInputLink = 4;
constexpr std::int16_t kPartingLineDraftToolMostCurves = 1000;

void PartingLineDraftToolSetupBar() {
  if (!DataEntryBarExists()) return;
  // The texts are held in named strings because the labels are bare pointers into them and must
  // live until the fields are set. The field order, first angle and then second, is the one the
  // handler reads back.
  const std::string first = LanguageText(kPartingAngle1Label);
  const std::string second = LanguageText(kPartingAngle2Label);
  const char* labels[] = {first.c_str(), second.c_str()};
  const double values[] = {gDraftAngle, gPartingAngle2};
  const std::uint8_t kinds[] = {DataEntryKind::kAngle, DataEntryKind::kAngle};
  DataEntryBar_SetFields(2, labels, values, kinds);
  DataEntryBar_SetHandler(PartingAnglesEntered, 1);
}

SelectRequest CurvesRequest() {
  // Starts from the current selection mask and narrows only the kinds and the count, at least 1
  // and at most 1000 curves.
  SelectRequest request = gSelect ? gSelect->Mask : SelectRequest{};
  SetPickFilter(request.KindFilter, kFilterCurves, kFilterOnly);
  request.RequiredCount = 1;
  request.MaxCount = kPartingLineDraftToolMostCurves;
  return request;
}

}  // namespace

short PartingLinePass() {
  if (!gSelect) return -1;
  ShowFaceOptsPrompt(kPartingSolidPrompt);
  // Cleared first, so that a solid left selected by the last pass is not taken as this one's base.
  gSelect->DeselectAll(1);
  if (!gSelect->SelectEntities(SolidPickRequest(), 0, 0) || gSelect->Count() == 0 || ToolChanged) return -1;
  EntData* base = gSelect->SelList()[0].Entity;
  if (!base) return -1;
  ShowFaceOptsPrompt(kPartingCurvesPrompt);
  if (!gSelect->SelectEntities(CurvesRequest(), 0, 0) || ToolChanged) return -1;
  std::vector<EntData*> parting;
  // The base may still stand in the list from the first pick; it is skipped so that it is not
  // linked a second time as a parting curve.
  for (const PickRecord& record : gSelect->SelList())
    if (record.Entity && record.Entity != base) parting.push_back(record.Entity);
  if (parting.empty()) return -1;
  auto* feature = new (std::nothrow) SolidClass;
  if (!feature) return 0;
  Pt3D point{0, 0, 0};
  Pt3D direction = gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1};
  // The direction falls back in steps: the normal of a surface picked first, if it has a length,
  // else the work plane's normal, else +Z. The point stays at the origin unless that surface has
  // definition points.
  if (auto* sheet = dynamic_cast<SurfClass*>(parting[0]); sheet && sheet->Header.IsType(EntKind::kSurface)) {
    if (sheet->Normal.Length() > 0) direction = sheet->Normal;
    if (sheet->NumDefPts > 0 && sheet->Pts) point = sheet->Pts[0];
  }
  feature->PullDirection() = direction;
  feature->AssignPoints(&point, 1);
  LINK_AddLink(base, feature, LINK_SOLID_PARTINGLINE, 0, kPartingLineDraftToolInputLink);
  // Base and curves share one link kind and flag, so here only the order, base first, tells them
  // apart.
  for (EntData* entity : parting) LINK_AddLink(entity, feature, LINK_SOLID_PARTINGLINE, 0, kPartingLineDraftToolInputLink);
  feature->Header.SubType = kPartingLineSubtype;
  feature->FeatureValue() = gDraftAngle;
  feature->FeatureValue2() = gPartingAngle2;
  if (!CommitLocalFeature(base, feature, kPartingUndoText)) {
    gSelect->DeselectAll(1);
    return 0;
  }
  feature->Draw(1);
  if (DataEntryBarExists()) DataEntryBar_Update(feature);
  return 1;
}

void PartingLineDraftTool() {
  PartingLineDraftToolSetupBar();
  RunFaceOptsPasses(PartingLinePass);
  if (DataEntryBarExists()) DataEntryBar_SetHandler(nullptr, 1);
}

void PartingAnglesEntered(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t interim) {
  ReadFaceOptsValue(texts[0], gDraftAngle);
  ReadFaceOptsValue(texts[1], gPartingAngle2);
  // Both angles are remembered even for interim texts; the feature is touched only on a commit.
  if (interim) return;
  ReeditLocalFeature(kPartingLineSubtype, kPartingAnglesUndoText, [](SolidClass& feature) {
    feature.FeatureValue() = gDraftAngle;
    feature.FeatureValue2() = gPartingAngle2;
  });
}
