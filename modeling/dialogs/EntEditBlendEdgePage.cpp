/*
 * Shows and edits the values of one solid blend, record by record. A table keyed by feature kind
 * says which getter and setter of the solid serve a record, how many values it has and how they
 * are labelled. LoadEdges copies the records into items, SelectEdge brings the chosen item to the
 * fields, CollectEdits takes typed numbers into the current item, and ApplyChanges writes the
 * items back, so edits wait in the items until then. The chosen edge is drawn inverted on the base
 * solid, and drawing it a second time removes it.
 */
#include "dialogs/EntEditBlendEdgePage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "acis/AcisDraw.h"
#include "acis/EdgeEvaluation.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/NumberText.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidHistory.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EntEditDlg.h"
#include "display/FeedbackRedraw.h"
#include "display/Win2D.h"
#include "display/WindowDevice.h"
#include "display/view/View.h"
#include "math/MathUtil.h"
#include "plat/control.h"
#include "preferences/DrawingPrefs.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"

namespace {

using Access = BlendKindRow::Access;

// Bits tested within the feature kind: 0xE00100 carries all three, 0x400800 only kEdgeByEdge.
constexpr std::int32_t kEdgeByEdge = 0x400000, kHasExtra = 0x800000, kFaceBlend = 0x200000;
constexpr std::uint32_t kTextPlaceholder = 67, kTextExtra = 2455, kTextNoSolid = 2129, kTextEdge = 2488,
                        kTextFace = 3108, kTextNoEdge = 2489, kTextEdgePrefix = 2487, kTextPoint = 9131;
// The chamfers' and two-distance blends' lengths carry the chamfer tools' own
// distance words; the radius and semi-axis texts name other tools' values.
constexpr std::uint32_t kTextDistance = 7873, kTextSecondDistance = 7874, kTextEndDistance = 7875,
                        kTextSecondEndDistance = 7876;
constexpr int kRowShift = 25;
// The value rows as built: the first label's left, width and top, the gap
// to its field, the field's width, the gap between two pairs of a row and
// the right edge they stay within.
constexpr int kFirstLabelLeft = 4, kFirstLabelWidth = 42, kFirstRowTop = 16, kLabelGap = 3, kFieldWidth = 45,
              kPairGap = 6, kBoxInnerRight = 190, kLabelMargin = 4;
constexpr std::int16_t kDrawArea = 5;
constexpr int kEdgeSamples = 33;
constexpr int kMarkerRadius = 4;
constexpr double kMoved = 1e-6;
constexpr std::uint16_t kAngleDms = 6;

// The count must agree with the access: kBlend fills one value, kChamfer and kParams3 two,
// kParams4 four. Slots are used from the front; where a text id is 0 the literal stands in, and a
// slot with neither gets an empty caption, which hides its field. A kind must contain the
// kEdgeByEdge bit, or IsEdgeBlend never lets its solids onto the page.
const std::array<BlendKindRow, 12> kKindRows = {{
    {0xD00001, Access::kBlend, 1, {67}, {}, {}, kTextEdgePrefix, nullptr, {153}, {}},
    {0xF00001, Access::kBlend, 1, {618}, {}, {}, kTextEdgePrefix, nullptr, {0}, {"L"}},
    {0x400800, Access::kBlend, 1, {2203}, {}, {}, kTextEdgePrefix, nullptr, {647}, {}},
    {0x601000, Access::kBlend, 1, {2203}, {}, {}, kTextEdgePrefix, nullptr, {647}, {}},
    {0x500002, Access::kChamfer, 2, {kTextDistance, kTextSecondDistance}, {}, {}, kTextEdgePrefix, nullptr,
     {kTextDistance, kTextSecondDistance}, {}},
    {0xE00100, Access::kChamfer, 2, {kTextDistance, kTextSecondDistance}, {}, {}, kTextEdgePrefix, nullptr,
     {kTextDistance, kTextSecondDistance}, {}},
    {0xF00002, Access::kChamfer, 2, {kTextDistance, kTextSecondDistance}, {}, {}, kTextEdgePrefix, nullptr,
     {kTextDistance, kTextSecondDistance}, {}},
    {0xF00004, Access::kChamfer, 2, {618, 0}, {nullptr, "Angle"}, {false, true}, kTextEdgePrefix, nullptr,
     {618, 154}, {}},
    {0x400200, Access::kParams3, 2, {67, 2458}, {}, {}, kTextEdgePrefix, nullptr, {153, 2493}, {}},
    {0x600800, Access::kParams3, 2, {2203, 2458}, {}, {}, kTextEdgePrefix, nullptr, {647, 2493}, {}},
    {0xE00200, Access::kParams4, 4, {kTextDistance, kTextSecondDistance, kTextEndDistance, kTextSecondEndDistance},
     {}, {}, 0, "E", {kTextDistance, kTextSecondDistance, kTextEndDistance, kTextSecondEndDistance}, {}},
    {0xE00400, Access::kParams4, 4, {kTextDistance, 0, kTextEndDistance, 0}, {nullptr, "Angle 1", nullptr, "Angle 2"},
     {false, true, false, true}, 0, "E", {kTextDistance, 258, kTextEndDistance, 259}, {}},
}};

SolidClass* EntEditBlendEdgePageAsSolid(EntData* e) {
  return e && e->Header.Kind == EntKind::kSolid ? dynamic_cast<SolidClass*>(e) : nullptr;
}

std::string TextOr(std::uint32_t id, const char* literal) {
  return id ? LanguageText(id) : std::string(literal ? literal : "");
}

// Lengths are held in the document unit on the page; angles and numbers
// without unit as stored. Value 2 of the parameter kinds has no unit.
bool IsLength(const BlendKindRow& row, int slot) {
  // Slot 1 of kParams3 is the position along the edge that EdgePointAtParam takes, so a unit
  // conversion would move the point.
  return !row.angle[slot] && !(row.access == Access::kParams3 && slot == 1);
}
double Shown(const BlendKindRow& row, int slot, double stored) {
  return IsLength(row, slot) ? InchesToUnit(stored, kDocumentUnit) : stored;
}
double Stored(const BlendKindRow& row, int slot, double shown) {
  return IsLength(row, slot) ? UnitToInches(shown, kDocumentUnit) : shown;
}

std::int32_t RecordId(SolidClass* solid, int index) {
  // An index outside the records gives -1 rather than a read past the end.
  const std::vector<SolidFeature>* records = solid->FeatureRecords();
  return records && index >= 0 && index < static_cast<int>(records->size())
             ? (*records)[static_cast<std::size_t>(index)].featureId
             : -1;
}

bool UsesParameter(const BlendKindRow& row) { return row.access == Access::kParams3; }


}  // namespace

