// Where the texts of a tolerance callout go, and the lines of its frame.
// Lengths are raw (unscaled by the owning sheet) along the dimension's axes.
#include <algorithm>
#include <string>
#include <vector>

#include "base/FoundationPrefs.h"
#include "dimensions/GDTDim.h"
#include "dimensions/GDTSymbols.h"

namespace {

// Places the texts of a tolerance callout and derives the lines of its frame from the same
// measurements. Layout runs first: it sets the size callout line in slots 0 to 7, measures the
// frame texts into the record's Sizes, fixes FrameOrigin and then sets the 19 slots of each row,
// starting at slot 8. FrameLines and RowWidth take their measures from those stored values, so a
// change to the texts needs a new Layout before they are used. Texts are set by walking a cursor
// along the style's x axis, compartment by compartment.
constexpr int kRow = GDTDim::kRowSlots;
constexpr int kChar = GDTDim::kFirstRowSlot;

struct Frame {
  double a = 0, d = 0;
  Pt3D x, y;
};

Frame AxesAndFont(const DimenClass& dim) {
  Frame f;
  GDTDim::FontAscentDescent(dim, &f.a, &f.d);
  f.x = dim.Style.XAxis.Normalized();
  f.y = dim.Style.YAxis.Normalized();
  return f;
}

double W(const DimenClass& dim, int slot) { return GDTDim::ItemWidth(dim, slot); }

double SlotsWidth(const DimenClass& dim, int first, int count) {
  double w = 0;
  for (int i = 0; i < count; ++i) w += W(dim, first + i);
  return w;
}

bool AnyItem(const DimenClass& dim, int first, int count) {
  for (int i = 0; i < count; ++i)
    if (dim.GetItem(first + i)) return true;
  return false;
}

// The eight compartment sizes from the laid-out texts.
void ComputeSizes(const DimenClass& dim, const GDTFrameData& fd, double a, std::array<double, 8>& s) {
  // A row is two ascents high and the characteristic column three ascents wide; a = 2 gives 4 and
  // 6. Both rows share one set of widths, taken from the wider row, so that their columns line up.
  const double h = 2 * a;
  s.fill(0);
  s[GDTFrameData::kRowHeight] = h;
  s[GDTFrameData::kCharacteristic] = 1.5 * h;
  // The a / 2 is margin: Layout moves both texts right by a / 4, which leaves a / 4 on either side
  // in the wider row.
  s[GDTFrameData::kTolerance] =
      a / 2 + std::max(W(dim, kChar + 1) + W(dim, kChar + 2), W(dim, kChar + kRow + 1) + W(dim, kChar + kRow + 2));
  s[GDTFrameData::kModifier] =
      a / 4 + std::max(W(dim, kChar + 3) + W(dim, kChar + 4), W(dim, kChar + kRow + 3) + W(dim, kChar + kRow + 4));
  double p = 0;
  // Rows without a projected zone are passed over, so the size stays 0, without even the a / 4
  // margin, when neither row shows one.
  for (int r = 0; r < 2; ++r)
    if (fd.Rows[static_cast<std::size_t>(r)].ProjectedZone == 1)
      p = std::max(p, W(dim, kChar + kRow * r + 5) + W(dim, kChar + kRow * r + 6) + a / 4);
  s[GDTFrameData::kProjected] = p;
  for (int i = 0; i < 3; ++i) {
    const int first = kChar + 7 + 4 * i;
    const double most = std::max(SlotsWidth(dim, first, 4), SlotsWidth(dim, first + kRow, 4));
    // A datum column empty in both rows ends the search and leaves the later sizes at 0.
    // FrameLines likewise stops at a row's first unused datum.
    if (most <= 0) break;
    // One ascent of margin, half on each side, because Layout starts the datum texts a / 2 inside
    // their compartment.
    s[static_cast<std::size_t>(GDTFrameData::kDatum1 + i)] = a + most;
  }
}

double FrameWidth(const std::array<double, 8>& s) {
  double w = 0;
  // Relies on the enum order: the seven widths come first, and kRowHeight stays out of the sum.
  for (int i = GDTFrameData::kCharacteristic; i <= GDTFrameData::kDatum3; ++i) w += s[static_cast<std::size_t>(i)];
  return w;
}

// The value slots a tolerance type places one after another; types 5 and
// 13 then stack slots 3 and 4.
std::vector<int> InlineValueSlots(int type) {
  switch (type) {
    case 1: case 13: return {2};
    case 2: return {2, 3};
    case 6: return {3, 4};
    default: return {};
  }
}

}  // namespace

