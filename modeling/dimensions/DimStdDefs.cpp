/*
 * Keeps the list of dimension standards and copies their values into dimension styles. A standard
 * is built in layers: InitStdStyle fills every field with factory values, then ReadStdEntry
 * overwrites those that have a key in the file. The constructor adds the built-in standards first,
 * then the others of the system file, then those of the user's file, and a name already in the
 * list is refused. SaveEntry, ReplaceAt and DeleteAt carry changes to the user's file. The first
 * list constructed serves ApplyDimStandard until it is destroyed; without one, factory values are
 * used.
 */
#include "dimensions/DimStdDefs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "base/AsciiCase.h"
#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "cad_entities/misc/FontTable.h"

namespace {

constexpr FolderID kDimStdDefsEnvironFolder = 2;
constexpr FileID kDimStdDefsPrefsFile = 0;
constexpr FileID kUserStandardsFile = 21;
constexpr FileID kSystemStandardsFile = 22;
constexpr const char* kIndexValue = "dbg";
constexpr double kSame = 1e-8;

// The position in the array is the ArrowType code, while the files hold the name, so reordering
// the array would change what the codes in existing styles mean. Code 0 has no name and stands for
// an unknown one.
constexpr std::array<const char*, 9> kArrowNames = {"",            "Filled Chevron", "Filled Triangle",
                                                    "Frame Chevron", "{none}",       "Slash Right",
                                                    "Slash Left",  "Filled Circle",  "Frame Circle"};
constexpr std::array<const char*, 5> kPlacementNames = {"<unknown>", "Horizontal", "Break In", "Over", "Under"};
constexpr std::array<std::uint32_t, DimStdDefs::kLastBuiltIn> kDisplayTextIds = {4117, 4118, 4119, 4120, 4121,
                                                                                 4122, 4123, 4124, 5101};

DimStdDefs*& CurrentList() {
  static DimStdDefs* list = nullptr;
  return list;
}

const char* ArrowName(int code) {
  return code >= 1 && code < static_cast<int>(kArrowNames.size()) ? kArrowNames[static_cast<std::size_t>(code)] : "";
}

int ArrowFromName(const char* name) {
  // Starts at 1 so that an empty name is not matched against the empty entry; it ends in the same
  // 0 as an unknown name.
  for (std::size_t code = 1; code < kArrowNames.size(); ++code)
    if (AsciiEqualNoCase(name, kArrowNames[code])) return static_cast<int>(code);
  return 0;
}

void SetName(DimStyle& style, const std::string& name) {
  // Clearing the whole array first leaves no tail of a longer earlier name behind the new one.
  // Names beyond kNameMost are cut.
  style.StandardName.fill('\0');
  std::memcpy(style.StandardName.data(), name.data(), std::min(name.size(), DimStyle::kNameMost));
}

// A built-in standard answers to its section name as well as to the name shown.
bool NamesEntry(const DimStdEntry& entry, const char* name) {
  if (AsciiEqualNoCase(entry.Style.StandardName.data(), name)) return true;
  return !entry.Editable && entry.Code() <= DimStdDefs::kLastBuiltIn && BuiltInStandardCode(name) == entry.Code();
}

bool Same(double a, double b) { return std::fabs(a - b) <= kSame; }

// The text shown for a built-in standard; its own name while no language table says otherwise.
std::string DisplayName(int code) {
  // code must lie between 1 and kLastBuiltIn, as it indexes the table without a check. An empty
  // text or one starting with '#' counts as not translated.
  std::string text = LanguageText(kDisplayTextIds[static_cast<std::size_t>(code - 1)]);
  if (text.empty() || text[0] == '#') return BuiltInStandardName(code);
  return text;
}

void SetBase(DimStyle& s, int arrow, int linearToleranceType) {
  s.ArrowType = static_cast<std::int16_t>(arrow);
  s.ArrowHeight = 1.0 / 24.0;
  s.ArrowLength = 0.125;
  s.ArrowLeader = 0.375;
  s.UpperTolerance = 0.001;
  // The lower tolerance is stored with its sign: positive for tolerance type 4, negative for the
  // other types.
  s.LowerTolerance = linearToleranceType == 4 ? 0.001 : -0.001;
  s.ExtensionOver = 0.05;
  s.ExtensionGap = 0.05;
  s.DimLeadingZeros = s.DimTrailingZeros = s.TolLeadingZeros = s.TolTrailingZeros = 0;
  s.DimLineInside = 0;
  s.TextOffset = 0.088;
  s.NextOffset = 0.375;
  s.FirstOffset = 0.375;
  s.TextPlacement = 1;
  s.TolTextSizePct = 1.0;
}

// Changes only what differs from SetBase, so it must run after it; the text offset and the
// tolerances, for instance, remain those of the base.
void SetDin(DimStyle& s, double arrowLength) {
  s.ArrowHeight = 0.125;
  s.ArrowLength = arrowLength;
  s.ArrowLeader = 0.197;
  s.ExtensionOver = 0.049;
  s.ExtensionGap = 0;
  s.DimLeadingZeros = 1;
  s.TolLeadingZeros = 1;
  s.DimLineInside = 1;
  s.NextOffset = 0.276;
  s.FirstOffset = 0.394;
  s.TextPlacement = 3;
  s.TolTextSizePct = 0.7;
}

void ReadDouble(const IniFile& f, const char* section, const char* key, double& field) {
  // The field's present value is passed as the default, so a missing key keeps the factory value,
  // and a stored infinity or NaN is ignored.
  const double value = f.GetDFLOAT(section, key, field);
  if (std::isfinite(value)) field = value;
}

void ReadFlag(const IniFile& f, const char* section, const char* key, std::int16_t& field) {
  field = f.GetBool(section, key, field != 0) ? 1 : 0;
}

struct DoubleKey {
  const char* key;
  double DimStyle::*field;
};
// ReadStdEntry and WriteStdEntry both walk this table and kFlagKeys, so a row added here is read
// and written alike. Renaming a key makes values already stored under the old name go unread.
constexpr std::array<DoubleKey, 12> kDoubleKeys = {{{"TextOffset", &DimStyle::TextOffset},
                                                    {"ExtensionOver", &DimStyle::ExtensionOver},
                                                    {"NextOffset", &DimStyle::NextOffset},
                                                    {"FirstOffset", &DimStyle::FirstOffset},
                                                    {"ArrowLeader", &DimStyle::ArrowLeader},
                                                    {"ExtensionGap", &DimStyle::ExtensionGap},
                                                    {"TolTextSizePct", &DimStyle::TolTextSizePct},
                                                    {"ArrowHeight", &DimStyle::ArrowHeight},
                                                    {"ArrowLength", &DimStyle::ArrowLength},
                                                    {"UpperTolerance", &DimStyle::UpperTolerance},
                                                    {"LowerTolerance", &DimStyle::LowerTolerance},
                                                    {"FontHeight", &DimStyle::FontHeight}}};

struct FlagKey {
  const char* key;
  std::int16_t DimStyle::*field;
};
constexpr std::array<FlagKey, 7> kFlagKeys = {{{"DimLeadingZeros", &DimStyle::DimLeadingZeros},
                                               {"DimTrailingZeros", &DimStyle::DimTrailingZeros},
                                               {"TolLeadingZeros", &DimStyle::TolLeadingZeros},
                                               {"TolTrailingZeros", &DimStyle::TolTrailingZeros},
                                               {"DimLineInside", &DimStyle::DimLineInside},
                                               {"WitnessStart", &DimStyle::WitnessStart},
                                               {"WitnessEnd", &DimStyle::WitnessEnd}}};

}  // namespace

