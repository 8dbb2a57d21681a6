#pragma once
// A picture of the bitmap resources shown by number in a dialog, centred in
// its rectangle; clicks on it reach the dialog like those on static texts.
#include <cstdint>

#include "ui/zolControl.h"

class zolBitmapControl : public zolControl {
 public:
  zolBitmapControl(zolDialog* dialog, std::int32_t id, std::int32_t bitmapId, std::uint32_t flags,
                   const zolRect& rect);

  // Shows another picture; 0 shows none. False, with no picture shown, when
  // no resource has that number.
  bool SetBitmapId(std::int32_t bitmapId);
  std::int32_t GetBitmapId() const { return bitmap; }

 private:
  std::int32_t bitmap = 0;
};
