// The render material dialog's controls, its class, prototype and argument
// lists, the choice of argument page and the OK and Cancel roads.
#include "dialogs/rendermaterialdlg/zolRenderMaterialDlgC.h"

#include <cstdio>
#include <cstring>

#include "base/LanguageText.h"
#include "base/SystemLanguage.h"
#include "base/TextCopy.h"
#include "base/msglog.h"
#include "cad_entities/core/EntData.h"
#include "drafting/RenderImage.h"
#include "rurarivadev/LightShaderInfo.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderWorld.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "ui/zolInputSet.h"
#include "ui/zolListControl.h"

namespace {

// Runs a dialog that edits a copy of a render material or of a single shader and hands the copy
// back on OK. Both constructors make the copy, build the controls and argument pages, and fill the
// class list. From there a choice runs downwards: the class picks the current shader, the shader
// fills the prototype and argument lists, and the argument decides which page is active. DoDialog
// routes control events into that chain and passes what is left unhandled to the current page.
// Changes go through SetModified, which enables the preview button and can start the timer for
// automatic updates.
constexpr std::uint32_t kMaterialTitle = 2836, kPreviewText = 2837, kShaderTitle = 2838, kClassText = 2839,
                        kShadersText = 2840, kArgumentsText = 2841, kValueText = 2842, kPreviewGroupText = 2843,
                        kRangeText = 2851, kNoRangeText = 2853, kNoArgumentsText = 2854, kAutoUpdateText = 2850,
                        kUseEntityColorText = 4803, kModelWindowText = 5326, kOkText = 128, kCancelText = 129;
// The order here is the row order of the shape list. The object's own shape is kept apart because
// it is added last, and just when there is an object to offer.
constexpr std::uint32_t kShapeTexts[] = {2844, 2845, 2846, 5261, 2848};
constexpr std::uint32_t kObjectShapeText = 2847;
// Row order matters: a chosen row n sets render mode n + 1.
constexpr std::uint32_t kRenderModeTexts[] = {3168, 4419, 4699, 4698};
constexpr char kSource[] = "modeling/dialogs/rendermaterialdlg";
constexpr int kClassNameSize = 64;
// Values of an entity's header kind. The first two are refused as preview shapes, and the third
// shortens the class list.
constexpr std::int32_t kRenderPropsKind = 34, kLightKind = 25, kDecalKind = 36;

// Set while ShowArgPage loads a page, so that filling its controls does not count as a user's
// change. It is one flag for the whole program, shared by a dialog and any dialog nested in it.
bool gPageLoading = false;

// A decal passes this test and so gets the object entry in the shape list, though Opened does not
// start with it.
bool OffersObject(const EntData* object) {
  if (!object) return false;
  const std::int32_t kind = object->Header.Kind;
  return kind != kRenderPropsKind && kind != kLightKind;
}

}  // namespace

// Text of the dialog's controls, the help line above all: bounded, cut on a
// character boundary.
void zolRenderMaterialDlgC::SetArgHelp(const char* description, const char* hint) {
  // Null and empty text count alike as absent. With neither given the line stays empty and the
  // help is cleared. With both, "0 to 10" and "5" read as the range label, then ": 0 to 10 - Hint:
  // 5".
  const bool hasDescription = description && *description, hasHint = hint && *hint;
  std::string line;
  if (hasDescription && hasHint)
    line = LanguageText(kRangeText) + ": " + description + " - Hint: " + hint;
  else if (hasDescription)
    line = LanguageText(kRangeText) + ": " + description;
  else if (hasHint)
    line = std::string("Hint: ") + hint;
  SetHelpText(CutText(line, kHelpSize - 1).c_str());
}

// Does nothing without a window, and null clears the line. One character of the size is kept back
// for the terminating zero.
void zolRenderMaterialDlgC::SetHelpText(const char* text) {
  if (GetSysObj()) SetControlText(kHelpLine, text ? CutText(text, kHelpSize - 1).c_str() : "");
}

// Pages report a change here. While a page is being loaded the report is dropped, so showing an
// argument leaves the modified flag alone.
void zolRenderMaterialDlgC::ArgumentChanged() {
  if (!gPageLoading) SetModified(1);
}

bool zolRenderMaterialDlgC::PageLoading() { return gPageLoading; }

// Lies inside the frame of the value group made in CreateControls, so a change to either rectangle
// has to keep the page within the frame.
zolRect zolRenderMaterialDlgC::ArgPageArea() const { return DialogRect(332, 58, 478, 226); }

