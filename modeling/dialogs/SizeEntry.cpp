/*
 * Keeps one size as a number with a unit while it is typed or converted, and turns it back into
 * the signed number that callers pass around. Open must run first: it settles the list position
 * and builds the first shown text. After that TextChanged updates the typed number and its unit,
 * and UnitPicked converts to another unit. Inches are the common measure between units, while
 * Result works from the typed number and unit alone.
 */
#include "dialogs/SizeEntry.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include "base/AsciiCase.h"
#include "base/FoundationPrefs.h"

namespace {

// Points are converted here by this factor; the other units go through UnitToInches and
// InchesToUnit.
constexpr double kPointsPerInch = 72;

constexpr SizeUnit kUnits[] = {
    {kUnitPoint, "points", "pt", "pt"},        {kDocumentUnit, "model", "mod", "md"},
    {kUnitFoot, "feet", "ft", "'"},            {kUnitInch, "inches", "in", "\""},
    {kUnitFeetInches, "feet/inches", "ft/in", " ' "}, {kUnitMetre, "meters", "m", "m"},
    {kUnitDecimetre, "decimeters", "dm", "dm"}, {kUnitCentimetre, "centimeters", "cm", "cm"},
    {kUnitMillimetre, "millimeters", "mm", "mm"},
};

// This order is the list's own and differs from kUnits. The document unit has no position, so
// SizeUnitPosition gives -1 for it.
constexpr LengthUnit kPositions[kSizeUnitPositions] = {kUnitInch,       kUnitFoot,      kUnitFeetInches, kUnitMillimetre,
                                                       kUnitCentimetre, kUnitDecimetre, kUnitMetre,      kUnitPoint};

const SizeUnit* Find(LengthUnit code) {
  for (const SizeUnit& u : kUnits)
    if (u.code == code) return &u;
  return nullptr;
}

double ToInches(double value, LengthUnit unit) {
  return unit == kUnitPoint ? value / kPointsPerInch : UnitToInches(value, unit);
}

double FromInches(double inches, LengthUnit unit) {
  return unit == kUnitPoint ? inches * kPointsPerInch : InchesToUnit(inches, unit);
}

// The unit a typed word names: a short name exactly, else the start of a
// long name; null for a word that names none.
const SizeUnit* UnitOfWord(std::string word) {
  // The exact pass has to come first: "m" is the short name of meters, but as the start of a long
  // name it would already match "model". An empty word starts every long name, so a bare number
  // gets the first row, points.
  AsciiLowerInPlace(word);
  for (const SizeUnit& u : kUnits)
    if (word == u.shortName) return &u;
  for (const SizeUnit& u : kUnits)
    if (std::string(u.longName).compare(0, word.size(), word) == 0) return &u;
  return nullptr;
}

}  // namespace

const SizeUnit* SizeUnits(int* count) {
  if (count) *count = static_cast<int>(std::size(kUnits));
  return kUnits;
}

LengthUnit SizeUnitAtPosition(int position) {
  return position >= 0 && position < kSizeUnitPositions ? kPositions[position] : kUnitInch;
}

int SizeUnitPosition(LengthUnit unit) {
  for (int i = 0; i < kSizeUnitPositions; ++i)
    if (kPositions[i] == unit) return i;
  return -1;
}

// 36 is 36 points and is kept as 0.5 inches; -2 is 2 inches in the document unit. A value that is
// not finite becomes 0 points.
SizeEntry::SizeEntry(double value) {
  if (!std::isfinite(value)) value = 0;
  if (value < 0) {
    textUnit_ = currentUnit_ = kDocumentUnit;
    inches_ = -value;
  } else {
    inches_ = value / kPointsPerInch;
  }
}

void SizeEntry::Open(int rememberedPosition) {
  int position = SizeUnitPosition(currentUnit_);
  // The document unit, set for a negative size, is not in the list, so the dialog falls back to
  // position 0, inches. A valid remembered position then overrides either choice.
  if (position < 0) {
    position = 0;
    currentUnit_ = SizeUnitAtPosition(0);
  }
  listPosition_ = rememberedPosition_ = position;
  if (rememberedPosition >= 0 && rememberedPosition < kSizeUnitPositions && rememberedPosition != listPosition_) {
    listPosition_ = rememberedPosition_ = rememberedPosition;
    currentUnit_ = SizeUnitAtPosition(rememberedPosition);
  }
  valueInUnit_ = static_cast<float>(FromInches(inches_, currentUnit_));
  ShowInCurrentUnit();
  textUnit_ = currentUnit_;
}

