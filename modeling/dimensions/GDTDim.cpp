/*
 * Turns the data of a feature control frame into texts, display points, extents and separate
 * entities. Regenerate drives the build: it takes over the style's tolerance type, sets the
 * display points, fills the text slots, lays them out and then regenerates each text. The size
 * callout has slots 0 to 7, and each frame row has its own block of kRowSlots from kFirstRowSlot
 * on. Explode and AddExtents draw on FrameLines instead. The work is done by static functions on a
 * DimenClass, reached through the table from Ops, so they do not need a GDTDim object.
 */
#include "dimensions/GDTDim.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "cad_entities/core/EntUtils.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/LineClass.h"
#include "dimensions/DimNumberFormat.h"
#include "dimensions/GDTSymbols.h"

namespace {

constexpr const char* kGDTDimPlusMinus = "\xC2\xB1";
constexpr const char* kRangeWords[] = {" MIN", " MAX", " AVG", " THRU"};
constexpr double kLargestStackedSize = 0.75;

// toleranceFlags picks only which zero flags apply; the decimal places are DecimalPlaces in both
// cases.
std::string Number(const DimenClass& d, double value, bool toleranceFlags) {
  const std::int16_t lead = toleranceFlags ? d.Style.TolLeadingZeros : d.Style.DimLeadingZeros;
  const std::int16_t trail = toleranceFlags ? d.Style.TolTrailingZeros : d.Style.DimTrailingZeros;
  return FormatDimNumber(d.GetUnit(true), false, value, DimNumberKind::kLength, d.Style.DecimalPlaces, lead != 0,
                         trail != 0);
}

// A symbol of the table in the symbol font, 1.2 times the text height; null
// for a code the table has no symbol for.
TextClass* SetSymbolItem(DimenClass& d, int slot, int index) {
  // The lookup comes before SetItem, so a code without a symbol leaves the slot untouched, which
  // after the clearing in BuildTexts means empty.
  const char* text = GDT_GetSymbolText(index);
  if (!text) return nullptr;
  TextClass* item = d.SetItem(slot, text);
  if (!item) return nullptr;
  item->SetFontId(GDT_GetFontIndex());
  item->SetSize(d.Style.FontHeight * 1.2, true);
  return item;
}

std::string Letters(const std::array<char, GDTDatumRef::kLettersSize>& letters) {
  // The array need not end in a zero: when letters fill it, strnlen stops at its size.
  return std::string(letters.data(), strnlen(letters.data(), letters.size()));
}

void BuildDatumTexts(DimenClass& d, const GDTFrameRow& row, int r) {
  for (int i = 0; i < 3; ++i) {
    const GDTDatumRef& datum = row.Datums[static_cast<std::size_t>(i)];
    // The first datum of kind -1 ends the list, so the ones after it are not shown even if they
    // are filled in.
    if (datum.Kind == -1) return;
    // Datums start at offset 7 of the row and take four slots each: letters, modifier, second
    // letters, second modifier. The third begins at 7 + 8 = 15 and ends at 18, so kRowSlots must
    // be at least 19 to keep the rows apart.
    const int b = GDTDim::kFirstRowSlot + 7 + GDTDim::kRowSlots * r + 4 * i;
    d.SetItem(b, Letters(datum.FirstLetters));
    SetSymbolItem(d, b + 1, GDTSymbol::OfMaterialCondition(datum.FirstModifier));
    if (datum.Kind == 2) {
      d.SetItem(b + 2, " - " + Letters(datum.SecondLetters));
      SetSymbolItem(d, b + 3, GDTSymbol::OfMaterialCondition(datum.SecondModifier));
    }
  }
}

// Two values stacked a row height apart would touch at the full text
// height: they take the style's tolerance text size, at most 3/4.
void ShrinkStackedValues(DimenClass& d) {
  // A style size of 0.5 gives 0.5 and a size of 1 gives 0.75; zero or less also gives 0.75.
  const double factor = d.Style.TolTextSizePct > 0 ? std::min(d.Style.TolTextSizePct, kLargestStackedSize) : kLargestStackedSize;
  for (int slot : {3, 4})
    if (TextClass* item = d.GetItem(slot)) item->SetSize(d.Style.FontHeight * factor, true);
}

// Relies on BuildTexts having emptied the slots, since a part that does not apply is passed over,
// not deleted. A tolerance type without a case leaves slots 2 to 4 empty while the other parts are
// still set.
void BuildCallout(DimenClass& d, const GDTFrameData& f) {
  if (f.Count > 1) d.SetItem(0, std::to_string(f.Count) + "X ");
  SetSymbolItem(d, 1, GDTSymbol::OfFeatureSymbol(f.FeatureSymbol));
  switch (f.ToleranceType) {
    case 1: d.SetItem(2, Number(d, f.Value, false)); break;
    case 2:
      d.SetItem(2, Number(d, f.Value, false));
      d.SetItem(3, kGDTDimPlusMinus + Number(d, f.Upper, true));
      break;
    // Upper and Lower are the limits themselves here, printed with the dimension's zero flags;
    // nothing is added to Value, unlike in BuildValueText.
    case 5:
      d.SetItem(3, Number(d, f.Upper, false));
      d.SetItem(4, Number(d, f.Lower, false));
      break;
    case 6:
      d.SetItem(3, Number(d, f.Upper, false));
      d.SetItem(4, " - " + Number(d, f.Lower, false));
      break;
    case 13:
      d.SetItem(2, Number(d, f.Value, false));
      d.SetItem(3, "+" + Number(d, f.Upper, true));
      d.SetItem(4, "-" + Number(d, f.Lower, true));
      break;
    default: break;
  }
  if (f.ToleranceType == 5 || f.ToleranceType == 13) ShrinkStackedValues(d);
  // RangeWord counts from 1, and each word brings the blank that parts it from the number.
  if (f.RangeWord >= 1 && f.RangeWord <= 4) d.SetItem(5, kRangeWords[f.RangeWord - 1]);
  SetSymbolItem(d, 6, GDTSymbol::OfCalloutModifier(f.CalloutModifier));
  if (f.Reference == 1) d.SetItem(7, " REF");
}

LineClass* LineOf(const DimenClass& d, const std::vector<Pt3D>& points) {
  // The caller takes over the line and has to expect null when memory runs out.
  auto* line = new (std::nothrow) LineClass(points.data(), static_cast<int>(points.size()));
  if (line) CopyEntityData(&d, line);
  return line;
}

}  // namespace