// The result points into the constant table, so a caller may keep it without owning it.
const BlendKindRow* FindBlendKindRow(std::int32_t kind) {
  for (const BlendKindRow& row : kKindRows)
    if (row.kind == kind) return &row;
  return nullptr;
}

bool LoadBlendEdgeItem(SolidClass* solid, int index, BlendEdgeItem* item) {
  if (!solid || !item) return false;
  const BlendKindRow* row = FindBlendKindRow(solid->GetFeatureKind());
  if (!row) return false;
  *item = BlendEdgeItem{};
  double v[4] = {};
  std::int32_t edge = RecordId(solid, index);
  switch (row->access) {
    case Access::kBlend:
      if (!solid->GetBlendParams(edge, nullptr, nullptr, &v[0], nullptr)) return false;
      break;
    case Access::kChamfer:
      if (!solid->GetChamferParams(edge, nullptr, nullptr, &v[0], &v[1], nullptr)) return false;
      break;
    case Access::kParams3:
      // These records are addressed by position counted from 1, so index 0 asks for record 1. The
      // call also fills in the edge, replacing the id taken from the record list.
      if (!solid->GetFeatureParams3(index + 1, &edge, &v[0], &v[1])) return false;
      break;
    case Access::kParams4:
      if (!solid->GetFeatureParams4(edge, &v[0], &v[1], &v[2], &v[3])) return false;
      break;
  }
  item->edgeId = edge;
  // Both copies start equal and in shown units; a later difference between them is what marks a
  // value as edited.
  for (int s = 0; s < row->values; ++s) item->loaded[s] = item->current[s] = Shown(*row, s, v[s]);
  return true;
}