std::string SizeEntry::ShownText() const { return shown_; }

// The float is written with three decimals and then trimmed: 144 points go from "144.000" to "144"
// and show as "144 pt". Even the largest float needs fewer than 63 characters in this form.
void SizeEntry::ShowInCurrentUnit() {
  char number[64] = {};
  const auto written = std::to_chars(number, number + sizeof number - 1, static_cast<double>(valueInUnit_),
                                     std::chars_format::fixed, 3);
  // Trimmed in the buffer and copied once: the shown text never grows or
  // shrinks in place.
  std::string_view digits(number, written.ec == std::errc() ? static_cast<std::size_t>(written.ptr - number) : 0);
  if (digits.find('.') != std::string_view::npos) {
    while (!digits.empty() && digits.back() == '0') digits.remove_suffix(1);
    if (!digits.empty() && digits.back() == '.') digits.remove_suffix(1);
  }
  // A tiny negative number rounds to "-0.000", which trimming leaves as "-0".
  if (digits == "-0") digits = "0";
  std::string text(digits);
  if (CurrentLocalPrefs().CommaAsDecimal) std::replace(text.begin(), text.end(), '.', ',');
  const SizeUnit* unit = Find(currentUnit_);
  shown_ = text + " " + (unit ? unit->suffix : "");
}

void SizeEntry::TextChanged(const std::string& typed, bool decimalComma) {
  // Only the first 63 characters are read, so a longer text is cut before it is parsed.
  std::string text = typed.substr(0, 63);
  if (decimalComma) std::replace(text.begin(), text.end(), ',', '.');
  std::size_t at = text.find_first_not_of(" \t");
  if (at == std::string::npos) at = text.size();
  const char* first = text.data() + at;
  const char* last = text.data() + text.size();
  // std::from_chars takes a minus sign but no leading plus, so the plus is stepped over here.
  if (first < last && *first == '+') ++first;
  double number = 0;
  const auto [end, error] = std::from_chars(first, last, number);
  std::string word;
  // std::from_chars also accepts "inf" and "nan", which the finite test turns away.
  parses_ = error == std::errc() && std::isfinite(number);
  if (parses_) {
    valueInUnit_ = static_cast<float>(number);
    // The unit word starts at the first non-blank after the number, so "3mm" and "3 mm" read
    // alike. It ends at the next blank or after 19 characters, and whatever follows is ignored.
    const std::size_t rest = static_cast<std::size_t>(end - text.data());
    const std::size_t start = text.find_first_not_of(" \t", rest);
    if (start != std::string::npos) {
      const std::size_t stop = text.find_first_of(" \t", start);
      word = text.substr(start, std::min<std::size_t>(19, (stop == std::string::npos ? text.size() : stop) - start));
    }
  }
  if (const SizeUnit* unit = UnitOfWord(word)) {
    textUnit_ = unit->code;
    // A unit without a list position, such as "model", still becomes the text's unit, while the
    // list stays where it was.
    if (const int position = SizeUnitPosition(unit->code); position >= 0) listPosition_ = position;
  } else {
    // An unknown word falls back to the unit last picked or set by Open, not to one typed earlier.
    textUnit_ = SizeUnitAtPosition(rememberedPosition_);
    listPosition_ = rememberedPosition_;
  }
}

void SizeEntry::UnitPicked(int position, const std::string& fieldText) {
  if (position < 0 || position >= kSizeUnitPositions || position == listPosition_) return;
  listPosition_ = rememberedPosition_ = position;
  currentUnit_ = SizeUnitAtPosition(position);
  if (currentUnit_ == textUnit_) return;
  // inches_ is recomputed only when the field differs from the text shown last. Otherwise the
  // stored double is converted again, so picking units back and forth does not pile up rounding
  // from the float or the three decimals.
  if (!fieldText.empty() && fieldText != shown_) inches_ = ToInches(valueInUnit_, textUnit_);
  valueInUnit_ = static_cast<float>(FromInches(inches_, currentUnit_));
  ShowInCurrentUnit();
  textUnit_ = currentUnit_;
  parses_ = true;  // the field shows the converted number
}

// The typed number and its unit decide the result, because TextChanged leaves inches_ alone: "10"
// gives 10, "3 in" gives -3.
bool SizeEntry::Result(const std::string& fieldText, double* value) const {
  if (fieldText.empty() || !value || !parses_) return false;
  *value = textUnit_ == kUnitPoint ? static_cast<double>(valueInUnit_) : -ToInches(valueInUnit_, textUnit_);
  return true;
}
