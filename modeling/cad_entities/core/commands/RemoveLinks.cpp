/*
 * Cuts the links of the selected, visible entities once the question is confirmed, one entity at a
 * time through RemoveLinksOf. A solid keeps one tie: the history link to its companion is taken
 * out before Relink and added anew afterwards. No step here is recorded for undo, and the command
 * ends by clearing the recorder.
 */
#include "cad_entities/core/commands/RemoveLinks.h"

#include <string>

#include "base/document/FileDocumentHooks.h"
#include "base/LanguageText.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SolidHooks.h"
#include "cad_entities/core/UndoRecorder.h"
#include "misc/SelectSet.h"
#include "ui/commands/Palettes.h"

namespace {

constexpr int kRemoveLinksTextNothingSelected = 696;
constexpr std::uint32_t kTextQuestion = 928;
constexpr std::uint32_t kTextQuestion2 = 929;
constexpr std::uint32_t kRemoveLinksTextTitle = 930;

// Searches both entities in turn, since either may hold a record; the inner loop ends because a
// found record is unchained before the next search.
void RemoveKindBetween(EntData* a, EntData* b, std::uint8_t kind) {
  for (EntData* holder : {a, b}) {
    const EntData* other = holder == a ? b : a;
    while (LinkRecord* r = LINK_FindLink(other, holder, kind)) {
      LINK_Unchain(holder, r);
      LINK_FreeChain(r);
    }
  }
}

void RemoveLinksOf(EntData* entity) {
  EntData* companion = entity->Header.Kind == EntKind::kSolid ? SolidChainCompanion(entity) : nullptr;
  // A solid that is its own companion counts as having none, so it gets no link to itself.
  if (companion == entity) companion = nullptr;
  if (companion) RemoveKindBetween(entity, companion, LINK_SOLID_HISTORY);
  entity->Relink(false, true);
  if (companion) LINK_AddLink(entity, companion, LINK_SOLID_HISTORY, 0, LinkFlag::kDependency);
}

}  // namespace

void RemoveLinksCommand() {
  if (!gEntList) return;
  if (CountSelected(0) == 0) {
    ShowStatusText(1, kRemoveLinksTextNothingSelected);
    return;
  }
  const std::string question = LanguageText(kTextQuestion) + "\n" + LanguageText(kTextQuestion2);
  if (!FILE_Ask(kMessageBoxQuestion, question.c_str(), LanguageText(kRemoveLinksTextTitle).c_str())) return;
  RedrawBracket(1);
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (x && x->Header.Selected && x->IsVisible()) RemoveLinksOf(x);
  }
  RedrawBracket(2);
  if (gUndoRecorder) gUndoRecorder->ClearAll();
}
