/*
 * Carries changes from the style's parameter pages into the owned shader and puts off the preview
 * until the changes pause. Events the dialog has not handled go to the current page, and the
 * Set...Arg methods write a page's value under the page's argument name. RestartUpdateTimer starts
 * the countdown that ends in UpdatePreview, which the base leaves empty for derived dialogs. The
 * remaining code finds a style's file and keeps the style pages by name.
 */
#include "dialogs/renderdlg/zolRenderDlgC.h"

#include <cstring>

#include "base/FolderList.h"
#include "base/TextCopy.h"
#include "base/msglog.h"
#include "base/winfutls.h"
#include "dialogs/renderdlg/RenderStyleParamPages.h"
#include "drafting/RenderImage.h"
#include "rurarivadev/zolRenderWorld.h"
#include "rurarivadev/zolShader.h"
#include "ui/zolCtlPage.h"
#include "ui/zolEvent.h"

namespace {
constexpr const char* kStylePattern = "*.tws";
constexpr int kCopyFailedLine = 198;
}  // namespace

// The ".." test looks anywhere in the name: "a..b" is refused as well as "..", while "v1.2"
// passes.
bool IsPlainStyleName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

void zolRenderDlgC::RenderTimer::Countdown(std::int32_t steps) {
  if (owner_) owner_->ShowUpdateCountdown(steps);
}

void zolRenderDlgC::RenderTimer::CountdownEnded() {
  if (!owner_) return;
  owner_->ShowUpdateCountdown(0);
  owner_->UpdatePreview(0);
}

zolRenderDlgC::zolRenderDlgC(zolUserObj* owner, std::int32_t id, const char* title, const zolRect& rect,
                             std::uint32_t flags, void* clientData, const char* name)
    : zolDialog(owner, id, title, rect, flags, clientData, name),
      previewWorld_(std::make_unique<zolRenderWorld>()),
      timer_(this) {}

zolRenderDlgC::~zolRenderDlgC() {
  // Pages hold controls of this dialog: they go while it still exists.
  currentPage_ = nullptr;
  stylePages_.clear();
  // A shader handed out by TakeShaderInfo is no longer held here, so its new owner has to release
  // it.
  if (shaderInfo_) shaderInfo_->Release();
  shaderInfo_.reset();
  previewImage_.reset();
  timer_.Activate(0);
}

// A derived dialog that marks the event handled before calling this keeps it from the page.
void zolRenderDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (event && !event->handled && currentPage_) currentPage_->HandleEvent(controlId, event);
}

void zolRenderDlgC::SetShaderInfo(std::unique_ptr<zolShaderInfo> shader) {
  if (shaderInfo_) shaderInfo_->Release();
  shaderInfo_ = std::move(shader);
}

std::unique_ptr<zolShaderInfo> zolRenderDlgC::TakeShaderInfo() { return std::move(shaderInfo_); }

// The cast doubles as a kind check: a page of another class changes nothing, and neither does an
// enum page whose GetValue reports failure.
void zolRenderDlgC::SetEnumArg(RenderStyleParamCtlPage& page) {
  auto* enumPage = dynamic_cast<EnumCtlRSPage*>(&page);
  if (!shaderInfo_ || !enumPage) return;
  std::uint32_t value = 0;
  if (enumPage->GetValue(value)) shaderInfo_->SetEnum(page.GetArgName().c_str(), value);
}

void zolRenderDlgC::SetColorArg(RenderStyleParamCtlPage& page) {
  auto* colorPage = dynamic_cast<ColorCtlRSPage*>(&page);
  if (!shaderInfo_ || !colorPage) return;
  shaderInfo_->SetColor(page.GetArgName().c_str(), colorPage->GetColor());
}

void zolRenderDlgC::SetBoolArg(RenderStyleParamCtlPage& page) {
  auto* boolPage = dynamic_cast<BoolCtlRSPage*>(&page);
  if (!shaderInfo_ || !boolPage) return;
  shaderInfo_->SetBoolean(page.GetArgName().c_str(), boolPage->GetValue());
}

