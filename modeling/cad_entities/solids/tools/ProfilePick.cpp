#include "cad_entities/solids/tools/ProfilePick.h"

#include <new>
#include <span>
#include <string>

#include "acis/AcisBinding.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/zolList.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/SketchLinks.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/CurveClosure.h"
#include "cad_entities/curves/CurveListChecks.h"
#include "cad_entities/curves/PlanarRegions.h"
#include "cad_entities/misc/FontTable.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "misc/DataEntryBar.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kNotPlanarText = 5021, kNotPlanarTitle = 5022, kNotPlanarQuestion = 5717;
constexpr std::uint32_t kUnknownFontText = 5023, kUnknownFontTitle = 5024;
constexpr std::uint32_t kShowOpenEndsText = 5282, kOpenProfileTitle = 5283;
constexpr std::uint32_t kOpenEndsExplained[] = {5284, 5285, 5286};
constexpr std::uint32_t kOverlapText = 1018, kOverlapTitle = 1019;
constexpr std::uint32_t kOpenEndsUndo = 3367;
// The solid sub-items a profile pick reports: faces.
constexpr std::uint32_t kProfilePickFaces = 0x4;

TextFontQuery gTextFontQuery = nullptr;

void ProfilePickDeselectAll() {
  if (gSelect) gSelect->DeselectAll(1);
}

bool IsBodyEntity(const EntData* e) {
  return e->Header.IsType(EntKind::kSolid) || e->Header.IsType(EntKind::kKernelSurface);
}

bool IsProfileCurve(const EntData* e) {
  return e->HasCurveBlock() == 1 || e->Header.IsType(EntKind::kPolygon);
}

EntData* At(zolList* list, int i) { return static_cast<EntData*>(list->Get(i)); }

// The curves that give a sketch solid its shape: its member curves (its
// plane, points and dimensions bound nothing).
void SketchCurves(EntData* sketchSolid, zolList* curves) {
  EntityList members;
  CollectSketchMembers(members, sketchSolid);
  for (EntData* e : members)
    if (GeometryClass(e) == 1 && e->HasCurveBlock() == 1) curves->Add(e);
}

// The sketch solid as the profile, when its curves close.
short FromSketch(EntData* sketch, EntData** profile) {
  *profile = sketch;
  zolList curves;
  SketchCurves(sketch, &curves);
  if (curves.Count() > 0 && CurveChain::Connect(&curves, nullptr) == 0) {
    ReportOpenProfile(&curves);
    return 0;
  }
  return 1;
}

short FromBodyEntity(EntData* entity, const PickRecord& record, EntData** profile, std::int32_t* faceId) {
  *faceId = record.HitCount > 0 ? record.Hits.front() : 0;
  if (!IsSketchSolid(entity)) return MakeFaceProfile(entity, *faceId, profile);
  *faceId = 0;
  return FromSketch(entity, profile);
}

// The sketch every picked curve is a member of; null when one is of none or
// they are of different sketches.
EntData* SketchOfCurves(std::span<const PickRecord> records) {
  EntData* sketch = nullptr;
  for (const PickRecord& record : records) {
    EntData* e = record.Entity;
    if (!e || e->Header.Deleted || !IsProfileCurve(e)) continue;
    EntData* own = FindDrivenSolid(e);
    if (!IsSketchSolid(own) || (sketch && own != sketch)) return nullptr;
    sketch = own;
  }
  return sketch;
}

// The region bounded by the chains of the curves, listed and owned.
short RegionFromCurves(zolList* curves, EntData** profile, std::int32_t* faceId, short preselected) {
  auto* region = new (std::nothrow) ASurfClass();
  if (!region) return ReportOverlappingCurves(curves);
  region->Header.SetSubType(ASURF_PROFILE);
  region->Options[0] = kRegionProfileBuildMode;
  int value = 0;
  if (!CurveChain::Order(curves, region, &value, 0) || !gEntList || !gEntList->Append(region)) {
    if (preselected) ProfilePickDeselectAll();
    delete region;
    return 0;
  }
  region->Header.Member = 1;
  *profile = region;
  *faceId = 0;
  return 1;
}

}  // namespace

void SetTextFontQuery(TextFontQuery query) { gTextFontQuery = query; }

