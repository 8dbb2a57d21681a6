/*
 * Keeps the pen styles in one vector, the built-in ones first and the user's behind them, and
 * moves the user part between memory and an ini file. The constructor makes the built-in entries
 * and then loads; the destructor saves. The sizes of the two parts are not stored but found by
 * walking the defined flags from either end, so the user styles must stay one unbroken run at the
 * end. Adding, changing or removing a user style calls the modified hook, while loading and
 * FindOrAddUserStyle do not.
 */
#include "cad_entities/core/PenStyles.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/Log.h"
#include "base/StrUtils.h"
#include "base/TextEncoding.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"

PenStyles* gPenStyles = nullptr;

namespace {

constexpr FolderID kConfigFolder = 2;
constexpr FileID kPenStylesFile = 14;
constexpr const char* kPenStylesSection = "Styles";
constexpr float kTolerance = 1e-4f;
constexpr std::uint32_t kTextTableFull = 9823;
// Weights beyond these are typing errors: an inch of line, or 100 pixels.
constexpr float kMaxInchWeight = 1.0f;
constexpr float kMaxPixelWeight = 100.0f;

PenStylesModifiedFn gModifiedHook = nullptr;

struct BuiltIn {
  std::uint32_t textId;
  RGBColor color;
  float millimetres, inches;
  std::uint8_t pattern;
};

// The metric and inch widths are separate values, neither derived from the other.
constexpr BuiltIn kBuiltIns[PenStyles::kBuiltInCount] = {
    {4781, {0, 0, 0}, 0.35f, 0.01f, 0},      {4782, {0, 0, 0}, 0.7f, 0.02f, 0},
    {4783, {255, 0, 0}, 0.5f, 0.016f, 7},    {4784, {255, 255, 0}, 0.5f, 0.016f, 4},
    {4785, {0, 255, 0}, 0.35f, 0.01f, 2},    {4786, {0, 255, 255}, 0.35f, 0.01f, 8},
    {4787, {0, 0, 255}, 0.18f, 0.01f, 0},    {4788, {0, 0, 0}, 0.25f, 0.002f, 0},
    {4789, {255, 0, 255}, 0.18f, 0.005f, 6},
};

float BuiltInWeight(const BuiltIn& b, short unit) {
  // Negated because a weight below 0 means inches; a positive result would be read as pixels.
  return IsMetricUnit(unit) ? -static_cast<float>(UnitToInches(b.millimetres, 4)) : -b.inches;
}

// The tolerance is absolute: -0.01 and -0.01005 are near, -0.01 and -0.0102 are not. NaN is near
// nothing.
bool PenStylesNear(float a, float b) { return std::fabs(a - b) < kTolerance; }

std::string Key(const char* stem, int i) { return stem + std::to_string(i); }

// A weight that no pen could mean falls back to the fresh style's weight.
float CheckedWeight(float w, int i) {
  // The sign selects the limit: -0.5 (half an inch) and 80 (pixels) pass, -1.5 and 150 do not.
  // Zero takes the inch branch and is kept.
  const bool sane = std::isfinite(w) && (w <= 0 ? -w <= kMaxInchWeight : w <= kMaxPixelWeight);
  if (sane) return w;
  Log::Warning("Pen style " + std::to_string(i) + ": weight out of range; the default weight is used");
  return PenStyle{}.weight;
}

std::uint8_t CheckedByte(const IniFile& file, const char* stem, int i) {
  bool parsed = true;
  // Read at full width and checked before narrowing; a direct cast would silently turn 300 into
  // 44.
  const std::uint32_t v = file.GetUINT32(kPenStylesSection, Key(stem, i).c_str(), 0u, &parsed);
  if (parsed && v <= 255) return static_cast<std::uint8_t>(v);
  Log::Warning("Pen style " + std::to_string(i) + ": " + stem + " is not a number from 0 to 255; 0 is used");
  return 0;
}

}  // namespace

PenStyle::PenStyle(std::string styleName) { SetName(styleName); }

// The cut may fall short of the limit: when a two-byte character would occupy bytes 63 and 64, the
// name ends after byte 62.
void PenStyle::SetName(const std::string& text) { name = text.substr(0, Utf8CutLength(text, kNameChars)); }

bool PenStyle::Equals(const PenStyle& o) const {
  // The name is compared with letter case here, unlike in FindByName, and defined counts too, so a
  // user style never equals a built-in one.
  return name == o.name && defined == o.defined && color == o.color && weight == o.weight && pattern == o.pattern && scale == o.scale &&
         arrowStart == o.arrowStart && arrowEnd == o.arrowEnd && arrowLength == o.arrowLength &&
         arrowWidth == o.arrowWidth;
}

