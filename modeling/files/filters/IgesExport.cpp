/*
 * Gathers the wanted entities of the current entity list as kernel bodies and writes them to one
 * IGES file. The gathering recurses through groups and splits polygons, dimensions, hatches and,
 * for the wireframe flavour, solids into pieces, all ending up in one IgesExportList. That list
 * keeps borrowed body pointers beside the owners of whatever was made for the run, so the owners
 * have to outlive the write. ExportIges drives it: collect, derive the writer's switches from the
 * filter, write through the file-replacing step, then drop the list.
 */
#include "files/filters/IgesExport.h"

#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisColor.h"
#include "acis/CurveEdges.h"
#include "base/DataFolders.h"
#include "base/LengthUnits.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/ProgressReport.h"
#include "base/document/FileCommands.h"
#include "base/zolList.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/EdgeCurveLists.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "dimensions/DimenClass.h"
#include "display/view/View.h"
#include "drafting/HatchClass.h"
#include "files/ReplacedFile.h"
#include "files/filters/ExportPieces.h"
#include "files/filters/FilterExport.h"
#include "files/filters/FilterImport.h"
#include "files/filters/FilterOptions.h"
#include "files/filters/IgesImport.h"
#include "files/filters/zolIGSFilterC.h"
#include "kernel/Attributes.h"
#include "kernel/Iges.h"
#include "preferences/PrefsMgr.h"