// Depends on nothing but its two inputs, so the choice can be checked without a dialog. The caller
// does the beeping and logging that the result asks for.
ArgPageChoice ChooseArgPage(std::int32_t type, bool defined) {
  using P = ArgPageChoice;
  // Without a definition, numbers, enums, vectors and points get no page, just a warning. Colours,
  // strings, bounds and shaders keep their page and add a warning: an undefined kColor gives the
  // colour page with "COLOR". A boolean needs no definition. A defined type without a page asks
  // for a beep instead.
  switch (type) {
    case ShArgType::kInt32:
    case ShArgType::kUInt32:
    case ShArgType::kInt16:
    case ShArgType::kUInt16: return defined ? P{P::kInt} : P{P::kNone, "UNKNOWN"};
    case ShArgType::kSFloat:
    case ShArgType::kDFloat: return defined ? P{P::kFloat} : P{P::kNone, "UNKNOWN"};
    case ShArgType::kEnum: return defined ? P{P::kEnum} : P{P::kNone, "UNKNOWN"};
    case ShArgType::kBoolean: return P{P::kBool};
    case ShArgType::kColor: return defined ? P{P::kColor} : P{P::kColor, "COLOR"};
    case ShArgType::kVector: return defined ? P{P::kVector} : P{P::kNone, "UNKNOWN"};
    case ShArgType::kPoint: return defined ? P{P::kPoint} : P{P::kNone, "UNKNOWN"};
    case ShArgType::kString: return defined ? P{P::kString} : P{P::kString, "STRING"};
    // Bounds are shown like every other type with a page: with a definition
    // too, and then without a warning.
    case ShArgType::kBounds: return defined ? P{P::kBounds} : P{P::kBounds, "BOUNDS"};
    case ShArgType::kShader: return defined ? P{P::kShader} : P{P::kShader, "SHADER"};
    default: return defined ? P{P::kNone, nullptr, true} : P{P::kNone, "UNKNOWN"};
  }
}

// Material mode. Edits go to a working copy, so the caller's material gets them only through Ok. A
// null material is replaced by a new one with an empty name, and then Ok has nowhere to copy to.
zolRenderMaterialDlgC::zolRenderMaterialDlgC(zolRenderMaterial* material, EntData* object, zolUserObj* parent,
                                             std::int16_t settingsFlag, std::uint32_t styleFlags)
    : zolDialog(parent, kIdDialog, LanguageText(kMaterialTitle).c_str(), DialogRect(0, 0, 650, 304), styleFlags,
                nullptr, "Render Material Settings"),
      callerMaterial_(material),
      object_(object),
      settingsFlag_(settingsFlag),
      timer_(this) {
  // Agrees with the first row of the mode list, which CreateControls selects.
  renderMode_ = 1;
  Build(kMaterialTitle);
  if (material) {
    // Called on the caller's material before it is copied, so the working copy starts from the
    // state this call leaves.
    material->ApplyDecals(nullptr);
    workingMaterial_ = std::make_unique<zolRenderMaterial>(*material);
  } else {
    workingMaterial_ = std::make_unique<zolRenderMaterial>("");
  }
  // A borrowed pointer into the working material. It is null when the material has no colour
  // shader.
  currentShader_ = workingMaterial_->GetShaderByClass(kShaderClassColor);
  FillClassList(0);
}

namespace {

// A copy of the shader in its class's own type; null for another class.
std::unique_ptr<zolShaderInfo> CopyOfClass(const zolShaderInfo& shader) {
  // A wrapper has to be copied as its real type, since a copy made through the base would lose the
  // class. A new shader class needs a line here, otherwise the dialog gets no copy and shows no
  // arguments for it.
  if (auto* s = dynamic_cast<const zolShaderColor*>(&shader)) return std::make_unique<zolShaderColor>(*s);
  if (auto* s = dynamic_cast<const zolShaderRefl*>(&shader)) return std::make_unique<zolShaderRefl>(*s);
  if (auto* s = dynamic_cast<const zolShaderTrans*>(&shader)) return std::make_unique<zolShaderTrans>(*s);
  if (auto* s = dynamic_cast<const zolShaderDispl*>(&shader)) return std::make_unique<zolShaderDispl>(*s);
  if (auto* s = dynamic_cast<const zolShaderTxSpace*>(&shader)) return std::make_unique<zolShaderTxSpace>(*s);
  if (auto* s = dynamic_cast<const ForegroundShaderInfo*>(&shader)) return std::make_unique<ForegroundShaderInfo>(*s);
  if (auto* s = dynamic_cast<const BackgroundShaderInfo*>(&shader)) return std::make_unique<BackgroundShaderInfo>(*s);
  if (auto* s = dynamic_cast<const LightShaderInfo*>(&shader)) return std::make_unique<LightShaderInfo>(*s);
  return nullptr;
}

}  // namespace

