/*
 * Runs the line pattern dialog on the values of the selection or of the default pen. The choice is
 * first written to the default pen and then applied to the selected entities; if that changes at
 * least one of them, the default pen gets its saved state back.
 */
#include "cad_entities/core/commands/LinePatternCommand.h"

#include <cmath>

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/commands/PenChangeToSelection.h"
#include "cad_entities/core/commands/PenTargets.h"
#include "dialogs/zolLinePatternDlgC.h"

namespace {

constexpr std::uint32_t kSelectionCaption = 3431, kDefaultCaption = 3432;

// A sheet without a usable scale draws at 1.
double DrawingScale() {
  const double s = GetDrawingScale(nullptr);
  return std::isfinite(s) && s > 0 ? s : 1.0;
}

}  // namespace

namespace LinePattern {

int QuerySelection(std::int16_t* pattern, double* scale) {
  int n = 0;
  const Pen* pen = globals ? &globals->DefaultPen : nullptr;
  if (gEntList)
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (const EntData* x = e->GetEnt(); IsShownSelected(x)) {
        ++n;
        // Overwritten by each match, so the last shown, selected entity of the list supplies the
        // values.
        pen = &x->Header.Pen;
      }
  if (pattern) *pattern = pen ? pen->GetPattern() : 0;
  // The dialog works with the scale as drawn: a pen scale of 1.5 at a drawing scale of 2 is shown
  // as 3.
  if (scale) *scale = (pen ? pen->GetPatternScale() : 1.0) * DrawingScale();
  return n;
}

}  // namespace LinePattern

short ChooseLinePatternCommand(bool* defaultChanged) {
  if (defaultChanged) *defaultChanged = false;
  if (!globals) return 0;
  Pen& defaultPen = globals->DefaultPen;
  const Pen saved = defaultPen;
  std::int16_t pattern = 0;
  double scale = 1.0;
  const int n = LinePattern::QuerySelection(&pattern, &scale);
  const std::string caption = LanguageText(n > 0 ? kSelectionCaption : kDefaultCaption);
  if (!RunLinePatternDlg(&pattern, &scale, caption.c_str())) return 0;
  // Limited to 0 to 255 before the cast, which would otherwise wrap: 256 would become 0.
  defaultPen.SetPattern(static_cast<std::uint8_t>(pattern < 0 ? 0 : pattern > 255 ? 255 : pattern));
  defaultPen.SetWidth(static_cast<float>(scale / DrawingScale()));
  bool changed = true;
  if (n > 0 && ApplyPenChangeToSelection(kPenChangeParts, {true, false, true}) > 0) {
    defaultPen = saved;
    changed = false;
  }
  if (defaultChanged) *defaultChanged = changed;
  return 1;
}
