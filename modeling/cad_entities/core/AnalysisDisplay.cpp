/*
 * Keeps analysis settings in a side table keyed by entity address, with gAny telling whether the
 * table may hold anything so that most lookups can skip it.
 */
#include "cad_entities/core/AnalysisDisplay.h"

#include <unordered_map>

namespace {

std::unordered_map<const EntData*, AnalysisDisplay>& Table() {
  static std::unordered_map<const EntData*, AnalysisDisplay> table;
  return table;
}

}  // namespace

namespace analysis_display {

bool gAny = false;

// Must run when an entity dies, or a new entity at the same address would inherit its settings.
void Forget(const EntData* entity) {
  auto& table = Table();
  table.erase(entity);
  gAny = !table.empty();
}

}  // namespace analysis_display

const AnalysisDisplay* FindAnalysisDisplay(const EntData* entity) {
  if (!analysis_display::gAny) return nullptr;
  const auto& table = Table();
  const auto it = table.find(entity);
  return it == table.end() ? nullptr : &it->second;
}

// The reference stays valid while other entities are added, until Forget drops this entry.
AnalysisDisplay& AnalysisDisplayOf(const EntData* entity) {
  analysis_display::gAny = true;
  return Table()[entity];
}

AnalysisDisplay AnalysisDisplayOrDefault(const EntData* entity) {
  const AnalysisDisplay* found = FindAnalysisDisplay(entity);
  return found ? *found : AnalysisDisplay{};
}