namespace {

constexpr std::uint32_t kIgesExportWritingText = 821;
constexpr const char* kProductName = "Duzevuru";
// The receiving systems of the options page.
constexpr std::int32_t kAutoCadFlavour = 1, kSolidWorksFlavour = 2, kTarvex30Flavour = 3, kWireframeFlavour = 4,
                       kProEFlavour = 5, kAliasFlavour = 6;

// The entry is first turned into a unit code; a code other than the four listed is written as
// inches.
kern::IgesUnit IgesUnitOfEntry(int entry) {
  switch (UnitCodeOfEntry(entry)) {
    case kUnitFoot: return kern::IgesUnit::Foot;
    case kUnitMillimetre: return kern::IgesUnit::Millimetre;
    case kUnitCentimetre: return kern::IgesUnit::Centimetre;
    case kUnitMetre: return kern::IgesUnit::Metre;
    default: return kern::IgesUnit::Inch;
  }
}

// What one export writes and what it made for that.
struct IgesExportList {
  // Borrowed pointers, into document entities or into the two owning vectors below, so neither
  // owner may be cleared before kern::WriteIges has returned.
  std::vector<const kern::Body*> bodies;
  std::vector<kern::BodyPtr> made;                      // edges and points of the export
  std::vector<std::unique_ptr<EntData>> madeEntities;  // drawn pieces, with the bodies bound to them
};

// The colour is put on the body itself, also when the body belongs to a document entity. A null
// body is skipped, so an entity that yields none is simply absent from the file.
void AddBody(EntData* colourFrom, kern::Body* body, IgesExportList& list) {
  if (!body) return;
  CopyEntityColorToBody(colourFrom, body);
  list.bodies.push_back(body);
}

void AddMade(EntData* colourFrom, kern::BodyPtr body, IgesExportList& list) {
  if (!body) return;
  // The raw pointer goes into the list before the owner is moved; moving the owner does not move
  // the body, so the pointer stays good.
  AddBody(colourFrom, body.get(), list);
  list.made.push_back(std::move(body));
}

void AddIgesCurve(EntData* curve, IgesExportList& list) { AddBody(curve, GetOrMakeAcisEntity(curve), list); }

void AddIgesPolygon(EntData* polygon, IgesExportList& list) {
  for (kern::BodyPtr& edge : PolygonSegmentEdges(polygon)) AddMade(polygon, std::move(edge), list);
}

void AddIgesPoint(EntData* point, IgesExportList& list) { AddMade(point, PlainPointBody(point), list); }

void AddMadeEntities(std::vector<EntData*>& pieces, IgesExportList& list) {
  for (EntData* piece : pieces) {
    // Ownership is taken before the piece is looked at: a piece without a curve block stays out of
    // the file but is still freed with the list.
    list.madeEntities.emplace_back(piece);
    if (piece->HasCurveBlock() == 1) AddIgesCurve(piece, list);
  }
}

// The edge curves of a solid or kernel surface, and with the silhouette
// switch its silhouettes seen from the current view, each written in the
// entity's colour. A kernel surface needs the view for its wireframe: without
// one it is written whole, as a solid is when it gives no curves.
void AddIgesWireframe(EntData* entity, std::int16_t silhouette, IgesExportList& list) {
  const ViewClass* view = gCurView;
  if (entity->Header.Kind == EntKind::kKernelSurface && !view) {
    AddBody(entity, GetAcisEntity(entity), list);
    return;
  }
  // Silhouettes depend on where the eye is, so without a current view the switch has no effect and
  // a solid gives its edges alone.
  const bool withSilhouettes = silhouette && view;
  Pt3D eye, target;
  if (view) {
    eye = view->eye;
    target = view->target;
  }
  zolList edges, silhouettes;
  if (!EntityEdgesToCurves(entity, 0, withSilhouettes ? SilhouetteFaces::kAll : SilhouetteFaces::kNone,
                           view ? &eye : nullptr, view ? &target : nullptr, &edges,
                           withSilhouettes ? &silhouettes : nullptr)) {
    AddBody(entity, GetAcisEntity(entity), list);
    return;
  }
  for (zolList* curves : {&edges, &silhouettes})
    for (int i = 0; i < curves->Count(); ++i) {
      auto* curve = static_cast<EntData*>(curves->Get(i));
      if (!curve) continue;
      // The list owns the curve before its body is asked for, which keeps the body bound to it
      // alive until after the write.
      list.madeEntities.emplace_back(curve);
      AddBody(entity, GetOrMakeAcisEntity(curve), list);
    }
}

void AddIgesEntity(EntData* entity, std::int16_t silhouette, std::int32_t flavour, IgesExportList& list);

void AddIgesGroup(EntData* group, std::int16_t silhouette, std::int32_t flavour, IgesExportList& list) {
  zolList members;
  // Members go straight to AddIgesEntity, nested groups included, so visibility and selection are
  // tested on the group alone and not on what it holds.
  if (!GroupClass::ForEachMember(group, &members)) return;
  for (int i = 0; i < members.Count(); ++i)
    AddIgesEntity(static_cast<EntData*>(members.Get(i)), silhouette, flavour, list);
}

void AddIgesEntity(EntData* entity, std::int16_t silhouette, std::int32_t flavour, IgesExportList& list) {
  if (!entity) return;
  // A curve block outranks the kind: any entity that has one is written as a curve. A kind without
  // a case below adds nothing to the file.
  const int exportClass = entity->HasCurveBlock() == 1 ? 1 : entity->Header.Kind;
  switch (exportClass) {
    case 1: AddIgesCurve(entity, list); break;
    case EntKind::kSolid:
    case EntKind::kKernelSurface:
      if (flavour == kWireframeFlavour)
        AddIgesWireframe(entity, silhouette, list);
      else
        AddBody(entity, GetAcisEntity(entity), list);
      break;
    case EntKind::kPolygon: AddIgesPolygon(entity, list); break;
    case EntKind::kPoint: AddIgesPoint(entity, list); break;
    case EntKind::kGroup: AddIgesGroup(entity, silhouette, flavour, list); break;
    case EntKind::kDimension:
      if (auto* dimension = dynamic_cast<DimenClass*>(entity)) {
        // The vector receives raw pointers that AddMadeEntities takes over, as it does with the
        // hatch lines below; they must not be deleted here.
        std::vector<EntData*> items;
        dimension->CopyItems(items);
        AddMadeEntities(items, list);
      }
      break;
    case EntKind::kHatch:
      if (auto* hatch = dynamic_cast<HatchClass*>(entity)) {
        std::vector<EntData*> lines;
        hatch->ToLines(&lines);
        AddMadeEntities(lines, list);
      }
      break;
    default: break;
  }
}

void LogFlavourSwitches(const zolIGSFilterC& filter) {
  if (filter.WriteSilhouette && filter.FlavorExport != kWireframeFlavour)
    Log::Info("IGES: silhouettes are written only with the wireframe flavour.");
}

}  // namespace

