#pragma once
// The Edit Object page of one blend whose values are held edge by edge
// (fillets and chamfers along edges of a base solid): the blended edges
// with their values, up to four values of the edge chosen in the list, the
// extra value of the whole blend where its kind has one, and the chosen
// edge drawn inverted on the base solid.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/EntEditSolidPage.h"
#include "math/pt3d.h"
#include "ui/zolRect.h"

class zolFloatControl;
class zolListControl;

struct BlendEdgeItem {
  double loaded[4] = {};
  double current[4] = {};
  std::int32_t edgeId = 0;
};

// What a blend kind shows and where its values live.
struct BlendKindRow {
  enum class Access : std::uint8_t { kBlend, kChamfer, kParams3, kParams4 };
  std::int32_t kind;
  Access access;
  int values;
  // Field labels: a text id, or a literal caption where the id is 0.
  std::uint32_t labelText[4];
  const char* labelLiteral[4];
  bool angle[4];
  // The line: its prefix (text id, or literal) and one name per value.
  std::uint32_t prefixText;
  const char* prefixLiteral;
  std::uint32_t nameText[4];
  const char* nameLiteral[4];
};
// Null for a kind the page does not know.
const BlendKindRow* FindBlendKindRow(std::int32_t kind);

// Fills the item from the solid's record at index; false when the record is
// not found.
bool LoadBlendEdgeItem(SolidClass* solid, int index, BlendEdgeItem* item);
std::string FormatBlendEdgeItem(const SolidClass* solid, const BlendEdgeItem& item);
// The caption of the values of the item at index of count: "Edge", or
// "Face" for the kinds of faces, with its number of the count; a point of a
// blend by points is named as a point, with the edge its line names.
std::string BlendEdgeCaption(const SolidClass* solid, int index, int count, const BlendEdgeItem& item);
// Writes the item's changed values into its record; done tells whether the
// solid was recorded for undo already.
void ApplyBlendEdgeItem(SolidClass* solid, int index, const BlendEdgeItem& item, bool* done);

class zolSolBlendMultiEdgeEditPage : public zolSolidEditPage {
 public:
  static constexpr std::int32_t kPageId = 34;
  enum ControlId : std::int32_t {
    kLabel1 = 1400, kValue1 = 1401, kLabel2 = 1402, kValue2 = 1403, kLabel3 = 1404, kValue3 = 1405,
    kLabel4 = 1406, kValue4 = 1407, kExtraLabel = 1408, kExtra = 1409, kList = 1410, kBox = 1411
  };

  static bool IsEdgeBlend(const EntData* entity);

  zolSolBlendMultiEdgeEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  ~zolSolBlendMultiEdgeEditPage() override;

  void Activate(std::int16_t show, std::int16_t focus) override;
  bool FillControls() override;
  void ResetValues() override;
  bool AddEntity(EntData* entity) override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  void ApplyChanges() override;

  bool LoadEdges();
  void ShowEdgeList();
  void SelectEdge();
  bool CollectEdits();

  const std::vector<BlendEdgeItem>& Items() const { return items; }
  int CurrentItem() const { return current; }
  // The edge drawn now (-1 for none), with the markers drawn on it.
  std::int32_t DrawnEdge() const { return drawn.edgeId; }
  const std::vector<Pt3D>& DrawnMarkers() const { return drawn.markers; }

 private:
  struct Drawn {
    std::int32_t edgeId = -1;
    EntData* base = nullptr;
    std::vector<Pt3D> markers;
  };
  SolidClass* Blend() const;
  // Draws the item's edge (and markers) when nothing is drawn.
  void HighlightEdge(int index);
  // Draws what is drawn once more, which takes it away.
  void EraseHighlight();
  static void DrawInverted(const Drawn& d);
  // Lays the shown value rows out with a label column as wide as the widest
  // caption: two label and field pairs a row where they fit, else one; the
  // number of rows used.
  int LayOutValueRows();

  std::vector<BlendEdgeItem> items;
  int current = -1;
  std::int16_t shown[4] = {};
  zolRect listRect;
  zolRect boxRect;
  // Where the first field stood as built: the value rows are laid out from it.
  zolRect firstFieldRect;
  Drawn drawn;
  int redrawKey = 0;
  zolControl* labels[4] = {};
  zolFloatControl* fields[4] = {};
  zolControl* extraLabel = nullptr;
  zolFloatControl* extra = nullptr;
  zolListControl* list = nullptr;
  zolControl* box = nullptr;
};
