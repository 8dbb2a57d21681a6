/*
 * Keeps named constants, parameters and macros in one table of slots and moves them to and from an
 * ini file. Numbers are held in inches and converted when read, unless the slot is plain; a macro
 * is held as text and evaluated at every read. That makes GetValue and ExprEvaluate call each
 * other, with the list of macros in progress stopping a circle. The evaluator reads the single
 * table behind ExprVars(), and a path given to SetUserMacrosPath counts only for later loads and
 * saves.
 */
#include "base/ExprVariables.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "base/AsciiCase.h"
#include "base/ExprEvaluator.h"
#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LengthUnits.h"
#include "base/Log.h"

namespace {

constexpr FolderID kUserMacrosFolder = 2;
constexpr FileID kUserMacrosFile = 23;
// Applied by Load; SetMacro itself takes a text of any length.
constexpr std::size_t kMaxMacroText = 254;
constexpr double kPi = 3.141592653589793;

std::string gUserMacrosPath;

// Names of the macros being evaluated, innermost last.
std::vector<std::string> gMacrosInProgress;

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// The setters cut a name before looking it up, so long names that agree in their first kMaxName
// characters share one slot.
std::string Stored(const std::string& name) { return name.substr(0, ExprVariables::kMaxName); }

// With a = b+1 and b = a*2, reading a enters a, then b, then meets a again and throws. The throw
// comes before the push, so the list stays balanced without the destructor.
class MacroInProgress {
 public:
  explicit MacroInProgress(const std::string& name) {
    for (const std::string& active : gMacrosInProgress)
      if (SameName(active, name)) throw ExprMessage("The macro \"" + name + "\" refers to itself.");
    gMacrosInProgress.push_back(name);
  }
  ~MacroInProgress() { gMacrosInProgress.pop_back(); }
  MacroInProgress(const MacroInProgress&) = delete;
  MacroInProgress& operator=(const MacroInProgress&) = delete;
};

}  // namespace

ExprVariables::ExprVariables() { Reset(); }

void ExprVariables::Reset() {
  // The slots must be emptied first, because SetConst refuses a name that is already there.
  for (ExprVariable& slot : slots_) slot = ExprVariable{};
  // Plain, so that pi reads 3.14159... in every length unit.
  SetConst("pi", kPi, true);
  SetConst("screenWd", 0, true);
  SetConst("screenHt", 0, true);
}

// Writes into the slots directly, since SetParam refuses constants and SetConst refuses existing
// names. A slot of that name that is not plain is left alone.
void ExprVariables::SetScreenSize(double width, double height) {
  if (ExprVariable* slot = FindSlot("screenWd"); slot && slot->Plain) slot->Value = width;
  if (ExprVariable* slot = FindSlot("screenHt"); slot && slot->Plain) slot->Value = height;
}

ExprVariable* ExprVariables::FindSlot(const std::string& name) {
  // An empty name marks a free slot, so it must never be found as a variable.
  if (name.empty()) return nullptr;
  for (ExprVariable& slot : slots_)
    if (!slot.Name.empty() && SameName(slot.Name, name)) return &slot;
  return nullptr;
}

const ExprVariable* ExprVariables::Find(const std::string& name) const {
  return const_cast<ExprVariables*>(this)->FindSlot(name);
}

ExprVariable* ExprVariables::FreeSlot() {
  for (ExprVariable& slot : slots_)
    if (slot.Name.empty()) return &slot;
  return nullptr;
}

int ExprVariables::Count() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const ExprVariable& v) { return !v.Name.empty(); }));
}

bool ExprVariables::SetConst(const std::string& name, double inches, bool plain) {
  const std::string stored = Stored(name);
  // An existing name of whatever kind is refused, so a constant changes only by Remove or Reset.
  if (stored.empty() || FindSlot(stored)) return false;
  ExprVariable* slot = FreeSlot();
  if (!slot) return false;
  *slot = ExprVariable{stored, inches, nullptr, 1, plain};
  return true;
}

bool ExprVariables::SetParam(const std::string& name, double inches, bool overwrite, bool plain) {
  const std::string stored = Stored(name);
  if (stored.empty()) return false;
  if (ExprVariable* slot = FindSlot(stored)) {
    if (!overwrite || slot->IsConst) return false;
    slot->Value = inches;
    // GetValue looks at the macro before the number, so an old macro left here would hide the new
    // value.
    slot->Macro.reset();
    slot->Plain = plain;
    return true;
  }
  ExprVariable* slot = FreeSlot();
  if (!slot) return false;
  *slot = ExprVariable{stored, inches, nullptr, 0, plain};
  return true;
}

bool ExprVariables::SetMacro(const std::string& name, const char* text, bool overwrite) {
  const std::string stored = Stored(name);
  if (stored.empty()) return false;
  ExprVariable* slot = FindSlot(stored);
  if (slot) {
    if (!overwrite || slot->IsConst) return false;
  } else {
    slot = FreeSlot();
    if (!slot) return false;
    *slot = ExprVariable{stored, 0, nullptr, 0, false};
  }
  // A null text drops the macro, and the slot reads as its number again: 0 for a new name, the
  // former value for an existing one.
  slot->Macro = text ? std::make_unique<std::string>(text) : nullptr;
  return true;
}

bool ExprVariables::Remove(const std::string& name) {
  ExprVariable* slot = FindSlot(name);
  if (!slot) return false;
  *slot = ExprVariable{};
  return true;
}

