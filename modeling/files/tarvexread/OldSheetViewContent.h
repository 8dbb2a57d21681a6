#pragma once
// What the drawing views read from an older 3D file's sheets show. A sheet
// view shows the records of its model whose tag is its filter or 0. The
// solids, surfaces, meshes and groups of bodies among them, and the curves
// it shares with other views or shows by the tag 0, become the view's
// sources, from which it draws its lines, as a view the user made of them
// does; the other entities (dimensions, texts, curves, ...) that only this
// view shows are placed in it, and those that several views show are
// copied into each of them, linked to the entity they copy.
#include <cstdint>

class AuxViewClass;

namespace tarvex {

// A drawing view made from a sheet view, waiting for what it shows.
void AddReadSheetView(AuxViewClass* view, std::int32_t model, std::int32_t tag);

// Before the import's entities join the model, while they carry their
// import tags: the placed entities and copies of every read view.
void PlaceSheetViewContent();
// After they joined it: the views' sources linked (a solid through the
// drawing solid of its history) and the views generated from them. Ends
// the list of read views.
void LinkSheetViewSources();
// Forgets the read views (an import that ends without placing them).
void ForgetReadSheetViews();

}  // namespace tarvex
