/*
 * Edits the lights of a selection together. AddEntity folds each light into one value per property
 * and flags those that differ; FillControls turns a difference into a mixed or empty control and
 * clears the flags. After that a flag means an edit by the user: HandleControlEvent raises it, and
 * ApplyChanges writes flagged properties and typed numbers. UpdateControls shows and enables the
 * rows that suit the type, the on state and the kinds held. The steps depend on this order because
 * the flags change their meaning in FillControls.
 */
#include "dialogs/EntEditLightPage.h"

#include <cmath>
#include <string>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LightClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/EntEditPageControls.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolFilesDropDownControl.h"

namespace {

constexpr FolderID kTexturesFolder = 12;
constexpr std::uint32_t kTextEnabled = 2420, kEntEditLightPageTextType = 6801, kTextIntensity = 2418,
                        kTextFallOff = 2419, kTextShadows = 2421, kTextScattering = 3037, kTextShowSource = 5713,
                        kTextCone = 2422, kTextDelta = 2423, kTextBeam = 2424, kTextProjector = 2425, kTextX = 134,
                        kEntEditLightPageTextY = 135, kEntEditLightPageTextZ = 136, kTextPosition = 10181,
                        kTextAim = 10182, kTextNoDirection = 3322, kTextNoDirectionTitle = 2388;
// A spot light's target must lie farther than this from its position.
constexpr double kSpotMinDirection = 0.0001;
constexpr int kNameMost = 256;
constexpr int kTypeNameMost = 32;

LightClass* AsLight(EntData* e) {
  return e && e->Header.Kind == EntKind::kLight ? dynamic_cast<LightClass*>(e) : nullptr;
}

// Lights that stand at a point the page shows, and those that aim at one.
bool HasPosition(std::uint8_t kind) {
  return kind == LightKind::kDistant || kind == LightKind::kPoint || kind == LightKind::kSpot;
}
bool HasAim(std::uint8_t kind) { return kind == LightKind::kDistant || kind == LightKind::kSpot; }

void EntEditLightPageShowBox(zolCheckBtnControl* box, std::int16_t value) {
  if (!box) return;
  if (value == zolLightEditPage::kMixed)
    box->SetIndeterminate();
  else
    box->SetChecked(value ? 1 : 0);
}

// Gives the selected entry's text, or an empty string when there is no list or no selection. The
// buffer holds one character more than the limit, for the closing zero.
std::string SelectedText(zolBaseListControl* list, int most) {
  if (!list) return {};
  std::string text(static_cast<std::size_t>(most) + 1, '\0');
  std::int32_t index = -1;
  if (!list->GetSelection(&index, text.data(), most + 1) || index < 0) return {};
  // The string still has the buffer's full length here; without the cut its trailing zero bytes
  // would count as text.
  text.resize(std::char_traits<char>::length(text.c_str()));
  return text;
}

void SelectName(zolDropDownControl* list, const char* name) {
  if (!list) return;
  // A name that the list lacks clears the selection, so that a former entry does not stay shown as
  // if it were the light's.
  if (!name || !list->SelectText(name)) list->SetSelection(-1);
}

}  // namespace

// Brings spot values into range in place; a null pointer skips its value, and delta is limited
// only when the cone is given too. The cone goes first because delta may be at most half of it: a
// cone of 200 becomes 179, and a delta of 95 then becomes 89.5.
void LimitSpotValues(double* cone, double* delta, double* beam) {
  if (cone) {
    if (*cone >= 180) *cone = 179;
    // The negated test catches NaN along with zero and negative angles; each of them becomes 2.
    if (!(*cone > 0)) *cone = 2;
  }
  if (delta && cone) {
    if (*delta > *cone / 2) *delta = *cone / 2;
    if (*delta < 0) *delta = 0;
  }
  if (beam) {
    if (*beam > 10) *beam = 10;
    if (*beam < 0) *beam = 0;
  }
}