// Gives other sources access to the copy function, which is local to this one.
std::unique_ptr<zolShaderInfo> CopyShaderOfClass(const zolShaderInfo& shader) { return CopyOfClass(shader); }

// Shader mode. There is no working material, and the tests for one elsewhere in the dialog are
// what tell the two modes apart.
zolRenderMaterialDlgC::zolRenderMaterialDlgC(zolShaderInfo* shader, zolUserObj* parent, std::int16_t settingsFlag,
                                             std::uint32_t styleFlags)
    : zolDialog(parent, kIdDialog, LanguageText(kShaderTitle).c_str(), DialogRect(0, 0, 650, 304), styleFlags,
                nullptr, "Render Shader Settings"),
      callerShader_(shader),
      settingsFlag_(settingsFlag),
      timer_(this) {
  renderMode_ = 3;
  Build(kShaderTitle);
  // The copy belongs to the dialog and currentShader_ merely points to it. Both stay null for a
  // null shader or a class that cannot be copied.
  if (shader) shaderCopy_ = CopyOfClass(*shader);
  currentShader_ = shaderCopy_.get();
  FillClassList(shader ? shader->ClassId() : 0);
}

zolRenderMaterialDlgC::~zolRenderMaterialDlgC() {
  // The timer is stopped first, so it cannot fire while the parts it works with are being taken
  // down.
  timer_.Activate(0);
  // The layout is saved just when there is a window and the settings flag is 0.
  if (GetSysObj() && !settingsFlag_) SaveLayout();
  // Points to one of the pages the dialog owns, so it is cleared rather than deleted.
  currentPage_ = nullptr;
  previewWorld_.reset();
  previewImage_.reset();
  workingMaterial_.reset();
  if (shaderCopy_) shaderCopy_->Release();
  shaderCopy_.reset();
  inputSet_.reset();
  // The shared render world may not exist, hence the test. Its running render is stopped when the
  // dialog goes.
  if (REN2_pRenderWorld) REN2_pRenderWorld->StopIIR();
}

// Shared by both constructors. The window is already made by the base class at this point, and the
// title argument is not needed here.
void zolRenderMaterialDlgC::Build(std::uint32_t) {
  // Without a window the controls are left out, but the pages, preview and input set are still
  // made, so later code can rely on those pointers.
  if (GetSysObj()) {
    LoadLayout(kPlaceSavedOrCentred, 0);
    CreateControls();
  }
  // The pages are built after the lists so that their controls lie over the
  // page area only.
  enumPage_ = std::make_unique<EnumCtlPage>(this);
  intPage_ = std::make_unique<IntCtlPage>(this);
  floatPage_ = std::make_unique<FloatCtlPage>(this);
  colorPage_ = std::make_unique<ColorCtlPage>(this);
  pointPage_ = std::make_unique<PointCtlPage>(this);
  vectorPage_ = std::make_unique<VectorCtlPage>(this);
  boolPage_ = std::make_unique<BoolCtlPage>(this);
  shaderPage_ = std::make_unique<ShaderCtlPage>(this);
  stringPage_ = std::make_unique<StringCtlPage>(this);
  boundsPage_ = std::make_unique<BoundsCtlPage>(this);
  previewWorld_ = std::make_unique<zolRenderWorld>();
  RenderImageRect rect;
  rect.left = kPreviewLeft, rect.top = kPreviewTop, rect.right = kPreviewRight, rect.bottom = kPreviewBottom;
  previewImage_ = std::make_unique<RenderImage>(rect);
  // The dialog's own input set. It becomes active on opening and again at each change of argument,
  // until a page puts its own in place.
  inputSet_ = std::make_unique<zolInputSet>(this, 1);
  AddInputSet(inputSet_.get(), 0);
}

