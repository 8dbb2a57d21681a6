// The dimension text split into the slots and joined again, and the value,
// tolerance and fraction texts rebuilt from the measured value.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "dimensions/DimNumberFormat.h"
#include "dimensions/DimenClass.h"

namespace {

// Limit in bytes for a text handed to SetText; the rest is dropped before the split.
constexpr std::size_t kWorkMost = 255;
constexpr char kPlusMinus[] = "\xC2\xB1";

// How the single text maps to slots: one slot; value and upper slot parted by a bar; the same text
// in both; or prefix, value and suffix around a '#'.
enum class TextForm { kWhole, kSplitBar, kTwice, kPlaceholder };

// Subtypes not listed take the placeholder form, among them 83, which BuildValueText formats as an
// angle.
TextForm FormOf(int s) {
  if ((s >= 84 && s <= 89) || s == 103 || s == 102) return TextForm::kWhole;
  if (s == 90 || s == 91) return TextForm::kSplitBar;
  if ((s >= 99 && s <= 101) || s == 106) return TextForm::kTwice;
  return TextForm::kPlaceholder;
}

// Corners lower-left, upper-left, upper-right, lower-right of a laid-out text.
void DimenTextCorners(const TextClass* item, Pt3D c[5]) { item->Layout(0, item->HasPoints() ? item->Pts[0] : Pt3D{0, 0, 0}, c); }

// Does nothing for null or for a text without points, so callers can pass on SetItem's result
// unchecked.
void PlaceAt(TextClass* item, const Pt3D& at) {
  if (item && item->HasPoints()) item->Pts[0] = at;
}

void SetOrClear(DimenClass& d, int slot, const std::string& text) {
  if (text.empty()) d.DeleteItem(slot);
  else d.SetItem(slot, text);
}

}  // namespace

void DimenClass::SetText(const char* text) {
  if (!text) return;
  const std::string whole = std::string(text).substr(0, kWorkMost);
  switch (FormOf(Header.SubType)) {
    case TextForm::kWhole: SetItem(kSlotValue, whole); return;
    case TextForm::kTwice:
      SetItem(kSlotValue, whole);
      SetItem(kSlotUpper, whole);
      return;
    case TextForm::kSplitBar: {
      // The first bar splits: "A|B|C" gives "A" and "B|C". Without a bar the whole text goes to
      // the value slot and the upper slot keeps what it had.
      const std::size_t bar = whole.find('|');
      if (bar != std::string::npos) SetItem(kSlotUpper, whole.substr(bar + 1));
      SetItem(kSlotValue, whole.substr(0, bar));
      return;
    }
    case TextForm::kPlaceholder: break;
  }
  // The last '#' stands for the measured value: "2X # TYP" gives prefix "2X ", value "#" and
  // suffix " TYP", and BuildValueText later puts the number in place of the '#'. A text without
  // '#' is a fixed value that BuildValueText leaves alone.
  const std::size_t mark = whole.rfind('#');
  const std::string prefix = mark == std::string::npos ? "" : whole.substr(0, mark);
  const std::string suffix = mark == std::string::npos ? "" : whole.substr(mark + 1);
  const std::string value = mark == std::string::npos ? whole : "#";
  Style.ValueIsMeasured = value.find('#') != std::string::npos ? 1 : 0;
  SetItem(kSlotValue, value);
  SetOrClear(*this, kSlotPrefix, prefix);
  SetOrClear(*this, kSlotSuffix, suffix);
}

std::string DimenClass::GetText() const {
  switch (FormOf(Header.SubType)) {
    case TextForm::kWhole:
    case TextForm::kTwice: return ItemText(kSlotValue);
    case TextForm::kSplitBar: return ItemText(kSlotValue) + "|" + ItemText(kSlotUpper);
    case TextForm::kPlaceholder: break;
  }
  // The value slot may hold the formatted number by now. The '#' goes out in its place, so that
  // handing the text back to SetText does not freeze the measurement.
  return ItemText(kSlotPrefix) + (Style.ValueIsMeasured == 1 ? std::string("#") : ItemText(kSlotValue)) +
         ItemText(kSlotSuffix);
}

bool DimenClass::GetText(char* buffer, std::size_t size) const {
  if (!buffer || size == 0) return false;
  const std::string text = GetText();
  // One byte is kept for the terminator: "12.5" in a buffer of 4 gives "12." and the result false.
  const std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return n == text.size();
}