short PickProfile(SelectRequest* request, EntData** profile, std::int32_t* faceId, short allowText,
                  short askIfNotPlanar) {
  if (!request || !profile || !faceId || !gSelect) return 0;
  *profile = nullptr;
  *faceId = 0;
  *request = gSelect->Mask;
  request->OnePass = 1;
  SetPickFilter(request->KindFilter, EntKind::kPolygon, kFilterOnly);
  for (const int kind : {static_cast<int>(kFilterCurves), EntKind::kSolid, EntKind::kKernelSurface, EntKind::kGroup})
    SetPickFilter(request->KindFilter, static_cast<std::int16_t>(kind), kFilterAllow);
  if (allowText) SetPickFilter(request->KindFilter, EntKind::kText, kFilterAllow);
  request->PickFlags = kProfilePickFaces;
  request->UseSelection = SelectionHoldsProfileKind() == 1 ? 1 : 0;
  request->LinkedFeatures = 1;
  if (!gSelect->SelectEntities(*request, 1, 0)) return 0;
  DataEntryBar_Clear();
  return MakeProfileFromSelection(profile, faceId, request->UseSelection ? 1 : 0, askIfNotPlanar) ? 1 : 0;
}

short MakeProfileFromSelection(EntData** profile, std::int32_t* faceId, short preselected, short askIfNotPlanar) {
  if (!profile || !faceId || !gSelect) return 0;
  *faceId = 0;
  gSelect->ExpandToCurves(EntKind::kGroup);
  const auto records = gSelect->SelList();
  if (preselected && records.size() == 1 && records.front().Entity) {
    EntData* only = records.front().Entity;
    zolList single;
    single.Add(only);
    if (!only->Header.Deleted && only->HasCurveBlock() == 1 && CurveChain::CheckClosed(&single, nullptr, 0) == 0) {
      ProfilePickDeselectAll();
      return 0;
    }
  }
  for (const PickRecord& record : records) {
    EntData* entity = record.Entity;
    if (!entity || entity->Header.Deleted) continue;
    if (entity->Header.IsType(EntKind::kText)) {
      *profile = entity;
      const short fontKnown = CheckTextFont(entity);
      if (!fontKnown) ProfilePickDeselectAll();
      return fontKnown;
    }
    if (IsBodyEntity(entity)) return FromBodyEntity(entity, record, profile, faceId);
  }
  // Curves of a sketch stand for the whole sketch.
  if (EntData* sketch = SketchOfCurves(records)) return FromSketch(sketch, profile);
  zolList curves;
  for (const PickRecord& record : gSelect->SelList())
    if (record.Entity && !record.Entity->Header.Deleted && IsProfileCurve(record.Entity) &&
        !curves.Find(record.Entity))
      curves.Add(record.Entity);
  if (curves.Count() == 0) return ReportOverlappingCurves(&curves);
  if (CurveChain::Connect(&curves, nullptr) == 0) {
    if (preselected)
      ProfilePickDeselectAll();
    else
      ReportOpenProfile(&curves);
    return 0;
  }
  if (CheckProfilePlanar(&curves, 0) == 0) {
    if (!askIfNotPlanar) {
      ProfilePickDeselectAll();
      return 0;
    }
    const std::string question = LanguageText(kNotPlanarText) + "\n" + LanguageText(kNotPlanarQuestion);
    if (!ShowMessageBox(kMessageBoxQuestion, question.c_str(), LanguageText(kNotPlanarTitle).c_str())) {
      ProfilePickDeselectAll();
      return 0;
    }
  }
  return RegionFromCurves(&curves, profile, faceId, preselected);
}

short MakeFaceProfile(EntData* source, std::int32_t faceId, EntData** profile) {
  if (!source || !profile || faceId == 0) return 0;
  *profile = nullptr;
  auto* surface = new (std::nothrow) ASurfClass();
  if (!surface) return 0;
  if (!gEntList || !gEntList->Append(surface)) {
    delete surface;
    return 0;
  }
  LINK_AddLink(source, surface, LINK_COPY, 0, 1);
  surface->Header.SetSubType(ASURF_FACE_COPY);
  surface->Header.Member = 1;
  surface->IntParams[0] = faceId;
  *profile = surface;
  const int id = faceId;
  if (!ExtractFaceSheet(source, &id, surface)) {
    LINK_RemoveLinks(surface, false, false);
    surface->Header.SetDeleted(2);
    *profile = nullptr;
    return 0;
  }
  return 1;
}