void zolRenderMaterialDlgC::CreateControls() {
  AddStaticText(this, 103, DialogRect(8, 10, 96, 28), LanguageText(kClassText).c_str());
  new zolDropDownControl(this, kClassList, 0, DialogRect(98, 8, 250, 200));
  new zolCheckBtnControl(this, kUseEntityColor, 0, LanguageText(kUseEntityColorText).c_str(),
                         DialogRect(262, 9, 484, 29), nullptr);
  AddGroupBox(this, kShaderGroup, DialogRect(5, 36, 162, 232), LanguageText(kShadersText).c_str());
  new zolListControl(this, kShaderList, 0, DialogRect(11, 54, 156, 226));
  AddGroupBox(this, kArgGroup, DialogRect(166, 36, 323, 232), LanguageText(kArgumentsText).c_str());
  new zolListControl(this, kArgList, 0, DialogRect(172, 54, 317, 226));
  AddGroupBox(this, kPageGroup, DialogRect(327, 36, 484, 232), LanguageText(kValueText).c_str());
  AddGroupBox(this, kPreviewGroup, DialogRect(488, 2, 645, 262), LanguageText(kPreviewGroupText).c_str());
  auto* shapes = new zolDropDownControl(this, kShapeList, 0, DialogRect(494, 18, 639, 200));
  for (std::uint32_t id : kShapeTexts) shapes->AddItem(LanguageText(id).c_str());
  // Added after the fixed shapes so that their rows stay the same with or without an object.
  if (OffersObject(object_)) shapes->AddItem(LanguageText(kObjectShapeText).c_str());
  auto* modes = new zolDropDownControl(this, kRenderModeList, 0, DialogRect(494, 44, 639, 200));
  for (std::uint32_t id : kRenderModeTexts) modes->AddItem(LanguageText(id).c_str());
  modes->SetSelection(0);
  new zolCheckBtnControl(this, kAutoUpdate, 0, LanguageText(kAutoUpdateText).c_str(), DialogRect(494, 190, 640, 208),
                         nullptr);
  new zolCheckBtnControl(this, kModelWindow, 0, LanguageText(kModelWindowText).c_str(),
                         DialogRect(494, 209, 640, 227), nullptr);
  new zolPushBtnControl(this, kPreviewButton, 1, LanguageText(kPreviewText).c_str(), DialogRect(494, 230, 639, 254));
  AddStaticText(this, kHelpLine, DialogRect(8, 238, 484, 256), "Help text goes here");
  new zolPushBtnControl(this, kIdOk, 0, LanguageText(kOkText).c_str(), DialogRect(470, 270, 552, 296));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(560, 270, 642, 296));
  // Automatic update starts off, so the modified mark set on opening does not start the timer.
  SetChecked(kAutoUpdate, false);
  // ShowClass shows the box again when the colour class of a material is current.
  HideControl(kUseEntityColor);
  // Disabled until SetModified or a click on the model-window box enables it.
  DisableControl(kPreviewButton);
}

// The class argument matters just for a dialog on a shader. A dialog on a material passes 0 and
// gets its list from the kind of object.
void zolRenderMaterialDlgC::FillClassList(std::int32_t shaderClass) {
  zolBaseListControl* list = List(kClassList);
  if (!list) return;
  list->Clear();
  if (callerShader_ || shaderCopy_) {
    if (const char* name = zolShaderInfo::ClassName(shaderClass)) list->AddItem(name);
    // A shader cannot change its class, so the single entry is there to be read and the list is
    // disabled.
    list->SetEnabled(0);
  } else if (object_ && object_->Header.Kind == kDecalKind) {
    // A decal is offered just these two classes. Displacement comes first and is therefore the
    // class selected on opening.
    for (int c : {kShaderClassDispl, kShaderClassRefl}) list->AddItem(zolShaderInfo::ClassName(c));
  } else {
    // The first row is the one selected on opening, so a material starts with its colour class.
    for (int c : {kShaderClassColor, kShaderClassDispl, kShaderClassRefl, kShaderClassTrans, kShaderClassTxSpace})
      list->AddItem(zolShaderInfo::ClassName(c));
  }
  // The model-window render shows an object's material in its place, or a
  // model's background or foreground.
  const std::int32_t cls = shaderCopy_ ? shaderCopy_->ClassId() : 0;
  // The conditional operator binds more loosely than ||, so the whole chain decides between 1 and
  // 0.
  EnableControl(kModelWindow,
                OffersObject(object_) || cls == kShaderClassBackground || cls == kShaderClassForeground ? 1 : 0);
}

