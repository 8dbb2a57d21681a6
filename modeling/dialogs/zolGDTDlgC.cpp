/*
 * Edits a copy of a frame record on two tabbed pages and hands it out once it validates. The
 * constructor copies the record, builds the pages and points both at the copy; the opening event
 * fills their controls; other events are forwarded to the pages. Validate reads the controls back
 * into the copy, and CopyRecordTo and MakeDimension call it again before giving the result away.
 * Run shows the window modally or, with an answerer set, opens it by hand and lets the answerer
 * decide.
 */
#include "dialogs/zolGDTDlgC.h"

#include <memory>
#include <string>
#include <utility>

#include "base/LanguageText.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/GDTFrameDialog.h"
#include "dialogs/zolGDTFeatureControlCtlPage.h"
#include "dialogs/zolGDTSizeCalloutCtlPage.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/GDTDim.h"
#include "dimensions/GDTSymbols.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"
#include "ui/zolTabPgMgrControl.h"

namespace {

constexpr std::uint32_t kGDTDlgCaptionText = 3695, kGDTDlgAcceptText = 2159, kLeaderText = 3750, kAllAroundText = 3751,
                        kNoFontText = 4126;
constexpr const char* kGDTDlgSettingsName = "Feature Control";
// Wider and higher than the layout first made for it: the rows of both
// pages carry captions, which need the room.
constexpr int kWidth = 535, kHeight = 177, kTabsRight = 448;

bool gFontNoticeDue = true;
zolGDTDlgC::Answerer gGDTDlgAnswerer;

zolCheckBtnControl* GDTDlgBox(zolDialog& d, std::int32_t id) {
  // A missing control and one of another class both give null, so callers test the result.
  return dynamic_cast<zolCheckBtnControl*>(d.FindControlById(id));
}

// The maker the Edit Object page reaches the dialog through.
class GDTDialogRun : public GDTFrameDialog {
 public:
  // The dialog copies the record while it is built, so the reference need not outlive this
  // constructor.
  GDTDialogRun(const GDTFrameData& record, std::uint32_t flags) : dialog_(&record, 0, flags) {}
  std::int32_t RunLoop() override { return dialog_.Run(); }
  bool GetResult(GDTFrameData* destination) override { return dialog_.CopyRecordTo(destination); }

 private:
  zolGDTDlgC dialog_;
};

}  // namespace

std::unique_ptr<GDTFrameDialog> MakeGDTDialog(const GDTFrameData& record, std::int32_t, std::uint32_t flags) {
  return std::make_unique<GDTDialogRun>(record, flags);
}

void zolGDTDlgC::ResetFontNotice() { gFontNoticeDue = true; }

void zolGDTDlgC::SetAnswerer(Answerer answerer) { gGDTDlgAnswerer = std::move(answerer); }

std::int16_t zolGDTDlgC::Run() {
  // A dialog whose window could not be made counts as cancelled.
  if (!sysObj) return 0;
  if (!gGDTDlgAnswerer) return RunLoop();
  zolEventDlg opened(DLG_OPENED);
  // RunLoop is not used on this path, so the opening event is sent here. Without it the answerer
  // would find the pages unfilled.
  DispatchEvent(kIdDialog, &opened);
  return gGDTDlgAnswerer(*this);
}

zolGDTDlgC::zolGDTDlgC(const GDTFrameData* record, std::uint32_t value, std::uint32_t style)
    : zolDialog(kIdDialog, LanguageText(kGDTDlgCaptionText).c_str(), DialogRect(0, 0, kWidth, kHeight),
                style | DialogOwnerFlag(), nullptr, kGDTDlgSettingsName) {
  (void)value;
  // Without a record the working copy keeps its default contents.
  if (record) working = *record;
  if (!sysObj) return;
  LoadLayout(0x10000000, 0);
  tabs = new zolTabPgMgrControl(this, kTabs, 0, DialogRect(4, 4, kTabsRight, kHeight - 4));
  sizePage = new zolGDTSizeCalloutCtlPage(this, 0);
  framePage = new zolGDTFeatureControlCtlPage(this, 0);
  tabs->AddPage(sizePage);
  tabs->AddPage(framePage);
  new zolPushBtnControl(this, kIdApply, 1, LanguageText(kGDTDlgAcceptText).c_str(),
                        DialogRect(kTabsRight + 6, 8, kWidth - 5, 30));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(kTabsRight + 6, 36, kWidth - 5, 58));
  new zolCheckBtnControl(this, kLeader, 0, LanguageText(kLeaderText).c_str(), DialogRect(kTabsRight + 6, 70, kWidth - 5, 88), nullptr);
  new zolCheckBtnControl(this, kAllAround, 0, LanguageText(kAllAroundText).c_str(), DialogRect(kTabsRight + 6, 92, kWidth - 5, 124),
                         nullptr);
  // The pages keep a pointer to this member, so they share one record. It must be set before the
  // opening event, since the frame page fills nothing without it.
  sizePage->SetRecord(&working);
  framePage->SetRecord(&working);
}

