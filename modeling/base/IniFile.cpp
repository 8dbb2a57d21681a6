/*
 * Reads and writes typed INI entries as text in a document shared by the handles on one file.
 * Opening takes the document from the cache, or makes a private one when there is no name, and the
 * destructor gives it back by the same route. Getters find the stored text, evaluate or parse it,
 * and otherwise return the caller's default or false. Setters format their value and end in Store,
 * which creates what is missing and marks the document changed. Null names are refused before any
 * lookup, because lookups turn them into strings.
 */
#include "base/IniFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "base/AsciiCase.h"
#include "base/CLocaleNumbers.h"
#include "base/EvalValueText.h"
#include "base/IniFileCache.h"
#include "base/Log.h"
#include "base/msglog.h"
#include "base/PathNames.h"

// Null arguments are reported under this module's name.
#define INI_ARG_OK(p) ((p) ? true : (AssertFailed(#p, "modeling/base/iniutils", __LINE__), false))

namespace {

constexpr const char* kEvalFailed = "Expression evaluation failed.";

bool IniFileEvaluate(const std::string& text, double& value) {
  const char* end = nullptr;
  return EvalValueText(text.c_str(), &end, &value, 0) != 0;
}

// Toward zero, kept inside the 64-bit range.
int64_t TruncateToInt64(double value) {
  // The limit is 2 to the power 63, one more than the largest int64_t. Casting a NaN or a double
  // outside the range is undefined in C++, so those leave first: 1e19 gives the maximum, while
  // -2.7 reaches the cast and gives -2.
  constexpr double kLimit = 9.2233720368547748e18;
  if (std::isnan(value)) return 0;
  if (value >= kLimit) return std::numeric_limits<int64_t>::max();
  if (value <= -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

// Keeps the low 16 bits and does not clamp: 70000 becomes 4464.
int16_t TruncateTo16(double value) { return static_cast<int16_t>(TruncateToInt64(value)); }

float NormalizeColorComponent(float value) {
  // Written as a negated test so that a NaN, which fails every ordered comparison, also ends as 0.
  if (!(value >= 0)) {
    Log::Error("Color component < 0.");
    value = 0;
  } else if (value > 255) {
    Log::Error("Color component too big.");
    value = 1;
  }
  return value > 1 ? value / 255 : value;
}

// The nearest byte: a fraction times 255 is seldom a whole number in floats.
uint8_t ColorByte(float fraction) { return static_cast<uint8_t>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 255)); }

// A component of 1 written as "1" would read back as the fraction 1, full
// intensity; "1/255" is an expression the reader evaluates to the same byte.
std::string ColorText(uint8_t component) { return component == 1 ? "1/255" : std::to_string(component); }

// Splits at the first separator, the next one after it and so on into count
// parts; the last part is the rest. False when a separator is missing.
bool SplitParts(const std::string& text, char separator, int count, std::vector<std::string>& parts) {
  // With count 2, "1,2,3" gives "1" and "2,3". After a false return, parts holds only the pieces
  // found so far.
  parts.clear();
  std::size_t start = 0;
  for (int i = 0; i + 1 < count; ++i) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string::npos) return false;
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return true;
}

std::string Fixed(double value, int places) { return CFormatText("%.*f", places, value); }

template <typename T>
std::string Joined(std::initializer_list<T> values, char separator) {
  std::string text;
  for (const T& v : values) {
    if (!text.empty()) text += separator;
    text += v;
  }
  return text;
}

}  // namespace

// Null must be caught before it is turned into a std::string, which is undefined. After the report
// the handle still opens, on a private document without a name.
IniFile::IniFile(const char* i_fn, bool writeBack) : writeBack_(writeBack) {
  if (!i_fn || !i_fn[0]) {
    AssertFailed("(0!=i_fn) && (0!=i_fn[0])", "modeling/base/iniutils", __LINE__);
    Open(std::string());
    return;
  }
  Open(i_fn);
}

