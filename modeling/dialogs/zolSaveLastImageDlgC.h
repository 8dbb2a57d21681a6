#pragma once
// The format the renderer's last picture is saved in: the raster types the
// picture writer can write, BMP first.
#include <cstdint>
#include <vector>

#include "ui/zolDialog.h"

class zolSaveLastImageDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kTypeList = 101;
  static constexpr std::int16_t kBmpType = 19;

  zolSaveLastImageDlgC(std::uint32_t userValue, std::uint32_t windowFlags);
  ~zolSaveLastImageDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  std::int16_t GetChosenType() const { return chosenType_; }
  // The file types offered, in list order.
  const std::vector<std::int16_t>& OfferedTypes() const { return offered_; }

 private:
  std::vector<std::int16_t> offered_;
  std::int16_t chosenType_ = kBmpType;
};

// The raster file types a picture may be saved as, in the dialog's order:
// those of the full table the picture writer can write.
std::vector<std::int16_t> SaveLastImageTypes();
