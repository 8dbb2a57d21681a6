#pragma once
// The name under which an environment map joins the library; the category
// is the map's kind. OK checks the library and the library folder: a
// system entry of the same name cannot be replaced, a user entry is
// replaced only when the user says so.
#include <cstdint>
#include <string>

#include "ui/zolDialog.h"

class zolEnvMapSpecDB;
class zolRenderSpec;

class zolAddEnvMapToLibDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kLabel = 101, kName = 102;
  static constexpr int kNameBytes = 63;

  zolAddEnvMapToLibDlgC(const char* category, std::uint32_t flags);
  ~zolAddEnvMapToLibDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  // A name is acceptable when it holds something besides blanks and no
  // control character.
  static bool NameAcceptable(const std::string& name);
  // The OK check: 1 when the dialog may end with OK.
  std::int16_t CheckName();

  const std::string& Name() const { return name_; }
  const std::string& Category() const { return category_; }
  // Whether the library must be given the new entry.
  bool AddSwitch() const { return add_ != 0; }
  // The library's entry that the new one replaces (after Yes), or null.
  zolRenderSpec* ReplacedEntry() const { return replaced_; }

 private:
  std::string name_;
  std::string category_;
  std::uint8_t add_ = 0;
  zolRenderSpec* replaced_ = nullptr;
};

// The library of environment maps that new entries join; the render
// library window lends it. Without an accessor, or when it answers null,
// only the library folder is checked and nothing is added.
using EnvMapLibraryAccess = zolEnvMapSpecDB* (*)();
void SetEnvMapLibraryAccess(EnvMapLibraryAccess access);
zolEnvMapSpecDB* EnvMapLibraryForEntries();