GDTDim::GDTDim() {
  Header.SetSubType(kSubtypeFrame);
  Style.XAxis = {1, 0, 0};
  Style.YAxis = {0, 1, 0};
  Style.ZAxis = {0, 0, 1};
  FrameData = std::make_unique<GDTFrameData>();
}

GDTDim::GDTDim(const DimStyle& style, const GDTFrameData* frame) : DimenClass(style) {
  Header.SetSubType(kSubtypeFrame);
  // A null frame is allowed and leaves default frame data, so FrameData exists either way, which
  // Regenerate requires.
  FrameData = std::make_unique<GDTFrameData>();
  if (frame) *FrameData = *frame;
}

// With a tolerance of 0.1 and sizes 25 and 30, kind 1 takes the form "0.1 / 25" and kind 2 "0.1 /
// 25 X 30"; other kinds show the tolerance alone. The number of digits follows the style.
std::string GDTDim::FormatToleranceText(const DimenClass& d, const GDTFrameRow& row) {
  std::string text = Number(d, row.Tolerance, true);
  const int kind = row.UnitBasis.Kind;
  if (kind == 1 || kind == 2) text += " / " + Number(d, row.UnitBasis.FirstSize, false);
  if (kind == 2) text += " X " + Number(d, row.UnitBasis.SecondSize, false);
  return text;
}

