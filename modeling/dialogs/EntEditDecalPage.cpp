/*
 * Folds the settings of the selected decals into one state per setting, shows that state and
 * writes back what the user changed. The flag beside each value has two meanings in turn: while
 * AddEntity collects decals it says that they differ, and after FillControls has turned
 * differences into mixed values and cleared it, it says that the user changed the setting. So
 * FillControls has to run between collecting and editing. HandleControlEvent sets the flags from
 * then on, and ApplyChanges writes flagged settings to each decal. The four number fields keep
 * their own state outside this scheme.
 */
#include "dialogs/EntEditDecalPage.h"

#include <cmath>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EntEditDlg.h"
#include "math/MathUtil.h"
#include "rurarivadev/zolRenderDecal.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolFilesDropDownControl.h"
#include "ui/zolSliderControl.h"

namespace {

// The mask list (stencil or factor) says "Mask:" and the logo list (image
// or colour) what the decal shows, as the decal dialog's two lists say.
constexpr std::uint32_t kTextRotation = 2229, kTextWidth = 2203, kEntEditDecalPageTextHeight = 648, kTextWrap = 2389,
                        kTextAutoWrap = 2390, kTextLockNormal = 2391, kTextRadius = 67, kTextMask = 2396,
                        kTextStencil = 2393, kTextFactor = 2395, kTextLogo = 2392, kTextImage = 2397;
constexpr int kDropFieldHeight = 23;
// Buffers for file names add one to this for the terminating zero.
constexpr int kFileNameMost = 256;

zolRect Field(int l, int t, int r, int b) { return DialogRect(l, t, r, b); }
// A drop list keeps a row's height: the toolkit opens its list below it.
zolRect DropField(int l, int t, int r) { return DialogRect(l, t, r, t + kDropFieldHeight); }

// Gives null for a null entity and for one of another kind, so callers need a single test.
zolRenderDecal* AsDecal(EntData* e) {
  return e && e->Header.Kind == EntKind::kRenderDecal ? dynamic_cast<zolRenderDecal*>(e) : nullptr;
}

void FillModes(zolDropDownControl* list, const zolRenderDecal::ModeTable& table) {
  if (!list) return;
  list->SetRedraw(0);
  // Only entries that build a shader are offered.
  for (const auto& e : table)
    if (e.name[0] != '\0' && e.prototype[0] != '\0') list->AddItem(e.name, e.code);
  list->SetRedraw(1);
}

// Goes from the selected text back to the code through the table that filled the list. Without a
// selection the index stays negative and the code is left untouched.
bool SelectedMode(zolDropDownControl* list, const zolRenderDecal::ModeTable& table, std::int16_t* code) {
  if (!list) return false;
  char text[33] = {};
  std::int32_t index = -1;
  if (!list->GetSelection(&index, text, sizeof text) || index < 0) return false;
  return zolRenderDecal::FindMode(table, text, code);
}

// A code without a table entry, or whose name the list does not hold, clears the selection, so a
// mode that FillModes left out is not shown as some other mode.
void ShowMode(zolDropDownControl* list, const zolRenderDecal::ModeTable& table, std::int16_t code) {
  if (!list) return;
  const zolRenderDecal::ModeEntry* e = zolRenderDecal::FindCode(table, code);
  if (!e || !list->SelectText(e->name)) list->SetSelection(-1);
}

std::string CurrentFile(zolFilesDropDownControl* list) {
  if (!list) return {};
  char name[kFileNameMost + 1] = {};
  if (!list->GetFileName(name, sizeof name)) return {};
  return name;
}

// Selects the item of exactly that name: names that differ by case are
// different files.
void ShowFile(zolFilesDropDownControl* list, const std::string& name) {
  if (!list) return;
  std::int32_t count = 0;
  list->GetCount(&count);
  char text[kFileNameMost + 1] = {};
  for (int i = 0; !name.empty() && i < count; ++i) {
    if (list->GetItemText(i, text, sizeof text) && name == text) {
      list->SetSelection(i);
      return;
    }
  }
  // Reached for an empty name and for a file that is not in the list.
  list->SetSelection(-1);
}

// 99 gives the third state, 0 an empty box and other values a tick.
void ShowBox(zolCheckBtnControl* box, std::int16_t value) {
  if (!box) return;
  if (value == zolDecalEditPage::kMixedBox)
    box->SetIndeterminate();
  else
    box->SetChecked(value ? 1 : 0);
}

}  // namespace

