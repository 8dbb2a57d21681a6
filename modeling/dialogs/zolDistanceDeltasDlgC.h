#pragma once
// The distance deltas dialog: a distance and its X, Y and Z components in
// the document's unit, either handed in by a measuring command or measured
// by picking two points while the dialog is open.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "ui/zolDialog.h"

class zolInputSetLength;

// Distance, then the X, Y and Z of the second point minus the first.
using DistanceDeltas = std::array<double, 4>;

class zolDistanceDeltasDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kDistanceGroup = 101, kDistance = 102, kDeltaGroup = 103, kXLabel = 104, kX = 105,
                                kYLabel = 106, kY = 107, kZLabel = 108, kZ = 109;

  // Value 1 shows the deltas set before opening; value 0 lets the user pick.
  zolDistanceDeltasDlgC(const char* caption, std::uint32_t value, std::uint32_t style);
  ~zolDistanceDeltasDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  void SetDeltas(const DistanceDeltas& deltas);
  zolInputSetLength* InputSet() const { return set_.get(); }

 private:
  DistanceDeltas deltas_{};
  std::unique_ptr<zolInputSetLength> set_;
};

// Shows measured deltas (already in the document's unit); the run's result.
std::int16_t ShowDistanceDeltas(const DistanceDeltas* deltas);
// The live distance: points picked while the dialog is open.
std::int16_t RunDistanceDeltasDlg();

// Answers ShowDistanceDeltas in place of the user; it sees the deltas.
using DistanceDeltasAnswerer = std::function<std::int16_t(const DistanceDeltas& deltas)>;
void SetDistanceDeltasAnswerer(DistanceDeltasAnswerer answerer);