void zolRenderDlgC::SetFloatArg(RenderStyleParamCtlPage& page) {
  auto* floatPage = dynamic_cast<FloatCtlRSPage*>(&page);
  if (!shaderInfo_ || !floatPage) return;
  shaderInfo_->SetValue(page.GetArgName().c_str(), floatPage->GetValue());
}

void zolRenderDlgC::SetIntArg(RenderStyleParamCtlPage& page) {
  auto* intPage = dynamic_cast<IntCtlRSPage*>(&page);
  if (!shaderInfo_ || !intPage) return;
  const std::string name = page.GetArgName();
  // Stays 0, and so takes the signed branch, if GetArgType sets nothing. An unsigned 3000000000 is
  // past the signed limit of 2147483647, which is why that branch casts from Value().
  std::int32_t type = 0;
  shaderInfo_->GetArgType(name.c_str(), type);
  // Unsigned arguments take values beyond the signed 32-bit range.
  if (type == 2 || type == 34)
    shaderInfo_->SetValue(name.c_str(), static_cast<std::uint32_t>(intPage->Value()));
  else
    shaderInfo_->SetValue(name.c_str(), intPage->GetValue());
}

// Stopping before starting begins the count anew, so a change during a countdown postpones the
// preview. With automatic update off this returns first and leaves a running countdown alone.
void zolRenderDlgC::RestartUpdateTimer(std::int32_t) {
  if (!automaticUpdate_) return;
  timer_.Activate(0);
  timer_.SetIntervalF(0.5F);
  timer_.Start();
}

// The name "Pencil" becomes "Pencil.tws" in the folder's own location. A non-empty result does not
// prove that the file exists: without copyMissing the disk is not checked, and after a failed copy
// the path is still returned.
std::string RenderStyleIniFileName(short folder, const std::string& name, bool copyMissing) {
  if (!IsPlainStyleName(name)) return {};
  const std::string fileName = name + zolRenderDlgC::kStyleExtension;
  zolFolder list(static_cast<FolderID>(folder), "", kStylePattern, 1, kSearchAll);
  list.Refresh(true);
  std::string path;
  if (!FolderPathCopy(list, fileName, path)) return {};
  if (!copyMissing || IsRegularFile(path)) return path;
  // A search that finds only the missing path itself has no source to copy from and counts as a
  // failure.
  std::string installed;
  if (!list.Find(fileName, installed) || installed == path || !CopyFileVerified(installed, path, true))
    AssertFailed("zolRenderDlgC::_GetIniFileName SYS_FileCopy failed.", "modeling/dialogs/renderdlg",
                 kCopyFailedLine);
  return path;
}

std::string zolRenderDlgC::_GetIniFileName(short folder, const char* name) {
  return name ? RenderStyleIniFileName(folder, name, false) : RenderStyleIniFileName(folder, styleName_, true);
}

zolCtlPage* zolRenderDlgC::AddStylePage(const std::string& styleName, std::unique_ptr<zolCtlPage> page) {
  auto& slot = stylePages_[styleName];
  // The current page is forgotten before the assignment below deletes it, or DoDialog would call
  // into a deleted page. The new page does not become current by itself; that takes
  // SetCurrentPage.
  if (slot.get() == currentPage_) currentPage_ = nullptr;
  slot = std::move(page);
  return slot.get();
}

zolCtlPage* zolRenderDlgC::FindStylePage(const std::string& styleName) const {
  const auto it = stylePages_.find(styleName);
  return it == stylePages_.end() ? nullptr : it->second.get();
}

void zolRenderDlgC::SetStyleName(const char* name) {
  // The limit of 64 leaves the last of the 65 bytes for the terminator, which the extra byte in
  // the copy brings along. Null clears the name.
  const std::string cut = CutText(name ? name : "", kStyleNameSize - 1);
  std::memcpy(styleName_, cut.c_str(), cut.size() + 1);
}

void zolRenderDlgC::SetPreviewImage(std::unique_ptr<RenderImage> image) { previewImage_ = std::move(image); }