// Null both for a missing control and for one that is not a list, as happens when there is no
// window. Callers test for it.
zolBaseListControl* zolRenderMaterialDlgC::List(std::int32_t id) const {
  return dynamic_cast<zolBaseListControl*>(FindControlById(id));
}

// Any state other than 1, and a missing box, counts as not checked.
bool zolRenderMaterialDlgC::Checked(std::int32_t id) const {
  auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(id));
  return box && box->IsChecked() == 1;
}

void zolRenderMaterialDlgC::SetChecked(std::int32_t id, bool on) {
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(id))) box->SetChecked(on ? 1 : 0);
}

// Returns an empty string for a missing list or no selection, and callers take that as nothing
// chosen. The size is the whole buffer, terminating zero included.
std::string zolRenderMaterialDlgC::SelectedText(std::int32_t id, int size) const {
  zolBaseListControl* list = List(id);
  std::int32_t at = -1;
  std::string text(static_cast<std::size_t>(size), '\0');
  if (!list || !list->GetSelection(&at, text.data(), size) || at < 0) return {};
  // The buffer is full of zeros past the text. Cut to its real length, the string can be compared
  // with names and tested for being empty.
  text.resize(std::strlen(text.c_str()));
  return text;
}

void zolRenderMaterialDlgC::Opened() {
  SetActiveInputSet(inputSet_.get());
  // The first class is selected here, and ClassChanged is called further down to act on it.
  if (zolBaseListControl* classes = List(kClassList)) classes->SetSelection(0);
  if (zolBaseListControl* shapes = List(kShapeList)) {
    // An object to be rendered starts as its own shape. A decal starts with the first standard
    // shape instead, as does a list without the object's entry.
    const bool objectFirst = OffersObject(object_) && object_->Header.Kind != kDecalKind;
    std::int32_t at = -1;
    auto* drop = dynamic_cast<zolDropDownControl*>(shapes);
    if (!objectFirst || !drop || !drop->FindText(LanguageText(kObjectShapeText).c_str(), &at) || at < 0) at = 0;
    shapes->SetSelection(at);
  }
  ClassChanged();
  ArgumentChanged();
  // The dialog opens as modified, which makes the preview button available from the start.
  SetModified(1);
  RenderPreview();
}

// Finds the shader of a class and makes one if asked. In shader mode the dialog's copy is returned
// whatever the class, and none is ever created. The pointer returned is not the caller's to
// delete.
zolShaderInfo* zolRenderMaterialDlgC::GetClassShader(std::int32_t classCode, bool create, const char* prototype) {
  zolShaderInfo* shader = workingMaterial_ ? workingMaterial_->GetShaderByClass(classCode) : shaderCopy_.get();
  if (shader || !create) return shader;
  if (workingMaterial_) {
    std::unique_ptr<zolShaderInfo> made(zolRenderMaterial::NewShaderWrapper(classCode, prototype));
    // A wrapper without a shader, or one the material refuses, is deleted by its unique_ptr. It is
    // released from that owner only after the material has accepted it.
    if (!made || !made->GetShader() || !workingMaterial_->SetShaderByClass(made.get())) return nullptr;
    return made.release();
  }
  return nullptr;
}

void zolRenderMaterialDlgC::ClassChanged() {
  const std::string name = SelectedText(kClassList, kClassNameSize);
  currentClass_ = zolShaderInfo::ClassIdFromName(name.c_str());
  // Looking at a class does not create a shader for it. That waits until a prototype is chosen in
  // ShaderChanged.
  currentShader_ = GetClassShader(currentClass_, false, nullptr);
  ShowClass(currentClass_);
}

void zolRenderMaterialDlgC::FillShaderList(std::int32_t classCode) {
  zolBaseListControl* list = List(kShaderList);
  if (!list) return;
  list->Clear();
  // Redrawing is off while the prototypes are added, so the list does not repaint for each one. It
  // has to be turned on again after the loop.
  list->SetRedraw(0);
  char name[kPrototypeSize] = {};
  int cursor = -1;
  for (std::int16_t more = zolShaderInfo::FirstType(classCode, name, sizeof name, &cursor); more;
       more = zolShaderInfo::NextType(classCode, name, sizeof name, &cursor))
    list->AddItem(name);
  list->SetRedraw(1);
}

