#pragma once
// What an import left out of a file, by the kind of item, and the first
// reason it gave, and the texts it cut to what a text holds: the partial
// import's box shows them.
#include <map>
#include <string>
#include <vector>

struct ImportLosses {
  std::map<std::string, int> byKind;
  std::string firstReason;
  // Texts cut, by kind: how many, and how many characters they lost.
  struct Cut {
    int texts = 0;
    long long characters = 0;
  };
  std::map<std::string, Cut> cutTexts;
  // Bytes the reader passed over that held nothing it lost, and where.
  long skippedBytes = 0;
  std::string skippedWhere;
  // Damage the reader can tell but not count, one line each.
  std::vector<std::string> notes;
  // What came in otherwise than the file has it, though nothing of it was
  // lost (a unit read as another), one line each.
  std::vector<std::string> changes;
  // Where a file cut short ends and what was read before it ("at byte 812,
  // inside an object; 2 objects read"); empty for a whole file. What followed
  // cannot be counted.
  std::string endsEarly;

  void Add(const std::string& kind, const std::string& reason, int count = 1) {
    if (count <= 0) return;
    byKind[kind] += count;
    if (firstReason.empty()) firstReason = kind + ": " + reason;
  }
  void AddCutText(const std::string& kind, long long charactersLeftOut) {
    if (charactersLeftOut <= 0) return;
    Cut& cut = cutTexts[kind];
    ++cut.texts;
    cut.characters += charactersLeftOut;
  }
  int Total() const {
    int total = 0;
    for (const auto& [kind, count] : byKind) total += count;
    return total;
  }
};