Pt3D GDTDim::GetAnchor(const DimenClass& dim, int* sign) {
  if (sign) *sign = 1;
  if (!dim.Pts || dim.NumDefPts < 2) return {};
  const Pt3D dir = (dim.Pts[1] - dim.Pts[0]).Normalized();
  const Pt3D x = dim.Style.XAxis.Normalized();
  // A leader square to the x axis counts as the +x side. With x = (1,0), tip (0,0), elbow (5,5)
  // and ArrowLeader 2 the anchor is (7,5); an elbow at (-5,5) gives (-7,5) and sign -1.
  const bool plus = Pt3DDot(dir, x) >= 0;
  if (sign) *sign = plus ? 1 : -1;
  return dim.Pts[1] + (plus ? dim.Style.ArrowLeader : -dim.Style.ArrowLeader) * x;
}

void GDTDim::FontAscentDescent(const DimenClass& dim, double* ascent, double* descent) {
  // Measures with the style's font instead of an item, so the metrics do not depend on which slots
  // are filled.
  TextClass probe(Pt3D{0, 0, 0});
  probe.SetFontId(dim.Style.FontName);
  probe.SetStyleBits(dim.Style.FontStyle);
  probe.SetSize(dim.Style.FontHeight, true);
  probe.SplitAscentDescent(ascent, descent, true);
}

double GDTDim::ItemWidth(const DimenClass& dim, int slot) {
  const TextClass* item = dim.GetItem(slot);
  return item ? item->MeasureWidth() : 0.0;
}

double GDTDim::PlaceItem(DimenClass& dim, int slot, Pt3D& position, double minWidth) {
  TextClass* item = dim.GetItem(slot);
  // An empty slot leaves the position where it is, even when minWidth is above 0.
  if (!item || !item->HasPoints()) return 0;
  const Pt3D x = dim.Style.XAxis.Normalized(), y = dim.Style.YAxis.Normalized();
  double a = 0;
  item->SplitAscentDescent(&a, nullptr, true);
  const short symbolFont = GDT_GetFontIndex();
  // The baseline goes half an ascent below the line, and symbols sit 0.15 ascents higher. With a =
  // 2 it lies 1.0 below for text and 0.7 for a symbol.
  const double s = item->GetFontIndex() == symbolFont ? 0.15 * a : 0.0;
  item->Pts[0] = position - (a / 2 - s) * y;
  const double advance = std::max(item->MeasureWidth(), minWidth);
  position = position + advance * x;
  return advance;
}

void GDTDim::MoveItem(DimenClass& dim, int slot, double dx, double dy) {
  TextClass* item = dim.GetItem(slot);
  if (!item || !item->HasPoints()) return;
  item->Pts[0] = item->Pts[0] + dx * dim.Style.XAxis.Normalized() + dy * dim.Style.YAxis.Normalized();
}

double GDTDim::WidthToDecimal(const TextClass* item) {
  if (!item) return 0;
  const char separator = CurrentLocalPrefs().CommaAsDecimal ? ',' : '.';
  std::string text = item->GetText();
  const std::size_t at = text.find(separator);
  // A text without a separator is measured as if it ended in one, so that "5" lines up with the
  // "5." of "5.25".
  text = at == std::string::npos ? text + separator : text.substr(0, at + 1);
  TextClass probe(Pt3D{0, 0, 0});
  probe.SetFontId(item->GetFontIndex());
  probe.SetStyleBits(item->GetStyleBits());
  probe.SetSize(item->GetSize(true), true);
  probe.Own.XAxis = item->Own.XAxis;
  probe.SetText(text);
  return probe.MeasureWidth();
}

bool GDTDim::CompartmentUsed(const DimenClass& dim, int compartment, int row) {
  if (!dim.FrameData || row < 0 || row >= dim.FrameData->GetRowCount(nullptr)) return false;
  const int base = kChar + kRow * row;
  switch (compartment) {
    // Both rows look at the first row's slot, so the second row's width includes the symbol column
    // as well.
    case 0: return dim.GetItem(kChar) != nullptr;
    case 1: return AnyItem(dim, base + 1, 6);
    case 2: case 3: case 4: return AnyItem(dim, base + 7 + 4 * (compartment - 2), 4);
    default: return false;
  }
}