IniFile::IniFile(const std::string& i_fn, bool writeBack) : writeBack_(writeBack) {
  if (i_fn.empty()) AssertFailed("i_fn.length()", "modeling/base/iniutils", __LINE__);
  Open(i_fn);
}

// Sets data_ for the life of the handle. A private document belongs to this handle and a cached
// one to the cache; detached_ tells the destructor whether to delete or release.
void IniFile::Open(const std::string& name) {
  if (name.empty()) {
    detached_ = true;
    data_ = new IniFileData(name);
    return;
  }
  data_ = IniFileCache::Acquire(name);
}

IniFile::~IniFile() {
  if (detached_) {
    delete data_;
  } else {
    IniFileCache::Release(data_);
  }
}

std::string IniFile::GetFileName() const { return data_->m_fn; }

int IniFile::LinesNotRead() const { return data_->linesNotRead; }
bool IniFile::LastLineUnended() const { return data_->lastLineUnended; }

// The flag belongs to the shared document, not to the handle. Changes made through a handle
// without write-back are still seen by the others, and go to disk if a handle with write-back
// marks the same document.
void IniFile::MarkChanged() {
  if (writeBack_) data_->isDirty = true;
}

// Null means the section or entry is missing; an entry with no text gives a pointer to an empty
// string. The pointer leads into the document, so use it before the next change there.
const std::string* IniFile::FindText(const char* pSection, const char* pEntry) const {
  const Ini::Section* section = data_->doc.FindSection(pSection);
  return section ? section->Value(pEntry) : nullptr;
}

void IniFile::Store(const char* pSection, const char* pEntry, const std::string& text) {
  data_->doc.GetSection(pSection).SetValue(pEntry, text);
  MarkChanged();
}

// For GetRect on section Window and entry Frame the name starts with "IniFile:GetRect:" and ends
// with ":Window:Frame". Both names must be non-null.
std::string IniFile::ScopeName(const char* operation, const char* pSection, const char* pEntry) const {
  return std::string("IniFile:") + operation + ":" + PathFileName(data_->m_fn) + ":" + pSection + ":" + pEntry;
}

bool IniFile::HasSection(const char* pSection) const {
  return pSection && data_->doc.FindSection(pSection) != nullptr;
}

void IniFile::DeleteSection(const char* pSection) {
  if (!INI_ARG_OK(pSection)) return;
  data_->doc.RemoveSection(pSection);
  MarkChanged();
}

// Looks the section up with FindSection, not GetSection, so deleting from a missing section does
// not create it.
void IniFile::DeleteEntry(const char* pSection, const char* pEntry) {
  if (!INI_ARG_OK(pSection) || !INI_ARG_OK(pEntry)) return;
  if (Ini::Section* section = data_->doc.FindSection(pSection)) section->RemoveEntry(pEntry);
  MarkChanged();
}

void IniFile::Clear() {
  data_->doc.Clear();
  MarkChanged();
}

void IniFile::GetSectionNames(std::vector<std::string>& names) const { data_->doc.GetSectionNames(names); }

void IniFile::GetSectionEntries(const char* pSection, std::vector<std::string>& names) const {
  names.clear();
  if (!INI_ARG_OK(pSection)) return;
  if (const Ini::Section* section = data_->doc.FindSection(pSection)) section->GetEntryNames(names);
}

// The loop runs over the live entries and passes references into them. The visitor must not add or
// remove entries in this section, even through another handle on the same file, since that can
// invalidate both.
void IniFile::ForEachEntry(const char* pSection,
                           const std::function<void(const std::string& name, const std::string& value)>& visit) const {
  if (!INI_ARG_OK(pSection) || !visit) return;
  const Ini::Section* section = data_->doc.FindSection(pSection);
  if (!section) return;
  for (const Ini::Entry& e : section->Entries())
    if (!e.name.empty()) visit(e.name, e.value);
}

void IniFile::SortSections(bool ascending) { data_->doc.SortSections(ascending); }

