#pragma once
// The tolerance dialog ("Feature Control") as the Edit Object dialog's
// tolerance-frame page runs it: modally, over its own copy of a frame's
// record. The program's own dialog is made unless another maker is set;
// when the maker gives none the page reports the dialog as not available
// and the frame keeps its record.
#include <cstdint>
#include <memory>

struct GDTFrameData;

class GDTFrameDialog {
 public:
  virtual ~GDTFrameDialog() = default;
  // Runs the dialog modally; non-zero when it ends with OK.
  virtual std::int32_t RunLoop() = 0;
  // Reads the controls into the dialog's copy; when they make a valid
  // record, copies it whole to the destination and answers true. Otherwise
  // the dialog has told the user what is wrong and answers false.
  virtual bool GetResult(GDTFrameData* destination) = 0;
};

// Flags the Edit Object page opens the dialog with.
constexpr std::uint32_t kGDTDialogFromEditPage = 0x4000001;

using GDTFrameDialogMaker = std::unique_ptr<GDTFrameDialog> (*)(const GDTFrameData& record, std::int32_t mode,
                                                               std::uint32_t flags);
// Null gives back the program's own dialog.
void SetGDTFrameDialogMaker(GDTFrameDialogMaker maker);
// The program's own dialog (zolGDTDlgC).
std::unique_ptr<GDTFrameDialog> MakeGDTDialog(const GDTFrameData& record, std::int32_t mode, std::uint32_t flags);
// The dialog over a copy of the record; null when the maker makes none.
std::unique_ptr<GDTFrameDialog> CreateGDTFrameDialog(const GDTFrameData& record, std::int32_t mode,
                                                     std::uint32_t flags);
