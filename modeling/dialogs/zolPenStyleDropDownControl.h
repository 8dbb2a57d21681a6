#pragma once
// A drop-down of the pen styles: no style, the first style under its own
// text, then the other styles by name. Each item's value is its style index;
// a bound index shows its style when the dialog opens and takes the user's pick.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zolDropDownControl.h"

struct PenStyleDropDownRow {
  std::string text;
  std::int32_t index;
};

// The items the drop-down lists, in order.
std::vector<PenStyleDropDownRow> PenStyleDropDownRows();

class zolPenStyleDropDownControl : public zolDropDownControl {
 public:
  // A font face of null keeps the dialog's font.
  zolPenStyleDropDownControl(zolDialog* dialog, std::int32_t id, std::uint32_t flags, const zolRect& rect,
                             std::int32_t* boundIndex, const char* fontFace = nullptr, std::int16_t fontSize = 0,
                             std::int16_t fontStyle = 0);
  ~zolPenStyleDropDownControl() override;

  void HandleEvent(zolDialog* dialog, zolEvent* event) override;
  // Lists the table anew, keeping the selected style when it is still
  // listed, else selecting the first item.
  void FillItems();
};
