#pragma once
// The Change Layer dialog: the document's user layers as a list indented by
// depth, the preselected layer chosen, OK and Cancel.
#include <cstdint>
#include <vector>

#include "ui/zolDialog.h"

class zolChangeLayerDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kListId = 10;
  static constexpr std::int32_t kOkId = 1;
  static constexpr std::int32_t kCancelId = 2;
  // Longest list text in bytes.
  static constexpr std::size_t kItemLimit = 255;

  zolChangeLayerDlgC(const char* title, std::uint16_t layer);

  // The layers listed, in list order, and their texts.
  const std::vector<std::uint16_t>& Layers() const { return layers_; }
  // The layer chosen in the list now; the preselected one when none is.
  std::uint16_t Chosen() const;
  bool Accepted() const { return accepted_; }
  void DoDialog(std::int32_t controlId, zolEvent* event) override;

 private:
  std::vector<std::uint16_t> layers_;
  std::uint16_t start_;
  bool accepted_ = false;
};
