#include "drafting/bom/BomTable.h"

#include <algorithm>
#include <memory>

#include "base/LanguageTextWith.h"
#include "base/LanguageText.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/LineClass.h"
#include "drafting/AttributeClass.h"
#include "drafting/AttributeLinks.h"
#include "drafting/TextClass.h"
#include "drafting/bom/AttributeValues.h"
#include "drafting/bom/BomSheetFit.h"
#include "math/XformBuilders.h"
#include "undo/UndoManager.h"

namespace {

constexpr double kCellInset = 0.1333;
constexpr float kFrameWeight = 2.0f;
constexpr float kHeadingLineWeight = 3.0f;
constexpr std::uint8_t kHeadingStyle = 1;
constexpr std::uint32_t kTableUndoText = 5222, kNoPartText = 6180;

std::size_t Characters(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

int Columns(const AttributeClass& templ) { return templ.GetItemCount(); }

double TotalWidth(const std::vector<double>& widths) {
  double w = 0;
  for (double x : widths) w += x;
  return w;
}

LineClass* AddLine(const Pt3D& a, const Pt3D& b, float weight, std::vector<EntData*>* out) {
  const Pt3D points[2] = {a, b};
  auto* line = new (std::nothrow) LineClass(points, 2);
  if (!line) return nullptr;
  if (weight > 0) line->Header.Pen.SetWeight(weight);
  out->push_back(line);
  return line;
}

void AddBomText(const std::string& text, const Pt3D& at, double rowHeight, bool heading, std::vector<EntData*>* out) {
  auto* entity = new (std::nothrow) TextClass(at, text.c_str());
  if (!entity) return;
  entity->Header.SetSubType(TextClass::kScreen);
  entity->Own.XAxis = {1, 0, 0};
  entity->Own.YAxis = {0, 1, 0};
  entity->Own.Normal = {0, 0, 1};
  entity->SetSize(rowHeight / 2, true);
  entity->Header.SetBits(EntBits::kTextBox);
  if (heading) entity->SetStyleBits(kHeadingStyle);
  entity->Regenerate();
  out->push_back(entity);
}

// The rows: the sets that are not marked as repeating an earlier one.
BomSetList RowSets(const BomSetList& sets) {
  BomSetList rows;
  for (AttributeClass* set : sets)
    if (!set->Header.MarkedPoint) rows.push_back(set);
  return rows;
}

void AlignToWorkPlane(const Pt3D& insertion, const std::vector<EntData*>& entities, std::size_t from) {
  if (!gWorkPlane) return;
  const Pt3D world[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const Pt3D plane[3] = {gWorkPlane->GetXAxis(), gWorkPlane->GetYAxis(), gWorkPlane->GetNormal()};
  Xform3D xform;
  if (!Xform3DAlignFrames(insertion, world, insertion, plane, &xform)) return;
  XformRequest request;
  request.mode = kXformAllPoints;
  request.xform = xform;
  for (std::size_t i = from; i < entities.size(); ++i) entities[i]->Transform(request);
}

// The parts of a table: the sources of its LINK_ATT_BOM_TABLE links.
BomPartList TableParts(const AttributeClass& table) {
  BomPartList parts;
  EntData* part = nullptr;
  for (int n = 1; LINK_GetPLink(table.Links, LINK_ATT_BOM_TABLE, n, &part); ++n)
    if (part && !part->Header.Deleted) parts.push_back(part);
  return parts;
}

BomSetList GatherTableSets(const BomPartList& parts, const std::string& setName) {
  for (EntData* part : parts) ComputeAttributeValues(part);
  BomSetList sets = CollectAttributeSets(parts, setName);
  ComputeQuantitiesAndSums(sets);
  return sets;
}

}  // namespace

std::vector<double> ComputeBomColumnWidths(const AttributeClass& templ, const BomSetList& sets, double textHeight) {
  const int columns = Columns(templ);
  std::vector<std::size_t> chars(static_cast<std::size_t>(columns), 0);
  for (int j = 0; j < columns; ++j) chars[static_cast<std::size_t>(j)] = Characters(templ.Item(j).Name);
  for (std::size_t row = 0; row < sets.size(); ++row) {
    const AttributeClass& set = *sets[row];
    for (int j = 0; j < std::min(columns, set.GetItemCount()); ++j) {
      std::size_t& c = chars[static_cast<std::size_t>(j)];
      c = std::max(c, Characters(set.Item(j).Name));
      std::string text;
      if (FormatBomItem(set, static_cast<int>(row), j, &text)) c = std::max(c, Characters(text));
    }
  }
  std::vector<double> widths(static_cast<std::size_t>(columns));
  for (int j = 0; j < columns; ++j) {
    const std::size_t rounded = (chars[static_cast<std::size_t>(j)] + 5) / 5 * 5;
    widths[static_cast<std::size_t>(j)] = static_cast<double>(rounded) * textHeight * 0.7;
  }
  return widths;
}

Pt3D BomTableOrigin(const Pt3D& p, int cornerMode, double width, int rows, double rowHeight) {
  const double height = (rows + 1) * rowHeight;
  switch (cornerMode) {
    case 2:
      return {p.x - width, p.y - height, p.z};
    case 3:
      return {p.x - width, p.y, p.z};
    case 4:
      return p;
    default:
      return {p.x, p.y - height, p.z};
  }
}

void BuildBomTable(const AttributeClass& templ, const BomSetList& sets, const BomLayout& layout,
                   std::vector<EntData*>* out) {
  if (!out) return;
  const std::size_t first = out->size();
  const BomSetList rows = RowSets(sets);
  const int n = Columns(templ);
  const int rowCount = static_cast<int>(rows.size());
  const double h = layout.textHeight;
  const double rowHeight = 2 * h;
  const std::vector<double> widths = ComputeBomColumnWidths(templ, sets, h);
  const double width = TotalWidth(widths);
  const Pt3D& p = layout.insertion;
  const Pt3D corner = BomTableOrigin(p, layout.cornerMode, width, rowCount, rowHeight);
  const double top = corner.y + (rowCount + 1) * rowHeight;
  std::vector<double> x(static_cast<std::size_t>(n) + 1, corner.x);
  for (int j = 0; j < n; ++j) x[static_cast<std::size_t>(j) + 1] = x[static_cast<std::size_t>(j)] + widths[static_cast<std::size_t>(j)];

  // Grid: the vertical line through the insertion point first, drawn to
  // end on it, so that a rebuild finds the point again in every corner mode.
  const bool right = layout.cornerMode == 2 || layout.cornerMode == 3;
  const bool atTop = layout.cornerMode == 1 || layout.cornerMode == 2;
  const int cornerLine = right ? n : 0;
  {
    const double cx = x[static_cast<std::size_t>(cornerLine)];
    const Pt3D bottom{cx, corner.y, corner.z}, upper{cx, top, corner.z};
    AddLine(atTop ? bottom : upper, atTop ? upper : bottom, kFrameWeight, out);
  }
  for (int j = 0; j <= n; ++j) {
    if (j == cornerLine) continue;
    const double cx = x[static_cast<std::size_t>(j)];
    AddLine({cx, corner.y, corner.z}, {cx, top, corner.z}, (j == 0 || j == n) ? kFrameWeight : 0.0f, out);
  }
  for (int r = 0; r <= rowCount + 1; ++r) {
    const double y = corner.y + r * rowHeight;
    float weight = 0.0f;
    if (r == 0 || r == rowCount + 1) weight = kFrameWeight;
    if (r == rowCount) weight = kHeadingLineWeight;
    AddLine({x[0], y, corner.z}, {x[0] + width, y, corner.z}, weight, out);
  }
  // Heading and rows: a text stands as far in from its column's left line
  // as from its row's bottom line. An inset in proportion to a column's
  // width would take a long column's text past its right line, whose width
  // leaves one to five characters to spare.
  const double inset = kCellInset * rowHeight;
  for (int j = 0; j < n; ++j)
    AddBomText(templ.Item(j).Name,
               {x[static_cast<std::size_t>(j)] + inset, corner.y + rowCount * rowHeight + inset, corner.z}, rowHeight,
               true, out);
  for (int r = 1; r <= rowCount; ++r) {
    const AttributeClass& set = *rows[static_cast<std::size_t>(r) - 1];
    const int position = layout.rowOrder == 0 ? r - 1 : rowCount - r;
    for (int j = 0; j < std::min(n, set.GetItemCount()); ++j) {
      std::string text;
      if (!FormatBomItem(set, r, j, &text)) continue;
      AddBomText(text, {x[static_cast<std::size_t>(j)] + inset, corner.y + position * rowHeight + inset, corner.z},
                 rowHeight, false, out);
    }
  }
  AlignToWorkPlane(p, *out, first);
}

AttributeClass* CreateBomTable(const AttributeClass& templ, const Pt3D& insertion, const BomSettings& settings,
                               std::vector<EntData*>* out) {
  if (!out || !gEntList) return nullptr;
  BomPartList parts;
  FindBomParts(templ.GetSetName(), &parts, 0);
  for (EntData* part : parts) ComputeAttributeValues(part);
  BomSetList sets = CollectAttributeSets(parts, templ.GetSetName());
  ComputeQuantitiesAndSums(sets);
  AssignBomIndices(sets);
  if (sets.empty()) return nullptr;
  BomLayout layout;
  layout.rows = static_cast<int>(RowSets(sets).size());
  layout.cornerMode = std::clamp(settings.cornerMode, 1, 4);
  layout.textHeight = settings.textHeight;
  layout.rowOrder = settings.rowOrder;
  layout.insertion = insertion;
  FitTableOnSheet(templ, sets, &layout);
  const std::size_t first = out->size();
  BuildBomTable(templ, sets, layout, out);
  const std::vector<double> widths = ComputeBomColumnWidths(templ, sets, layout.textHeight);
  layout.firstWidth = widths.empty() ? 0 : widths.front();

  auto table = std::make_unique<AttributeClass>();
  table->AssignFrom(templ);
  table->Header.Member = 1;
  table->Header.SetSubType(AttributeClass::kSubtypeTable);
  AttributeClass* made = table.get();
  if (!gEntList->Append(table.release())) {
    delete made;
    for (std::size_t i = first; i < out->size(); ++i) delete (*out)[i];
    out->resize(first);
    return nullptr;
  }
  for (EntData* part : parts) LINK_AddLink(part, made, LINK_ATT_BOM_TABLE, 0, LinkFlag::kDependency);
  for (std::size_t i = first; i < out->size(); ++i) LINK_AddLink(made, (*out)[i], LINK_ATT_BOM_TABLE, 0, LinkFlag::kDependency);
  const double values[BomLayout::kValues] = {0, 0, 0, static_cast<double>(layout.rows), static_cast<double>(layout.cornerMode),
                                             layout.textHeight, layout.firstWidth, static_cast<double>(layout.rowOrder)};
  for (double v : values) {
    AttributeItem item;
    item.Name.clear();
    item.Type = AttrType::kString;
    item.Value = v;
    made->AppendItem(item);
  }
  return made;
}

bool HasBomParts(const std::string& setName) {
  BomPartList parts;
  FindBomParts(setName, &parts, 0);
  return !CollectAttributeSets(parts, setName).empty();
}

bool TellWhenNoBomParts(const std::string& setName) {
  if (HasBomParts(setName)) return false;
  ReportBomProblem(LanguageTextWith(kNoPartText, setName));
  return true;
}

AttributeClass* PlaceBomTable(const AttributeClass& templ, const Pt3D& insertion) {
  if (TellWhenNoBomParts(templ.GetSetName())) return nullptr;
  BomSettings settings;
  settings.cornerMode = 1;
  settings.switchValue = 0;
  settings.rowOrder = 1;
  if (!RunBomSettingsDialog(&settings)) return nullptr;
  std::vector<EntData*> made;
  AttributeClass* table = CreateBomTable(templ, insertion, settings, &made);
  if (!table) return nullptr;
  // What was placed is what is selected afterwards, ready to be moved.
  if (gSelect) gSelect->DeselectAll(0);
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kTableUndoText).c_str(), 1);
  table->UndoAction(3, 0);
  for (EntData* e : made) {
    if (!gEntList->Append(e)) {
      delete e;
      continue;
    }
    e->UndoAction(3, 0);
    if (gSelect) gSelect->Select(e, 0, 1, 0);
    e->Draw(1);
  }
  if (grouped) gUndo->CloseGroup();
  return table;
}

