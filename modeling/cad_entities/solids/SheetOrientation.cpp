/*
 * Answers whether a sheet is reversed through one file-wide function pointer, which refuses every
 * sheet until a query is installed.
 */
#include "cad_entities/solids/SheetOrientation.h"

#include "cad_entities/core/EntData.h"

namespace {
SheetReversedQuery gQuery = nullptr;
}  // namespace

void SetSheetReversedQuery(SheetReversedQuery query) { gQuery = query; }

bool SheetReversed(const EntData* sheet) {
  return sheet && gQuery && sheet->Header.IsType(EntKind::kKernelSurface) && gQuery(sheet);
}
