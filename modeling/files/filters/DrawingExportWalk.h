#pragma once
// What the drawing exports (Illustrator, CGM) share: which entities of the
// current list they write, and the simple entities that draw a group, a
// dimension, a drawing view or the boundary of a solid or kernel surface.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "math/RGBColor.h"

class EntData;

// (scope 3) selected, visible, owned by nothing, and of a kind the drawing
// exports write; meshes only when withMeshes is set.
bool IsDrawingExportEntity(EntData* entity, std::int16_t scope, bool withMeshes);
// The group's direct members in order.
std::vector<EntData*> GroupMembers(EntData* group);
// The copies that draw a dimension or the sheet entities of a drawing view
// (owned by the result); empty for other kinds.
std::vector<std::unique_ptr<EntData>> DrawnItems(EntData* entity);
// The edge, silhouette and iso curves of a solid or kernel surface.
std::vector<EntData*> BoundaryCurves(EntData* entity);

// The local time in the fixed 24-character form of the file headers
// ("Thu Dec 31 01:02:03 2026"), in English whatever the locale.
std::string ExportDateText();

// An entity drawn for the time being in another colour.
class ColourOverride {
 public:
  ColourOverride(EntData* entity, RGBColor colour);
  ~ColourOverride();
  ColourOverride(const ColourOverride&) = delete;
  ColourOverride& operator=(const ColourOverride&) = delete;

 private:
  EntData* entity_;
  RGBColor saved_;
};
