#include "base/EquationDependencies.h"

#include <set>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// Views of the map's own texts, which stay put while a search runs.
using Names = std::vector<std::string_view>;

bool OnPath(const Names& path, std::string_view name) {
  for (const std::string_view n : path)
    if (n == name) return true;
  return false;
}

}  // namespace

void EquationDependencies::BeginRecording(const std::string& name) {
  pairs_.erase(name);
  recordingKey_ = name;
  recording_ = true;
}

void EquationDependencies::Record(const std::string& name) {
  if (recording_) Add(recordingKey_, name);
}

bool EquationDependencies::Add(const std::string& key, const std::string& value) {
  if (key.empty() || value.empty() || key.size() > kNameLimit || value.size() > kNameLimit) return false;
  const auto [first, last] = pairs_.equal_range(key);
  for (auto it = first; it != last; ++it)
    if (it->second == value) return false;
  pairs_.emplace_hint(last, key, value);
  return true;
}

void EquationDependencies::Clear() {
  pairs_.clear();
  recordingKey_.clear();
  recording_ = false;
}

bool EquationDependencies::FindCycle(const std::string& name, std::string* text) const {
  // Depth first with an explicit stack, so that a long chain cannot exhaust
  // the call stack; a name whose search ended without a cycle is not
  // searched again.
  struct Frame {
    Pairs::const_iterator next, end;
  };
  std::unordered_set<std::string_view> finished;
  Names path{name};
  std::vector<Frame> stack;
  const auto range = pairs_.equal_range(name);
  stack.push_back({range.first, range.second});
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next == top.end) {
      finished.insert(path.back());
      path.pop_back();
      stack.pop_back();
      continue;
    }
    const std::string& value = (top.next++)->second;
    if (OnPath(path, value)) {
      if (text) {
        text->clear();
        for (std::size_t i = 1; i < path.size(); ++i) (*text += path[i]) += " , ";
        *text += value;
      }
      return true;
    }
    if (finished.count(value)) continue;
    path.push_back(value);
    const auto next = pairs_.equal_range(value);
    stack.push_back({next.first, next.second});
  }
  return false;
}

void EquationDependencies::ForEachDependant(const std::string& name,
                                            const std::function<void(const std::string&)>& visit) const {
  std::multimap<std::string, std::string> dependants;
  for (const auto& [key, value] : pairs_) dependants.emplace(value, key);
  // Post-order of the dependants' graph, reversed, puts each name after
  // those it depends on.
  struct Frame {
    std::string name;
    Pairs::const_iterator next, end;
  };
  std::set<std::string> entered{name};
  std::vector<std::string> order;
  std::vector<Frame> stack;
  {
    const auto range = dependants.equal_range(name);
    stack.push_back({name, range.first, range.second});
  }
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next == top.end) {
      if (stack.size() > 1) order.push_back(top.name);
      stack.pop_back();
      continue;
    }
    const std::string& key = (top.next++)->second;
    if (!entered.insert(key).second) continue;
    const auto range = dependants.equal_range(key);
    stack.push_back({key, range.first, range.second});
  }
  for (auto it = order.rbegin(); it != order.rend(); ++it) visit(*it);
}
