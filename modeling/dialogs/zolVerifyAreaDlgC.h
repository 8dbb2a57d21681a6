#pragma once
// The verify area dialog: one area in three units under the name of what
// was measured; it computes nothing and can only be closed.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/zolDialog.h"

struct VerifyAreaReport {
  std::string name;
  std::array<std::string, 3> units;
  std::array<double, 3> values{};
};

class zolVerifyAreaDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kGroup = 101, kFirstValue = 102, kFirstUnit = 105;

  zolVerifyAreaDlgC(std::uint32_t value, std::uint32_t style);
  ~zolVerifyAreaDlgC() override;

  // Fills the group title, the values and their units.
  void Show(const VerifyAreaReport& report);
  void DoDialog(std::int32_t controlId, zolEvent* event) override;
};

// Runs the dialog on the report; its result (1 after OK), 0 when no dialog
// can be shown.
std::int16_t ShowVerifyArea(const VerifyAreaReport& report);

// Answers in place of the user with the report as the dialog shows it.
using VerifyAreaAnswerer = std::function<std::int16_t(const VerifyAreaReport& report)>;
void SetVerifyAreaAnswerer(VerifyAreaAnswerer answerer);
