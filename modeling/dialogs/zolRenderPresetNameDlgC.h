#pragma once
// The name under which the render settings are kept as a preset: a
// section name of "RenderPresets.ini". OK stays off for a name the file
// could not hold or that is reserved; a name already there is replaced
// only when the user says so.
#include <cstdint>
#include <string>

#include "ui/zolDialog.h"

class zolRenderPresetNameDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kName = 102;
  static constexpr std::size_t kMostCharacters = 63;

  zolRenderPresetNameDlgC(const std::string& proposed, std::uint32_t flags);
  ~zolRenderPresetNameDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  // Not empty, no blank at either end, neither reserved name, at most 63
  // characters, and nothing that would end or break a section header.
  static bool IsNameValid(const std::string& name);
  bool IsNameValid() const { return IsNameValid(name_); }
  // Asked on OK: false keeps the dialog open.
  bool ConfirmName();
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};