// Works only on measured dimensions. Leftover fraction texts go first, then each text returns to
// the origin and the style's axes, and only then are value and tolerances formatted and placed,
// relative to that reset position.
void DimenClass::BuildValueText() {
  if (Style.ValueIsMeasured != 1) return;
  const bool stacked = Style.StandardCode == 8 || (Style.DimFlags & DimFlag::kStackedFraction);
  if (!stacked) {
    DeleteItem(kSlotNumerator);
    DeleteItem(kSlotDenominator);
  }
  DeleteItem(kSlotAlternate);
  for (int i = 0; i < kSlots; ++i) {
    TextClass* item = GetItem(i);
    if (!item) continue;
    item->Own.Style.angle = 0;
    item->Own.XAxis = Style.XAxis, item->Own.YAxis = Style.YAxis, item->Own.Normal = Style.ZAxis;
    if (item->HasPoints()) item->Pts[0] = Pt3D{0, 0, 0};
  }
  const int type = Style.ToleranceType;
  // A type outside the range keeps the wording of the remaining texts, although their positions
  // and axes are already reset.
  if (type < 1 || type > 13) return;
  const double v = GetMeasuredValue();
  const LengthUnit unit = GetUnit(true);
  auto tolerance = [&](double x) {
    return FormatDimNumber(unit, false, x, DimNumberKind::kLength, Style.ToleranceDecimalPlaces,
                           Style.TolLeadingZeros != 0, Style.TolTrailingZeros != 0);
  };
  // Zero gets a plus sign too; for a negative amount the sign is left to the formatter.
  auto signedTolerance = [&](double x) { return (x >= 0 ? "+" : "") + tolerance(x); };
  auto valueText = [&] {
    if (IsFraction() || IsStackedFraction()) {
      const DimFraction f = FormatDimFraction(v, unit, Style.DecimalPlaces);
      // IsFraction wins when both hold. Whole 3, numerator 1 and denominator 2 then become "3 1/2
      // " in the value slot, with a blank at the end; stacked, they take three slots, the last two
      // at 0.6666 of the text height.
      if (!IsFraction()) {
        SetItem(kSlotValue, f.Whole);
        SetItem(kSlotNumerator, f.Numerator)->SetSize(Style.FontHeight * 0.6666, true);
        SetItem(kSlotDenominator, f.Denominator)->SetSize(Style.FontHeight * 0.6666, true);
        return;
      }
      std::string text = f.Whole;
      if (!f.Whole.empty() && !f.Numerator.empty()) text += " ";
      if (!f.Numerator.empty()) text += f.Numerator + "/" + f.Denominator + " ";
      SetItem(kSlotValue, text);
      return;
    }
    // An angle does not follow the dimension's length unit: it is formatted with kUnitInch and the
    // angle kind.
    const bool angle = Header.SubType == 83;
    SetItem(kSlotValue, FormatDimNumber(angle ? kUnitInch : unit, false, v,
                                        angle ? DimNumberKind::kAngle : DimNumberKind::kLength, Style.DecimalPlaces,
                                        Style.DimLeadingZeros != 0, Style.DimTrailingZeros != 0));
  };
  switch (type) {
    case 2:
      valueText();
      // One amount serves both directions, so only the size of the upper tolerance counts and the
      // lower one is not shown.
      SetItem(kSlotValue, ItemText(kSlotValue) + " " + kPlusMinus + tolerance(std::abs(Style.UpperTolerance)));
      DeleteItem(kSlotUpper), DeleteItem(kSlotLower);
      break;
    case 3: case 4: case 13:
      valueText();
      {
        TextClass* upper = SetItem(kSlotUpper, signedTolerance(Style.UpperTolerance));
        TextClass* lower = SetItem(kSlotLower, signedTolerance(Style.LowerTolerance));
        Pt3D c[5];
        // The value text must be built by now, since both tolerances hang on its right edge. At a
        // text height of 1 the upper one starts 0.75 above the lower right corner and the lower
        // one 0.35 below it, as 1.35 is measured down from the top.
        DimenTextCorners(GetItem(kSlotValue), c);
        PlaceAt(upper, c[3] + 0.75 * (c[2] - c[3]));
        PlaceAt(lower, c[2] + 1.35 * (c[3] - c[2]));
      }
      break;
    case 5:
      {
        // Both limits use the tolerance decimals and zero flags. A value of 10 with +0.2 and -0.1
        // puts 10.2 in the value slot and 9.9 in the upper slot; the lower slot stays unused.
        TextClass* upper = SetItem(kSlotValue, tolerance(v + Style.UpperTolerance));
        TextClass* lower = SetItem(kSlotUpper, tolerance(v + Style.LowerTolerance));
        Pt3D c[5];
        DimenTextCorners(upper, c);
        if (upper && upper->HasPoints()) PlaceAt(lower, upper->Pts[0] + (c[2] - c[3]));
      }
      DeleteItem(kSlotLower);
      break;
    case 6:
      SetItem(kSlotValue, tolerance(v + Style.UpperTolerance) + " - " + tolerance(v + Style.LowerTolerance));
      DeleteItem(kSlotUpper), DeleteItem(kSlotLower);
      break;
    // Types 1 and 7 to 12 show the bare value; tolerance texts left by an earlier type are
    // removed.
    default:
      valueText();
      DeleteItem(kSlotUpper), DeleteItem(kSlotLower);
      break;
  }
}