void zolRenderMaterialDlgC::FillArgList(zolShaderInfo* shader) {
  zolBaseListControl* list = List(kArgList);
  if (!list) return;
  list->Clear();
  char name[kShaderNameSize] = {};
  int cursor = -1;
  // FirstArg already leaves the first name in the buffer, which is why the loop below adds before
  // it asks for the next. A null shader and one without arguments both end with an empty, disabled
  // list.
  const bool any = shader && shader->FirstArg(name, sizeof name, &cursor);
  EnableControl(kArgGroup, any ? 1 : 0);
  EnableControl(kArgList, any ? 1 : 0);
  if (!any) return;
  list->SetRedraw(0);
  do list->AddItem(name);
  while (shader->NextArg(name, sizeof name, &cursor));
  list->SetRedraw(1);
}

// Shows the class's prototype and arguments, or an empty state. That state still fills the
// prototype list, because choosing there is how a class without a shader gets one.
void zolRenderMaterialDlgC::ShowClass(std::int32_t classCode) {
  char prototype[kPrototypeSize] = {};
  // All three are needed: a shader, a known class and a readable prototype name. If one fails, the
  // class is treated as having no shader.
  const bool shown = currentShader_ && zolShaderInfo::ClassName(classCode) &&
                     currentShader_->PrototypeName(prototype, sizeof prototype);
  if (shown) {
    // Stored before the lists are refilled, so a change notice naming this prototype is seen as no
    // change by ShaderChanged.
    CopyTextOrOwn(prototype, currentPrototype_, sizeof currentPrototype_);
    for (std::int32_t id : {kShaderList, kArgList, kShaderGroup, kArgGroup, kPageGroup}) EnableControl(id, 1);
    FillShaderList(classCode);
    if (zolBaseListControl* list = List(kShaderList)) list->SelectText(currentPrototype_);
    FillArgList(currentShader_);
    if (zolBaseListControl* args = List(kArgList)) args->SetSelection(0);
    SelectedArgChanged();
  } else {
    currentShader_ = nullptr;
    currentPrototype_[0] = 0;
    FillShaderList(classCode);
    FillArgList(nullptr);
    DisableControl(kPageGroup);
    // The old page is deactivated before the pointer is dropped, otherwise its controls would stay
    // over the page area.
    if (currentPage_) currentPage_->Deactivate();
    currentPage_ = nullptr;
  }
  // The entity colour belongs to the material, so the box is shown just for its colour class and
  // is set from the material each time.
  const bool colour = currentShader_ && workingMaterial_ && classCode == kShaderClassColor;
  ShowControl(kUseEntityColor, colour ? 1 : 0);
  if (colour) SetChecked(kUseEntityColor, workingMaterial_->GetUseEntityColor() != 0);
}

void zolRenderMaterialDlgC::ShaderChanged() {
  const std::string name = SelectedText(kShaderList, kPrototypeSize);
  // A change that leaves no entry selected (the list's own deselection on
  // the way to a new entry) changes nothing: the shader keeps its prototype.
  if (name.empty()) {
    if (currentPrototype_[0]) MarkEntry(kShaderList, currentPrototype_);
    return;
  }
  // Stops here when the current prototype is selected again, as MarkEntry does. Going on would
  // create the shader anew and lose the argument values already edited.
  if (name == currentPrototype_) return;
  if (currentShader_) {
    // The shader is rebuilt in place, so pointers to the wrapper stay good while its arguments
    // become those of the new prototype.
    if (!currentShader_->Create(currentClass_, name.c_str())) {
      // With the name cleared, choosing the same entry again is a change and is tried once more.
      currentPrototype_[0] = 0;
      return;
    }
  } else {
    // The class had no shader until now, so the chosen prototype makes one in the working
    // material.
    currentShader_ = GetClassShader(currentClass_, true, name.c_str());
    if (!currentShader_) {
      currentPrototype_[0] = 0;
      return;
    }
  }
  // The name must be in place before the entry is marked, so that a notice from the marking ends
  // at the comparison above.
  CopyTextOrOwn(name.c_str(), currentPrototype_, sizeof currentPrototype_);
  // The list keeps its entry marked while the other lists are refilled.
  MarkEntry(kShaderList, currentPrototype_);
  FillArgList(currentShader_);
  if (zolBaseListControl* args = List(kArgList)) args->SetSelection(0);
  SelectedArgChanged();
  SetModified(1);
}

