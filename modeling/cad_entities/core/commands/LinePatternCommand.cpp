#include "cad_entities/core/commands/LinePatternCommand.h"

#include <cmath>
#include <cstdint>

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/commands/PenTargets.h"
#include "dialogs/zolLinePatternDlgC.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kSelectionCaption = 3431, kDefaultCaption = 3432, kUndoText = 895;

}  // namespace

namespace LinePattern {

short RunDialog(bool* defaultChanged) {
  if (defaultChanged) *defaultChanged = false;
  if (!globals) return 0;
  Pen& defaultPen = globals->DefaultPen;
  const Pen saved = defaultPen;
  std::int16_t pattern = defaultPen.GetPattern();
  double scale = defaultPen.GetWidth();
  bool selection = false;
  if (gEntList)
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (const EntData* x = e->GetEnt(); IsShownSelected(x)) {
        selection = true;
        pattern = x->Header.Pen.GetPattern();
        scale = x->Header.Pen.GetWidth();
      }
  const double drawingScale = GetDrawingScale(nullptr);
  const double factor = std::isfinite(drawingScale) && drawingScale > 0 ? drawingScale : 1.0;
  scale *= factor;
  const std::string caption = LanguageText(selection ? kSelectionCaption : kDefaultCaption);
  if (!RunLinePatternDlg(&pattern, &scale, caption.c_str())) return 0;
  const auto chosen = static_cast<std::uint8_t>(pattern < 0 ? 0 : pattern > 255 ? 255 : pattern);
  const auto chosenScale = static_cast<float>(scale / factor);
  defaultPen.SetPattern(chosen);
  defaultPen.SetWidth(chosenScale);
  bool changedEntities = false;
  if (selection && gEntList) {
    UndoManager* undo = gUndo;
    const bool grouped = undo && undo->BeginGroup(LanguageText(kUndoText).c_str(), 1);
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      EntData* x = e->GetEnt();
      if (!IsShownSelected(x)) continue;
      if (grouped) undo->RecordChange(x);
      x->Draw(0);
      x->Header.Pen.SetPattern(chosen);
      x->Header.Pen.SetWidth(chosenScale);
      x->Draw(1);
      changedEntities = true;
    }
    if (grouped) undo->CloseGroup();
  }
  if (changedEntities)
    defaultPen = saved;
  else if (defaultChanged)
    *defaultChanged = true;
  return 1;
}

}  // namespace LinePattern