double GDTDim::CompartmentWidth(const DimenClass& dim, int compartment, int row) {
  if (!CompartmentUsed(dim, compartment, row)) return 0;
  const auto& s = dim.FrameData->Sizes;
  switch (compartment) {
    case 0: return s[GDTFrameData::kCharacteristic];
    case 1: return s[GDTFrameData::kTolerance] + s[GDTFrameData::kModifier] + s[GDTFrameData::kProjected];
    default: return s[static_cast<std::size_t>(GDTFrameData::kDatum1 + compartment - 2)];
  }
}

double GDTDim::RowWidth(const DimenClass& dim, int row) {
  double w = 0;
  for (int c = 0; c < 5; ++c) w += CompartmentWidth(dim, c, row);
  return w;
}

void GDTDim::Layout(DimenClass& dim) {
  GDTFrameData* fd = dim.FrameData.get();
  if (!fd) return;
  const Frame f = AxesAndFont(dim);
  const double a = f.a;
  int sign = 1;
  const Pt3D anchor = GetAnchor(dim, &sign);
  Pt3D start = anchor;
  double drop = a / 2 + f.d;
  double callout = 0;
  if (fd->NoSizeCallout == 0) {
    start = anchor + (a + f.d) / 3 * f.x;
    Pt3D p = start;
    PlaceItem(dim, 0, p, 0);
    PlaceItem(dim, 1, p, 0);
    const int type = fd->ToleranceType;
    for (int slot : InlineValueSlots(type)) PlaceItem(dim, slot, p, 0);
    if (type == 5 || type == 13) {
      TextClass* upper = dim.GetItem(3);
      TextClass* lower = dim.GetItem(4);
      if (upper && lower) {
        // Lines up the decimal separators by pushing the shorter lead to the right: with w3 = 4
        // and w4 = 6 the upper text moves by 2 and the lower one stays.
        const double w3 = WidthToDecimal(upper), w4 = WidthToDecimal(lower);
        const double m = std::max(w3, w4);
        Pt3D at3 = p + (m - w3) * f.x + a / 2 * f.y;
        Pt3D at4 = p + (m - w4) * f.x - a / 2 * f.y;
        const double wide = std::max(PlaceItem(dim, 3, at3, 0), PlaceItem(dim, 4, at4, 0));
        p = p + wide * f.x;
      }
      // The lower value hangs half an ascent deeper, so the frame below has to start that much
      // lower.
      drop += a / 2;
    }
    for (int slot : {5, 6, 7}) PlaceItem(dim, slot, p, 0);
    callout = (p - anchor).Length();
  }
  fd->FrameOrigin = {0, 0, 0};
  fd->Sizes.fill(0);
  bool composite = false;
  const int rows = fd->GetRowCount(&composite);
  // Under a callout line the frame hangs by drop. Without one, a single row, 2a high, starts a
  // above the anchor line and a composite, 4a high, starts 2a above it, so both are centred. Two
  // separate rows also start at a, which centres the first row only.
  Pt3D origin = fd->NoSizeCallout == 0 ? start - drop * f.y : start + (rows == 2 && composite ? 2 * a : a) * f.y;
  ComputeSizes(dim, *fd, a, fd->Sizes);
  const auto& s = fd->Sizes;
  const double c0 = s[GDTFrameData::kCharacteristic], t = s[GDTFrameData::kTolerance];
  const double m = s[GDTFrameData::kModifier], p = s[GDTFrameData::kProjected], h = s[GDTFrameData::kRowHeight];
  const double total = std::max(callout, FrameWidth(s));
  if (total > 0 && sign < 0) {
    // On the -x side everything moves left by the wider of callout line and frame. Only the
    // callout slots are moved here; the frame texts are placed later and take the shift from
    // origin.
    for (int slot = 0; slot <= 7; ++slot) MoveItem(dim, slot, -total, 0);
    origin = origin - total * f.x;
  }
  fd->FrameOrigin = origin;
  Pt3D rowStart = origin - a * f.y;
  for (int r = 0; r < rows; ++r) {
    const int base = kChar + kRow * r;
    Pt3D cursor = rowStart;
    PlaceItem(dim, base, cursor, c0);
    Pt3D edge = cursor;
    // Centres the symbol across its column. In a composite frame it also drops one ascent, onto
    // the line between the rows, halfway down the frame.
    MoveItem(dim, base, (c0 - ItemWidth(dim, base)) / 2, composite && r == 0 ? -a : 0);
    PlaceItem(dim, base + 1, cursor, 0);
    MoveItem(dim, base + 1, a / 4, 0);
    PlaceItem(dim, base + 2, cursor, 0);
    MoveItem(dim, base + 2, a / 4, 0);
    // The cursor restarts from the compartment's edge, not from the end of the last text, so a
    // short text in one row cannot pull its later columns out of line.
    cursor = edge + t * f.x, edge = cursor;
    for (int i = 3; i <= 4; ++i) PlaceItem(dim, base + i, cursor, 0);
    cursor = edge + m * f.x, edge = cursor;
    for (int i = 5; i <= 6; ++i) PlaceItem(dim, base + i, cursor, 0);
    // The extra a / 2 is the left margin of the datums; it stays in edge and so serves the
    // following datums too.
    cursor = edge + (a / 2 + p) * f.x, edge = cursor;
    for (int i = 7; i <= 10; ++i) PlaceItem(dim, base + i, cursor, 0);
    cursor = edge + s[GDTFrameData::kDatum1] * f.x, edge = cursor;
    for (int i = 11; i <= 14; ++i) PlaceItem(dim, base + i, cursor, 0);
    cursor = edge + s[GDTFrameData::kDatum2] * f.x;
    for (int i = 15; i <= 18; ++i) PlaceItem(dim, base + i, cursor, 0);
    rowStart = rowStart - h * f.y;
    // PlaceItem does not advance over an empty symbol slot, so this shift stands in for the width
    // of the shared column.
    if (composite) rowStart = rowStart + c0 * f.x;
  }
}

