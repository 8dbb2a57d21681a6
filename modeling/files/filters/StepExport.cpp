/*
 * Gathers kernel bodies from the entity list and writes them as one STEP file. ExportStep passes
 * each candidate to AddStepEntity, which picks a way to get bodies by kind and goes into groups
 * recursively. All of them fill one StepExportList, whose bodies must stay alive until the write
 * is over. The file itself is written through WriteReplacingFileAt, and kernel units are switched
 * for the whole run.
 */
#include "files/filters/StepExport.h"

#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisColor.h"
#include "acis/CurveEdges.h"
#include "acis/KernelExport.h"
#include "acis/KernelFileInfo.h"
#include "base/DataFolders.h"
#include "base/LanguageText.h"
#include "base/ProgressReport.h"
#include "base/document/FileCommands.h"
#include "base/zolList.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "files/ReplacedFile.h"
#include "files/filters/ExportPieces.h"
#include "files/filters/FilterImport.h"
#include "kernel/Step.h"
#include "preferences/PrefsMgr.h"

namespace {

constexpr std::uint32_t kCollectingText = 3995;
constexpr std::uint32_t kStepExportWritingText = 3996;
constexpr const char* kStepExportProductName = "Duzevuru";
constexpr std::uint8_t kAnyDeleted = 255;
constexpr int kBuildNumber = static_cast<int>(86.3 * 10);

// What one export writes and what it made for that.
struct StepExportList {
  // Pointers that own nothing: they lead to bodies held in made or, for curves, to the entity's
  // own body.
  std::vector<const kern::Body*> bodies;
  std::vector<kern::BodyPtr> made;  // body copies, edges and points of the export
};

// A null body is skipped, so callers pass on what they got unchecked. The raw pointer is taken
// before the move and stays valid, since moving the owner does not move the body.
void StepExportAddMade(EntData* colourFrom, kern::BodyPtr body, StepExportList& list) {
  if (!body) return;
  CopyEntityColorToBody(colourFrom, body.get());
  list.bodies.push_back(body.get());
  list.made.push_back(std::move(body));
}

// Unlike solids, a curve hands over its own body, made on demand, so it is not entered in made and
// the colour is set on that body directly.
void AddStepCurve(EntData* curve, StepExportList& list) {
  kern::Body* body = GetOrMakeAcisEntity(curve);
  if (!body) return;
  CopyEntityColorToBody(curve, body);
  list.bodies.push_back(body);
}

// Solids and kernel surfaces: a copy, so that the colour given for the file
// stays off the model's body.
void AddStepBodyCopy(EntData* entity, StepExportList& list) {
  const kern::Body* body = GetAcisEntity(entity);
  kern::BodyPtr copy;
  // An entity without a body, or whose copy fails, adds nothing and the export goes on.
  if (body && kern::Copy(*body, copy).ok()) StepExportAddMade(entity, std::move(copy), list);
}

void AddStepPolygon(EntData* polygon, StepExportList& list) {
  for (kern::BodyPtr& edge : PolygonSegmentEdges(polygon)) StepExportAddMade(polygon, std::move(edge), list);
}

void AddStepPoint(EntData* point, StepExportList& list) { StepExportAddMade(point, PlainPointBody(point), list); }

// Declared ahead because groups and entities call each other: a group inside a group is opened in
// turn.
void AddStepEntity(EntData* entity, StepExportList& list);

// Members are tested for deletion only, not with IsExportCandidate, which ExportStep applies to
// the entities of the list.
void AddStepGroupMember(EntData* member, StepExportList& list) {
  if (!member || member->Header.IsDeleted(kAnyDeleted)) return;
  AddStepEntity(member, list);
}

void AddStepGroup(EntData* group, StepExportList& list) {
  zolList members;
  if (!GroupClass::ForEachMember(group, &members)) return;
  for (int i = 0; i < members.Count(); ++i) AddStepGroupMember(static_cast<EntData*>(members.Get(i)), list);
}

void AddStepEntity(EntData* entity, StepExportList& list) {
  // A curve block outweighs the kind: such an entity is exported as a curve whatever its Kind
  // says. Kinds without a case below add nothing.
  const int exportClass = entity->HasCurveBlock() == 1 ? 1 : entity->Header.Kind;
  switch (exportClass) {
    case 1: AddStepCurve(entity, list); break;
    case EntKind::kSolid:
    case EntKind::kKernelSurface: AddStepBodyCopy(entity, list); break;
    case EntKind::kPolygon: AddStepPolygon(entity, list); break;
    case EntKind::kPoint: AddStepPoint(entity, list); break;
    case EntKind::kGroup: AddStepGroup(entity, list); break;
    default: break;
  }
}

// Fills all but the file name, which ExportStep adds. Without preferences, author and organization
// get fixed texts.
kern::StepHeader HeaderOfTheProgram() {
  kern::StepHeader header;
  if (const PrefsMgr* prefs = PrefsMgr::Get()) {
    header.author = prefs->userName;
    header.organization = prefs->company;
  } else {
    header.author = "unknown author";
    header.organization = "unknown organization";
  }
  header.preprocessorVersion = "ACIS Interop";
  header.originatingSystem = "Norwen, Incorporated";
  header.authorisation = kStepExportProductName;
  header.authorisation.append(" BY NORWEN, INCORPORATED");
  header.description = kStepExportProductName;
  header.implementationLevel = "Build ";
  header.implementationLevel.append(std::to_string(kBuildNumber));
  return header;
}

// The kernel's file information in model units for the write, put back to
// the program's defaults afterwards whatever the write did.
class KernelUnitsScope {
 public:
  KernelUnitsScope() { SetKernelUnits(1.0); }
  ~KernelUnitsScope() { PrepareKernelFileInfo(); }
  KernelUnitsScope(const KernelUnitsScope&) = delete;
  KernelUnitsScope& operator=(const KernelUnitsScope&) = delete;
};

}  // namespace

std::int16_t ExportStep(FileSpec file, std::int16_t mode, zolSTEPFilterC*) {
  // Declared first and so destroyed last: the units are put back on each way out, after the write
  // and its reports.
  KernelUnitsScope units;
  ProgressScope progress(kProgressDialog);
  progress.Report(LanguageText(kCollectingText).c_str(), 5, 1, 5);
  StepExportList list;
  // Without an entity list the set stays empty, and the file is still written.
  if (gEntList)
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (IsExportCandidate(e->GetEnt(), mode)) AddStepEntity(e->GetEnt(), list);
  progress.Report(LanguageText(kStepExportWritingText).c_str(), 5, 1, 5);
  kern::StepWriteOptions options;
  options.header = HeaderOfTheProgram();
  options.logPath = FILE_GetTempFilePath(kStepWriteLogName);
  // Taken from the requested file, as the write below goes to whatever path the lambda is handed.
  options.header.fileName = file.Name();
  // An empty string means success. On failure the writer's own text is preferred, and the general
  // text of the error code serves when it gave none.
  const std::string failure = WriteReplacingFileAt(file, [&](const std::string& at) {
    const kern::Outcome written = kern::WriteStep(list.bodies, at, options);
    return written.ok() ? std::string() : written.text.empty() ? kern::ErrorText(written.error) : written.text;
  });
  // Noted before the lists are cleared, since afterwards they would always look empty. The
  // borrowed pointers in bodies then go before the owners in made.
  const bool empty = list.bodies.empty();
  // What the export made goes now that the file is written.
  list.bodies.clear();
  list.made.clear();
  if (!failure.empty()) {
    ReportFilterFailure(file, failure, false);
    return 0;
  }
  if (empty) ReportEmptyExport(file, "STEP");
  return 1;
}
