#pragma once
// The interference results: one line per pair of interfering solids, and a
// check box that keeps the interference solids the check added.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/zolDialog.h"

class zolInterferenceDlgDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kKeep = 103, kList = 104;

  zolInterferenceDlgDlgC(std::uint32_t value, std::uint32_t style);
  ~zolInterferenceDlgDlgC() override;

  void AddLine(const std::string& line);
  void DoDialog(std::int32_t controlId, zolEvent* event) override;
};

// 1 when the user keeps the interference solids, 0 otherwise. With no lines
// nothing interferes: a message says so and the answer is 0.
std::int16_t ShowInterferenceResults(const std::vector<std::string>& lines);

// Answers in place of the user (lines never empty): 1 keeps, 0 discards.
using InterferenceAnswerer = std::function<std::int16_t(const std::vector<std::string>& lines)>;
void SetInterferenceAnswerer(InterferenceAnswerer answerer);