void zolRenderMaterialDlgC::SelectedArgChanged() {
  std::string argName = SelectedText(kArgList, kShaderNameSize);
  // The same for the argument list: the argument shown stays.
  if (argName.empty() && !currentArg_.empty()) {
    MarkEntry(kArgList, currentArg_.c_str());
    argName = SelectedText(kArgList, kShaderNameSize);
  }
  std::int32_t type = 0;
  // The type is asked for last, once a shader, class, prototype and argument name are known. The
  // line shown for no arguments is not an argument, so it fails here and leads to the empty state.
  if (currentShader_ && currentShader_->GetShader() && currentClass_ && currentPrototype_[0] && !argName.empty() &&
      currentShader_->GetArgType(argName.c_str(), type))
    ShowArgPage(argName.c_str(), type);
  else
    ShowArgPage(nullptr, 0);
}

// Lists that lost their selection while they were disabled show the
// current prototype and argument again.
void zolRenderMaterialDlgC::ReselectLists() {
  if (currentPrototype_[0]) MarkEntry(kShaderList, currentPrototype_);
  if (!currentArg_.empty()) MarkEntry(kArgList, currentArg_.c_str());
}

// The entry selected anew (the list's current entry may have lost its mark).
void zolRenderMaterialDlgC::MarkEntry(std::int32_t id, const char* text) {
  if (zolBaseListControl* list = List(id)) {
    // Deselecting first makes the next selection a real change even when the entry was already
    // current.
    list->SetSelection(-1);
    list->SelectText(text);
  }
}

// Switches to the page for an argument, or to the empty state for a null name. The old page is put
// away and the dialog's own input set made active before a new page is loaded, because the new
// page may activate its own.
void zolRenderMaterialDlgC::ShowArgPage(const char* argName, std::int32_t type) {
  currentArg_ = argName ? argName : "";
  if (currentPage_) currentPage_->Deactivate();
  currentPage_ = nullptr;
  SetActiveInputSet(inputSet_.get());
  if (argName) {
    const bool defined = currentShader_ && currentShader_->FindArgDefinition(argName, false);
    const ArgPageChoice choice = ChooseArgPage(type, defined);
    // Indexed by the page value of the choice, so this order must match the values in
    // ArgPageChoice. The value for no page is tested first and is not used as an index.
    ShArgCtlPage* const pages[] = {enumPage_.get(),  intPage_.get(),    floatPage_.get(), colorPage_.get(),
                                   pointPage_.get(), vectorPage_.get(), boolPage_.get(),  shaderPage_.get(),
                                   stringPage_.get(), boundsPage_.get()};
    if (choice.page != ArgPageChoice::kNone) currentPage_ = pages[choice.page];
    if (choice.beep) BeepTimes(1);
    if (choice.warning) {
      char message[kHelpSize] = {};
      // The message reads class.prototype.argument:KIND, for example ending in ".amplitude:UNKNOWN
      // arg without range". Longer text is cut to the buffer.
      std::snprintf(message, sizeof message, "%s.%s.%s:%s arg without range",
                    zolShaderInfo::ClassName(currentClass_) ? zolShaderInfo::ClassName(currentClass_) : "",
                    currentPrototype_, argName, choice.warning);
      MSGLOG_Warning(message, kSource, __LINE__);
    }
    // Written before the page is loaded, so a page with something better to say can replace it.
    if (!defined) SetHelpText(LanguageText(kNoRangeText).c_str());
    if (currentPage_) {
      // Setting the name and activating fill the page's controls. The flag covers both, so the
      // changes they cause are not taken for edits.
      gPageLoading = true;
      currentPage_->SetArgName(argName);
      currentPage_->Activate(1, 1);
      gPageLoading = false;
    }
  } else {
    if (zolBaseListControl* args = List(kArgList)) {
      // The list gets one line saying that there are no arguments, and it is disabled below so
      // that the line cannot be chosen.
      args->Clear();
      args->AddItem(LanguageText(kNoArgumentsText).c_str());
    }
    SetControlText(kPageGroup, LanguageText(kValueText).c_str());
    SetHelpText(LanguageText(kNoArgumentsText).c_str());
  }
  for (std::int32_t id : {kArgGroup, kArgList, kPageGroup}) EnableControl(id, argName ? 1 : 0);
}