bool GDTDim::FrameLines(const DimenClass& dim, Lines* out) {
  const GDTFrameData* fd = dim.FrameData.get();
  if (!fd || !out || !dim.DispPts || dim.NumDispPts < 3) return false;
  Lines& l = *out;
  l.Tip = Pt3D(&dim.DispPts[0]), l.Elbow = Pt3D(&dim.DispPts[1]), l.Anchor = Pt3D(&dim.DispPts[2]);
  const auto& s = fd->Sizes;
  const double h = s[GDTFrameData::kRowHeight], c0 = s[GDTFrameData::kCharacteristic];
  l.Leader = fd->LeaderShown == 1;
  l.AllAround = l.Leader && fd->AllAround == 1;
  l.CircleRadius = h / 4;
  l.Frame.clear();
  bool composite = false;
  const int rows = fd->GetRowCount(&composite);
  // No rows is still a success: the leader fields are set and Frame stays empty.
  if (rows == 0) return true;
  const Pt3D x = dim.Style.XAxis.Normalized(), y = dim.Style.YAxis.Normalized();
  const Pt3D o = fd->FrameOrigin;
  const double w0 = RowWidth(dim, 0);
  if (rows == 1) {
    l.Frame.push_back({o - h * y, o, o + w0 * x, o + w0 * x - h * y, o - h * y});
  } else {
    const double w1 = RowWidth(dim, 1);
    l.Frame.push_back({o - h * y, o, o + w0 * x, o + w0 * x - h * y, o + w1 * x - h * y, o + w1 * x - 2 * h * y,
                       o - 2 * h * y, o - h * y});
    // Ends at the narrower row, because the outline draws the rest: with w0 = 30 and w1 = 20 it
    // stops at 20 and the outline covers 20 to 30. In a composite it starts at c0, which leaves
    // the symbol column undivided.
    l.Frame.push_back({o + (composite ? c0 : 0.0) * x - h * y, o + std::min(w0, w1) * x - h * y});
  }
  l.Frame.push_back({o + c0 * x, o + c0 * x - rows * h * y});
  const double datums = c0 + s[GDTFrameData::kTolerance] + s[GDTFrameData::kModifier] + s[GDTFrameData::kProjected];
  for (int r = 0; r < rows; ++r) {
    const Pt3D top = o - r * h * y;
    double at = datums;
    for (int c = 2; c <= 4; ++c) {
      if (!CompartmentUsed(dim, c, r)) break;
      l.Frame.push_back({top + at * x, top + at * x - h * y});
      at += s[static_cast<std::size_t>(GDTFrameData::kDatum1 + c - 2)];
    }
  }
  return true;
}