bool ReadBomTableLayout(const AttributeClass& table, BomLayout* layout) {
  const int count = table.GetItemCount();
  if (!layout || count < BomLayout::kValues) return false;
  auto value = [&](int k) { return table.Item(count - BomLayout::kValues + k).Value; };
  layout->rows = static_cast<int>(value(3));
  layout->cornerMode = std::clamp(static_cast<int>(value(4)), 1, 4);
  layout->textHeight = value(5);
  layout->firstWidth = value(6);
  layout->rowOrder = static_cast<int>(value(7));
  EntData* first = nullptr;
  for (int n = 1; LINK_GetCLink(table.Links, LINK_ATT_BOM_TABLE, n, &first); ++n) {
    if (!first || first->Header.Deleted) continue;
    if (!first->Pts || first->NumDefPts < 2) return false;
    layout->insertion = first->Pts[1];
    return true;
  }
  return false;
}

bool RegenerateBomTable(AttributeClass* table) {
  if (!table || table->Header.SubType != AttributeClass::kSubtypeTable || !gEntList) return false;
  const BomPartList parts = TableParts(*table);
  const BomSetList sets = GatherTableSets(parts, table->GetSetName());
  if (sets.empty()) return false;
  table->Header.OutOfDate = 0;
  BomLayout layout;
  if (!ReadBomTableLayout(*table, &layout)) return false;
  AttributeClass templ;
  templ.SetSetName(table->GetSetName());
  templ.SetCapacity(table->GetCapacity());
  for (int j = 0; j < table->GetItemCount() - BomLayout::kValues; ++j) templ.AppendItem(table->Item(j));
  std::vector<EntData*> made;
  BuildBomTable(templ, sets, layout, &made);
  std::vector<EntData*> old;
  EntData* e = nullptr;
  for (int n = 1; LINK_GetCLink(table->Links, LINK_ATT_BOM_TABLE, n, &e); ++n)
    if (e && !e->Header.Deleted) old.push_back(e);
  for (EntData* entity : old) entity->Header.SetDeleted(1);
  for (EntData* entity : made) {
    if (!gEntList->Append(entity)) {
      delete entity;
      continue;
    }
    LINK_AddLink(table, entity, LINK_ATT_BOM_TABLE, 0, LinkFlag::kDependency);
  }
  return true;
}

void InstallBomTables() { SetBomTableRebuild(RegenerateBomTable); }