// A flag of 0 clears the mark and disables the preview button, but leaves a timer already running.
void zolRenderMaterialDlgC::SetModified(std::int16_t flag) {
  modified_ = flag;
  EnableControl(kPreviewButton, flag ? 1 : 0);
  if (flag && Checked(kAutoUpdate)) {
    // Restarting makes the half second count from the latest change: edits at 0 and 0.3 seconds
    // lead to one update at 0.8.
    timer_.Stop();
    timer_.SetIntervalF(0.5f);
    timer_.Start();
  }
}

void zolRenderMaterialDlgC::Ok() {
  if (currentPage_) {
    if (IsMaterialMode()) StorePreviewShape();
    // The page is applied before the copy back, so a value still waiting in its controls is
    // included.
    currentPage_->Apply();
  }
  if (callerMaterial_ && workingMaterial_)
    *callerMaterial_ = *workingMaterial_;
  else if (callerShader_ && shaderCopy_)
    *callerShader_ = *shaderCopy_;
  EndDialog(1);
}

// Nothing is copied back. The edited copy is dropped when the dialog is destroyed.
void zolRenderMaterialDlgC::Cancel() { EndDialog(0); }

void zolRenderMaterialDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  const std::int16_t reason = event->reason;
  switch (controlId) {
    case kIdDialog:
      if (reason == DLG_OPENED) {
        Opened();
      } else if (reason == DLG_CLOSEREQ) {
        Cancel();
        // Marks the event as dealt with, which also keeps it from the current page at the end.
        event->handled = 1;
      } else if (reason == DLG_PAINT) {
        PaintPreview();
      }
      break;
    case kClassList:
      if (reason == LIST_SELCHANGE) ClassChanged();
      break;
    case kUseEntityColor:
      if (reason == CHK_CLICKED) {
        // Checked again because the setting exists just on a material, and the box is meant for
        // its colour class.
        if (currentShader_ && workingMaterial_ && currentClass_ == kShaderClassColor) {
          workingMaterial_->SetUseEntityColor(Checked(kUseEntityColor) ? 1 : 0);
          SetModified(1);
        }
        event->handled = 1;
      }
      break;
    case kShaderList:
      if (reason == LIST_SELCHANGE) ShaderChanged();
      break;
    case kArgList:
      if (reason == LIST_SELCHANGE) SelectedArgChanged();
      break;
    case kAutoUpdate:
      if (reason == CHK_CLICKED) {
        if (!Checked(kAutoUpdate))
          timer_.Stop();
        else if (modified_)
          SetModified(1);
        event->handled = 1;
      }
      break;
    case kModelWindow:
      if (reason == CHK_CLICKED) {
        // Another target is worth rendering even when no value has changed, so the button is
        // enabled without touching the modified flag.
        EnableControl(kPreviewButton, 1);
        event->handled = 1;
      }
      break;
    case kPreviewButton:
      if (reason == BTN_CLICKED) {
        // Applied first so that the render includes a value still in the page. The timer is
        // stopped because this render makes the waiting one needless.
        if (currentPage_) currentPage_->Apply();
        timer_.Stop();
        if (Checked(kModelWindow)) {
          RenderInModelWindow();
        } else {
          // The shared world's running render is stopped before the preview renders. The
          // model-window branch does not do this here.
          if (REN2_pRenderWorld) REN2_pRenderWorld->StopIIR();
          RenderPreview();
        }
        event->handled = 1;
      }
      break;
    case kShapeList:
      if (reason == LIST_SELCHANGE) ArgumentChanged();
      break;
    case kRenderModeList:
      if (reason == LIST_SELCHANGE) {
        std::int32_t at = -1;
        if (zolBaseListControl* modes = List(kRenderModeList)) modes->GetSelection(&at, nullptr, 0);
        // Rows count from 0 and modes from 1. With no row selected the mode stays as it was.
        if (at >= 0) renderMode_ = at + 1;
        ArgumentChanged();
      }
      break;
    case kIdOk:
      if (reason == BTN_CLICKED) {
        Ok();
        event->handled = 1;
      }
      break;
    case kIdCancel:
      if (reason == BTN_CLICKED) {
        Cancel();
        event->handled = 1;
      }
      break;
    default: break;
  }
  // Events of the pages' own controls match no case and arrive here. List changes are not marked
  // as handled, so they arrive as well, and by then the current page may be the new one. Ok and
  // Cancel do mark theirs, so no page works on after the dialog has ended.
  if (!event->handled && currentPage_) currentPage_->HandleEvent(controlId, event);
}
