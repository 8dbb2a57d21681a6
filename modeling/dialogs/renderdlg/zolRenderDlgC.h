#pragma once
// The base of the dialogs that edit a render style: the style shader being
// edited (owned), one style page per render style name (owned), the page
// that gets the events the dialog leaves, a preview world and image, and a
// countdown that renders the preview half a second after the last change.
// It shows no controls of its own.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "base/zolCountdownTimer.h"
#include "ui/zolDialog.h"

class RenderImage;
class RenderStyleParamCtlPage;
class zolCtlPage;
class zolRenderWorld;
class zolShaderInfo;

class zolRenderDlgC : public zolDialog {
 public:
  // Ten steps of the timer's interval; at zero the preview renders once.
  class RenderTimer : public zolCountdownTimer {
   public:
    explicit RenderTimer(zolRenderDlgC* owner) : owner_(owner) {}

   protected:
    void Countdown(std::int32_t steps) override;
    void CountdownEnded() override;

   private:
    zolRenderDlgC* owner_;
  };

  static constexpr int kStyleNameSize = 65;  // 64 characters
  static constexpr const char* kStyleExtension = ".tws";

  zolRenderDlgC(zolUserObj* owner, std::int32_t id, const char* title, const zolRect& rect, std::uint32_t flags,
                void* clientData = nullptr, const char* name = nullptr);
  ~zolRenderDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  // The writers of the parameter pages; the page's argument name is the
  // shader argument's. Nothing without a shader.
  virtual void SetEnumArg(RenderStyleParamCtlPage& page);
  virtual void SetColorArg(RenderStyleParamCtlPage& page);
  virtual void SetBoolArg(RenderStyleParamCtlPage& page);
  virtual void SetFloatArg(RenderStyleParamCtlPage& page);
  virtual void SetIntArg(RenderStyleParamCtlPage& page);
  // Hooks of the derived dialogs; the base does nothing.
  virtual void OnArgChanged() {}
  virtual void ShowUpdateCountdown(std::int32_t /*steps*/) {}
  virtual void UpdatePreview(std::int16_t /*flag*/) {}
  // Restarts the countdown when automatic update is on.
  virtual void RestartUpdateTimer(std::int32_t unused);

  zolShaderInfo* GetShaderInfo() const { return shaderInfo_.get(); }
  // Takes the shader; the old one is released and deleted.
  void SetShaderInfo(std::unique_ptr<zolShaderInfo> shader);
  // Gives the shader up to the caller (none is left).
  std::unique_ptr<zolShaderInfo> TakeShaderInfo();

  // The path of a style file of the folder (37 sketch, 40 photorealistic).
  // Without a name it is the current style's, and a missing file is first
  // copied from the installed one (made writable). A name is taken as a
  // plain file name: one that holds a folder separator or ".." gives an
  // empty path, and nothing is ever copied for it.
  std::string _GetIniFileName(short folder, const char* name = nullptr);

  // The style pages: the dialog owns them; adding under a name in use
  // replaces (and deletes) the page there.
  zolCtlPage* AddStylePage(const std::string& styleName, std::unique_ptr<zolCtlPage> page);
  zolCtlPage* FindStylePage(const std::string& styleName) const;
  void SetCurrentPage(zolCtlPage* page) { currentPage_ = page; }
  zolCtlPage* GetCurrentPage() const { return currentPage_; }
  const std::map<std::string, std::unique_ptr<zolCtlPage>>& StylePages() const { return stylePages_; }

  void SetStyleName(const char* name);
  const char* GetStyleName() const { return styleName_; }
  void SetAutomaticUpdate(std::int16_t on) { automaticUpdate_ = on ? 1 : 0; }
  std::int16_t GetAutomaticUpdate() const { return automaticUpdate_; }

  zolRenderWorld& PreviewWorld() { return *previewWorld_; }
  RenderImage* PreviewImage() const { return previewImage_.get(); }
  void SetPreviewImage(std::unique_ptr<RenderImage> image);
  zolRect PreviewRect() const { return previewRect_; }
  void SetPreviewRect(const zolRect& rect) { previewRect_ = rect; }
  RenderTimer& Timer() { return timer_; }

 private:
  std::map<std::string, std::unique_ptr<zolCtlPage>> stylePages_;
  zolCtlPage* currentPage_ = nullptr;
  std::unique_ptr<zolShaderInfo> shaderInfo_;
  std::unique_ptr<zolRenderWorld> previewWorld_;
  std::unique_ptr<RenderImage> previewImage_;
  zolRect previewRect_;
  std::int16_t automaticUpdate_ = 0;
  char styleName_[kStyleNameSize] = {};
  // Last: it leaves the timer service before the world goes.
  RenderTimer timer_;
};

// Whether a style name is a plain file name of its folder: not empty, no
// '/' or '\', no "..".
bool IsPlainStyleName(const std::string& name);
// The path the style's file has in the folder's own location (empty for a
// name that is not plain); with copyMissing a missing file is first copied
// there from the copy the folder's search finds, made writable.
std::string RenderStyleIniFileName(short folder, const std::string& name, bool copyMissing);