zolDecalEditPage::zolDecalEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  // Without a window no control is made; rotation stays null, and AddEntity and ApplyChanges test
  // it on behalf of all the controls.
  if (!owner || !owner->GetSysObj()) return;
  auto label = [&](std::int32_t id, std::uint32_t text, const zolRect& r) {
    if (zolControl* c = AddStaticText(owner, id, r, LanguageText(text).c_str(), 0x4)) AddControl(c, 0);
  };
  auto number = [&](std::int32_t id, const zolRect& r) {
    auto* f = new zolFloatControl(owner, id, 0, 0.0, r);
    AddControl(f, 0);
    return f;
  };
  auto drop = [&](std::int32_t id, const zolRect& r) {
    auto* l = new zolDropDownControl(owner, id, kCtlTabStop | kCtlItemData, r);
    AddControl(l, 0);
    return l;
  };
  auto box = [&](std::int32_t id, std::uint32_t text, const zolRect& r) {
    auto* b = new zolCheckBtnControl(owner, id, 1, LanguageText(text).c_str(), r, nullptr);
    AddControl(b, 0);
    return b;
  };
  auto files = [&](std::int32_t id, const zolRect& r) {
    auto* f = new zolFilesDropDownControl(owner, id, 0, r, zolRenderDecal::kDecalFolder, "");
    AddControl(f, 0);
    return f;
  };
  label(-1, kTextRotation, Field(4, 6, 66, 19));
  rotation = number(kRotation, Field(70, 2, 143, 23));
  rotation->SetAngleMode(1);
  label(-1, kTextWidth, Field(4, 28, 66, 41));
  width = number(kWidth, Field(70, 24, 110, 45));
  label(-1, kEntEditDecalPageTextHeight, Field(113, 28, 147, 41));
  height = number(kHeight, Field(152, 24, 195, 45));
  label(kWrapLabel, kTextWrap, Field(4, 58, 66, 71));
  wrapList = drop(kWrapMode, DropField(70, 54, 195));
  autoWrapBox = box(kAutoWrap, kTextAutoWrap, Field(4, 78, 112, 91));
  lockBox = box(kLockNormal, kTextLockNormal, Field(4, 93, 112, 106));
  label(kRadiusLabel, kTextRadius, Field(114, 85, 148, 98));
  radius = number(kRadius, Field(150, 81, 195, 102));
  label(kMaskLabel, kTextMask, Field(4, 123, 66, 136));
  maskList = drop(kMaskMode, DropField(70, 119, 195));
  label(kStencilLabel, kTextStencil, Field(4, 145, 66, 158));
  stencilList = files(kStencil, DropField(70, 141, 195));
  // The factor label and the slider lie over the stencil label and list; UpdateMaskControls
  // decides which pair is visible.
  label(kFactorLabel, kTextFactor, Field(4, 145, 66, 158));
  slider = new zolSliderControl(owner, kFactor, 0, Field(70, 141, 195, 159));
  AddControl(slider, 0);
  slider->SetRange(0.0, 1.0, 100);
  slider->SetLineValue(0.01);
  slider->SetPageValue(0.05);
  label(kLogoLabel, kTextLogo, Field(4, 175, 66, 188));
  logoList = drop(kLogoMode, DropField(70, 171, 195));
  label(kImageLabel, kTextImage, Field(4, 197, 66, 210));
  imageList = files(kImage, DropField(70, 193, 195));
  FillModes(wrapList, zolRenderDecal::WrapModes());
  FillModes(maskList, zolRenderDecal::MaskModes());
  FillModes(logoList, zolRenderDecal::LogoModes());
}

void zolDecalEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  autoWrap = lockNormal = wrapMode = maskMode = logoMode = Value<std::int16_t>{};
  stencil = image = Value<std::string>{};
  factor = Value<double>{};
  // Has to fall together with the factor: otherwise the first factor of the next selection would
  // be compared with 0 instead of being stored.
  factorSeen = false;
}

bool zolDecalEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  zolRenderDecal* decal = AsDecal(entity);
  if (!IsValid() || !decal || !rotation) return Refuse();
  // Read before AppendEntity lengthens the list: the first decal stores its values, later ones are
  // compared with them.
  const bool first = Entities().empty();
  // Wrap modes 1, 1 and 2 leave the value at 1 and set the flag at the third decal.
  auto fold = [first](Value<std::int16_t>& v, std::int16_t own) {
    if (first)
      v.value = own;
    else if (v.value != own)
      v.flag = true;
  };
  fold(autoWrap, decal->_WrapAuto);
  fold(lockNormal, decal->_LockNormal);
  fold(wrapMode, decal->GetWrapMode());
  fold(maskMode, decal->GetMaskMode());
  fold(logoMode, decal->GetLogoMode());
  // File names on Linux differ by case: they are compared exactly.
  auto foldFile = [](Value<std::string>& v, const std::string& own) {
    // An empty name stands for none taken yet, because the first decal with a stencil or image
    // need not be the first one selected.
    if (v.value.empty())
      v.value = own;
    else if (v.value != own)
      v.flag = true;
  };
  if (decal->GetMaskMode() == zolRenderDecal::kMaskStencil) foldFile(stencil, decal->GetStencilFile());
  if (decal->GetMaskMode() == zolRenderDecal::kMaskFactor) {
    // Zero is a possible factor and cannot stand for none yet, hence the separate factorSeen. A
    // stencil decal followed by factors 0.4 and 0.4 gives 0.4 without a flag; a further 0.7 sets
    // it.
    if (!factorSeen) {
      factor.value = decal->GetOpaqueness();
      factorSeen = true;
    } else if (!factor.flag && MathDiffers(factor.value, decal->GetOpaqueness())) {
      factor.flag = true;
    }
  }
  if (decal->GetLogoMode() == zolRenderDecal::kLogoImage) foldFile(image, decal->GetImageFile());
  // The decal holds its lengths in inches; the rotation is passed on without conversion.
  const double values[4] = {decal->GetRotation(), InchesToUnit(decal->GetWidth(), kDocumentUnit),
                            InchesToUnit(decal->GetHeight(), kDocumentUnit),
                            InchesToUnit(decal->GetWrapRadius(), kDocumentUnit)};
  zolFloatControl* fields[4] = {rotation, width, height, radius};
  for (int i = 0; i < 4; ++i) {
    if (first)
      fields[i]->SetInitialValue(values[i]);
    else
      fields[i]->SetValue(values[i]);
  }
  AppendEntity(entity);
  return IsValid();
}

bool zolDecalEditPage::FillControls() {
  if (!zolEntEditCtlPage::FillControls()) return false;
  // 99 equals neither 0 nor 1, so the first click on a mixed box counts as a change in
  // HandleControlEvent.
  if (autoWrap.flag) autoWrap = {kMixedBox, false};
  ShowBox(autoWrapBox, autoWrap.value);
  // The lock's flag stays: ApplyChanges reads the box anew.
  if (lockNormal.flag) lockNormal.value = kMixedBox;
  ShowBox(lockBox, lockNormal.value);
  // Cleared like the other flags; ApplyChanges sets it again when the box no longer agrees with
  // the value kept here.
  lockNormal.flag = false;
  auto mode = [](Value<std::int16_t>& v, zolDropDownControl* list, const zolRenderDecal::ModeTable& table) {
    if (v.flag) {
      // The value itself becomes kMixedMode, by which UpdateWrapControls and UpdateLogoControls
      // recognise a mixed selection after the flag is gone.
      v = {kMixedMode, false};
      if (list) list->SetSelection(-1);
    } else {
      ShowMode(list, table, v.value);
    }
  };
  mode(wrapMode, wrapList, zolRenderDecal::WrapModes());
  mode(maskMode, maskList, zolRenderDecal::MaskModes());
  mode(logoMode, logoList, zolRenderDecal::LogoModes());
  // Mixed factors show the slider at 1; the factor is written only once
  // the user moves the slider (or picks the factor mask).
  if (factor.flag) factor.value = -1.0;
  // Factors 0.3 and 0.7 end as value -1 with no flag: the slider stands at 1, yet both decals keep
  // their factors unless the user acts.
  factor.flag = false;
  if (slider) slider->SetValue(factor.value >= 0 ? factor.value : 1.0, nullptr);
  // Differing names become an empty one, which ShowFile shows as no selection.
  if (stencil.flag) stencil = {};
  ShowFile(stencilList, stencil.value);
  if (image.flag) image = {};
  ShowFile(imageList, image.value);
  return true;
}