// A standard's name serves as a section heading and as a key of the index section, so characters
// that would end either one early are refused. The length limit ensures that SetName never cuts an
// accepted name, which would otherwise no longer match its section.
bool IsUsableStandardName(const std::string& name) {
  return !name.empty() && name.size() <= DimStyle::kNameMost && name.find_first_of("]=;\r\n") == std::string::npos;
}

const char* TextPlacementName(int code) {
  return code >= 0 && code < static_cast<int>(kPlacementNames.size()) ? kPlacementNames[static_cast<std::size_t>(code)]
                                                                       : kPlacementNames[0];
}

int TextPlacementFromName(const char* name) {
  for (std::size_t code = 0; code < kPlacementNames.size(); ++code)
    if (name && AsciiEqualNoCase(name, kPlacementNames[code])) return static_cast<int>(code);
  return 0;
}

// Code 8 sets the stacked fraction flag, 9 sets the fraction flag and 0 to 7 clear only the
// stacked one. Codes above 9 leave the flags as they are.
void SetStyleStandard(DimStyle& style, int code) {
  style.StandardCode = static_cast<std::uint16_t>(code);
  if (code == 8) style.DimFlags |= DimFlag::kStackedFraction;
  else if (code == 9) style.DimFlags |= DimFlag::kFraction;
  else if (code >= 0 && code <= 7) style.DimFlags &= static_cast<std::int16_t>(~DimFlag::kStackedFraction);
}