zolLightEditPage::zolLightEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  // Without a dialog window no controls are made, which is why other methods test the control
  // pointers before use.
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
    auto* l = new zolDropDownControl(owner, id, kCtlTabStop, r);
    AddControl(l, 0);
    return l;
  };
  auto box = [&](std::int32_t id, std::uint32_t text, const zolRect& r) {
    auto* b = new zolCheckBtnControl(owner, id, 1, LanguageText(text).c_str(), r, nullptr);
    AddControl(b, 0);
    return b;
  };
  enabledBox = box(kEnabled, kTextEnabled, DialogRect(9, 6, 89, 19));
  auto* flip = new zolPushBtnControl(owner, kFlip, kCtlTabStop, "Flip Direction", DialogRect(109, 0, 194, 23));
  AddControl(flip, 0);
  label(kTypeLabel, kEntEditLightPageTextType, DialogRect(4, 29, 34, 42));
  typeList = drop(kType, DialogRect(39, 25, 107, 155));
  label(kIntensityLabel, kTextIntensity, DialogRect(109, 29, 157, 42));
  intensity = number(kIntensity, DialogRect(159, 25, 195, 46));
  label(kFallOffLabel, kTextFallOff, DialogRect(4, 52, 65, 65));
  fallOff = {};
  fallOffList = drop(kFallOff, DialogRect(70, 48, 195, 178));
  // Codes count up from 1 and the first one without a name ends the list, so a new code must
  // follow the last without a gap to be offered.
  for (std::int16_t code = 1; const char* name = AttenuationName(code, nullptr, 0); ++code) fallOffList->AddItem(name);
  shadowsBox = box(kShadows, kTextShadows, DialogRect(9, 75, 107, 88));
  softnessList = drop(kSoftness, DialogRect(112, 71, 195, 201));
  // Entries stand in code order from 1, which FillControls relies on when it selects by code less
  // one.
  for (std::int16_t code = 1; const char* name = ShadowSoftnessName(code, nullptr, 0); ++code)
    softnessList->AddItem(name);
  scatteringBox = box(kScattering, kTextScattering, DialogRect(9, 98, 195, 111));
  showSourceBox = box(kShowSource, kTextShowSource, DialogRect(9, 129, 195, 142));
  label(kConeLabel, kTextCone, DialogRect(4, 126, 65, 139));
  cone = number(kCone, DialogRect(70, 122, 112, 143));
  cone->SetAngleMode(1);
  label(kDeltaLabel, kTextDelta, DialogRect(4, 149, 65, 162));
  delta = number(kDelta, DialogRect(70, 145, 112, 166));
  delta->SetAngleMode(1);
  label(kBeamLabel, kTextBeam, DialogRect(4, 172, 65, 185));
  beam = number(kBeam, DialogRect(70, 168, 112, 189));
  projectorBox = box(kProjector, kTextProjector, DialogRect(9, 195, 65, 208));
  fileList = new zolFilesDropDownControl(owner, kProjectorFile, 0, DialogRect(70, 191, 195, 321), kTexturesFolder, "");
  AddControl(fileList, 0);
  // Where a spot light's projector rows lie, which a line or area light
  // does not show.
  if (zolControl* c = AddStaticText(owner, kEmissionLabel, DialogRect(4, 153, 65, 166), "Emission:", 0x4))
    AddControl(c, 0);
  emissionList =
      new zolFilesDropDownControl(owner, kEmissionFile, 0, DialogRect(70, 149, 195, 279), kTexturesFolder, "ies;");
  AddControl(emissionList, 0);
  // Below the spot rows: the position on the left, the aim point beside it.
  PageControlBuilder add(owner, this);
  add.Label(kPositionLabel, DialogRect(4, 216, 96, 229), kTextPosition);
  add.Label(kAimLabel, DialogRect(102, 216, 195, 229), kTextAim);
  zolEditControl* fields[6] = {};
  constexpr std::uint32_t kAxisTexts[3] = {kTextX, kEntEditLightPageTextY, kEntEditLightPageTextZ};
  for (int i = 0; i < 3; ++i) {
    const int top = 232 + 23 * i;
    // The ids are formed by adding i, so those for X, Y and Z must be consecutive in each group.
    // The rows lie 23 apart, with tops at 232, 255 and 278.
    add.Label(kPositionXLabel + i, DialogRect(4, top + 4, 18, top + 17), kAxisTexts[i]);
    fields[i] = add.Edit(kPositionX + i, DialogRect(22, top, 96, top + 21));
    add.Label(kAimXLabel + i, DialogRect(102, top + 4, 116, top + 17), kAxisTexts[i]);
    fields[3 + i] = add.Edit(kAimX + i, DialogRect(120, top, 195, top + 21));
  }
  position.SetControls(fields[0], fields[1], fields[2]);
  aim.SetControls(fields[3], fields[4], fields[5]);
}

void zolLightEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  type = enabled = showSource = fallOff = shadows = softness = scattering = Value{};
  projector = Value{0, false};
  file.clear();
  fileFlag = false;
  spot = false;
  emission.clear();
  // Outside this method emissionHeld, otherKinds, unplaced and aimless are only ever raised.
  // Without the reset, one light of an earlier selection would go on deciding which rows are
  // shown.
  emissionFlag = emissionHeld = otherKinds = false;
  position.Reset();
  aim.Reset();
  unplaced = aimless = false;
}

bool zolLightEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  LightClass* light = AsLight(entity);
  // The intensity field is tested for the case where the constructor made no controls.
  if (!IsValid() || !light || !intensity) return Refuse();
  const LightBlock& b = light->Block;
  const bool first = Entities().empty();
  const bool isSpot = light->Kind() == LightKind::kSpot;
  // The first light sets the value; later ones only raise the flag when they differ. Values 2, 2,
  // 3 leave 2 with the flag up. The flag is not lowered here, so ResetValues has to come before a
  // new selection.
  auto fold = [first](Value& v, std::int16_t own) {
    if (first)
      v.value = own;
    else if (v.value != own)
      v.flag = true;
  };
  fold(type, light->Kind());
  fold(enabled, b.On);
  fold(showSource, b.ShowShape);
  fold(fallOff, b.Attenuation);
  fold(shadows, b.CastsShadows);
  fold(softness, b.ShadowSoftness);
  fold(scattering, b.ShadowOption);
  if (!first) {
    // Further lights may still follow. They are then compared with the mixed mark, which does no
    // harm because the flag is already up and stays up.
    if (enabled.flag) enabled.value = kMixed;
    if (shadows.flag) shadows.value = kMixed;
  }
  if (first)
    intensity->SetInitialValue(b.Intensity);
  else
    intensity->SetValue(b.Intensity);
  if (isSpot) {
    // The spot fields start from the first spot light, which need not be the first light of the
    // selection, so the spot mark decides here and not the first one.
    if (!spot) {
      cone->SetInitialValue(b.ConeAngle);
      delta->SetInitialValue(b.ConeDeltaAngle);
      beam->SetInitialValue(b.BeamDistribution);
      file = b.ProjectorFile;
      projector.value = file.empty() ? 0 : 1;
    } else {
      cone->SetValue(b.ConeAngle);
      delta->SetValue(b.ConeDeltaAngle);
      beam->SetValue(b.BeamDistribution);
      // File names on Linux differ by case: they are compared exactly.
      if (file != b.ProjectorFile) fileFlag = true;
      // The box stands for having a file at all. Two spot lights with different files raise
      // fileFlag but not this flag.
      if ((projector.value != 0) != !b.ProjectorFile.empty()) projector.flag = true;
    }
    spot = true;
  }
  if (light->Kind() == LightKind::kLine || light->Kind() == LightKind::kArea) {
    // The first line or area light gives the name that later ones are compared with, whatever
    // other lights came before it.
    if (!emissionHeld)
      emission = b.EmissionFile;
    else if (emission != b.EmissionFile)
      emissionFlag = true;
    emissionHeld = true;
  } else {
    // A single light of another kind is enough to hide the emission row for the whole selection.
    otherKinds = true;
  }
  // A light that has no position or fewer than two points hides the position and aim rows for the
  // whole selection, while a point light hides only the aim rows.
  if (HasPosition(light->Kind()) && light->GetNumDefPoints() >= 2) {
    Pt3D p;
    light->GetPts(&p, 0);
    position.AddPoint(p);
    if (HasAim(light->Kind())) {
      light->GetPts(&p, 1);
      aim.AddPoint(p);
    } else {
      aimless = true;
    }
  } else {
    unplaced = aimless = true;
  }
  AppendEntity(entity);
  return IsValid();
}

