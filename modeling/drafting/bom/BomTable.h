#pragma once
// The bill of materials drawn as a table of texts and lines, kept by a
// table entity (an attribute entity of subtype 2) that rebuilds it when a
// listed part changes.
#include <string>
#include <vector>

#include "drafting/bom/BomParts.h"
#include "drafting/bom/BomSeams.h"
#include "math/pt3d.h"

class AttributeClass;
class EntData;

// The eight layout values the table entity keeps after its items.
struct BomLayout {
  static constexpr int kValues = 8;
  int rows = 0;
  int cornerMode = 1;
  double textHeight = 0.2;
  double firstWidth = 0;
  int rowOrder = 1;
  Pt3D insertion;
};

// One width per item of the template (columns): the longest of the item
// name and its cell texts in any set, rounded up to the next multiple of 5
// characters above it, times h times 0.7.
std::vector<double> ComputeBomColumnWidths(const AttributeClass& templ, const BomSetList& sets, double textHeight);
// The table's lower-left corner for the insertion point, by corner mode:
// 1 top-left, 2 top-right, 3 bottom-right, 4 bottom-left.
Pt3D BomTableOrigin(const Pt3D& insertion, int cornerMode, double width, int rows, double rowHeight);

// The table's texts and lines in the world XY plane at the insertion
// point, then aligned to the work plane; appended to out. The line through
// the insertion point comes first and ends on it (the layout reads it back).
void BuildBomTable(const AttributeClass& templ, const BomSetList& sets, const BomLayout& layout,
                   std::vector<EntData*>* out);

// Gathers (mode 0), then builds the table for the template with the given
// settings; the new table entity (appended to the current list, linked from
// every part and to every new entity) is returned, the new texts and lines
// go to out for the caller to append. Null when no set was found.
AttributeClass* CreateBomTable(const AttributeClass& templ, const Pt3D& insertion, const BomSettings& settings,
                               std::vector<EntData*>* out);
// True when a part carries a set of that name.
bool HasBomParts(const std::string& setName);
// Without such a part, tells the user so and answers true.
bool TellWhenNoBomParts(const std::string& setName);
// The command: with no part carrying the set it says so and ends; else the
// settings dialog (Cancel ends it), then CreateBomTable;
// the texts and lines are appended in one undo group, recorded and made
// the selection. The table entity, or null.
AttributeClass* PlaceBomTable(const AttributeClass& templ, const Pt3D& insertion);

// The layout the table keeps; false when the table has none.
bool ReadBomTableLayout(const AttributeClass& table, BomLayout* layout);
// Regenerate of a table: the parts' values again, and, when sets remain,
// new texts and lines in place of the old ones (marked deleted).
bool RegenerateBomTable(AttributeClass* table);
// Lets tables regenerate through RegenerateBomTable.
void InstallBomTables();