bool ExprVariables::GetValue(const std::string& name, double* value) const {
  const ExprVariable* slot = Find(name);
  if (!slot || !value) return false;
  // A macro's result is not converted, because the names inside it were converted as they were
  // read. A number of 2 that is not plain reads as 50.8 when the document unit is the millimetre.
  if (slot->Macro) {
    const MacroInProgress inProgress(slot->Name);
    const std::string text = *slot->Macro;  // the macro may be replaced meanwhile
    const char* end = nullptr;
    double result = 0;
    if (!ExprEvaluate(text.c_str(), &end, &result)) return false;
    *value = result;
    return true;
  }
  *value = slot->Plain ? slot->Value : InchesToUnit(slot->Value, kDocumentUnit);
  return true;
}

void ExprVariables::Load(const char* file, const char* params, const char* macros, const char* consts, bool plain) {
  Log::Scope scope("ExprVariables::Load");
  const std::string path = file && *file ? std::string(file) : UserMacrosPath();
  IniFile ini(path, false);
  // Null chooses the usual section name, while an empty string skips the section.
  const auto section = [](const char* given, const char* fallback) { return given ? given : fallback; };
  const char* macroSection = section(macros, "Macros");
  const char* constSection = section(consts, "Consts");
  const char* paramSection = section(params, "Params");
  std::vector<std::string> loadedMacros;

  if (*macroSection) {
    ini.ForEachEntry(macroSection, [&](const std::string& name, const std::string& text) {
      if (text.empty()) return;
      if (text.size() > kMaxMacroText) {
        scope.Warning("Macro \"" + name + "\" is longer than 254 characters; left out.");
        return;
      }
      // Keeps the cut name, since the later GetValue and Remove compare names in full.
      if (SetMacro(name, text.c_str(), true)) loadedMacros.push_back(Stored(name));
      else scope.Warning("Macro \"" + name + "\" not taken (a constant, no name or the table is full).");
    });
  }
  const auto loadNumbers = [&](const char* sectionName, bool constant) {
    if (!*sectionName) return;
    ini.ForEachEntry(sectionName, [&](const std::string& name, const std::string& text) {
      if (text.empty()) return;
      const char* end = nullptr;
      double value = 0;
      bool ok = false;
      try {
        // Infinite results are refused too: LOG(0) evaluates without a message but is not stored.
        ok = ExprEvaluate(text.c_str(), &end, &value) && std::isfinite(value);
      } catch (const ExprMessage&) {
      }
      if (!ok) {
        scope.Warning("\"" + name + "\" of [" + sectionName + "] is not a number: " + text);
        return;
      }
      const bool stored = constant ? SetConst(name, value, plain) : SetParam(name, value, true, plain);
      // A refused name that already exists is no cause for a warning: Save writes pi among the
      // constants, and Reset has already made it when the file is loaded.
      if (!stored && !Find(name)) scope.Warning("\"" + name + "\" not taken: the table is full.");
    });
  };
  // Constants come before parameters, and both after the macros, so that a parameter's text can
  // use the names loaded ahead of it.
  loadNumbers(constSection, true);
  loadNumbers(paramSection, false);

  // A macro that leads back to itself can never be read: leave it out.
  for (const std::string& name : loadedMacros) {
    double value = 0;
    try {
      GetValue(name, &value);
    } catch (const ExprMessage& message) {
      // Depends on the wording thrown by MacroInProgress; change both together. Other messages,
      // such as a division by zero, leave the macro in the table.
      if (std::string_view(message.what()).find("refers to itself") == std::string_view::npos) continue;
      scope.Warning(std::string(message.what()) + " Left out.");
      Remove(name);
    }
  }
}

void ExprVariables::Save() const {
  IniFile ini(UserMacrosPath());
  // Cleared first so that variables removed from the table also vanish from the file.
  for (const char* section : {"Macros", "Consts", "Params"}) ini.DeleteSection(section);
  for (const ExprVariable& slot : slots_) {
    // Names beginning with "$" are not written and last only as long as the table.
    if (slot.Name.empty() || slot.Name[0] == '$') continue;
    // Writes the stored number without unit conversion.
    if (slot.IsConst) ini.SetDFLOAT("Consts", slot.Name.c_str(), slot.Value);
    else if (slot.Macro) ini.SetString("Macros", slot.Name.c_str(), slot.Macro->c_str());
    else ini.SetDFLOAT("Params", slot.Name.c_str(), slot.Value);
  }
}

ExprVariables& ExprVars() {
  static ExprVariables table;
  return table;
}

void SetUserMacrosPath(const std::string& path) { gUserMacrosPath = path; }

std::string UserMacrosPath() {
  // An empty path, also when set on purpose, means the file from the file tables.
  return gUserMacrosPath.empty() ? FILE_GetFilePath(kUserMacrosFolder, kUserMacrosFile) : gUserMacrosPath;
}

bool ExprVars_Load(const char* file, const char* params, const char* macros, const char* consts) {
  // Only null is refused; an empty string makes Load read the user macros file. True does not tell
  // whether any entry was taken.
  if (!file) return false;
  ExprVars().Load(file, params, macros, consts, true);
  return true;
}

bool ExprVars_SetParam(const char* name, double value) {
  if (!name || !*name) return false;
  // Stored as plain, so it reads back as given in every unit. A macro of that name is replaced, a
  // constant is not.
  return ExprVars().SetParam(name, value, true, true);
}
