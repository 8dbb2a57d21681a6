/*
 * Makes a single pass over the entity list, opening the undo group at the first match and closing
 * it after the last, so an empty selection leaves no group and each pen is recorded before it is
 * altered.
 */
#include "cad_entities/core/commands/PenChangeToSelection.h"

#include <string>

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/commands/PenTargets.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kTextUndoBase = 893;

}  // namespace

int ApplyPenChangeToSelection(std::int16_t mode, const PenChange& change) {
  if (!gEntList || !globals || mode != kPenChangeParts) return 0;
  const Pen& from = globals->DefaultPen;
  UndoManager* undo = gUndo;
  bool grouped = false;
  int found = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!IsShownSelected(x)) continue;
    // The old count is compared, so the group is opened once; mode 2 gives text 895.
    if (found++ == 0 && undo)
      grouped = undo->BeginGroup(LanguageText(kTextUndoBase + static_cast<std::uint32_t>(mode)).c_str(), 1);
    if (grouped) undo->RecordChange(x);
    x->Draw(0);
    Pen& pen = x->Header.Pen;
    if (change.pattern) pen.SetPattern(from.GetPattern());
    if (change.weight) pen.SetWeight(from.GetWeight());
    // The pen's width setter takes the line pattern scale, as it does for the PenPatScale
    // preference.
    if (change.patternScale) pen.SetWidth(from.GetPatternScale());
    if (gSelect) gSelect->Unselect(x, 0, 1, 0);
    x->Draw(1);
  }
  if (grouped) undo->CloseGroup();
  return found;
}
