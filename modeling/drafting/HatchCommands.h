#pragma once
// Making and re-patterning hatches from the selection: the hatch-now command
// and the work behind the cross-hatch dialog's Apply. Each change is one
// undo group; messages go through the application's message box, which
// answers on its own in runs without a user.
#include <cstdint>
#include <vector>

#include "drafting/HatchData.h"

class EntData;
class HatchClass;

// A hatch with the default pattern linked to the selected entities, one
// undo step; with nothing selected says so on the status line. 1 when a
// hatch was made.
int HatchFromSelection();

// Re-patterns the selected hatches (unless newOnly) and builds one new hatch
// inside the selected boundary curves, after checking that they lie in one
// plane, close into loops and do not overlap. Scale in the document's
// length unit, rotation in degrees. 1 when a hatch was changed or made.
int CrossHatch_ApplyToSelection(double scale, double rotation, const HatchPatternDef& pattern, bool newOnly);

// A hatch of the default pattern inside the curves, appended to the current
// list and regenerated; no undo group, nothing drawn. Null for no curves.
HatchClass* CrossHatch_CreateHatchFromCurves(const std::vector<EntData*>& curves, std::uint8_t subType,
                                             double scaleInches);

// What the cross-hatch dialog shows for a selection.
struct HatchSelectionSummary {
  int hatches = 0;
  int boundaries = 0;
  // The first hatch's pattern (scale in the document's unit), else none.
  HatchPatternDef pattern;
  bool namesDiffer = false;
  bool scalesDiffer = false;
  bool rotationsDiffer = false;
  bool DefaultsMode() const { return hatches == 0 && boundaries == 0; }
};
// The shown, selected hatches and boundary entities, in list order.
HatchSelectionSummary SummarizeHatchSelection();
// Whether any selected entity could bound a hatch.
bool SelectionHasHatchBoundary();