short ReportOpenProfile(zolList* curves) {
  std::string explained;
  for (const std::uint32_t id : kOpenEndsExplained) {
    if (!explained.empty()) explained += "\n";
    explained += LanguageText(id);
  }
  const std::string title = LanguageText(kOpenProfileTitle);
  if (!ShowMessageBox(kMessageBoxQuestion, LanguageText(kShowOpenEndsText).c_str(), title.c_str())) return 1;
  ShowMessageBox(kMessageBoxInformation, explained.c_str(), title.c_str());
  ProfilePickDeselectAll();
  if (!curves) return 0;
  zolList markers;
  CurveChain::Connect(curves, &markers);
  if (markers.Count() == 0) return 0;
  ProfilePickDeselectAll();
  if (gUndo) gUndo->BeginGroup(LanguageText(kOpenEndsUndo).c_str(), 1);
  for (int i = 0; i < markers.Count(); ++i) {
    EntData* marker = At(&markers, i);
    if (!marker) continue;
    if (!gEntList || !gEntList->Append(marker)) {
      delete marker;
      continue;
    }
    // The markers are plain point entities whose class records nothing of
    // its own: their creation is recorded here.
    if (gUndoRecorder) gUndoRecorder->RecordCreate(marker, 0);
    marker->SetColor(255, 0, 0);
    marker->Header.SetSelected(1);
    marker->Draw(1);
  }
  if (gUndo) gUndo->CloseGroup();
  return 0;
}

short ReportOverlappingCurves(zolList* curves) {
  if (curves && curves->Count() > 1 && CurveList::FindOverlap(curves, 1) != 0)
    ShowMessageBox(kMessageBoxInformation, LanguageText(kOverlapText).c_str(), LanguageText(kOverlapTitle).c_str());
  return 0;
}

short CheckProfilePlanar(zolList* curves, short tell) {
  if (curves && CurveList::IsCoplanar(curves, 1) != 0) return 1;
  if (tell)
    ShowMessageBox(kMessageBoxInformation, LanguageText(kNotPlanarText).c_str(), LanguageText(kNotPlanarTitle).c_str());
  return 0;
}

short CheckTextFont(EntData* text) {
  const short font = text && gTextFontQuery ? gTextFontQuery(text) : -1;
  if (font >= 0 && FontTable::HasId(font)) return 1;
  ShowMessageBox(kMessageBoxInformation, LanguageText(kUnknownFontText).c_str(),
                 LanguageText(kUnknownFontTitle).c_str());
  return 0;
}

short SelectionHoldsProfileKind() {
  if (!gEntList) return 0;
  short answer = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (!entity || !entity->Header.Selected || !entity->IsVisible()) continue;
    answer = entity->HasCurveBlock() == 1 || entity->Header.IsType(EntKind::kPolygon) ||
                     entity->Header.IsType(EntKind::kGroup) || entity->Header.IsType(EntKind::kText)
                 ? 1
                 : 0;
  }
  return answer;
}

void LinkProfileSources(EntData* profile, std::vector<EntData*>* out) {
  if (!profile || IsSketchSolid(profile) || !gSelect) return;
  const bool linksNothing = profile->Header.IsType(EntKind::kText) ||
                            (profile->Header.IsType(EntKind::kKernelSurface) &&
                             profile->Header.SubType == ASURF_FACE_COPY);
  for (const PickRecord& record : gSelect->SelList()) {
    EntData* entity = record.Entity;
    if (!entity) continue;
    if (!linksNothing && entity != profile) LINK_AddLink(entity, profile, LINK_PROFILE, 0, 1);
    if (out) out->push_back(entity);
  }
}

void DiscardProfile(EntData* profile) {
  if (!profile || IsSketchSolid(profile) || profile->Header.IsType(EntKind::kText)) return;
  LINK_RemoveLinks(profile, false, false);
  profile->Header.SetDeleted(2);
}