// Values already here win, even empty ones, because only a null from FindText counts as missing.
// Importing from a handle on the same file adds nothing, as each name is found.
void IniFile::Import(IniFile& other) {
  std::vector<std::string> sectionNames;
  other.GetSectionNames(sectionNames);
  std::vector<std::string> theirs;
  for (const std::string& name : sectionNames) {
    // Setting this entry creates the section, so it exists here even when the source section has
    // no named entries.
    if (!HasSection(name.c_str())) SetString(name.c_str(), "importded", "true");
    other.GetSectionEntries(name.c_str(), theirs);
    const Ini::Section* source = other.data_->doc.FindSection(name);
    for (const std::string& entry : theirs) {
      const std::string* value = source ? source->Value(entry) : nullptr;
      if (value && !FindText(name.c_str(), entry.c_str())) SetString(name.c_str(), entry.c_str(), value->c_str());
    }
  }
}

// size counts the terminator: with size 5, "abcdef" is stored as "abcd" and 4 is returned. A
// refused argument or a size below 1 returns 0 and leaves both pValue and usedDefault untouched.
int IniFile::GetString(const char* pSection, const char* pEntry, const char* pDefault, char* pValue, int size,
                       bool* usedDefault) const {
  if (!INI_ARG_OK(pSection) || !INI_ARG_OK(pEntry) || !INI_ARG_OK(pDefault) || !INI_ARG_OK(pValue)) return 0;
  if (size < 1) return 0;
  const std::string* text = FindText(pSection, pEntry);
  if (usedDefault) *usedDefault = text == nullptr;
  const char* source = text ? text->c_str() : pDefault;
  const std::size_t length = std::min(std::strlen(source), static_cast<std::size_t>(size - 1));
  std::memcpy(pValue, source, length);
  pValue[length] = '\0';
  return static_cast<int>(length);
}

std::string IniFile::GetString(const char* pSection, const char* pEntry, const std::string& def,
                               bool* usedDefault) const {
  if (!INI_ARG_OK(pSection) || !INI_ARG_OK(pEntry)) return def;
  const std::string* text = FindText(pSection, pEntry);
  if (usedDefault) *usedDefault = text == nullptr;
  return text ? *text : def;
}

void IniFile::SetString(const char* pSection, const char* pEntry, const char* value) {
  if (!INI_ARG_OK(pSection) || !INI_ARG_OK(pEntry)) return;
  Store(pSection, pEntry, value ? value : "");
}

// Tries the text as an expression, then as a plain integer: "2*3" gives 6, "7.9" gives 7. isSigned
// matters only for the second attempt. value may be overwritten even when the result is false, so
// callers then return their own default.
bool IniFile::GetInteger(const char* operation, const char* pSection, const char* pEntry, bool isSigned,
                         int64_t& value, bool* parsed, bool* usedDefault) const {
  // Both flags start as failure, so every early return reports correctly without setting them
  // again.
  if (parsed) *parsed = false;
  if (usedDefault) *usedDefault = true;
  if (!INI_ARG_OK(pSection) || !INI_ARG_OK(pEntry)) return false;
  const Log::Scope scope(ScopeName(operation, pSection, pEntry));
  const std::string* text = FindText(pSection, pEntry);
  // An empty text refused by the evaluator would stop the integer parser at the terminator and
  // pass the check below as 0.
  if (!text || text->empty()) return false;
  double number = 0;
  if (IniFileEvaluate(*text, number)) {
    value = TruncateToInt64(number);
  } else {
    // Plain integers in other bases (0x1F) are no expressions.
    char* end = nullptr;
    value = isSigned ? static_cast<int64_t>(CStrToL(text->c_str(), &end, 0))
                     : static_cast<int64_t>(CStrToUL(text->c_str(), &end, 0));
    // Characters left over mean the text as a whole is no integer, so the number in front of them
    // is not used.
    if (*end != '\0') {
      scope.Warning(kEvalFailed);
      return false;
    }
  }
  if (parsed) *parsed = true;
  if (usedDefault) *usedDefault = false;
  return true;
}