bool zolLightEditPage::FillControls() {
  if (!zolEntEditCtlPage::FillControls()) return false;
  auto boxValue = [](Value& v, zolCheckBtnControl* b) {
    // The mark goes into the value itself, so the property is still known as mixed after the flags
    // are cleared below.
    if (v.flag) v.value = kMixed;
    EntEditLightPageShowBox(b, v.value);
  };
  boxValue(enabled, enabledBox);
  boxValue(showSource, showSourceBox);
  boxValue(shadows, shadowsBox);
  boxValue(scattering, scatteringBox);
  boxValue(projector, projectorBox);
  if (type.flag) {
    type.value = kMixed;
    if (typeList) typeList->SetSelection(-1);
  }
  if (fallOff.flag) {
    fallOff.value = kMixed;
    if (fallOffList) fallOffList->SetSelection(-1);
  } else {
    SelectName(fallOffList, AttenuationName(fallOff.value, nullptr, 0));
  }
  if (softness.flag) {
    softness.value = kMixed;
    if (softnessList) softnessList->SetSelection(-1);
  } else if (softnessList) {
    if (!ShadowSoftnessName(softness.value, nullptr, 0)) softness.value = 1;
    // Code 3 selects entry 2, since codes start at 1 and entries at 0.
    softnessList->SetSelection(softness.value - 1);
  }
  if (fileFlag) {
    // When files differ, no single name may stand for all of them, so both the name and the
    // selection are emptied.
    file.clear();
    if (fileList) fileList->SetSelection(-1);
  } else if (fileList) {
    SelectName(fileList, file.empty() ? nullptr : file.c_str());
  }
  if (emissionFlag) {
    emission.clear();
    if (emissionList) emissionList->SetSelection(-1);
  } else if (emissionList) {
    // The no-file entry for none.
    if (emission.empty() || !emissionList->SelectText(emission.c_str())) emissionList->SetSelection(0);
  }
  position.Fill();
  aim.Fill();
  // From here on a raised flag means an edit. A flag left over from the folding would make Apply
  // take a mere difference for one; with fileFlag, the emptied name could then be written to
  // lights that have a file.
  for (Value* v : {&type, &enabled, &showSource, &fallOff, &shadows, &softness, &scattering, &projector})
    v->flag = false;
  fileFlag = emissionFlag = false;
  return true;
}

void zolLightEditPage::Activate(std::int16_t show, std::int16_t focus) {
  zolEntEditCtlPage::Activate(show, focus);
  // Follows the base class, so that the rows which do not suit the selection are hidden last.
  if (show) UpdateControls();
}