// The base call goes first so that the three updates have the last word on which controls are
// visible and enabled.
void zolDecalEditPage::Activate(std::int16_t show, std::int16_t focus) {
  zolEntEditCtlPage::Activate(show, focus);
  if (!show) return;
  UpdateWrapControls();
  UpdateMaskControls();
  UpdateLogoControls();
}

void zolDecalEditPage::UpdateWrapControls() {
  zolDialog* d = GetDialog();
  if (!d || !d->GetSysObj()) return;
  // A mixed box (99) counts as manual, so the wrap mode can still be chosen for those decals that
  // do not wrap themselves.
  const bool manual = autoWrap.value != 1;
  d->EnableControl(kWrapLabel, manual ? 1 : 0);
  if (wrapList) wrapList->SetEnabled(manual ? 1 : 0);
  const std::int16_t w = wrapMode.value;
  // The radius is shown for mixed modes too, since some of the decals may be curved. It is visible
  // but disabled when a curved wrap is automatic.
  const bool curved = w == zolRenderDecal::kWrapCylindrical || w == zolRenderDecal::kWrapSpherical || w == kMixedMode;
  d->ShowControl(kRadiusLabel, curved ? 1 : 0);
  d->EnableControl(kRadiusLabel, curved && manual ? 1 : 0);
  if (radius) {
    radius->SetShown(curved ? 1 : 0);
    radius->SetEnabled(curved && manual ? 1 : 0);
  }
}

void zolDecalEditPage::UpdateMaskControls() {
  zolDialog* d = GetDialog();
  if (!d || !d->GetSysObj()) return;
  const bool stencilShown = maskMode.value == zolRenderDecal::kMaskStencil;
  const bool factorShown = maskMode.value == zolRenderDecal::kMaskFactor;
  d->ShowControl(kStencilLabel, stencilShown ? 1 : 0);
  if (stencilList) stencilList->SetShown(stencilShown ? 1 : 0);
  d->ShowControl(kFactorLabel, factorShown ? 1 : 0);
  if (slider) {
    slider->SetShown(factorShown ? 1 : 0);
    // A negative factor means mixed and must not reach the slider, whose range is 0 to 1.
    if (factorShown) slider->SetValue(factor.value >= 0 ? factor.value : 1.0, nullptr);
  }
}

void zolDecalEditPage::UpdateLogoControls() {
  zolDialog* d = GetDialog();
  if (!d || !d->GetSysObj()) return;
  // Mixed logos keep the image list visible; ApplyChanges gives a chosen file only to decals that
  // show an image.
  const bool shown = logoMode.value == zolRenderDecal::kLogoImage || logoMode.value == kMixedMode;
  d->ShowControl(kImageLabel, shown ? 1 : 0);
  if (imageList) imageList->SetShown(shown ? 1 : 0);
}

// Falls back to 1.0 when there is no slider.
double zolDecalEditPage::SliderFactor() const {
  double value = 1.0;
  if (slider) slider->GetValue(&value);
  return value;
}

void zolDecalEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  const std::int16_t reason = event->reason;
  // A box still indeterminate after the click is settled as unchecked, so a click ends in a
  // definite 0 or 1.
  auto unmix = [](zolCheckBtnControl* box) {
    if (box && box->IsIndeterminate()) box->Uncheck();
  };
  std::int16_t code = 0;
  switch (controlId) {
    case kWrapMode:
      if (reason == LIST_SELCHANGE && SelectedMode(wrapList, zolRenderDecal::WrapModes(), &code) &&
          code != wrapMode.value) {
        // The value has to be stored before the update, which reads wrapMode to decide about the
        // radius. Picking the mode already held sets no flag.
        wrapMode = {code, true};
        UpdateWrapControls();
      }
      break;
    case kAutoWrap:
      if (reason != CHK_CLICKED) break;
      unmix(autoWrapBox);
      code = autoWrapBox && autoWrapBox->IsChecked() ? 1 : 0;
      if (code != autoWrap.value) {
        autoWrap = {code, true};
        UpdateWrapControls();
      }
      event->handled = 1;
      break;
    case kLockNormal:
      // Nothing is stored for the lock: ApplyChanges compares the box with the value itself.
      if (reason != CHK_CLICKED) break;
      unmix(lockBox);
      event->handled = 1;
      break;
    case kMaskMode:
      if (reason != LIST_SELCHANGE || !SelectedMode(maskList, zolRenderDecal::MaskModes(), &code)) break;
      if (code != maskMode.value) {
        maskMode = {code, true};
        UpdateMaskControls();
      }
      // The file on show is flagged along with the mask, so that decals just switched to a stencil
      // receive it even if the user never touches the file list.
      if (code == zolRenderDecal::kMaskStencil) stencil = {CurrentFile(stencilList), true};
      // Runs after UpdateMaskControls has placed the slider. Mixed factors (-1) put it at 1.0, so
      // choosing the factor mask gives 1.0 to all the decals.
      if (code == zolRenderDecal::kMaskFactor) {
        factor.flag = true;
        factor.value = SliderFactor();
      }
      break;
    case kStencil:
      if (reason == LIST_SELCHANGE) {
        const std::string name = CurrentFile(stencilList);
        if (name != stencil.value) stencil = {name, true};
      }
      break;
    case kFactor:
      // Only the flag is set; ApplyChanges fetches the final position. The test relies on the
      // slider reasons lying in one run between these two codes.
      if (reason >= SLIDER_VALCHANGE && reason <= SLIDER_PAGE_RIGHTDN) {
        factor.flag = true;
        event->handled = 1;
      }
      break;
    case kLogoMode:
      if (reason == LIST_SELCHANGE && SelectedMode(logoList, zolRenderDecal::LogoModes(), &code) &&
          code != logoMode.value) {
        logoMode = {code, true};
        UpdateLogoControls();
      }
      break;
    case kImage:
      if (reason == LIST_SELCHANGE) {
        const std::string name = CurrentFile(imageList);
        if (name != image.value) image = {name, true};
      }
      break;
    default: break;
  }
}