std::string FormatBlendEdgeItem(const SolidClass* solid, const BlendEdgeItem& item) {
  const BlendKindRow* row = solid ? FindBlendKindRow(solid->GetFeatureKind()) : nullptr;
  if (!row) return {};
  // For edge 7 of kind 0xE00200 the line starts with E_7 and two spaces, then come the name=value
  // pairs with one space between them.
  std::string line = TextOr(row->prefixText, row->prefixLiteral) + "_" + std::to_string(item.edgeId) + " ";
  for (int s = 0; s < row->values; ++s) {
    char value[48] = {};
    if (row->angle[s])
      FormatAngleDMS(item.current[s], kAngleDms, value, sizeof value);
    else
      FormatNumber(item.current[s], value, 32, true, 0);
    line += " " + TextOr(row->nameText[s], row->nameLiteral[s]) + "=" + value;
  }
  return line;
}

void ApplyBlendEdgeItem(SolidClass* solid, int index, const BlendEdgeItem& item, bool* done) {
  const BlendKindRow* row = solid ? FindBlendKindRow(solid->GetFeatureKind()) : nullptr;
  if (!row) return;
  bool changed = false;
  // The comparison is made in shown units, before any conversion, so an item nobody edited returns
  // here without touching the solid or its undo state.
  for (int s = 0; s < row->values; ++s) changed = changed || MathDiffers(item.current[s], item.loaded[s]);
  if (!changed) return;
  std::int32_t face1 = -1, face2 = -1, n = 0;
  std::int16_t chain = 0;
  double v[4] = {};
  const std::int32_t edge = item.edgeId;
  bool found = false;
  // The record is read afresh so that the faces, the chain flag and unedited values go back as
  // they are now.
  switch (row->access) {
    case Access::kBlend: found = solid->GetBlendParams(edge, &face1, &face2, &v[0], &chain); break;
    case Access::kChamfer: found = solid->GetChamferParams(edge, &face1, &face2, &v[0], &v[1], &chain); break;
    // A position alone does not identify an edge, so the record found there must still name the
    // item's edge.
    case Access::kParams3: found = solid->GetFeatureParams3(index + 1, &n, &v[0], &v[1]) && n == edge; break;
    case Access::kParams4: found = solid->GetFeatureParams4(edge, &v[0], &v[1], &v[2], &v[3]); break;
  }
  if (!found) return;
  // Untouched slots keep the stored number and are spared a round trip through the document unit.
  // In a millimetre document an edited length of 50.8 is stored as 2. Slot 0 of kParams3 is taken
  // from the item even when only the position changed.
  for (int s = 0; s < row->values; ++s)
    if (MathDiffers(item.current[s], item.loaded[s]) || (UsesParameter(*row) && s == 0))
      v[s] = Stored(*row, s, item.current[s]);
  // The flag is shared by the items of one ApplyChanges, so the solid is recorded once, before its
  // first write. With a null flag no undo is recorded here.
  if (done && !*done) {
    solid->UndoAction(kUndoChange, 0);
    *done = true;
  }
  switch (row->access) {
    case Access::kBlend: solid->SetBlendParams(edge, face1, face2, v[0], chain); break;
    case Access::kChamfer: solid->SetChamferParams(edge, face1, face2, v[0], v[1], chain); break;
    case Access::kParams3: solid->SetFeatureParams3(index + 1, n, v[0], v[1]); break;
    case Access::kParams4: solid->SetFeatureParams4(edge, v[0], v[1], v[2], v[3]); break;
  }
}

std::string BlendEdgeCaption(const SolidClass* solid, int index, int count, const BlendEdgeItem& item) {
  const BlendKindRow* row = solid ? FindBlendKindRow(solid->GetFeatureKind()) : nullptr;
  // A row of a blend by points is one of its points, on the edge its line
  // names.
  const bool point = row && UsesParameter(*row);
  // The point test must come before the face test: 0x600800 is a blend by points that also carries
  // the kFaceBlend bit.
  const std::uint32_t name = !solid                                    ? kTextNoSolid
                             : point                                   ? kTextPoint
                             : (solid->GetFeatureKind() & kFaceBlend) ? kTextFace
                                                                       : kTextEdge;
  char caption[160];
  // The index counts from 0 and the caption from 1, so index 0 of 3 reads 1 / 3.
  std::snprintf(caption, sizeof caption, "%s %ld / %ld", LanguageText(name).c_str(), static_cast<long>(index + 1),
                static_cast<long>(count));
  std::string text = caption;
  if (point) text += " (" + TextOr(row->prefixText, row->prefixLiteral) + "_" + std::to_string(item.edgeId) + ")";
  return text;
}

