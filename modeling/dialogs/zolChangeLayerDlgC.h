#pragma once
// The Change Layer dialog: the layer tree of the Layer Manager's listing
// (its root and kinds) as a list indented by depth, the preselected layer
// chosen, New Layer, which adds a layer under the listing's root and
// chooses it, OK and Cancel. Its placement is kept under "Change Layer".
#include <cstdint>
#include <vector>

#include "ui/zolDialog.h"

class zolChangeLayerDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kListId = 101;
  static constexpr std::int32_t kNewLayerId = 102;
  static constexpr std::int32_t kOkId = 98;
  static constexpr std::int32_t kCancelId = 99;
  // Longest list text in bytes.
  static constexpr std::size_t kItemLimit = 255;

  zolChangeLayerDlgC(const char* title, std::uint16_t layer);
  ~zolChangeLayerDlgC() override;

  // The layers listed, in list order.
  const std::vector<std::uint16_t>& Layers() const { return layers_; }
  // The layer chosen in the list now; the preselected one when none is.
  std::uint16_t Chosen() const;
  bool Accepted() const { return accepted_; }
  // Adds a layer under the listing's root, lists it and chooses it; false
  // when no layer could be made.
  bool NewLayer();
  void DoDialog(std::int32_t controlId, zolEvent* event) override;

 private:
  std::vector<std::uint16_t> layers_;
  std::uint16_t start_;
  bool accepted_ = false;
};