// First gathers what has changed, then visits each decal and writes only values that differ from
// its own. The order within the loop matters, as modes are set before the files and the factor
// that depend on them.
void zolDecalEditPage::ApplyChanges() {
  if (!rotation) return;
  // The lock's flag is worked out afresh from the box. With a mixed value of 99, a box left
  // indeterminate is neither checked nor unchecked and changes nothing; a ticked one gives {1,
  // true}. A second call then finds 1 already held and sets no flag.
  lockNormal.flag = false;
  if (lockBox && lockBox->IsChecked() && lockNormal.value != 1) lockNormal = {1, true};
  if (lockBox && lockBox->IsUnchecked() && lockNormal.value != 0) lockNormal = {0, true};
  // The factor follows the slider only after the user moved it (or chose
  // the factor mask): mixed factors are otherwise left as they are.
  if (factor.flag) factor.value = SliderFactor();
  double values[4] = {};
  bool taken[4] = {};
  zolFloatControl* fields[4] = {rotation, width, height, radius};
  for (int i = 0; i < 4; ++i) {
    // A hidden radius belongs to no curved wrap, so whatever its field holds is ignored.
    if (i == 3 && !radius->IsShown()) continue;
    taken[i] = fields[i]->GetDoubleValue(&values[i]) && std::isfinite(values[i]);
    // Index 0 is the rotation, no length. In a millimetre document a typed width of 25.4 becomes 1
    // inch.
    if (taken[i] && i > 0) values[i] = UnitToInches(values[i], kDocumentUnit);
  }
  const bool anyFlag = autoWrap.flag || lockNormal.flag || wrapMode.flag || maskMode.flag || stencil.flag ||
                       factor.flag || logoMode.flag || image.flag;
  if (!anyFlag && !taken[0] && !taken[1] && !taken[2] && !taken[3]) return;

  for (EntData* e : Entities()) {
    zolRenderDecal* decal = AsDecal(e);
    if (!decal) continue;
    bool written = false;
    // Precedes the setters, because whether anything differs is known only after the comparisons
    // below.
    decal->UndoAction(kUndoChange, 0);
    if (autoWrap.flag && decal->_WrapAuto != autoWrap.value) {
      decal->_WrapAuto = autoWrap.value;
      written = true;
    }
    if (lockNormal.flag && decal->_LockNormal != lockNormal.value) {
      decal->_LockNormal = lockNormal.value;
      written = true;
    }
    // A wrap mode is chosen for decals that do not wrap themselves.
    const bool wrapsItself = autoWrap.value == 1 || (autoWrap.value == kMixedBox && decal->_WrapAuto != 0);
    if (wrapMode.flag && !wrapsItself && wrapMode.value != decal->GetWrapMode()) {
      decal->SetWrapMode(wrapMode.value);
      written = true;
    }
    // Set before the stencil and the factor: their tests read the decal's mask mode and have to
    // see the new one.
    if (maskMode.flag && maskMode.value != decal->GetMaskMode()) {
      decal->SetMaskMode(maskMode.value);
      written = true;
    }
    if (stencil.flag && decal->GetMaskMode() == zolRenderDecal::kMaskStencil &&
        decal->GetStencilFile() != stencil.value) {
      // The setter stands left of the || so that it runs even when written is already true, and a
      // failed call does not erase an earlier change.
      written = decal->SetStencilFile(stencil.value) || written;
    }
    // Decals with another mask keep their opaqueness, even when the slider was moved for the rest
    // of the selection.
    if (factor.flag && factor.value >= 0 && decal->GetMaskMode() == zolRenderDecal::kMaskFactor &&
        MathDiffers(decal->GetOpaqueness(), factor.value)) {
      decal->SetOpaqueness(factor.value);
      written = true;
    }
    if (logoMode.flag && logoMode.value != decal->GetLogoMode()) {
      // The colour logo is set through the decal's own colour instead of through SetLogoMode.
      if (logoMode.value == zolRenderDecal::kLogoColor)
        decal->SetLogoColor(decal->GetColor());
      else
        decal->SetLogoMode(logoMode.value);
      written = true;
    }
    // Follows the logo mode, so a decal just switched to an image can take the chosen file in the
    // same pass.
    if (image.flag && decal->GetLogoMode() == zolRenderDecal::kLogoImage && decal->GetImageFile() != image.value)
      written = decal->SetImageFile(image.value) || written;
    // taken says that the field gave a number; the comparison then spares decals that already have
    // it.
    if (taken[0] && MathDiffers(values[0], decal->GetRotation())) {
      decal->SetRotation(values[0]);
      written = true;
    }
    if (taken[1] && MathDiffers(values[1], decal->GetWidth())) {
      decal->SetWidth(values[1]);
      written = true;
    }
    if (taken[2] && MathDiffers(values[2], decal->GetHeight())) {
      decal->SetHeight(values[2]);
      written = true;
    }
    if (taken[3] && MathDiffers(values[3], decal->GetWrapRadius())) written = decal->SetWrapRadius(values[3]) || written;
    // Decals that ended up unchanged are not marked, so what depends on them is not made out of
    // date.
    if (written) LINK_MarkOutOfDate(1, decal);
  }
}