// Gives a style the factory values of a built-in standard; a code out of range becomes 0. Unit,
// font, scale, decimal places and witness lines are not touched, and ToleranceType changes only
// for codes 8 and 9, so a style in use keeps its own.
void InitStdValues(DimStyle& s, int code, int linearToleranceType) {
  if (code < 0 || code > DimStdDefs::kLastBuiltIn) code = 0;
  SetStyleStandard(s, code);
  SetName(s, BuiltInStandardName(code));
  // Code 5 gets arrow 6, "Slash Left"; the other codes get arrow 1, "Filled Chevron".
  SetBase(s, code == 5 ? 6 : 1, linearToleranceType);
  switch (code) {
    case 2: SetDin(s, 0.25); break;
    case 4: SetDin(s, 0.28); break;
    case 3:
      s.ArrowHeight = 0.125;
      s.ArrowLength = 0.38;
      s.ExtensionGap = 0;
      s.DimLeadingZeros = 1;
      s.TolLeadingZeros = 1;
      s.TextPlacement = 3;
      break;
    case 5: s.TextPlacement = 3; break;
    case 8: s.ToleranceType = 1; break;
    case 9: s.ToleranceType = 9; break;
    default: break;
  }
  // Clears whatever flags the style carried before, including the one the first SetStyleStandard
  // set, which is why that call is repeated. Without the second call code 8 would end up with no
  // stacked fraction flag.
  s.DimFlags = 0;
  SetStyleStandard(s, code);
}

void InitStdStyle(DimStyle& s, int code, int linearToleranceType) {
  s = DimStyle{};
  s.Unit = -1;
  s.ToleranceType = 1;
  s.DecimalPlaces = s.ToleranceDecimalPlaces = 3;
  s.WitnessStart = s.WitnessEnd = 1;
  s.FontName = 32000;
  s.FontStyle = 0;
  s.FontHeight = 0.25;
  s.Scale = 1.0;
  s.ValueIsMeasured = 1;
  s.DimFlags = 0;
  s.AltLayout = 0;
  s.LeaderPresent = 0;
  // Runs last so that the standard can override the defaults above: for code 9 the ToleranceType
  // of 1 becomes 9.
  InitStdValues(s, code, linearToleranceType);
}

// Tells whether a style still looks like its standard. Codes 6 to 9 match on the code alone. For
// the others, arrow sizes, line offsets, tolerance values and the font are left out of the
// comparison, so a style with a longer arrow still matches while one with another extension gap
// does not.
bool StdStylesMatch(const DimStyle& a, const DimStyle& b) {
  if (a.StandardCode != b.StandardCode) return false;
  if (a.StandardCode >= 6 && a.StandardCode <= 9) return true;
  return a.ArrowType == b.ArrowType && Same(a.ExtensionOver, b.ExtensionOver) &&
         Same(a.ExtensionGap, b.ExtensionGap) && a.DimLeadingZeros == b.DimLeadingZeros &&
         a.DimTrailingZeros == b.DimTrailingZeros && a.TolLeadingZeros == b.TolLeadingZeros &&
         a.TolTrailingZeros == b.TolTrailingZeros && Same(a.TextOffset, b.TextOffset) &&
         a.TextPlacement == b.TextPlacement && Same(a.TolTextSizePct, b.TolTextSizePct) &&
         (a.DimFlags & DimFlag::kProportional) == (b.DimFlags & DimFlag::kProportional);
}