// Brings the controls in line with the folded values and the edits made so far. It writes nothing
// to the lights and leaves the values alone, so it can run after each edit.
void zolLightEditPage::UpdateControls() {
  zolDialog* d = GetDialog();
  if (!d || !d->GetSysObj()) return;
  const bool on = enabled.value != 0;
  const std::int16_t t = type.value;
  const bool hostShape = t == LightKind::kLine || t == LightKind::kArea;
  d->ShowControl(kShowSource, hostShape ? 1 : 0);
  if (hostShape) {
    d->EnableControl(kShowSource, on ? 1 : 0);
    EntEditLightPageShowBox(showSourceBox, showSource.value);
  }
  d->ShowControl(kFlip, t == LightKind::kDistant || t == LightKind::kSpot || t == LightKind::kArea ? 1 : 0);
  for (std::int32_t id : {kTypeLabel, kType, kIntensityLabel, kIntensity}) d->EnableControl(id, on ? 1 : 0);
  // A distant light shows code 1 in a disabled row, but only on screen: the folded value is kept,
  // and picking another type brings its name back.
  SelectName(fallOffList, AttenuationName(t == LightKind::kDistant ? 1 : fallOff.value, nullptr, 0));
  const bool fallOffOn = on && t != LightKind::kDistant;
  d->EnableControl(kFallOffLabel, fallOffOn ? 1 : 0);
  d->EnableControl(kFallOff, fallOffOn ? 1 : 0);
  d->EnableControl(kShadows, on ? 1 : 0);
  const bool shadowed = on && shadows.value != 0;
  d->EnableControl(kSoftness, shadowed ? 1 : 0);
  d->EnableControl(kScattering, shadowed ? 1 : 0);
  EntEditLightPageShowBox(scatteringBox, scattering.value);
  // These rows show as soon as one spot light is held, even among other kinds; Apply then writes
  // their values to the spot lights alone.
  for (std::int32_t id : {kConeLabel, kCone, kDeltaLabel, kDelta, kBeamLabel, kBeam, kProjector}) {
    d->ShowControl(id, spot ? 1 : 0);
    d->EnableControl(id, on ? 1 : 0);
  }
  d->ShowControl(kProjectorFile, spot ? 1 : 0);
  d->EnableControl(kProjectorFile, on && projector.value != 0 ? 1 : 0);
  for (std::int32_t id : {kEmissionLabel, kEmissionFile}) {
    d->ShowControl(id, emissionHeld && !otherKinds ? 1 : 0);
    d->EnableControl(id, on ? 1 : 0);
  }
  // ApplyChanges makes the same tests before it reads the points. Keep the two in step, or values
  // of hidden fields could move lights.
  const bool placed = !unplaced && position.Count() > 0;
  const bool aims = placed && !aimless && aim.Count() > 0;
  for (std::int32_t id : {kPositionLabel, kPositionX, kPositionY, kPositionZ, kPositionXLabel, kPositionYLabel,
                          kPositionZLabel}) {
    d->ShowControl(id, placed ? 1 : 0);
    d->EnableControl(id, on ? 1 : 0);
  }
  for (std::int32_t id : {kAimLabel, kAimX, kAimY, kAimZ, kAimXLabel, kAimYLabel, kAimZLabel}) {
    d->ShowControl(id, aims ? 1 : 0);
    d->EnableControl(id, on ? 1 : 0);
  }
  if (!typeList) return;
  // Redrawing is off while the list is emptied and refilled, so the half-filled list is not drawn.
  typeList->SetRedraw(0);
  typeList->Clear();
  for (std::int16_t code : {LightKind::kDistant, LightKind::kPoint, LightKind::kSpot})
    typeList->AddItem(LightKindName(code, nullptr, 0));
  // A line or area light needs its own kind in the list to be shown at all. The list is disabled
  // for it, so the type cannot be changed from or to these kinds here.
  if (hostShape) typeList->AddItem(LightKindName(t, nullptr, 0));
  typeList->SetEnabled(on && !hostShape ? 1 : 0);
  SelectName(typeList, LightKindName(t, nullptr, 0));
  typeList->SetRedraw(1);
}

void zolLightEditPage::OnBox(std::int32_t id, Value* v, bool update, zolEvent* event) {
  auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(id));
  if (!box) return;
  // A box still indeterminate when the click arrives is settled as unchecked, so that a click
  // always leaves a plain 0 or 1 and raises the flag.
  if (box->IsIndeterminate()) box->Uncheck();
  *v = {static_cast<std::int16_t>(box->IsChecked() ? 1 : 0), true};
  if (update) UpdateControls();
  event->handled = 1;
}

void zolLightEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  const std::int16_t reason = event->reason;
  short found = 0;
  switch (controlId) {
    case kType: {
      if (reason != LIST_SELCHANGE) break;
      const std::int16_t code = LightKindFromName(SelectedText(typeList, kTypeNameMost).c_str(), &found);
      // Picking the entry already in force is no edit and leaves the flag as it was; a text that
      // names no kind is ignored.
      if (found && code != type.value) {
        type = {code, true};
        // The spot rows follow the picked type at once, before Apply has written it to any light.
        spot = code == LightKind::kSpot;
        UpdateControls();
      }
      break;
    }
    case kFallOff: {
      if (reason != LIST_SELCHANGE) break;
      const std::int16_t code = AttenuationFromName(SelectedText(fallOffList, kNameMost).c_str(), &found);
      if (found && code != fallOff.value) fallOff = {code, true};
      break;
    }
    case kSoftness: {
      if (reason != LIST_SELCHANGE) break;
      const std::int16_t code = ShadowSoftnessFromName(SelectedText(softnessList, kNameMost).c_str(), &found);
      if (found && code != softness.value) {
        softness = {code, true};
        UpdateControls();
      }
      break;
    }
    case kEnabled:
      if (reason == CHK_CLICKED) OnBox(controlId, &enabled, true, event);
      break;
    case kShadows:
      if (reason == CHK_CLICKED) OnBox(controlId, &shadows, true, event);
      break;
    case kProjector:
      if (reason == CHK_CLICKED) OnBox(controlId, &projector, true, event);
      break;
    // No other control depends on this box or on the scattering box, so neither asks for an update
    // of the controls.
    case kShowSource:
      if (reason == CHK_CLICKED) OnBox(controlId, &showSource, false, event);
      break;
    case kScattering:
      if (reason == CHK_CLICKED) OnBox(controlId, &scattering, false, event);
      break;
    case kProjectorFile: {
      if (reason != LIST_SELCHANGE) break;
      // "None" and "Other..." name no file.
      const std::string name = fileList ? fileList->SelectedFileName() : std::string();
      // A changed name raises the flag even when it is empty, since choosing no file is an edit
      // too.
      if (name != file) {
        file = name;
        fileFlag = true;
      }
      break;
    }
    case kEmissionFile: {
      if (reason != LIST_SELCHANGE || !emissionList) break;
      // The no-file entry gives the empty name.
      const std::string name = emissionList->SelectedFileName();
      if (name != emission) {
        emission = name;
        emissionFlag = true;
      }
      break;
    }
    case kFlip:
      if (reason == BTN_CLICKED) {
        FlipDirection();
        event->handled = 1;
      }
      break;
    default: break;
  }
}