void GDTDim::BuildTexts(DimenClass& d) {
  // The code below only adds texts, so without this clearing a removed modifier or row would stay
  // visible.
  for (int i = 0; i < kSlots; ++i) d.DeleteItem(i);
  const GDTFrameData* f = d.FrameData.get();
  if (!f) return;
  if (f->NoSizeCallout == 0) BuildCallout(d, *f);
  bool composite = false;
  const int rows = f->GetRowCount(&composite);
  for (int r = 0; r < rows; ++r) {
    const GDTFrameRow& row = f->Rows[static_cast<std::size_t>(r)];
    const int base = kFirstRowSlot + kRowSlots * r;
    // Rows below the first in a composite frame get no characteristic symbol and are not dropped
    // for a characteristic of -1. In other cases -1 leaves the row's slots empty without shifting
    // the rows after it.
    if (r == 0 || !composite) {
      if (row.Characteristic == -1) continue;
      SetSymbolItem(d, base, GDTSymbol::OfCharacteristic(row.Characteristic));
    }
    if (row.DiameterZone == 1) SetSymbolItem(d, base + 1, GDTSymbol::kDiameter);
    d.SetItem(base + 2, FormatToleranceText(d, row));
    SetSymbolItem(d, base + 3, GDTSymbol::OfMaterialCondition(row.MaterialCondition));
    SetSymbolItem(d, base + 4, GDTSymbol::OfRowModifier(row.RowModifier));
    // The projected height appears only together with its symbol.
    if (row.ProjectedZone == 1 && SetSymbolItem(d, base + 5, GDTSymbol::kProjTolZone))
      d.SetItem(base + 6, Number(d, row.ProjectedHeight, true));
    BuildDatumTexts(d, row, r);
  }
}

void GDTDim::BuildDisplayPoints(DimenClass& d, int) {
  if (!d.Pts || d.NumDefPts < 2) return;
  const Pt3D points[3] = {d.Pts[0], d.Pts[1], GetAnchor(d, nullptr)};
  d.AssignDisplayPoints(points, kDispPolyline, 3);
}

int GDTDim::Regenerate(DimenClass& d) {
  if (!d.FrameData || !d.Pts || d.NumDefPts < 2) return 0;
  // BuildCallout chooses its texts by the type in the frame data, so the style's type has to be
  // copied before BuildTexts runs.
  d.FrameData->ToleranceType = d.Style.ToleranceType;
  BuildDisplayPoints(d, 900);
  BuildTexts(d);
  // Layout needs the finished texts, and the texts regenerate last so that they are built from the
  // final layout.
  Layout(d);
  for (int i = 0; i < kSlots; ++i)
    if (TextClass* item = d.GetItem(i)) item->Regenerate();
  return 1;
}

// The new entities pass to the caller as plain pointers in the list. A piece that cannot be
// created is left out and the others still follow; without frame lines nothing is added.
void GDTDim::Explode(const DimenClass& d, std::vector<EntData*>& list) {
  Lines lines;
  if (!FrameLines(d, &lines)) return;
  if (lines.Leader) {
    if (LineClass* leader = LineOf(d, {lines.Elbow, lines.Tip})) {
      leader->Header.Pen.SetFlag3(true);
      list.push_back(leader);
    }
    if (LineClass* toFrame = LineOf(d, {lines.Elbow, lines.Anchor})) list.push_back(toFrame);
    // The circle is drawn only along with a leader; it is centred on the elbow, with the style's Z
    // axis as its normal.
    if (lines.AllAround) {
      if (CircleClass* circle = CircleClass::ConstructCenterRadius(lines.Elbow, lines.CircleRadius, d.Style.ZAxis)) {
        CopyEntityData(&d, circle);
        list.push_back(circle);
      }
    }
  }
  for (const std::vector<Pt3D>& points : lines.Frame)
    if (LineClass* line = LineOf(d, points)) list.push_back(line);
}

// Only widens min and max, so the caller must give them starting values. The points come from the
// first frame polyline alone; the leader does not count.
void GDTDim::AddExtents(const DimenClass& d, Pt3D& min, Pt3D& max, short) {
  Lines lines;
  if (!FrameLines(d, &lines) || lines.Frame.empty()) return;
  for (const Pt3D& p : lines.Frame.front()) {
    min.x = std::min(min.x, p.x), min.y = std::min(min.y, p.y), min.z = std::min(min.z, p.z);
    max.x = std::max(max.x, p.x), max.y = std::max(max.y, p.y), max.z = std::max(max.z, p.z);
  }
}

const DimTypeOps& GDTDim::Ops() {
  // Built once, on the first call, and shared by all later ones.
  static const DimTypeOps ops = [] {
    DimTypeOps o;
    o.regenerate = &GDTDim::Regenerate;
    o.buildDisplayPoints = &GDTDim::BuildDisplayPoints;
    o.addExtents = &GDTDim::AddExtents;
    o.explode = &GDTDim::Explode;
    return o;
  }();
  return ops;
}
