#pragma once
// The drawing views of a model written as the views of the file's sheet.
// A sheet view names the model it shows and a tag: it shows the records of
// that model whose tag is its own or 0. So every base drawing view gets a
// tag of its own, which the dimensions, texts and other entities placed in
// it carry (in the model's coordinates, as the view holds them); a model
// entity the views show carries 0 when every view shows it, else the tag of
// the one view that does; and what no view shows carries a tag no view
// has. The views themselves are the sheet's records: frame, camera and
// scale.
#include <cstdint>

#include "files/tarvexread/OldProductExport.h"

class EntData;

namespace tarvex {

struct ExportState;
struct OldFormatStream;

// The tag of records no sheet view shows.
constexpr std::uint8_t kNoSheetViewTag = 255;

// Chooses the sheet views of the export among the current list's base
// drawing views and the tags of what they show. The flattened export
// writes none: its sheet is the drawing itself.
void PlanSheetViews(ExportState& state);
// The tag the records of a top-level entity carry.
std::uint8_t SheetViewTagOf(const ExportState& state, const EntData* entity);
// Whether the drawing view is written as one of the sheet's views.
bool IsSheetView(const ExportState& state, const EntData* view);
// The records of what is placed in a sheet view, with the view's tag: its
// dimensions, texts and other placed entities, and its generated lines too
// when it shows nothing of the model that a reader could draw them from.
void PlanSheetViewContent(EntData* view, RecordPlan& plan);
// The file's one sheet with the chosen views; false when a field failed.
bool WriteSheetSection(OldFormatStream& stream);

}  // namespace tarvex