bool ReadStdEntry(const IniFile& f, const char* section, DimStdEntry& entry, const char* displayName) {
  // The name is set before the section is looked up because the constructor ignores the result for
  // built-in standards: one without a section still needs its name and keeps its factory values.
  SetName(entry.Style, displayName && *displayName ? displayName : section);
  if (!f.HasSection(section)) return false;
  DimStyle& s = entry.Style;
  entry.Editable = f.GetBool(section, "Editable", true) ? 1 : 0;
  for (const DoubleKey& k : kDoubleKeys) ReadDouble(f, section, k.key, s.*k.field);
  for (const FlagKey& k : kFlagKeys) ReadFlag(f, section, k.key, s.*k.field);
  bool missing = false;
  const std::string arrow = f.GetString(section, "ArrowType", std::string(), &missing);
  // The missing flag separates two cases: without the key the factory arrow stays, while a name
  // that is not in the table gives code 0. The placement below works the same way.
  if (!missing) s.ArrowType = static_cast<std::int16_t>(ArrowFromName(arrow.c_str()));
  const std::string placement = f.GetString(section, "TextPlacement", std::string(), &missing);
  if (!missing) s.TextPlacement = static_cast<std::uint8_t>(TextPlacementFromName(placement.c_str()));
  const std::string font = f.GetString(section, "FontName", std::string(), &missing);
  if (!missing && !font.empty() && font != FontTable::kUndefinedName) s.FontName = FontTable::IdOfName(font);
  s.FontStyle = static_cast<std::uint8_t>(f.GetUINT32(section, "FontStyle", std::uint32_t{s.FontStyle}));
  s.DimFlags = static_cast<std::int16_t>(
      f.GetUINT32(section, "DimFlags", static_cast<std::uint32_t>(static_cast<std::uint16_t>(s.DimFlags))));
  s.LeaderPresent = f.GetBool(section, "LeaderPresent", false) ? 1 : 0;
  return true;
}

// ToleranceType, the decimal places and the standard code have no key here. After loading, the
// first two come from InitStdStyle and the code is assigned anew by AddUser.
void WriteStdEntry(IniFile& f, const DimStdEntry& entry) {
  const std::string name = entry.Name();
  const char* section = name.c_str();
  const DimStyle& s = entry.Style;
  f.SetBool(section, "Editable", entry.Editable != 0);
  for (const DoubleKey& k : kDoubleKeys) f.SetDFLOAT(section, k.key, s.*k.field);
  for (const FlagKey& k : kFlagKeys) f.SetBool(section, k.key, s.*k.field != 0);
  f.SetString(section, "ArrowType", ArrowName(s.ArrowType));
  f.SetString(section, "TextPlacement", TextPlacementName(s.TextPlacement));
  // A font id the table does not know writes no name, so a name already in the section stays.
  if (FontTable::HasId(s.FontName)) f.SetString(section, "FontName", FontTable::NameOfId(s.FontName).substr(0, 64).c_str());
  f.SetUINT32(section, "FontStyle", std::uint32_t{s.FontStyle});
  // The step through uint16 stops sign extension: flags of -32768 are written as 32768 rather than
  // 4294934592, and the cast in ReadStdEntry turns that back into -32768.
  f.SetUINT32(section, "DimFlags", static_cast<std::uint32_t>(static_cast<std::uint16_t>(s.DimFlags)));
  f.SetBool(section, "LeaderPresent", s.LeaderPresent != 0);
}

DimStdFiles DimStdDefs::InstalledFiles() {
  DimStdFiles files;
  files.System = FILE_GetFilePath(kDimStdDefsEnvironFolder, kSystemStandardsFile);
  files.User = FILE_GetFilePath(kDimStdDefsEnvironFolder, kUserStandardsFile);
  const std::string prefs = FILE_GetFilePath(kDimStdDefsEnvironFolder, kDimStdDefsPrefsFile);
  if (!prefs.empty()) files.LinearToleranceType = IniFile(prefs, false).GetINT32("DefaultDim", "DimLinearTextTol", 1);
  return files;
}

DimStdDefs::DimStdDefs(const DimStdFiles& files) : userFile_(files.User), linearToleranceType_(files.LinearToleranceType) {
  entries_.reserve(10);
  {
    IniFile system(files.System, false);
    // Built-in standards go in first so that they hold their fixed codes before AddUser looks for
    // free ones, and so that a standard loaded later cannot take one of their names.
    for (int code = 1; code <= kLastBuiltIn; ++code) {
      DimStdEntry entry;
      InitStdStyle(entry.Style, code, linearToleranceType_);
      ReadStdEntry(system, BuiltInStandardName(code), entry, DisplayName(code).c_str());
      // Has to follow ReadStdEntry, which makes an entry editable when its section lacks the key.
      entry.Editable = 0;
      Add(entry);
    }
    LoadStandards(system, true);
  }
  if (!userFile_.empty()) {
    IniFile user(userFile_);
    LoadStandards(user, false);
  }
  // A second list built while the first is alive does not replace it. The destructor clears the
  // pointer only for the list that set it, so destroying a temporary list leaves the current one
  // in place.
  if (!CurrentList()) CurrentList() = this;
}

DimStdDefs::~DimStdDefs() {
  if (CurrentList() == this) CurrentList() = nullptr;
}

