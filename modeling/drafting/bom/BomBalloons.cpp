#include "drafting/bom/BomBalloons.h"

#include <memory>
#include <new>
#include <vector>

#include "base/LanguageText.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "dimensions/BalloonDim.h"
#include "dimensions/DimCreation.h"
#include "dimensions/DimDefaults.h"
#include "drafting/AttributeClass.h"
#include "drafting/PolyClass.h"
#include "drafting/bom/AttributeValues.h"
#include "drafting/bom/BomParts.h"
#include "drafting/bom/BomSets.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kBalloonUndoText = 450;
constexpr double kStartDistance = 1e6;

// The nearest point to target over the curves; false when none answered.
bool NearestOnCurves(const std::vector<EntData*>& curves, const Pt3D& target, Pt3D* best) {
  double nearest = kStartDistance;
  bool found = false;
  for (EntData* e : curves) {
    auto* curve = dynamic_cast<CurveClass*>(e);
    if (!curve) continue;
    Pt3D foot;
    double t = 0;
    curve->ClosestPoint(0, target, &foot, nullptr, &t);
    const double d = Pt3DDistance(foot, target);
    if (d < nearest) {
      nearest = d;
      *best = foot;
      found = true;
    }
  }
  return found;
}

template <class Owned>
std::vector<EntData*> Raw(const std::vector<Owned>& list) {
  std::vector<EntData*> out;
  for (const auto& e : list) out.push_back(e.get());
  return out;
}

// The text of the part's balloon: the first index of its first set of that
// name that has one.
std::string BalloonText(EntData* part, const std::string& setName) {
  for (AttributeClass* set : AttributeSetsNamed(part, setName))
    for (const AttributeItem& item : set->Items())
      if (item.Type == AttrType::kIndex) return FormatBomInteger(item.Value);
  return {};
}

}  // namespace

Pt3D BomBalloonAnchor(EntData* part) {
  if (!part) return {0, 0, 0};
  Pt3D min, max;
  if (!part->GetOwnExtents(0, &min, &max)) return {0, 0, 0};
  std::vector<EntData*> curves;
  std::vector<EntData*> owned;
  if (dynamic_cast<CurveClass*>(part)) {
    curves.push_back(part);
  } else if (auto* solid = dynamic_cast<SolidClass*>(part)) {
    curves = Raw(solid->data.edgeCurves);
  } else if (auto* surface = dynamic_cast<ASurfClass*>(part)) {
    curves = Raw(surface->EdgeCurves);
  } else if (auto* polygon = dynamic_cast<PolyClass*>(part)) {
    polygon->ToCurves(&owned);
    curves = owned;
  } else if (auto* group = dynamic_cast<GroupClass*>(part)) {
    curves = group->LiveMembers();
  } else {
    return {0, 0, 0};
  }
  Pt3D anchor = max;
  NearestOnCurves(curves, max, &anchor);
  for (EntData* e : owned) delete e;
  return anchor;
}

int AddBomBalloons(const AttributeClass& templ) {
  if (!gEntList) return 0;
  const std::string& name = templ.GetSetName();
  BomPartList parts, shown;
  FindBomParts(name, &parts, 1, &shown);
  for (EntData* part : parts) ComputeAttributeValues(part);
  const BomSetList sets = CollectAttributeSets(parts, name);
  ComputeQuantitiesAndSums(sets);
  AssignBomIndices(sets);
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kBalloonUndoText).c_str(), 1);
  Pt3D diagonal{1, 1, 0};
  if (gWorkPlane) diagonal = gWorkPlane->GetXAxis() + gWorkPlane->GetYAxis();
  diagonal = diagonal.Normalized();
  int made = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The balloon points at what the user sees: the solid of a part entity.
    EntData* seen = shown[i] ? shown[i] : parts[i];
    const Pt3D anchor = BomBalloonAnchor(seen);
    const Pt3D points[2] = {anchor, anchor + diagonal};
    auto* balloon = new (std::nothrow) BalloonDim(DefaultDimStyle);
    if (!balloon) break;
    if (gWorkPlane) balloon->SetTextPlane(gWorkPlane->GetXAxis(), gWorkPlane->GetYAxis());
    balloon->AssignPoints(points, 2);
    balloon->Header.SetSubType(BalloonDim::kCircle);
    balloon->SetItem(0, BalloonText(parts[i], name));
    if (dynamic_cast<CurveClass*>(seen)) LINK_AddLink(seen, balloon, LINK_DIMENSION, 0, LinkFlag::kDependency);
    balloon->Regenerate();
    AssignDimensionLayer(balloon);
    if (!gEntList->Append(balloon)) {
      delete balloon;
      continue;
    }
    balloon->Draw(1);
    balloon->UndoAction(3, 0);
    ++made;
  }
  if (grouped) gUndo->CloseGroup();
  return made;
}
