#pragma once
// The analysis displays of a solid or kernel surface: the curvature plot,
// the draft-angle plot and the environment map, each switched on or off
// with a level from 0 to 100. No model record holds them: they live in
// memory beside the entity until it is destroyed, and a file read starts
// with them off.
#include <cstdint>

class EntData;

struct AnalysisDisplay {
  static constexpr int kCurvature = 0, kDraftAngle = 1, kEnvironmentMap = 2, kCount = 3;
  std::uint8_t flags[kCount] = {0, 0, 0};
  double levels[kCount] = {100.0, 100.0, 100.0};
};

// The entity's analysis displays; null while nothing was stored for it.
const AnalysisDisplay* FindAnalysisDisplay(const EntData* entity);
// The entity's analysis displays, made (all off) on first use.
AnalysisDisplay& AnalysisDisplayOf(const EntData* entity);
// The entity's displays, or the defaults when nothing was stored.
AnalysisDisplay AnalysisDisplayOrDefault(const EntData* entity);

namespace analysis_display {
extern bool gAny;
// Drops what was stored for an entity that is being destroyed.
void Forget(const EntData* entity);
}  // namespace analysis_display