bool zolSolBlendMultiEdgeEditPage::IsEdgeBlend(const EntData* entity) {
  const auto* solid = entity && entity->Header.Kind == EntKind::kSolid ? dynamic_cast<const SolidClass*>(entity)
                                                                       : nullptr;
  // This tests a bit, not the table: a kind that has the bit but no row is admitted, and its list
  // stays empty because LoadBlendEdgeItem fails for it.
  return solid && (solid->GetFeatureKind() & kEdgeByEdge) != 0;
}

zolSolBlendMultiEdgeEditPage::zolSolBlendMultiEdgeEditPage(zolEntEditDlgC* owner, const char* pageName,
                                                           std::int32_t pageFlags)
    : zolSolidEditPage(owner, kPageId, pageName, pageFlags) {
  if (!owner || !owner->GetSysObj()) return;
  box = AddGroupBox(owner, kBox, DialogRect(0, 1, 194, 191), LanguageText(kTextNoSolid).c_str());
  if (box) AddControl(box, 0);
  const int lefts[2][4] = {{4, 46, 49, 94}, {100, 142, 145, 190}};
  // Odd slots take the right column and slots 2 and 3 the second row. Slot 3 gets its label at 100
  // to 142 and its field at 145 to 190, with top 41. Control ids step by two because labels and
  // fields alternate.
  for (int i = 0; i < 4; ++i) {
    const int* x = lefts[i % 2];
    const int top = i < 2 ? 16 : 41;
    labels[i] = AddLabel(kLabel1 + 2 * i, kTextPlaceholder, DialogRect(x[0], top + 3, x[1], top + 19));
    fields[i] = new zolFloatControl(owner, kValue1 + 2 * i, 0, 0.0, DialogRect(x[2], top, x[3], top + 23));
    AddControl(fields[i], 0);
  }
  // Built to sit under one row of values and above the extra value; Activate moves its top and
  // bottom for other kinds.
  list = new zolListControl(owner, kList, kCtlTabStop, DialogRect(4, 40, 190, 187));
  AddControl(list, 0);
  extraLabel = AddLabel(kExtraLabel, kTextExtra, DialogRect(4, 196, 66, 212));
  extra = new zolFloatControl(owner, kExtra, 0, 0.0, DialogRect(69, 193, 114, 216));
  AddControl(extra, 0);
}

// The repaint callback holds this page's address, so it has to be removed before the page goes
// away.
zolSolBlendMultiEdgeEditPage::~zolSolBlendMultiEdgeEditPage() { EraseHighlight(); }

SolidClass* zolSolBlendMultiEdgeEditPage::Blend() const {
  // The page works on exactly one solid; with none or several held this is null and the methods
  // that use it fall back to their empty case.
  return Entities().size() == 1 ? EntEditBlendEdgePageAsSolid(Entities().front()) : nullptr;
}

bool zolSolBlendMultiEdgeEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  // A second entity is refused, since the items and the highlight belong to one solid.
  if (!IsValid() || !Entities().empty() || !IsEdgeBlend(entity)) return Refuse();
  AppendEntity(entity);
  return IsValid();
}

void zolSolBlendMultiEdgeEditPage::ResetValues() {
  EraseHighlight();
  zolSolidEditPage::ResetValues();
  items.clear();
  // The index would otherwise point into the items just cleared.
  current = -1;
}

bool zolSolBlendMultiEdgeEditPage::FillControls() {
  const bool result = list && zolSolidEditPage::FillControls();
  // The items must exist before the list is filled, and the list before SelectEdge asks it for a
  // selection.
  if (LoadEdges()) {
    ShowEdgeList();
    SelectEdge();
  } else if (list) {
    list->Clear();
  }
  return result;
}

bool zolSolBlendMultiEdgeEditPage::LoadEdges() {
  items.clear();
  SolidClass* solid = Blend();
  const std::vector<SolidFeature>* records = solid ? solid->FeatureRecords() : nullptr;
  if (!records || records->empty()) return false;
  double value = 0;
  // The extra value is a length too; a blend without one sets the field to 0.
  if (extra) extra->SetInitialValue(solid->GetFeatureKindValue(&value) ? InchesToUnit(value, kDocumentUnit) : 0);
  for (int i = 0; i < static_cast<int>(records->size()); ++i) {
    BlendEdgeItem item;
    if (LoadBlendEdgeItem(solid, i, &item)) items.push_back(item);
  }
  return true;
}