PenStyles::PenStyles(std::string userFile) : userFile_(std::move(userFile)) {
  // The built-in styles must go in before the file is read, because LoadUserStyles appends and
  // takes its room from the current count.
  for (const BuiltIn& b : kBuiltIns) {
    PenStyle s(LanguageText(b.textId));
    s.defined = 1;
    s.color = b.color;
    s.weight = BuiltInWeight(b, kDocumentUnit);
    s.pattern = b.pattern;
    styles_.push_back(std::move(s));
  }
  if (!userFile_.empty()) {
    IniFile file(userFile_);
    LoadUserStyles(file);
  }
}

PenStyles::~PenStyles() {
  // A table made without a file is never written. Otherwise each destruction rewrites the user
  // styles, changed or not.
  if (userFile_.empty()) return;
  IniFile file(userFile_);
  SaveUserStyles(file);
}

const PenStyle* PenStyles::GetStyle(int index) const {
  return index >= 1 && index <= GetCount() ? &styles_[static_cast<std::size_t>(index - 1)] : nullptr;
}

int PenStyles::GetDefinedCount() const {
  // Counts from the front and stops at the first user style.
  int n = 0;
  while (n < GetCount() && styles_[static_cast<std::size_t>(n)].defined != 0) ++n;
  return n;
}

int PenStyles::GetUserStyleCount() const {
  int n = 0;
  // Counts from the back and stops at the first built-in style: 9 built-in and 3 user styles give
  // 3.
  for (int i = GetCount(); i >= 1 && styles_[static_cast<std::size_t>(i - 1)].defined == 0; --i) ++n;
  return n;
}

int PenStyles::FindByName(const char* text) const {
  if (!text) return 0;
  // The built-in styles come first, so one of them wins over a user style of the same name.
  for (int i = 1; i <= GetCount(); ++i)
    if (StrEqualNoCaseN(GetStyle(i)->name.c_str(), text, -1)) return i;
  return 0;
}

int PenStyles::FindMatching(RGBColor color, float weight, std::uint8_t pattern, float scale) const {
  for (int i = 1; i <= GetCount(); ++i) {
    const PenStyle* s = GetStyle(i);
    // Name and arrow settings play no part, so styles that differ just in those count as the same
    // and the lowest index is returned.
    if (s->color == color && PenStylesNear(s->weight, weight) && s->pattern == pattern && PenStylesNear(s->scale, scale)) return i;
  }
  return 0;
}

int PenStyles::AddUserStyle(const std::string& name, RGBColor color, float weight, std::uint8_t pattern,
                            float scale) {
  if (GetCount() >= kMaxStyles) {
    TellTableFull();
    return 0;
  }
  // The fresh style has defined 0, which makes it a user style, and keeps its default arrow fields
  // since no arrow values are passed in.
  PenStyle s(name);
  s.color = color;
  s.weight = weight;
  s.pattern = pattern;
  s.scale = scale;
  styles_.push_back(std::move(s));
  Changed();
  return 1;
}

int PenStyles::ChangeUserStyle(int k, const std::string& name, RGBColor color, float weight, std::uint8_t pattern,
                               float scale) {
  if (k < 1 || k > GetUserStyleCount()) return 0;
  // User style k as a 0-based position: with 12 entries, 3 of them the user's, k = 2 gives 12 - 3
  // + 2 - 1 = 10. The arrow fields of the entry are left as they were.
  PenStyle& s = styles_[static_cast<std::size_t>(GetCount() - GetUserStyleCount() + k - 1)];
  s.SetName(name);
  s.defined = 0;
  s.color = color;
  s.weight = weight;
  s.pattern = pattern;
  s.scale = scale;
  Changed();
  return 1;
}

int PenStyles::RemoveUserStyle(int k) {
  if (k < 1 || k > GetUserStyleCount()) return 0;
  styles_.erase(styles_.begin() + (GetCount() - GetUserStyleCount() + k - 1));
  Changed();
  return 1;
}

int PenStyles::FindOrAddUserStyle(PenStyle style) {
  // The search starts behind the built-in styles, so an equal look among those is not reused. The
  // result is a position; a pen's style index is one higher.
  for (int p = GetDefinedCount(); p < GetCount(); ++p)
    if (styles_[static_cast<std::size_t>(p)].Equals(style)) return p;
  if (GetCount() >= kMaxStyles) return -1;
  // The style passed in should carry defined 0; any other value at the end of the table would make
  // GetUserStyleCount return 0.
  styles_.push_back(std::move(style));
  return GetCount() - 1;
}

void PenStyles::UpdatePredefinedWeights(short unit) {
  // Limited to kBuiltInCount because the position also indexes kBuiltIns.
  const int defined = std::min(GetDefinedCount(), kBuiltInCount);
  for (int p = 0; p < defined; ++p)
    styles_[static_cast<std::size_t>(p)].weight = BuiltInWeight(kBuiltIns[p], unit);
  if (defined == 0) return;
  // One walk re-applies every built-in style its pens follow.
  if (gEntList)
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      EntData* x = e->GetEnt();
      if (!x) continue;
      const int index = x->Header.Pen.GetStyleIndex();
      // Pens hold values taken from their style, so the new weight has to be applied to each of
      // them. Pens with index 0 or a user style are passed over.
      if (index >= 1 && index <= defined) x->Header.Pen.SetStyle(x, index);
    }
  if (globals) {
    Pen& pen = globals->DefaultPen;
    const int index = pen.GetStyleIndex();
    // The default pen belongs to no entity, hence the null.
    if (index >= 1 && index <= defined) pen.SetStyle(nullptr, index);
  }
  if (gSelect) gSelect->DeselectAll(1);
}

