#pragma once
// The layers of a table by name, so that a name is found without walking the
// whole tree. An entry only points at a layer: the table checks that the
// layer is still the one at that id and still has the name before it takes
// it, and rebuilds the index after changes that touch many layers at once.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cad_entities/core/LayerItem.h"

class LayerNameIndex {
 public:
  using Entry = std::pair<LayerId, const LayerItem*>;

  bool Built() const { return built_; }
  void Invalidate() {
    byName_.clear();
    built_ = false;
  }
  // Starts an empty index that Add fills.
  void StartBuilding() {
    byName_.clear();
    built_ = true;
  }
  void Add(const std::string& name, LayerId id, const LayerItem* item) {
    if (built_) byName_[name].push_back({id, item});
  }
  void Remove(const std::string& name, LayerId id) {
    const auto found = byName_.find(name);
    if (found == byName_.end()) return;
    std::erase_if(found->second, [id](const Entry& e) { return e.first == id; });
    if (found->second.empty()) byName_.erase(found);
  }
  // The layers once given the name, in the order they were added.
  const std::vector<Entry>* Find(const std::string& name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : &found->second;
  }

 private:
  std::unordered_map<std::string, std::vector<Entry>> byName_;
  bool built_ = false;
};