zolGDTDlgC::~zolGDTDlgC() {
  if (sysObj) SaveLayout();
}

void zolGDTDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (controlId == kIdDialog && event->reason == DLG_OPENED) {
    if (gFontNoticeDue) {
      // Cleared before the message is shown, and also when the font is there, so the check is made
      // once until ResetFontNotice.
      gFontNoticeDue = false;
      if (GDT_GetFontIndex() == 0) {
        char face[GDTSymbol::kFontNameMost + 1] = {};
        GDT_GetFontName(face, sizeof face);
        const std::string text = LanguageText(kNoFontText) + " (" + face + ")";
        MessageBox(kDialogBoxInformation, text.c_str(), LanguageText(kGDTDlgCaptionText).c_str());
      }
    }
    if (zolCheckBtnControl* b = GDTDlgBox(*this, kLeader)) b->SetChecked(working.LeaderShown ? 1 : 0);
    if (zolCheckBtnControl* b = GDTDlgBox(*this, kAllAround)) b->SetChecked(working.AllAround ? 1 : 0);
    // Showing a page activates it, which enables its controls because the record is already set.
    if (tabs) tabs->ShowPage(zolGDTSizeCalloutCtlPage::kPageId);
    if (sizePage) sizePage->FillControls();
    if (framePage) framePage->FillControls();
    // Filled after the first page was shown: its layout follows the record.
    if (sizePage) sizePage->Refresh();
    event->handled = 1;
    return;
  }
  if (controlId == kIdApply && event->reason == BTN_CLICKED) {
    // A failed check leaves the dialog open at the field in question.
    if (Validate()) EndDialog(1);
    event->handled = 1;
    return;
  }
  if (controlId == kIdCancel && event->reason == BTN_CLICKED) {
    EndDialog(0);
    event->handled = 1;
    return;
  }
  // The close request is neither marked as handled nor passed to the pages.
  if (controlId == kIdDialog && event->reason == DLG_CLOSEREQ) return;
  if (tabs) tabs->Pages().ForwardEvent(controlId, event);
}

// Besides checking, this writes the boxes and the page controls into the working record. After a
// failure the record may hold a mix of new and earlier values.
std::int16_t zolGDTDlgC::Validate() {
  if (zolCheckBtnControl* b = GDTDlgBox(*this, kLeader)) working.LeaderShown = b->IsChecked();
  if (zolCheckBtnControl* b = GDTDlgBox(*this, kAllAround)) working.AllAround = b->IsChecked();
  // The size page is checked first, so its fault is the one shown when both pages have one.
  zolGDTCtlPage* pages[2] = {sizePage, framePage};
  for (zolGDTCtlPage* page : pages) {
    std::int32_t fault = 0;
    if (!page || page->Validate(&fault)) continue;
    // The page is brought up before its field takes the focus, because the field may be on the
    // hidden page.
    if (tabs) tabs->ShowPage(page->GetId());
    if (zolControl* field = FindControlById(fault)) field->SetFocus(1);
    return 0;
  }
  return 1;
}

bool zolGDTDlgC::CopyRecordTo(GDTFrameData* destination) {
  if (!Validate()) return false;
  if (destination) *destination = working;
  return true;
}

GDTDim* zolGDTDlgC::MakeDimension(GDTDim* dimension) {
  if (!Validate()) return nullptr;
  std::unique_ptr<GDTDim> made;
  if (!dimension) {
    // The non-throwing form gives null when memory runs out, and the test below turns that into a
    // null result.
    made.reset(new (std::nothrow) GDTDim(DefaultDimStyle));
    dimension = made.get();
  }
  // A dimension without a record cannot take one; a new one is not kept.
  if (!dimension || !dimension->FrameData) return nullptr;
  *dimension->FrameData = working;
  dimension->SetToleranceType(working.ToleranceType);
  // Ownership passes to the caller only here; an earlier return destroys a newly made dimension.
  // For a dimension the caller gave, made is empty and this does nothing.
  made.release();
  return dimension;
}