void zolSolBlendMultiEdgeEditPage::ShowEdgeList() {
  if (!list) return;
  list->Clear();
  SolidClass* solid = Blend();
  if (!solid) return;
  for (const BlendEdgeItem& item : items) list->AddItem(FormatBlendEdgeItem(solid, item).c_str());
}

void zolSolBlendMultiEdgeEditPage::Activate(std::int16_t show, std::int16_t focus) {
  zolSolidEditPage::Activate(show, focus);
  if (!show) {
    EraseHighlight();
    return;
  }
  if (!list || !box) return;
  // The rectangles are taken once, before anything is moved, and later layouts start from them.
  // Reading them again on each show would add the shifts up.
  if (!listRect.IsValid()) {
    list->GetRect(listRect, 1);
    box->GetRect(boxRect, 1);
    fields[0]->GetRect(firstFieldRect, 1);
  }
  SolidClass* solid = Blend();
  const std::int32_t kind = solid ? solid->GetFeatureKind() : 0;
  const BlendKindRow* row = FindBlendKindRow(kind);
  const bool hasExtra = solid && (kind & kHasExtra) && solid->HasFeatureKindValue(kind);
  for (int i = 0; i < 4; ++i) {
    const std::string caption = row && i < row->values ? TextOr(row->labelText[i], row->labelLiteral[i]) : "";
    // A slot beyond the kind's count gets an empty caption, and with it a hidden label and field.
    shown[i] = caption.empty() ? 0 : 1;
    if (labels[i]) {
      labels[i]->SetText(caption.c_str());
      labels[i]->SetShown(shown[i]);
    }
    fields[i]->SetShown(shown[i]);
    fields[i]->SetAngleMode(row && row->angle[i] ? 1 : 0);
  }
  zolRect b = boxRect;
  // Without the extra row the box takes over its space: the bottom built at 191 moves to 216,
  // where the extra field ends.
  if (!hasExtra) b.bottom = static_cast<std::int16_t>(b.bottom + kRowShift);
  box->SetRect(b, 0, 0);
  // The captions must be set by now, as the layout measures them, and the row count it returns
  // places the list.
  const int rows = LayOutValueRows();
  zolRect l = listRect;
  // The list was built below one row: its top at 40 stays for one row, moves to 65 for two and to
  // 115 for four.
  l.top = static_cast<std::int16_t>(l.top + (rows - 1) * kRowShift);
  if (!hasExtra) l.bottom = static_cast<std::int16_t>(l.bottom + kRowShift);
  list->SetRect(l, 0, 0);
  if (extraLabel) extraLabel->SetShown(hasExtra ? 1 : 0);
  if (extra) extra->SetShown(hasExtra ? 1 : 0);
  // Shown again: the current edge is drawn once more.
  HighlightEdge(current);
}

int zolSolBlendMultiEdgeEditPage::LayOutValueRows() {
  int count = 0, labelWidth = kFirstLabelWidth;
  for (int i = 0; i < 4; ++i) {
    if (!shown[i] || !labels[i]) continue;
    // This ends up one past the last shown slot, so hidden slots behind it do not add rows.
    count = i + 1;
    char caption[128] = {};
    labels[i]->GetText(caption, sizeof caption);
    labelWidth = std::max(labelWidth, plat::GetControlTextWidth(labels[i]->GetSysObj(), caption) + kLabelMargin);
  }
  // As built: the first label 4 in from the box, its field 3 after it.
  const int left = firstFieldRect.left - kFirstLabelWidth - kLabelGap - kFirstLabelLeft;
  const int top = firstFieldRect.top - kFirstRowTop;
  const int pair = labelWidth + kLabelGap + kFieldWidth;
  // With the label width of 42 a pair is 42 + 3 + 45 = 90, and 4 + 180 + 6 = 190 just fits. At 43
  // the sum is 192, so the pairs go one to a row.
  const bool twoARow = kFirstLabelLeft + 2 * pair + kPairGap <= kBoxInnerRight;
  int rows = 1;
  // Hidden slots are placed as well but leave the row count alone; with nothing shown it stays 1.
  // Three shown values take two rows in pairs, or three rows singly.
  for (int i = 0; i < 4; ++i) {
    const int row = twoARow ? i / 2 : i;
    const int x = left + kFirstLabelLeft + (twoARow ? (i % 2) * (pair + kPairGap) : 0);
    const int y = top + kFirstRowTop + row * kRowShift;
    if (labels[i]) labels[i]->SetRect(DialogRect(x, y + 3, x + labelWidth, y + 19), 0, 0);
    fields[i]->SetRect(DialogRect(x + labelWidth + kLabelGap, y, x + pair, y + 23), 0, 0);
    if (i < count) rows = std::max(rows, row + 1);
  }
  return rows;
}