DimStdDefs* DimStdDefs::Current() { return CurrentList(); }

// Loads the standards named in the index section, each starting from the factory values of code 3.
// The result counts only the entries that were added; one whose name is already in the list is
// skipped but keeps its index entry.
int DimStdDefs::LoadStandards(IniFile& file, bool forceNotEditable) {
  std::vector<std::string> names;
  file.GetSectionEntries(kIndexSection, names);
  int count = 0;
  for (const std::string& name : names) {
    DimStdEntry entry;
    InitStdStyle(entry.Style, 3, linearToleranceType_);
    if (!IsUsableStandardName(name) || !ReadStdEntry(file, name.c_str(), entry, nullptr)) {
      // A name that cannot be used, or that has no section, is dropped from the index. The loop
      // runs over the collected names, so deleting entries here does not disturb it.
      file.DeleteEntry(kIndexSection, name.c_str());
      continue;
    }
    if (forceNotEditable) entry.Editable = 0;
    if (AddUser(entry)) ++count;
  }
  return count;
}

// Gives null for an index out of range. The pointer leads into entries_, so adding or deleting a
// standard can invalidate it; the Find methods return the same kind of pointer.
const DimStdEntry* DimStdDefs::GetEntry(int index) const {
  return index >= 0 && index < Count() ? &entries_[static_cast<std::size_t>(index)] : nullptr;
}

// Returns the first match. When nothing matches, or name is null, the result is null and index is
// not written.
const DimStdEntry* DimStdDefs::FindByName(const char* name, int* index) const {
  for (int i = 0; name && i < Count(); ++i)
    if (NamesEntry(entries_[static_cast<std::size_t>(i)], name)) {
      if (index) *index = i;
      return &entries_[static_cast<std::size_t>(i)];
    }
  return nullptr;
}

const DimStdEntry* DimStdDefs::FindByCode(int code, int* index) const {
  for (int i = 0; i < Count(); ++i)
    if (entries_[static_cast<std::size_t>(i)].Code() == code) {
      if (index) *index = i;
      return &entries_[static_cast<std::size_t>(i)];
    }
  return nullptr;
}

const DimStdEntry* DimStdDefs::FindMatching(const DimStyle& style, int* index) const {
  for (int i = 0; i < Count(); ++i)
    if (StdStylesMatch(entries_[static_cast<std::size_t>(i)].Style, style)) {
      if (index) *index = i;
      return &entries_[static_cast<std::size_t>(i)];
    }
  return nullptr;
}

// Gives 0 when no entry matches, as for a style that was changed away from its standard.
int DimStdDefs::FindMatchingStandard(const DimStyle& style) const {
  const DimStdEntry* entry = FindMatching(style);
  return entry ? entry->Code() : 0;
}

bool DimStdDefs::Add(const DimStdEntry& entry) {
  // FindByName also knows the section names of built-in standards, so a new standard cannot claim
  // one of those even when another text is shown for it.
  if (!IsUsableStandardName(entry.Name()) || FindByName(entry.Name().c_str())) return false;
  entries_.push_back(entry);
  return true;
}

bool DimStdDefs::AddUser(DimStdEntry entry) {
  if (!IsUsableStandardName(entry.Name()) || FindByName(entry.Name().c_str())) return false;
  // Whatever code the caller put in the entry is replaced; Add alone would keep it.
  entry.Style.StandardCode = static_cast<std::uint16_t>(NextFreeCode());
  return Add(entry);
}

int DimStdDefs::NextFreeCode() const {
  // Deleting leaves gaps, so the count alone may give a code in use. With nine built-in standards
  // and user codes 10, 11 and 12, deleting 10 leaves 11 entries; the search starts at 12, finds it
  // taken and returns 13.
  int code = Count() + 1;
  while (FindByCode(code)) ++code;
  return code;
}

// Both tests are needed: standards added from the system file lie above kLastBuiltIn too, but are
// not editable.
bool DimStdDefs::IsUserStandard(int index) const {
  const DimStdEntry* entry = GetEntry(index);
  return entry && entry->Editable && entry->Code() > kLastBuiltIn;
}

bool DimStdDefs::IsUserStandardCode(int code) const {
  int index = -1;
  return FindByCode(code, &index) && IsUserStandard(index);
}

