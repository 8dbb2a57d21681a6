#pragma once
// What an import left out of a file, by the kind of item, and the first
// reason it gave: the partial import's box shows both.
#include <map>
#include <string>
#include <vector>

struct ImportLosses {
  std::map<std::string, int> byKind;
  std::string firstReason;
  // Bytes the reader passed over that held nothing it lost, and where.
  long skippedBytes = 0;
  std::string skippedWhere;
  // Damage the reader can tell but not count, one line each.
  std::vector<std::string> notes;

  void Add(const std::string& kind, const std::string& reason, int count = 1) {
    if (count <= 0) return;
    byKind[kind] += count;
    if (firstReason.empty()) firstReason = kind + ": " + reason;
  }
  int Total() const {
    int total = 0;
    for (const auto& [kind, count] : byKind) total += count;
    return total;
  }
};