void PenStyles::TellTableFull() { Log::Warning(LanguageText(kTextTableFull)); }

void PenStyles::LoadUserStyles(IniFile& file) {
  int count = file.GetUINT32(kPenStylesSection, "numberofuserstyles", 0u);
  // With the nine built-in styles in place the room is 255 - 9 = 246, so a file that lists 300
  // loses its last 54.
  const int room = kMaxStyles - GetCount();
  if (count > room) {
    Log::Warning("PenStyles.ini lists " + std::to_string(count) + " user styles; only " + std::to_string(room) +
                 " are kept");
    count = room;
  }
  for (int i = 1; i <= count; ++i) {
    PenStyle s(file.GetString(kPenStylesSection, Key("name", i).c_str()));
    // The text is read a second time to tell an absent colour, which passes silently, from one
    // that is there but unreadable.
    if (!file.GetRGB(kPenStylesSection, Key("color", i).c_str(), &s.color.r, &s.color.g, &s.color.b) &&
        !file.GetString(kPenStylesSection, Key("color", i).c_str()).empty())
      Log::Warning("Pen style " + std::to_string(i) + ": the colour cannot be read; black is used");
    s.weight = CheckedWeight(file.GetDFLOAT(kPenStylesSection, Key("weight", i).c_str(), 0.0f), i);
    s.scale = file.GetDFLOAT(kPenStylesSection, Key("scale", i).c_str(), 0.0f);
    // A negative or non-finite scale becomes 1, while 0 is kept.
    if (!std::isfinite(s.scale) || s.scale < 0) s.scale = 1.0f;
    s.pattern = CheckedByte(file, "pattern", i);
    s.arrowStart = CheckedByte(file, "arrowStart", i);
    s.arrowEnd = CheckedByte(file, "arrowEnd", i);
    s.arrowLength = file.GetDFLOAT(kPenStylesSection, Key("arrowLength", i).c_str(), 0.0f);
    s.arrowWidth = file.GetDFLOAT(kPenStylesSection, Key("arrowWidth", i).c_str(), 0.0f);
    s.defined = 0;
    // Appended directly instead of through AddUserStyle, so reading the file does not call the
    // modified hook.
    styles_.push_back(std::move(s));
  }
}

void PenStyles::SaveUserStyles(IniFile& file) const {
  // The section is emptied first; otherwise, after going from 5 styles to 3, the keys numbered 4
  // and 5 would stay behind.
  file.DeleteSection(kPenStylesSection);
  const int users = GetUserStyleCount();
  file.SetUINT32(kPenStylesSection, "numberofuserstyles", static_cast<std::uint32_t>(users));
  for (int i = 1; i <= users; ++i) {
    // File numbers start at 1 for the first user style: with 12 entries and 3 users, i = 1 reads
    // table index 10.
    const PenStyle& s = *GetStyle(GetCount() - users + i);
    file.SetString(kPenStylesSection, Key("name", i).c_str(), s.name.c_str());
    file.SetRGB(kPenStylesSection, Key("color", i).c_str(), s.color.r, s.color.g, s.color.b);
    file.SetDFLOAT(kPenStylesSection, Key("weight", i).c_str(), s.weight);
    file.SetDFLOAT(kPenStylesSection, Key("scale", i).c_str(), s.scale);
    file.SetUINT32(kPenStylesSection, Key("pattern", i).c_str(), static_cast<std::uint32_t>(s.pattern));
    file.SetUINT32(kPenStylesSection, Key("arrowStart", i).c_str(), static_cast<std::uint32_t>(s.arrowStart));
    file.SetUINT32(kPenStylesSection, Key("arrowEnd", i).c_str(), static_cast<std::uint32_t>(s.arrowEnd));
    file.SetDFLOAT(kPenStylesSection, Key("arrowLength", i).c_str(), s.arrowLength);
    file.SetDFLOAT(kPenStylesSection, Key("arrowWidth", i).c_str(), s.arrowWidth);
  }
}

void PenStyles::Changed() const {
  if (gModifiedHook) gModifiedHook();
}

void CreatePenStyles() {
  if (!gPenStyles) gPenStyles = new PenStyles(FILE_GetFilePath(kConfigFolder, kPenStylesFile));
}

void DeletePenStyles() {
  // Deleting runs the destructor, which writes the user styles. The pointer is then cleared so
  // that CreatePenStyles can build a new table.
  delete gPenStyles;
  gPenStyles = nullptr;
}

void SetPenStylesModifiedHook(PenStylesModifiedFn hook) { gModifiedHook = hook; }
