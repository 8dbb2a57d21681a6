#pragma once
// The render material dialog: the shaders of a render material, or one
// single shader, edited class by class, prototype by prototype and
// argument by argument on the argument pages (ShArgCtlPage.h), with a small
// rendered preview that follows the edits half a second after the last one.
// It works on copies: the caller's material or shader takes the edit only
// on OK; Cancel and the close box write nothing back.
#include <cstdint>
#include <memory>
#include <string>

#include "base/zolCountdownTimer.h"
#include "dialogs/rendermaterialdlg/ShArgPages.h"
#include "display/view/View.h"
#include "ui/zolDialog.h"
#include "ui/zolRect.h"

class EntData;
class RenderImage;
class zolBaseListControl;
class zolCheckBtnControl;
class zolInputSet;
class zolRenderMaterial;
class zolRenderWorld;
class zolShaderInfo;

class zolRenderMaterialDlgC;

// The delayed-preview countdown: ten steps of the timer's interval (3 ticks
// of 1/60 s), restarted by every change; at zero the preview renders once.
class UpdateTimer : public zolCountdownTimer {
 public:
  explicit UpdateTimer(zolRenderMaterialDlgC* owner) : owner_(owner) {}

 protected:
  void Countdown(std::int32_t steps) override;
  void CountdownEnded() override;

 private:
  zolRenderMaterialDlgC* owner_;
};

// What the dialog needs of the shell above it; without it a model-window
// render does nothing.
struct RenderMaterialDlgHooks {
  // The model rendered into its drawing window in the render mode.
  void (*renderModel)(std::int16_t mode) = nullptr;
};
void SetRenderMaterialDlgHooks(const RenderMaterialDlgHooks& hooks);

class zolRenderMaterialDlgC : public zolDialog {
 public:
  // Control ids.
  static constexpr std::int32_t kClassList = 104, kUseEntityColor = 105, kShaderGroup = 106, kShaderList = 107,
                                kArgGroup = 108, kArgList = 109, kPageGroup = 110, kPreviewGroup = 112,
                                kAutoUpdate = 114, kModelWindow = 115, kPreviewButton = 116, kShapeList = 117,
                                kRenderModeList = 118, kHelpLine = 119;
  static constexpr int kPrototypeSize = 64, kHelpSize = 512;
  // The preview rectangle in dialog coordinates (inclusive).
  static constexpr std::int16_t kPreviewLeft = 494, kPreviewTop = 70, kPreviewRight = 614, kPreviewBottom = 186;

  // Material mode: the material's shaders; the object only when the
  // material applies to it as a whole. settingsFlag 1 keeps the placement
  // unsaved (a nested dialog).
  zolRenderMaterialDlgC(zolRenderMaterial* material, EntData* object, zolUserObj* parent, std::int16_t settingsFlag,
                        std::uint32_t styleFlags);
  // Shader mode: one shader of any class.
  zolRenderMaterialDlgC(zolShaderInfo* shader, zolUserObj* parent, std::int16_t settingsFlag,
                        std::uint32_t styleFlags);
  ~zolRenderMaterialDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  // The host contract of the argument pages (ShArgCtlPage.h).
  zolShaderInfo* GetShaderInfo() const { return currentShader_; }
  void SetArgHelp(const char* description, const char* hint);
  void SetHelpText(const char* text);
  void ArgumentChanged();
  zolRect ArgPageArea() const;

  // The steps of the dialog (public for the tests and the nested opener).
  void ClassChanged();
  void ShowClass(std::int32_t classCode);
  void ShaderChanged();
  void SelectedArgChanged();
  void ShowArgPage(const char* argName, std::int32_t type);
  void SetModified(std::int16_t flag);
  void Ok();
  void Cancel();

  // The preview.
  void RenderPreview();
  std::int16_t BuildPreviewGeometry();
  void RenderInModelWindow();
  void StorePreviewShape();
  void ShowUpdateCountdown(std::int32_t steps);
  void PaintPreview();

  bool IsMaterialMode() const { return callerMaterial_ != nullptr; }
  std::int16_t IsModified() const { return modified_; }
  std::int32_t CurrentClass() const { return currentClass_; }
  const char* CurrentPrototype() const { return currentPrototype_; }
  ShArgCtlPage* CurrentPage() const { return currentPage_; }
  zolRenderMaterial* WorkingMaterial() const { return workingMaterial_.get(); }
  EntData* Object() const { return object_; }
  zolShaderInfo* ShaderCopy() const { return shaderCopy_.get(); }
  UpdateTimer& Timer() { return timer_; }
  const RenderImage* PreviewImage() const { return previewImage_.get(); }
  zolRenderWorld* PreviewWorld() const { return previewWorld_.get(); }
  std::int32_t RenderMode() const { return renderMode_; }
  bool Checked(std::int32_t id) const;
  void SetChecked(std::int32_t id, bool on);
  zolBaseListControl* List(std::int32_t id) const;

