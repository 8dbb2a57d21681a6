#pragma once
// Whether a kernel surface is used turned over (its reversed mark). The
// surfaces lie above the solids, so the shell installs the answer; without
// it every sheet is used as its body lies.
class EntData;

using SheetReversedQuery = bool (*)(const EntData* sheet);
void SetSheetReversedQuery(SheetReversedQuery query);
// False for null, for anything but a kernel surface, and without the query.
bool SheetReversed(const EntData* sheet);