kern::IgesWriteOptions IgesWriteSwitches(const zolIGSFilterC& filter) {
  kern::IgesWriteOptions options;
  const std::int32_t flavour = filter.FlavorExport;
  if (flavour == kAutoCadFlavour) options.receiver = "AutoCAD";
  if (flavour == kSolidWorksFlavour) options.receiver = "SolidWorks";
  // With WriteMSBO 0, flavour 2 leaves this false and flavour 4 makes it true; a non-zero
  // WriteMSBO makes it true for every flavour.
  options.solidsAsBrep = flavour == kTarvex30Flavour || flavour == kWireframeFlavour || flavour == kAliasFlavour ||
                         filter.WriteMSBO != 0;
  if (flavour == kTarvex30Flavour)
    options.write2dCurves = false;
  else if (flavour == kProEFlavour)
    options.write2dCurves = true;
  else
    options.write2dCurves = filter.Write2dCurves != 0;
  options.surfacesAsSplines = filter.WriteTrimmedSurfacesAsNurbs != 0;
  options.unit = IgesUnitOfEntry(filter.Units);
  return options;
}

bool IsIgesExportCandidate(EntData* entity, std::int16_t mode) {
  if (!entity || !entity->IsVisible()) return false;
  return mode != 3 || entity->Header.IsSelected(1);
}

std::int16_t ExportIges(FileSpec file, std::int16_t mode, zolIGSFilterC* filter) {
  std::unique_ptr<zolIGSFilterC> own;
  if (!filter) {
    // The default filter is owned by this call, so the plain pointer used from here on is valid
    // until the return.
    own = std::make_unique<zolIGSFilterC>();
    filter = own.get();
  }
  IgesExportList list;
  if (gEntList)
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (IsIgesExportCandidate(e->GetEnt(), mode))
        AddIgesEntity(e->GetEnt(), filter->WriteSilhouette, filter->FlavorExport, list);
  ProgressScope progress(kProgressDialog);
  progress.Report(LanguageText(kIgesExportWritingText).c_str(), 10, 1, 0);
  // A fresh record has readFlag 0, which is what titles the results box as a write.
  IgesTranslationStatistics() = IgesStatistics{};
  kern::IgesWriteOptions options = IgesWriteSwitches(*filter);
  if (const PrefsMgr* prefs = PrefsMgr::Get()) {
    options.author = prefs->userName;
    options.company = prefs->company;
  }
  options.system = kProductName;
  options.logPath = FILE_GetTempFilePath(kIgesWriteLogName);
  options.fileName = file.Name();
  LogFlavourSwitches(*filter);
  // The writer is given the path to write at, which need not be the file's own. An empty string
  // means success; a failure without a text of its own falls back to the kernel's error text, so
  // that it is not taken for success.
  const std::string failure = WriteReplacingFileAt(file, [&](const std::string& at) {
    const kern::Outcome written = kern::WriteIges(list.bodies, at, options);
    return written.ok() ? std::string() : written.text.empty() ? kern::ErrorText(written.error) : written.text;
  });
  // What the export made goes now that the file is written.
  list.bodies.clear();
  // Cleared after the borrowed pointers that lead here, and before the failure test, so a failed
  // write releases its pieces too.
  list.made.clear();
  list.madeEntities.clear();
  if (!failure.empty()) {
    ReportFilterFailure(file, failure, false);
    return 0;
  }
  return 1;
}
