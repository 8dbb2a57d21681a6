#pragma once
// The arrow sizes dialog: an arrow head stated by its length, width, side
// length or opening angle; changing one shows the others at once. Cancel
// gives back the values the dialog opened with.
#include <cstdint>
#include <functional>

#include "dialogs/ArrowSize.h"
#include "ui/zolDialog.h"

class zolArrowSizeDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kSimpleLength = 101, kLength = 102, kWidth = 103, kSize = 104, kAngle = 105;

  zolArrowSizeDlgC(ArrowSize* arrow, bool lengthMixed, bool widthMixed, const char* captionPrefix,
                   std::uint32_t value, std::uint32_t style);
  ~zolArrowSizeDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  // Reads the edited field into the arrow and rewrites the others; 0 fills
  // every field as the dialog opens.
  void UpdateArrowFields(std::int32_t edited);

 private:
  void ShowLength(std::int32_t id, double inches, bool empty);

  ArrowSize* arrow_;
  ArrowSize backup_;
  bool lengthMixed_, widthMixed_;
  bool updating_ = false;
};

// Runs the dialog on the arrow; true after OK with the values entered.
bool RunArrowSizeDlg(ArrowSize* arrow, bool lengthMixed, bool widthMixed, const char* captionPrefix);

// Answers in place of the user: it may set the arrow through its setters
// and answers true for OK.
using ArrowSizeAnswerer = std::function<bool(ArrowSize& arrow)>;
void SetArrowSizeAnswerer(ArrowSizeAnswerer answerer);
