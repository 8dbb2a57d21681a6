#pragma once
// The named variables that expressions read: 200 slots of constants, macros
// (a text evaluated at every read) and parameters, kept in "UserMacros.ini"
// (sections "Params", "Macros" and "Consts"). Names start with a letter or
// "$" and compare without case; names starting with "$" are transient and
// never saved.
//
// Stored numbers are lengths in inches, as the file keeps them: a read gives
// them in the current unit. The built-in constants ("pi", "screenWd",
// "screenHt"), values set as plain numbers (dialog layout sizes) and a
// macro's result are never converted.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct ExprVariable {
  std::string Name;                 // at most 32 characters; empty = free slot
  double Value = 0;
  std::unique_ptr<std::string> Macro;  // present: a macro
  int16_t IsConst = 0;
  bool Plain = false;               // the value is no length: read unconverted
};

class ExprVariables {
 public:
  static constexpr int kSlots = 200;
  static constexpr std::size_t kMaxName = 32;

  ExprVariables();

  // False when the name exists already (nothing changes) or the table is full.
  bool SetConst(const std::string& name, double inches, bool plain = false);
  // An existing constant is never changed; an existing other variable only
  // with overwrite (it becomes a parameter). False when refused or full.
  bool SetParam(const std::string& name, double inches, bool overwrite, bool plain = false);
  // As SetParam for the macro text; constants are refused too. A null text
  // leaves the variable without macro.
  bool SetMacro(const std::string& name, const char* text, bool overwrite);
  // False for an unknown name. Macros are evaluated (a macro that leads back
  // to itself throws ExprMessage).
  bool GetValue(const std::string& name, double* value) const;
  const ExprVariable* Find(const std::string& name) const;
  bool Remove(const std::string& name);

  // Null or empty file: the user macros file; null section: the default
  // name; empty section: skipped. Entries that do not evaluate, names the
  // table cannot take and macros that refer to themselves are logged and
  // left out. Numbers are read as inches, or with plain as numbers that are
  // no lengths.
  void Load(const char* file, const char* params, const char* macros, const char* consts, bool plain = false);
  void Save() const;

  // Back to the three built-in constants.
  void Reset();
  // The screen's work area, for "screenWd" and "screenHt".
  void SetScreenSize(double width, double height);
  int Count() const;

 private:
  ExprVariable* FindSlot(const std::string& name);
  ExprVariable* FreeSlot();

  std::array<ExprVariable, kSlots> slots_;
};

// The one table of the process.
ExprVariables& ExprVars();

// The user macros file; a test sets its own (empty: the program's file).
void SetUserMacrosPath(const std::string& path);
std::string UserMacrosPath();

// False for a null file; else loads it with the sections given, its numbers
// being no lengths (dialog layouts).
bool ExprVars_Load(const char* file, const char* params, const char* macros, const char* consts);
// Sets a plain (unconverted) value with overwrite; false for a null or empty name.
bool ExprVars_SetParam(const char* name, double value);
