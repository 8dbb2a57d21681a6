#include <map>

#include "dimensions/DimTypeOps.h"

namespace {

std::map<int, const DimTypeOps*>& Replaced() {
  static std::map<int, const DimTypeOps*> rows;
  return rows;
}

}  // namespace

const DimTypeOps* DimTypeOpsFor(int subtype) {
  const auto& rows = Replaced();
  if (!rows.empty()) {
    if (auto it = rows.find(subtype); it != rows.end()) return it->second;
  }
  return FindDimTypeOps(subtype);
}

void ReplaceDimTypeOps(int subtype, const DimTypeOps* ops) {
  if (ops)
    Replaced()[subtype] = ops;
  else
    Replaced().erase(subtype);
}