// Keeps the low 32 bits of the parsed number, so -1 reads as 4294967295.
uint32_t IniFile::GetUINT32(const char* pSection, const char* pEntry, uint32_t def, bool* parsed,
                            bool* usedDefault) const {
  int64_t value = 0;
  if (!GetInteger("GetUINT32", pSection, pEntry, false, value, parsed, usedDefault)) return def;
  return static_cast<uint32_t>(value);
}

// The cast on def selects the 32-bit overload; without it the call would come back to this one
// forever. The result keeps its low 16 bits: 65537 reads as 1.
uint16_t IniFile::GetUINT32(const char* pSection, const char* pEntry, uint16_t def, bool* parsed,
                            bool* usedDefault) const {
  return static_cast<uint16_t>(GetUINT32(pSection, pEntry, static_cast<uint32_t>(def), parsed, usedDefault));
}

void IniFile::SetUINT32(const char* pSection, const char* pEntry, uint32_t value) {
  if (!INI_ARG_OK(pSection) || !INI_ARG_OK(pEntry)) return;
  Store(pSection, pEntry, std::to_string(value));
}

void IniFile::SetUINT32(const char* pSection, const char* pEntry, uint16_t value) {
  SetUINT32(pSection, pEntry, static_cast<uint32_t>(value));
}

int32_t IniFile::GetINT32(const char* pSection, const char* pEntry, int32_t def, bool* parsed,
                          bool* usedDefault) const {
  int64_t value = 0;
  if (!GetInteger("GetINT32", pSection, pEntry, true, value, parsed, usedDefault)) return def;
  return static_cast<int32_t>(value);
}

int16_t IniFile::GetINT32(const char* pSection, const char* pEntry, int16_t def, bool* parsed,
                          bool* usedDefault) const {
  return static_cast<int16_t>(GetINT32(pSection, pEntry, static_cast<int32_t>(def), parsed, usedDefault));
}

void IniFile::SetINT32(const char* pSection, const char* pEntry, int32_t value) {
  if (!INI_ARG_OK(pSection) || !INI_ARG_OK(pEntry)) return;
  Store(pSection, pEntry, std::to_string(value));
}

void IniFile::SetINT32(const char* pSection, const char* pEntry, int16_t value) {
  SetINT32(pSection, pEntry, static_cast<int32_t>(value));
}

// Compares words only, so "1" or "yes" gives the default with usedDefault true. Null names also
// return the default, here without a report.
bool IniFile::GetBool(const char* pSection, const char* pEntry, bool def, bool* usedDefault) const {
  if (usedDefault) *usedDefault = true;
  if (!pSection || !pEntry) return def;
  const std::string* text = FindText(pSection, pEntry);
  if (text && AsciiEqualNoCase(*text, "TRUE")) {
    if (usedDefault) *usedDefault = false;
    return true;
  }
  if (text && AsciiEqualNoCase(*text, "FALSE")) {
    if (usedDefault) *usedDefault = false;
    return false;
  }
  return def;
}

void IniFile::SetBool(const char* pSection, const char* pEntry, bool value) {
  SetString(pSection, pEntry, value ? "TRUE" : "FALSE");
}

double IniFile::GetDFLOAT(const char* pSection, const char* pEntry, double def, bool* usedDefault) const {
  if (usedDefault) *usedDefault = true;
  if (!INI_ARG_OK(pSection) || !INI_ARG_OK(pEntry)) return def;
  const Log::Scope scope(ScopeName("GetDFLOAT", pSection, pEntry));
  const std::string* text = FindText(pSection, pEntry);
  if (!text || text->empty()) return def;
  double value = 0;
  if (!IniFileEvaluate(*text, value)) {
    scope.Warning(kEvalFailed);
    return def;
  }
  if (usedDefault) *usedDefault = false;
  return value;
}