void zolLightEditPage::FlipDirection() {
  // The Reverse command reverses the selection (the lights held) as an
  // undo group of its own and reloads the dialog.
  EntData* last = Entities().empty() ? nullptr : Entities().back();
  // The hook may be unset, and then nothing is reversed.
  if (const auto reverse = GetEntEditShellHooks().reverseSelection) reverse();
  // The reload can change the lights held, so the remembered pointer is only compared until it is
  // found again as the last one, and only then used for drawing.
  if (last && !Entities().empty() && Entities().back() == last) last->Draw(0);
}

void zolLightEditPage::ApplyChanges() {
  if (!intensity || !cone || !delta || !beam) return;
  double newIntensity = 0, newCone = 0, newDelta = 0, newBeam = 0;
  // A number counts as typed only when its field gives a finite value; otherwise each light keeps
  // its own.
  const bool intensityTyped = intensity->GetDoubleValue(&newIntensity) && std::isfinite(newIntensity);
  const bool coneTyped = cone->GetDoubleValue(&newCone) && std::isfinite(newCone);
  const bool deltaTyped = delta->GetDoubleValue(&newDelta) && std::isfinite(newDelta);
  const bool beamTyped = beam->GetDoubleValue(&newBeam) && std::isfinite(newBeam);
  const bool anyFlag = type.flag || enabled.flag || showSource.flag || fallOff.flag || shadows.flag ||
                       softness.flag || scattering.flag || projector.flag || fileFlag || emissionFlag;
  Pt3D at, target;
  // A mark of 1 keeps the light's own coordinate. The marks start that way so that a point whose
  // ReadBack is skipped, as when the lights do not aim, stays where it is.
  std::int16_t keepAt[3] = {1, 1, 1}, keepAim[3] = {1, 1, 1};
  const bool placed = !unplaced && position.Count() > 0;
  const bool moved = placed && position.ReadBack(&at, &keepAt[0], &keepAt[1], &keepAt[2]);
  const bool aimed = placed && !aimless && aim.Count() > 0 && aim.ReadBack(&target, &keepAim[0], &keepAim[1], &keepAim[2]);
  // Leaves before any undo is recorded, so an Apply without edits adds no record.
  if (!anyFlag && !intensityTyped && !coneTyped && !deltaTyped && !beamTyped && !moved && !aimed) return;
  bool refused = false;
  LimitSpotValues(&newCone, &newDelta, &newBeam);
  for (EntData* e : Entities()) {
    LightClass* light = AsLight(e);
    if (!light) continue;
    // The state is saved before the first write below; a later call would record values that are
    // already changed.
    light->UndoAction(kUndoChange, 0);
    LightBlock& b = light->Block;
    bool written = false;
    auto flagged = [&written](const Value& v, std::int16_t& field) {
      // The flag limits the write to edits, the mixed mark is not a value a light may hold, and an
      // equal value must not mark the light as written.
      if (v.flag && v.value != kMixed && field != v.value) {
        field = v.value;
        written = true;
      }
    };
    auto typed = [&written](bool changed, double value, double& field) {
      if (changed && MathDiffers(value, field)) {
        field = value;
        written = true;
      }
    };
    // The type goes first because the spot and emission tests below ask for the kind again: a
    // light just turned into a spot light takes the spot values in the same pass.
    if (type.flag && type.value != kMixed && light->Kind() != type.value) {
      light->Header.SubType = static_cast<std::uint8_t>(type.value);
      written = true;
    }
    typed(intensityTyped, newIntensity, b.Intensity);
    if (fallOff.flag && fallOff.value != kMixed && b.Attenuation != fallOff.value)
      written = light->SetAttenuation(fallOff.value) || written;
    flagged(enabled, b.On);
    flagged(showSource, b.ShowShape);
    flagged(shadows, b.CastsShadows);
    flagged(softness, b.ShadowSoftness);
    flagged(scattering, b.ShadowOption);
    if (light->Kind() == LightKind::kSpot) {
      typed(coneTyped, newCone, b.ConeAngle);
      typed(deltaTyped, newDelta, b.ConeDeltaAngle);
      typed(beamTyped, newBeam, b.BeamDistribution);
      // An unchecked box removes the light's file. A picked file goes to each spot light when the
      // box is checked, but under a mixed box only to those that already have one. Checking the
      // box without picking a file writes nothing.
      if (projector.flag || fileFlag) {
        if (projector.value == 0) {
          if (!b.ProjectorFile.empty()) {
            light->SetProjectorFile(nullptr);
            written = true;
          }
        } else if (fileFlag && file != b.ProjectorFile && (projector.value == 1 || !b.ProjectorFile.empty())) {
          light->SetProjectorFile(file.c_str());
          written = true;
        }
      }
    }
    if (emissionFlag && (light->Kind() == LightKind::kLine || light->Kind() == LightKind::kArea) &&
        b.EmissionFile != emission) {
      b.EmissionFile = emission;
      written = true;
    }
    if (moved || aimed) {
      if (MoveLight(light, at, keepAt, target, keepAim))
        written = true;
      else
        refused = true;
    }
    // Only lights that took a value are marked, which spares dependents of the untouched ones.
    if (written) LINK_MarkOutOfDate(1, light);
  }
  // One message stands for however many lights were refused. A refused light keeps its points but
  // has taken its other edits, and the remaining lights are changed in full.
  if (refused)
    ShowMessageBox(kMessageBoxInformation, LanguageText(kTextNoDirection).c_str(),
                   LanguageText(kTextNoDirectionTitle).c_str());
}