  // The page-loading switch, shared by every instance.
  static bool PageLoading();
  // How many preview renders have been made (tests).
  static int PreviewRenderCount();

 private:
  void Build(std::uint32_t titleText);
  void CreateControls();
  void FillClassList(std::int32_t shaderClass);
  void FillShaderList(std::int32_t classCode);
  void FillArgList(zolShaderInfo* shader);
  void Opened();
  zolShaderInfo* GetClassShader(std::int32_t classCode, bool create, const char* prototype);
  void EnableForRender(bool on);
  std::string SelectedText(std::int32_t id, int size) const;
  void PreviewBackground(std::unique_ptr<zolShaderInfo>& temporary);
  void ReselectLists();
  void MarkEntry(std::int32_t id, const char* text);

  zolShaderInfo* currentShader_ = nullptr;
  std::int32_t currentClass_ = 0;
  char currentPrototype_[kPrototypeSize] = {};
  std::string currentArg_;
  zolRenderMaterial* callerMaterial_ = nullptr;
  std::unique_ptr<zolRenderMaterial> workingMaterial_;
  EntData* object_ = nullptr;
  zolShaderInfo* callerShader_ = nullptr;
  std::unique_ptr<zolShaderInfo> shaderCopy_;
  std::int16_t modified_ = 0;
  std::int16_t settingsFlag_ = 0;
  std::unique_ptr<zolRenderWorld> previewWorld_;
  std::unique_ptr<RenderImage> previewImage_;
  // The background made for previews of a model without one.
  std::unique_ptr<zolShaderInfo> temporaryBackground_;
  std::unique_ptr<zolInputSet> inputSet_;
  ShArgCtlPage* currentPage_ = nullptr;
  std::unique_ptr<EnumCtlPage> enumPage_;
  std::unique_ptr<IntCtlPage> intPage_;
  std::unique_ptr<FloatCtlPage> floatPage_;
  std::unique_ptr<ColorCtlPage> colorPage_;
  std::unique_ptr<PointCtlPage> pointPage_;
  std::unique_ptr<VectorCtlPage> vectorPage_;
  std::unique_ptr<BoolCtlPage> boolPage_;
  std::unique_ptr<ShaderCtlPage> shaderPage_;
  std::unique_ptr<StringCtlPage> stringPage_;
  std::unique_ptr<BoundsCtlPage> boundsPage_;
  UpdateTimer timer_;
  std::int32_t renderMode_ = 1;
  // The drawing's view as the refinement session's scene was made for it.
  const ViewClass* sessionView_ = nullptr;
  ViewClass::Shown sessionShown_;
};

// The page chosen for an argument of the type, with and without a
// definition in the prototype: the page's id in the dialog's order (-1 for
// none), the warning word ("COLOR", ..., "UNKNOWN"; null for none) and
// whether the beep sounds.
struct ArgPageChoice {
  enum Page { kNone = -1, kEnum, kInt, kFloat, kColor, kPoint, kVector, kBool, kShader, kString, kBounds };
  Page page = kNone;
  const char* warning = nullptr;
  bool beep = false;
};
ArgPageChoice ChooseArgPage(std::int32_t type, bool defined);

// The openers: the material of an object (the object passed only when the
// material is a whole-object one) and one shader of the model; 1 on OK.
std::int16_t RunRenderMaterialDlg(zolRenderMaterial* material, EntData* object);
std::int16_t RunRenderShaderDlg(zolShaderInfo* shader);
// The dialog nested over another one on a sub-shader: its placement is not
// kept.
std::int16_t RunNestedShaderDlg(zolShaderInfo* shader);
// Tests answer the dialog in place of its modal loop: the dialog is opened,
// the answerer acts on it and returns its result (then OK's or Cancel's
// handler runs for 1 or 0).
using RenderMaterialDlgAnswerer = std::int16_t (*)(zolRenderMaterialDlgC& dialog);
void SetRenderMaterialDlgAnswerer(RenderMaterialDlgAnswerer answerer);

// A copy of the shader in its class's own type; null for a shader of no
// known class.
std::unique_ptr<zolShaderInfo> CopyShaderOfClass(const zolShaderInfo& shader);
// The internal name of a preview shape's text: "Cone", "Cube", "Cylinder",
// "Sphere", "Torus", "Flat", else the text itself (the object entry).
std::string PreviewShapeNameFromLabel(const std::string& label);