float IniFile::GetDFLOAT(const char* pSection, const char* pEntry, float def, bool* usedDefault) const {
  return static_cast<float>(GetDFLOAT(pSection, pEntry, static_cast<double>(def), usedDefault));
}

// Fixed notation with 16 places: a size below half of the last place is stored as zero, so 1e-20
// reads back as 0.
void IniFile::SetDFLOAT(const char* pSection, const char* pEntry, double value) {
  SetString(pSection, pEntry, Fixed(value, 16).c_str());
}

void IniFile::SetDFLOAT(const char* pSection, const char* pEntry, float value) {
  SetString(pSection, pEntry, Fixed(value, 8).c_str());
}

// Runs inside the caller's log scope.
bool IniFile::GetNumbers(const char* pSection, const char* pEntry, double* values, int count,
                         bool emptyPartFails) const {
  const std::string* text = FindText(pSection, pEntry);
  if (!text || text->empty()) return false;
  std::vector<std::string> parts;
  if (!SplitParts(*text, ',', count, parts)) return false;
  // For "5," the second part is empty. Only GetPoint asks to refuse that here; for the other
  // callers the evaluator decides.
  if (emptyPartFails)
    for (const std::string& part : parts)
      if (part.empty()) return false;
  // Numbers before a failing part are already written to values, so callers pass a local array and
  // copy out only after success.
  for (int i = 0; i < count; ++i) {
    if (!IniFileEvaluate(parts[static_cast<std::size_t>(i)], values[i])) {
      Log::Warning(kEvalFailed);
      return false;
    }
  }
  return true;
}

// Fractions are cut toward zero: "10.9,-3.5" gives 10 and -3.
bool IniFile::GetPoint(const char* pSection, const char* pEntry, int16_t* pX, int16_t* pY) const {
  if (!INI_ARG_OK(pSection) || !INI_ARG_OK(pEntry) || !INI_ARG_OK(pX) || !INI_ARG_OK(pY)) return false;
  double v[2];
  const Log::Scope scope(ScopeName("GetPoint", pSection, pEntry));
  if (!GetNumbers(pSection, pEntry, v, 2, true)) return false;
  *pX = TruncateTo16(v[0]);
  *pY = TruncateTo16(v[1]);
  return true;
}

void IniFile::SetPoint(const char* pSection, const char* pEntry, int16_t x, int16_t y) {
  SetString(pSection, pEntry, Joined({std::to_string(x), std::to_string(y)}, ',').c_str());
}

bool IniFile::GetDFLOAT3(const char* pSection, const char* pEntry, double* pX, double* pY, double* pZ) const {
  if (!INI_ARG_OK(pSection) || !INI_ARG_OK(pEntry) || !INI_ARG_OK(pX) || !INI_ARG_OK(pY) || !INI_ARG_OK(pZ))
    return false;
  double v[3];
  const Log::Scope scope(ScopeName("GetDFLOAT3", pSection, pEntry));
  if (!GetNumbers(pSection, pEntry, v, 3, false)) return false;
  *pX = v[0];
  *pY = v[1];
  *pZ = v[2];
  return true;
}

void IniFile::SetDFLOAT3(const char* pSection, const char* pEntry, double x, double y, double z) {
  SetString(pSection, pEntry, Joined({Fixed(x, 16), Fixed(y, 16), Fixed(z, 16)}, ',').c_str());
}

bool IniFile::GetRect(const char* pSection, const char* pEntry, int16_t* pLeft, int16_t* pTop, int16_t* pRight,
                      int16_t* pBottom) const {
  if (!INI_ARG_OK(pSection) || !INI_ARG_OK(pEntry) || !INI_ARG_OK(pLeft) || !INI_ARG_OK(pTop) ||
      !INI_ARG_OK(pRight) || !INI_ARG_OK(pBottom))
    return false;
  double v[4];
  const Log::Scope scope(ScopeName("GetRect", pSection, pEntry));
  if (!GetNumbers(pSection, pEntry, v, 4, false)) return false;
  *pLeft = TruncateTo16(v[0]);
  *pTop = TruncateTo16(v[1]);
  *pRight = TruncateTo16(v[2]);
  *pBottom = TruncateTo16(v[3]);
  return true;
}

