#include "files/dxf/DxfPlacedCount.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "files/dxf/OdDbDatabase.h"

namespace {

class PlacedCounter {
 public:
  PlacedCounter(const OdDbDatabase& database, std::uint64_t limit) : database_(database), limit_(limit) {}

  // The entities the block places, its own and those of the blocks it
  // references; worked out without recursion, so that any depth of nesting
  // is counted.
  std::uint64_t Of(const OdDbBlockTableRecord* block) {
    if (const auto found = counts_.find(block); found != counts_.end()) return found->second;
    struct Step {
      const OdDbBlockTableRecord* block;
      std::size_t next;
      std::uint64_t sum;
    };
    std::vector<Step> stack{{block, 0, 0}};
    // A block met again while it is being counted places itself: it adds 0.
    counts_[block] = 0;
    while (!stack.empty()) {
      Step& step = stack.back();
      const auto& entities = step.block->entities();
      if (step.next == entities.size()) {
        const std::uint64_t total = step.sum;
        counts_[step.block] = total;
        stack.pop_back();
        if (!stack.empty()) stack.back().sum = Add(stack.back().sum, total);
        continue;
      }
      const OdDbEntity& entity = *entities[step.next++];
      const OdDbBlockTableRecord* inner = Referenced(entity);
      if (!inner) {
        step.sum = Add(step.sum, 1);
        continue;
      }
      if (const auto found = counts_.find(inner); found != counts_.end()) {
        step.sum = Add(step.sum, found->second);
        continue;
      }
      counts_[inner] = 0;
      stack.push_back({inner, 0, 0});
    }
    return counts_[block];
  }

  std::uint64_t Add(std::uint64_t a, std::uint64_t b) const { return a >= limit_ - std::min(b, limit_) ? limit_ : a + b; }

 private:
  const OdDbBlockTableRecord* Referenced(const OdDbEntity& entity) const {
    if (!entity.isKindOf(OdDbBlockReference::desc())) return nullptr;
    return database_.findBlock(static_cast<const OdDbBlockReference&>(entity).blockName());
  }

  const OdDbDatabase& database_;
  std::uint64_t limit_;
  std::unordered_map<const OdDbBlockTableRecord*, std::uint64_t> counts_;
};

}  // namespace

std::uint64_t DxfPlacedEntityCount(const OdDbDatabase& database, std::uint64_t limit) {
  PlacedCounter counter(database, limit);
  std::uint64_t total = 0;
  for (const auto& block : database.blocks())
    if (block->isLayout()) total = counter.Add(total, counter.Of(block.get()));
  return total;
}
