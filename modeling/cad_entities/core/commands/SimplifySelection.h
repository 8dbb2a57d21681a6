#pragma once
// The Simplify command: each selected solid or kernel surface whose body
// simplification removes free-form faces is replaced by a simplified copy,
// with its links moved over, as one undo group; the user is told how many
// faces and curves were looked at and changed.
#include <string>

struct SimplifyReport {
  long freeFormBefore = 0;
  long analyticBefore = 0;
  long freeFormAfter = 0;
  long curvesLookedAt = 0;
  long curvesSimplified = 0;
};

// Runs the command and shows its report; answers the counts.
SimplifyReport SimplifySelection();
// The report's text; empty when there is nothing to tell.
std::string SimplifyReportText(const SimplifyReport& report);

// What simplifies one body (the kernel's by default; null restores it):
// counts and answer as SimplifyBody of the kernel bridge.
class EntData;
using BodySimplifyFn = short (*)(EntData* entity, int counts[4]);
void SetBodySimplifier(BodySimplifyFn simplify);