bool DimStdDefs::SaveEntry(const DimStdEntry& entry) {
  if (userFile_.empty() || !IsUsableStandardName(entry.Name())) return false;
  IniFile user(userFile_);
  WriteStdEntry(user, entry);
  // LoadStandards finds standards through the index section only, so without this entry the
  // section just written would not be loaded again.
  user.SetString(kIndexSection, entry.Name().c_str(), kIndexValue);
  return true;
}

bool DimStdDefs::SaveAt(int index) {
  const DimStdEntry* entry = GetEntry(index);
  return entry && SaveEntry(*entry);
}

bool DimStdDefs::ReplaceAt(int index, const DimStdEntry& entry) {
  if (!GetEntry(index) || !IsUsableStandardName(entry.Name())) return false;
  const DimStdEntry* other = FindByName(entry.Name().c_str());
  // Finding the entry itself is fine, as it may keep its name; only a clash with another standard
  // is refused.
  if (other && other != GetEntry(index)) return false;
  // The list takes the entry before the file does, so a false from SaveAt does not mean the list
  // is unchanged.
  entries_[static_cast<std::size_t>(index)] = entry;
  return SaveAt(index);
}

bool DimStdDefs::DeleteAt(int index) {
  const DimStdEntry* entry = GetEntry(index);
  if (!entry) return false;
  if (!userFile_.empty()) {
    IniFile user(userFile_);
    const std::string name = entry->Name();
    user.DeleteEntry(kIndexSection, name.c_str());
    user.DeleteSection(name.c_str());
  }
  // Comes after the work on the file because entry points into entries_ and is invalid once
  // erased. The indexes of all later standards drop by one.
  entries_.erase(entries_.begin() + index);
  return true;
}

bool DimStdDefs::DeleteByCode(int code) {
  int index = -1;
  return FindByCode(code, &index) && DeleteAt(index);
}

void DimStdDefs::ApplyStandard(DimStyle& s, int code, bool withFont) const {
  const DimStdEntry* entry = FindByCode(code);
  if (!entry) {
    // An unknown code, such as that of a deleted user standard, turns the style into one of code 0
    // with factory values; its font stays.
    InitStdValues(s, 0, linearToleranceType_);
    return;
  }
  const DimStyle& e = entry->Style;
  // Unit, scale and the measured-value mark are not copied, as they belong to the dimension rather
  // than to the standard.
  s.StandardCode = e.StandardCode;
  s.StandardName = e.StandardName;
  s.ExtensionOver = e.ExtensionOver;
  s.ExtensionGap = e.ExtensionGap;
  s.TextOffset = e.TextOffset;
  s.NextOffset = e.NextOffset;
  s.FirstOffset = e.FirstOffset;
  s.ToleranceType = e.ToleranceType;
  s.TextPlacement = e.TextPlacement;
  s.DimLeadingZeros = e.DimLeadingZeros;
  s.DimTrailingZeros = e.DimTrailingZeros;
  s.TolLeadingZeros = e.TolLeadingZeros;
  s.TolTrailingZeros = e.TolTrailingZeros;
  s.ArrowType = e.ArrowType;
  s.ArrowLeader = e.ArrowLeader;
  s.ArrowHeight = e.ArrowHeight;
  s.ArrowLength = e.ArrowLength;
  s.TolTextSizePct = e.TolTextSizePct;
  s.UpperTolerance = e.UpperTolerance;
  s.LowerTolerance = e.LowerTolerance;
  s.DimLineInside = e.DimLineInside;
  s.DimFlags = e.DimFlags;
  s.LeaderPresent = e.LeaderPresent;
  // Codes 1 to 5 stop here, so the style keeps its decimal places, witness lines and font even
  // when withFont is true.
  if (code >= 1 && code <= 5) {
    s.DimFlags &= static_cast<std::int16_t>(~DimFlag::kStackedFraction);
    return;
  }
  s.DecimalPlaces = e.DecimalPlaces;
  s.ToleranceDecimalPlaces = e.ToleranceDecimalPlaces;
  s.WitnessStart = e.WitnessStart;
  s.WitnessEnd = e.WitnessEnd;
  if (!withFont) return;
  s.FontName = e.FontName;
  s.FontStyle = e.FontStyle;
  s.FontHeight = e.FontHeight;
}

// With no list in existence only built-in codes can be applied; any higher code falls back to 0,
// and withFont has no effect.
void ApplyDimStandard(DimStyle& style, int code, bool withFont) {
  if (const DimStdDefs* list = DimStdDefs::Current()) list->ApplyStandard(style, code, withFont);
  else InitStdValues(style, code);
}