void zolSolBlendMultiEdgeEditPage::SelectEdge() {
  SolidClass* solid = Blend();
  std::int32_t line = -1;
  if (list && list->GetSelection(&line, nullptr, 0) && line >= 0 && line < static_cast<std::int32_t>(items.size())) {
    // Choosing the current line again leaves the fields alone, so a number being typed is not
    // overwritten.
    if (line != current) {
      // HighlightEdge does nothing while an edge is drawn, so the old one has to go first.
      EraseHighlight();
      // This must run while current still names the edge being left, or its numbers would land in
      // the newly chosen item.
      if (CollectEdits()) {
        // Rebuilding the list clears it, so the scroll position and the selection are put back
        // afterwards.
        std::int32_t top = 0;
        list->GetTopIndex(&top);
        ShowEdgeList();
        list->SetTopIndex(top);
        list->SetSelection(line);
      }
      const BlendEdgeItem& item = items[static_cast<std::size_t>(line)];
      // The shown flags are set by Activate, and FillControls may come here before it; the kind's
      // value count covers that case.
      for (int i = 0; i < 4; ++i)
        if (shown[i] || (solid && FindBlendKindRow(solid->GetFeatureKind()) &&
                         i < FindBlendKindRow(solid->GetFeatureKind())->values))
          fields[i]->SetInitialValue(item.current[i]);
      current = line;
      HighlightEdge(current);
    }
    if (box) box->SetText(BlendEdgeCaption(solid, line, static_cast<int>(items.size()), items[static_cast<std::size_t>(line)]).c_str());
    return;
  }
  // With no line chosen the fields are blanked and current becomes -1, which makes CollectEdits
  // and HighlightEdge do nothing.
  for (zolFloatControl* f : fields) {
    f->Reset();
    f->SetText("");
  }
  EraseHighlight();
  current = -1;
  if (box) box->SetText(LanguageText(kTextNoEdge).c_str());
}

bool zolSolBlendMultiEdgeEditPage::CollectEdits() {
  if (current < 0 || current >= static_cast<int>(items.size())) return false;
  SolidClass* solid = Blend();
  const BlendKindRow* row = solid ? FindBlendKindRow(solid->GetFeatureKind()) : nullptr;
  if (!row) return false;
  BlendEdgeItem& item = items[static_cast<std::size_t>(current)];
  bool changed = false;
  for (int i = 0; i < row->values; ++i) {
    double value = 0;
    // A field that gives no finite number leaves the item's value as it was. The result tells
    // SelectEdge whether the list lines need rebuilding.
    if (fields[i]->GetDoubleValue(&value) && std::isfinite(value)) {
      item.current[i] = value;
      changed = true;
    }
  }
  return changed;
}

// A second call takes the first away only if it draws the same thing, so Drawn keeps its own copy
// of the edge and markers instead of reading the items, which may have changed since.
void zolSolBlendMultiEdgeEditPage::DrawInverted(const Drawn& d) {
  const WindowDevice device;
  if (!device || !gCurView) return;
  SetPenColor(CurrentSelectPrefs().SelectColor);
  SetPenStyle(2, 1, 1);
  std::vector<Pt3D> points;
  if (EdgeSamplePoints(d.base, d.edgeId, kEdgeSamples, &points)) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      short x = 0, y = 0;
      gCurView->ModelToScreenPt(points[i].x, points[i].y, points[i].z, &x, &y);
      if (i == 0)
        MoveTo2D(x, y);
      else
        LineTo2D(x, y);
    }
  }
  for (const Pt3D& p : d.markers) {
    short x = 0, y = 0;
    gCurView->ModelToScreenPt(p.x, p.y, p.z, &x, &y);
    // The marker is a diamond: around (100, 50) its corners are (96, 50), (100, 46), (104, 50) and
    // (100, 54).
    const short r = kMarkerRadius;
    const short xs[4] = {static_cast<short>(x - r), x, static_cast<short>(x + r), x};
    const short ys[4] = {y, static_cast<short>(y - r), y, static_cast<short>(y + r)};
    FillPolygonPattern(1, 4, xs, ys, 2);
  }
  SetPenStyle(1, 1, 1);
}