// Lays the typed coordinates over the light's own two points. The work is done on copies, so a
// refused light keeps both points. False means refused; a light with nothing to move gives true.
bool zolLightEditPage::MoveLight(LightClass* light, const Pt3D& at, const std::int16_t* keepAt, const Pt3D& aimAt,
                                 const std::int16_t* keepAim) {
  Pt3D* p0 = light->RefPts(0);
  Pt3D* p1 = light->GetNumDefPoints() >= 2 ? light->RefPts(1) : nullptr;
  if (!p0 || !p1 || !HasPosition(light->Kind())) return true;
  Pt3D q0 = *p0, q1 = *p1;
  // Only typed coordinates are replaced: lights at 0, 0, 5 and 3, 0, 8 with Z typed as 10 go to 0,
  // 0, 10 and 3, 0, 10.
  if (!keepAt[0]) q0.x = at.x;
  if (!keepAt[1]) q0.y = at.y;
  if (!keepAt[2]) q0.z = at.z;
  // A point light's second point stays put when the light moves, as the page shows no aim for it.
  if (HasAim(light->Kind())) {
    if (!keepAim[0]) q1.x = aimAt.x;
    if (!keepAim[1]) q1.y = aimAt.y;
    if (!keepAim[2]) q1.z = aimAt.z;
  }
  // Tested per light on the finished points, since untyped coordinates differ between lights. A
  // position of 0, 0, 5 aimed at 0, 0, 0 is refused when its Z is typed as 0. The negated
  // comparison refuses a NaN length as well.
  if (light->Kind() == LightKind::kSpot && !((q1 - q0).Length() > kSpotMinDirection)) return false;
  *p0 = q0;
  *p1 = q1;
  return true;
}