void IniFile::SetRect(const char* pSection, const char* pEntry, int16_t left, int16_t top, int16_t right,
                      int16_t bottom) {
  SetString(
      pSection, pEntry,
      Joined({std::to_string(left), std::to_string(top), std::to_string(right), std::to_string(bottom)}, ',')
          .c_str());
}

// A component out of range is logged and replaced, and the call still returns true; only missing
// or unreadable text gives false.
bool IniFile::GetRGB(const char* pSection, const char* pEntry, float* pRed, float* pGrn, float* pBlu) const {
  if (!INI_ARG_OK(pSection) || !INI_ARG_OK(pEntry) || !INI_ARG_OK(pRed) || !INI_ARG_OK(pGrn) || !INI_ARG_OK(pBlu))
    return false;
  const Log::Scope scope(ScopeName("GetRGB", pSection, pEntry));
  double v[3];
  if (!GetNumbers(pSection, pEntry, v, 3, false)) return false;
  *pRed = NormalizeColorComponent(static_cast<float>(v[0]));
  *pGrn = NormalizeColorComponent(static_cast<float>(v[1]));
  *pBlu = NormalizeColorComponent(static_cast<float>(v[2]));
  return true;
}

// Section and entry are left to the float overload, so a null there is reported once. A stored 128
// becomes about 0.502 and rounds back to 128.
bool IniFile::GetRGB(const char* pSection, const char* pEntry, uint8_t* pRed, uint8_t* pGrn, uint8_t* pBlu) const {
  if (!INI_ARG_OK(pRed) || !INI_ARG_OK(pGrn) || !INI_ARG_OK(pBlu)) return false;
  float r = 0, g = 0, b = 0;
  if (!GetRGB(pSection, pEntry, &r, &g, &b)) return false;
  *pRed = ColorByte(r);
  *pGrn = ColorByte(g);
  *pBlu = ColorByte(b);
  return true;
}

void IniFile::SetRGB(const char* pSection, const char* pEntry, uint8_t red, uint8_t green, uint8_t blue) {
  SetString(pSection, pEntry, Joined({ColorText(red), ColorText(green), ColorText(blue)}, ',').c_str());
}

// Reads plain integers without the evaluator and logs nothing on a malformed version. Base 0 lets
// the prefix choose the base, so "1.010.3" gives 1, 8 and 3.
bool IniFile::GetVersion(const char* pSection, const char* pEntry, uint32_t* pMajor, uint32_t* pMinor,
                         uint32_t* pIncr) const {
  if (!INI_ARG_OK(pSection) || !INI_ARG_OK(pEntry) || !INI_ARG_OK(pMajor) || !INI_ARG_OK(pMinor) ||
      !INI_ARG_OK(pIncr))
    return false;
  const std::string* text = FindText(pSection, pEntry);
  std::vector<std::string> parts;
  if (!text || text->empty() || !SplitParts(*text, '.', 3, parts)) return false;
  uint32_t numbers[3];
  for (int i = 0; i < 3; ++i) {
    const std::string& part = parts[static_cast<std::size_t>(i)];
    char* end = nullptr;
    numbers[i] = static_cast<uint32_t>(CStrToUL(part.c_str(), &end, 0));
    if (*end != '\0') return false;
  }
  *pMajor = numbers[0];
  *pMinor = numbers[1];
  *pIncr = numbers[2];
  return true;
}

void IniFile::SetVersion(const char* pSection, const char* pEntry, uint32_t major, uint32_t minor, uint32_t incr) {
  SetString(pSection, pEntry,
            Joined({std::to_string(major), std::to_string(minor), std::to_string(incr)}, '.').c_str());
}

#undef INI_ARG_OK