void zolSolBlendMultiEdgeEditPage::HighlightEdge(int index) {
  // One highlight at a time: drawing over another would lose the data needed to erase the first.
  if (drawn.edgeId != -1) return;
  SolidClass* solid = Blend();
  if (!solid || index < 0 || index >= static_cast<int>(items.size())) return;
  EntData* base = nullptr;
  // The edge is drawn on the solid the blend was made from, reached through its first fillet link;
  // without that link nothing is highlighted.
  if (!LINK_GetPLink(solid->Links, LINK_SOLID_FILLET, 1, &base) || !base) return;
  const BlendEdgeItem& item = items[static_cast<std::size_t>(index)];
  Drawn d;
  d.edgeId = item.edgeId;
  d.base = base;
  const BlendKindRow* row = FindBlendKindRow(solid->GetFeatureKind());
  // A blend by points marks the loaded position, and the edited one only if it lies at least 1e-6
  // away along some axis. Two inverted markers on the same spot would cancel out.
  if (row && UsesParameter(*row)) {
    Pt3D loadedAt, currentAt;
    if (EdgePointAtParam(base, item.edgeId, item.loaded[1], &loadedAt)) {
      d.markers.push_back(loadedAt);
      if (EdgePointAtParam(base, item.edgeId, item.current[1], &currentAt) &&
          (std::fabs(currentAt.x - loadedAt.x) >= kMoved || std::fabs(currentAt.y - loadedAt.y) >= kMoved ||
           std::fabs(currentAt.z - loadedAt.z) >= kMoved))
        d.markers.push_back(currentAt);
    }
  }
  // Only what reached a window counts as drawn: a later erase draws it
  // once more.
  const WindowDevice device;
  if (!device || !gCurView) return;
  DrawInverted(d);
  drawn = std::move(d);
  // A repaint that loses the highlight puts it back, so that erasing it
  // later leaves no trace.
  redrawKey = AddFeedbackRedraw([this] { DrawInverted(drawn); });
}

void zolSolBlendMultiEdgeEditPage::EraseHighlight() {
  if (drawn.edgeId == -1) return;
  // The callback goes first, so that a repaint cannot bring back what is being erased.
  RemoveFeedbackRedraw(redrawKey);
  redrawKey = 0;
  // The base may have been deleted since it was drawn, so its pointer is looked up in the entity
  // list before use. If it is gone, the highlight is just forgotten.
  if (gEntList && gEntList->Find(drawn.base)) DrawInverted(drawn);
  drawn = Drawn{};
}

void zolSolBlendMultiEdgeEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || controlId != kList) return;
  // A new selection moves the fields to that edge; a double click puts the cursor in the first
  // field with its text selected, ready to be overtyped.
  if (event->reason == LIST_SELCHANGE) {
    SelectEdge();
    event->handled = 1;
  } else if (event->reason == LIST_DBLCLK && fields[0]) {
    fields[0]->SetFocus(1);
    fields[0]->SelectAll();
  }
}

void zolSolBlendMultiEdgeEditPage::ApplyChanges() {
  // The highlight is taken away before the solid changes, while it can still be drawn exactly as
  // it was.
  EraseHighlight();
  // Numbers typed for the current edge are otherwise collected only when another line is chosen,
  // so the last ones would be lost.
  CollectEdits();
  SolidClass* solid = Blend();
  if (!solid) return;
  bool done = false;
  double typed = 0;
  if (extra && solid->HasFeatureKindValue(-1) && extra->GetDoubleValue(&typed) && std::isfinite(typed)) {
    solid->UndoAction(kUndoChange, 0);
    solid->SetFeatureKindValue(UnitToInches(typed, kDocumentUnit));
    // Undo is recorded already, so the items below do not record it again.
    done = true;
  }
  for (int i = 0; i < static_cast<int>(items.size()); ++i)
    ApplyBlendEdgeItem(solid, i, items[static_cast<std::size_t>(i)], &done);
  // The links are marked once, after the last write, and not at all when nothing changed.
  if (done) LINK_MarkOutOfDate(1, solid);
}
