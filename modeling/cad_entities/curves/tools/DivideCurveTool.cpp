// "Divide": picked curves cut into DivideCount pieces of equal length, the
// division points marked.
#include <cmath>
#include <string>

#include "base/IString.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CurveBreaks.h"
#include "cad_entities/curves/tools/CurveEditTools.h"
#include "display/DrawUtil.h"
#include "misc/DataEntryNumber.h"
#include "ui/commands/Palettes.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

std::int16_t DivideCount = 4;

void OnDivideCountEntered(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t) {
  double value = 0;
  if (!ReadDataEntryNumber(texts[0], &value)) return;
  // The upper bound is the maximum plus one because the fraction is cut off afterwards: a typed
  // 4.9 gives 4, while 0.5 is refused with a beep and leaves the count as it was. Testing before
  // the cast keeps the value within the 16-bit count.
  if (!std::isfinite(value) || value < 1 || value >= static_cast<double>(kDivideCountMax) + 1) {
    Beep(0);
    return;
  }
  DivideCount = static_cast<std::int16_t>(std::trunc(value));
}

int DivideCurvesInGroup(const std::vector<EntData*>& curves) {
  const LocalString title(curveedit::kSplitUndo);
  // Whether the group really opened is remembered, so that CloseGroup below is called only for a
  // group of this function and the curves are still divided without one.
  const bool grouped = gUndo && gUndo->BeginGroup(title.c_str() ? title.c_str() : "", 1);
  int made = 0;
  for (EntData* curve : curves) {
    if (!curve || curve->Header.Deleted) continue;
    std::vector<Pt3D> markers;
    // DivideCount is read at each call, so a number typed while the tool waits applies from the
    // next pick on.
    made += DivideCurve(curve, DivideCount, &markers);
    for (const Pt3D& p : markers) DrawUtil::DrawMarker(p, 1);
  }
  if (grouped) gUndo->CloseGroup();
  return made;
}

void DivideCurveTool() {
  if (!gSelect) return;
  const LocalString label(curveedit::kDivideCountLabel);
  const char* labels[1] = {label.c_str() ? label.c_str() : ""};
  const double values[1] = {static_cast<double>(DivideCount)};
  const std::uint8_t kinds[1] = {DataEntryKind::kInteger};
  DataEntryBar_SetFields(1, labels, values, kinds);
  DataEntryBar_SetHandler(OnDivideCountEntered, 1);
  const SelectRequest request = CurveEditRequest();
  while (ToolChanged == 0) {
    ShowStatusText(1, curveedit::kDividePrompt);
    // A failed pick goes back to the loop test, which alone decides whether the tool ends.
    if (!gSelect->SelectEntities(request, 0, 0) || ToolChanged) continue;
    std::vector<EntData*> picked;
    CollectSelection(1, &picked);
    if (picked.empty()) continue;
    DivideCurvesInGroup(picked);
    gSelect->DeselectAll(1);
  }
  // The handler is taken off on leaving, so later typing no longer reaches this tool's count.
  DataEntryBar_SetHandler(nullptr, 1);
}
