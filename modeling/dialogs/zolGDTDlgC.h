#pragma once
// The tolerance dialog ("Feature Control"): the size callout page and the
// frame page over a working copy of a frame record, the leader and
// all-around boxes. The caller's record changes only through CopyRecordTo or
// MakeDimension after the dialog was accepted.
#include <cstdint>
#include <functional>

#include "dimensions/GDTFrameData.h"
#include "ui/zolDialog.h"

class GDTDim;
class zolGDTCtlPage;
class zolGDTFeatureControlCtlPage;
class zolGDTSizeCalloutCtlPage;
class zolTabPgMgrControl;

class zolGDTDlgC : public zolDialog {
 public:
  enum ControlId : std::int32_t { kTabs = 101, kLeader = 102, kAllAround = 103 };

  zolGDTDlgC(const GDTFrameData* record, std::uint32_t value, std::uint32_t style);
  ~zolGDTDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  // Both pages in turn; a page that fails is shown with its field focused.
  std::int16_t Validate();
  // Validates again, then copies the working record; false when invalid.
  bool CopyRecordTo(GDTFrameData* destination);
  // Validates again; the dimension (a new one of the default style when
  // none is given) takes the record and its tolerance style. Null when
  // invalid; a new dimension then is never left behind.
  GDTDim* MakeDimension(GDTDim* dimension);

  const GDTFrameData& Working() const { return working; }
  zolGDTSizeCalloutCtlPage* SizePage() const { return sizePage; }
  zolGDTFeatureControlCtlPage* FramePage() const { return framePage; }
  zolTabPgMgrControl* Tabs() const { return tabs; }

  // Runs the dialog modally, or lets the answerer act in place of the user.
  std::int16_t Run();

  // The missing-font notice is given once per run; tests start it afresh.
  static void ResetFontNotice();
  // Acts on the opened dialog in place of the user and gives its result
  // (1 accepted, 0 cancelled); an empty function restores the user.
  using Answerer = std::function<std::int16_t(zolGDTDlgC& dialog)>;
  static void SetAnswerer(Answerer answerer);

 private:
  GDTFrameData working;
  zolTabPgMgrControl* tabs = nullptr;
  zolGDTSizeCalloutCtlPage* sizePage = nullptr;
  zolGDTFeatureControlCtlPage* framePage = nullptr;
};
