// A specification given to the entities of a selection; a material may go to
// faces of solids instead, one render-property record per solid.
#include <algorithm>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderProps.h"
#include "undo/UndoAction.h"

namespace {

constexpr int kPromptText = 5840, kQuestionText = 5854, kQuestionEndText = 5855, kTitleText = 5782;
constexpr short kMainPalette = 100;
constexpr int kMaxFacePicks = 1000;

void (*gFacePickStart)() = nullptr;

// Nothing selected: the user picks faces of solids until the pick loop
// ends or the tool is interrupted.
void PickFaces(SelectSet& selection) {
  const PickLoopHooks hooks = GetPickLoopHooks();
  if (gFacePickStart) gFacePickStart();
  if (globals) globals->CommandGroup = kMainPalette;
  if (hooks.showPrompt) hooks.showPrompt(1, LanguageText(kPromptText));
  for (;;) {
    SelectRequest request = selection.Mask;
    request.PickFlags = 4;
    request.RequiredCount = 0;
    request.MaxCount = kMaxFacePicks;
    SetPickFilter(request.KindFilter, 0, kFilterClearAll);
    SetPickFilter(request.KindFilter, EntKind::kSolid, kFilterAllow);
    selection.DeselectAll(1);
    if (selection.SelectEntities(request, 1, 0)) break;
    if (!hooks.interrupt || *hooks.interrupt) break;
  }
}

// The other face materials of the solid lose the faces the new one takes;
// one that would lose all of them is kept empty or deleted, as the user says.
void TakeFacesFromOthers(EntData* solid, const zolRenderProps* made, const std::vector<std::int32_t>& faces) {
  std::vector<zolRenderProps*> sharing;
  for (LinkRecord* r = solid->Links; r; r = r->next) {
    if (r->kind != LINK_RENDER_PROPS || r->direction != 1 || !r->other) continue;
    auto* other = dynamic_cast<zolRenderProps*>(r->other);
    if (!other || other == made || other->Header.Deleted || !other->GetMaterial()) continue;
    const std::vector<std::int32_t>& theirs = other->GetMaterial()->FaceIds();
    if (std::any_of(faces.begin(), faces.end(),
                    [&](std::int32_t f) { return std::find(theirs.begin(), theirs.end(), f) != theirs.end(); }))
      sharing.push_back(other);
  }
  for (zolRenderProps* other : sharing) {
    std::vector<std::int32_t>& theirs = other->GetMaterial()->FaceIds();
    const auto shared = std::count_if(theirs.begin(), theirs.end(), [&](std::int32_t f) {
      return std::find(faces.begin(), faces.end(), f) != faces.end();
    });
    if (static_cast<std::size_t>(shared) == theirs.size()) {
      char name[256] = {};
      const char* given = other->GetName(name, sizeof name);
      const std::string question = std::string(given ? given : "") + LanguageText(kQuestionText) + "\n" +
                                   LanguageText(kQuestionEndText);
      if (RunMessageBoxDlg(question.c_str(), LanguageText(kTitleText).c_str(), 4) == 0) {
        other->UndoAction(UNDO_FLAG, 1);
        other->Header.SetDeleted(1);
        continue;
      }
    }
    other->UndoAction(UNDO_MISC_DATA, 0);
    std::erase_if(theirs, [&](std::int32_t f) { return std::find(faces.begin(), faces.end(), f) != faces.end(); });
  }
}

// A face material of its own for the solid.
int AssignFaces(EntData* solid, const zolRenderSpec& spec, const std::vector<std::int32_t>& faces) {
  auto* material = new (std::nothrow) zolRenderMaterial(spec);
  if (!material) return 0;
  material->SetWholeEntity(0);
  material->FaceIds() = faces;
  auto* made = new (std::nothrow) zolRenderProps(material, kRenderPropsTag);
  if (!made) {
    delete material;
    return 0;
  }
  if (!gEntList || !gEntList->Append(made)) {
    delete made;
    return 0;
  }
  LINK_AddLink(solid, made, LINK_RENDER_PROPS, 0, LinkFlag::kDependency);
  made->UndoAction(UNDO_REMOVE, 0);
  made->UndoAction(UNDO_MISC_DATA, 0);
  TakeFacesFromOthers(solid, made, faces);
  return 1;
}

}  // namespace

void SetMaterialFacePickStart(void (*start)()) { gFacePickStart = start; }

int zolRenderSpec::AssignToEntities(SelectSet* selection, zolRenderSpec* spec) {
  zolRenderSpec* given = spec ? spec : this;
  int assigned = 0;
  if (!selection) return 0;
  if (FaceMode && selection->Count() == 0) PickFaces(*selection);
  const bool material = dynamic_cast<zolMaterialSpec*>(given) != nullptr;
  // Solids in the order they were first picked, each with its faces.
  std::vector<std::pair<EntData*, std::vector<std::int32_t>>> solids;
  for (const PickRecord& record : selection->SelList()) {
    EntData* entity = record.Entity;
    if (!entity) continue;
    if (FaceMode && material && entity->Header.Kind == EntKind::kSolid) {
      EntData* key = SolidFeatureRebuild(entity, 1);
      if (!key) key = entity;
      auto it = std::find_if(solids.begin(), solids.end(), [&](const auto& s) { return s.first == key; });
      if (it == solids.end()) it = solids.insert(solids.end(), {key, {}});
      for (std::int32_t i = 0; i < record.HitCount && i < record.HitCapacity(); ++i)
        if (record.Hits[i] >= 1) it->second.push_back(record.Hits[i]);
      continue;
    }
    assigned += given->AssignToEntity(entity);
  }
  for (const auto& [solid, faces] : solids) assigned += AssignFaces(solid, *given, faces);
  if (FaceMode) {
    const PickLoopHooks hooks = GetPickLoopHooks();
    if (hooks.interrupt) *hooks.interrupt = 1;
  }
  return assigned;
}
