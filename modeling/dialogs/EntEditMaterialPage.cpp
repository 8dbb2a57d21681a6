/*
 * Edits the materials that cover whole entities, for one entity or a selection at once. AddEntity
 * finds each entity's render-property record and merges it into the page: the first one sets
 * labels, values and switches, and later ones are compared with it. FillControls shows the merged
 * state, and Activate enables the controls that at least one material can use under a common
 * label. ApplyChanges gathers what is to be written from the controls and then writes it to each
 * record held. The numeric rows are driven by one table, so rows[i] and kRowKinds[i] belong
 * together throughout.
 */
#include "dialogs/EntEditMaterialPage.h"

#include <strings.h>

#include <cmath>

#include "base/LanguageText.h"
#include "cad_entities/core/EntData.h"
#include "dialogs/EntEditDlg.h"
#include "rurarivadev/EntityMaterialEditor.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderProps.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolFilesDropDownControl.h"
#include "ui/zolSliderControl.h"

namespace {

constexpr std::uint32_t kEntEditMaterialPageRightAligned = 0x4;
constexpr std::uint32_t kTextTexture = 2430, kTextUseEntityColor = 4803, kEntEditMaterialPageTextEdit = 2435;
// Texts, control ids and SwitchOf share one index, so a switch added or moved in one must be added
// or moved in all three.
constexpr std::uint32_t kSwitchTexts[zolMaterialEditPage::kSwitches] = {2431, 2432, 2433, 2434};
constexpr std::int32_t kSwitchIds[zolMaterialEditPage::kSwitches] = {
    zolMaterialEditPage::kShadowCast, zolMaterialEditPage::kShadowReceive, zolMaterialEditPage::kDoubleSided,
    zolMaterialEditPage::kBackDrop};
// A material's file name is read into a buffer this long when only its
// presence counts.
constexpr int kPresenceBufferSize = 64;

using Getter = std::int16_t (zolRenderMaterial::*)(double&) const;
using Setter = std::int16_t (zolRenderMaterial::*)(double);
using Labeler = std::string (zolRenderMaterial::*)() const;

// Pointers to the material's methods let one loop load, merge and write every numeric parameter.
struct RowKind {
  std::int32_t labelId, fieldId, sliderId;
  // The caption at creation only; Activate replaces it with the label the material itself gives.
  std::uint32_t text;
  // The getter's return value tells whether the material has the parameter at all; the number
  // comes back through the reference.
  Getter get;
  Setter set;
  Labeler label;
  // The slider runs from 0 to most; line and page are its small and large steps.
  double most, line, page;
  std::uint16_t steps;
};

constexpr RowKind kRowKinds[zolMaterialEditPage::kValueRows] = {
    {zolMaterialEditPage::kReflectivityLabel, zolMaterialEditPage::kReflectivity,
     zolMaterialEditPage::kReflectivitySlider, 2427, &zolRenderMaterial::GetReflectivity,
     &zolRenderMaterial::SetReflectivity, &zolRenderMaterial::GetReflectivityLabel, 1, 0.01, 0.05, 100},
    {zolMaterialEditPage::kTransparencyLabel, zolMaterialEditPage::kTransparency,
     zolMaterialEditPage::kTransparencySlider, 2428, &zolRenderMaterial::GetTransparency,
     &zolRenderMaterial::SetTransparency, &zolRenderMaterial::GetTransparencyLabel, 1, 0.01, 0.05, 100},
    {zolMaterialEditPage::kRoughnessLabel, zolMaterialEditPage::kRoughness, zolMaterialEditPage::kRoughnessSlider,
     2429, &zolRenderMaterial::GetRoughness, &zolRenderMaterial::SetRoughness,
     &zolRenderMaterial::GetRoughnessLabel, 1, 0.01, 0.05, 100},
    {zolMaterialEditPage::kScaleLabel, zolMaterialEditPage::kScale, zolMaterialEditPage::kScaleSlider, 873,
     &zolRenderMaterial::GetScale, &zolRenderMaterial::SetScale, &zolRenderMaterial::GetScaleLabel, 100, 1, 5,
     1000},
};

// At most size - 1 bytes, never splitting a character.
std::string CutMaterialText(std::string text, int size) {
  if (static_cast<int>(text.size()) < size) return text;
  // The cut steps back over UTF-8 continuation bytes. With size 6 and the six bytes of "abcdé",
  // end starts at 5 on the second byte of "é", moves to 4 on its first, and "abcd" remains.
  std::size_t end = static_cast<std::size_t>(size - 1);
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

// Labels that differ only in case count as the same parameter, unlike texture file names, which
// are compared exactly.
bool SameLabel(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// A name without its folder.
std::string BaseName(const char* name) {
  const std::string text = name ? name : "";
  // Either kind of slash ends a folder, and a null name gives an empty one.
  const std::size_t slash = text.find_last_of("/\\");
  return slash == std::string::npos ? text : text.substr(slash + 1);
}

// Gives the address of the field, so the same function serves reading and writing. The switches
// are kept in the record, not in its material, and any index above 2 means the last one.
std::int16_t* SwitchOf(zolRenderProps* record, int index) {
  switch (index) {
    case 0: return &record->_ShadowCast;
    case 1: return &record->_ShadowReceive;
    case 2: return &record->_DoubleSided;
    default: return &record->_BackDrop;
  }
}

// An empty field, an expression that can't be worked out and an infinite result all count as 0,
// which puts the slider at its lower end.
double FieldValue(zolFloatControl* field) {
  double value = 0;
  if (!field || !field->GetExpressionValue(&value) || !std::isfinite(value)) return 0;
  return value;
}

}  // namespace

zolMaterialEditPage::zolMaterialEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  // Without a window the page has no controls, hence the null tests in the methods below.
  if (!owner || !owner->GetSysObj()) return;
  auto label = [&](std::int32_t id, std::uint32_t text, const zolRect& r) {
    if (zolControl* c = AddStaticText(owner, id, r, LanguageText(text).c_str(), kEntEditMaterialPageRightAligned))
      AddControl(c, 0);
  };
  constexpr int kRowStep = 23;
  for (int i = 0; i < kValueRows; ++i) {
    const RowKind& k = kRowKinds[i];
    // The fourth row has dy = 69, so its slider ends at 24 + 69 = 93, exactly where the texture
    // list begins. Another row would need everything below moved down.
    const int dy = i * kRowStep;
    label(k.labelId, k.text, DialogRect(1, 4 + dy, 71, 17 + dy));
    ValueRow& row = rows[i];
    row.field = new zolFloatControl(owner, k.fieldId, 0, 0.0, DialogRect(76, 1 + dy, 126, 22 + dy));
    // A row no material has stays in view, disabled.
    row.field->SetHideWhenUnused(0);
    AddControl(row.field, 0);
    row.slider = new zolSliderControl(owner, k.sliderId, 0, DialogRect(128, 1 + dy, 248, 24 + dy));
    AddControl(row.slider, 0);
    row.slider->SetRange(0.0, k.most, k.steps);
    row.slider->SetLineValue(k.line);
    row.slider->SetPageValue(k.page);
  }
  label(kTextureLabel, kTextTexture, DialogRect(1, 96, 71, 109));
  texture = new zolFilesDropDownControl(owner, kTexture, 0, DialogRect(76, 93, 248, 416), kTextureFolder, "");
  AddControl(texture, 0);
  for (int i = 0; i < kSwitches; ++i) {
    // The tops are 117, 132, 147 and 162; the last box ends at 175, just above the entity colour
    // box at 177.
    const int top = 117 + 15 * i;
    switches[i].box = new zolCheckBtnControl(owner, kSwitchIds[i], 1, LanguageText(kSwitchTexts[i]).c_str(),
                                             DialogRect(10, top, 238, top + 13), nullptr);
    AddControl(switches[i].box, 0);
  }
  // This control collects the values of the selection through AddValue and reports through
  // GetResult, so the page keeps no state of its own for it.
  useEntityColor = new zolBoolChkBtnControl(owner, kUseEntityColor, 1, LanguageText(kTextUseEntityColor).c_str(),
                                            DialogRect(10, 177, 127, 190));
  AddControl(useEntityColor, 0);
  AddControl(new zolPushBtnControl(owner, kEdit, kCtlTabStop, LanguageText(kEntEditMaterialPageTextEdit).c_str(),
                                   DialogRect(128, 176, 248, 198)),
             0);
}

zolRenderProps* zolMaterialEditPage::FindRenderProps(EntData* entity) { return FindWholeMaterialRecord(entity); }

void zolMaterialEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  for (ValueRow& row : rows) {
    row.label.clear();
    row.usable = 0;
    row.sliderDriving = 0;
  }
  textureLabel.clear();
  textureName.clear();
  textureUsable = 0;
  textureMixed = 0;
  // The switch values themselves may stay, since LoadFirst overwrites them when the next selection
  // starts.
  for (Switch& s : switches) s.mixed = 0;
  single = nullptr;
}

bool zolMaterialEditPage::AddEntity(EntData* entity) {
  if (!entity || !IsValid()) return IsValid();
  zolRenderProps* record = FindRenderProps(entity);
  zolRenderMaterial* material = record ? record->GetMaterial() : nullptr;
  // One entity without a material removes the page for the whole selection.
  if (!material) return Refuse();
  // An empty page marks the first entity, so this test has to come before AppendEntity.
  if (Entities().empty())
    LoadFirst(entity, record, material);
  else
    LoadLater(record, material);
  if (useEntityColor) useEntityColor->AddValue(material->GetUseEntityColor());
  // The page holds the record, not the entity that was picked; ApplyChanges casts the held entries
  // back on that basis.
  AppendEntity(record);
  return IsValid();
}

void zolMaterialEditPage::LoadFirst(EntData* entity, zolRenderProps* record, zolRenderMaterial* material) {
  // The entity is remembered, not its record, because the Edit button opens the material editor
  // for the entity.
  single = entity;
  for (int i = 0; i < kValueRows; ++i) {
    const RowKind& k = kRowKinds[i];
    ValueRow& row = rows[i];
    row.label = CutMaterialText((material->*k.label)(), kLabelSize);
    double value = 0;
    // A row the first material lacks starts unusable but still takes its label, with which later
    // materials are compared.
    row.usable = (material->*k.get)(value) ? 1 : 0;
    if (row.usable && row.field) row.field->SetInitialValue(value);
  }
  textureLabel = CutMaterialText(material->GetTextureFileLabel(), kLabelSize);
  char name[kFileNameSize] = {};
  textureUsable = material->GetTextureFile(name, sizeof name) ? 1 : 0;
  // The folder is dropped here and in every later comparison, so the same file name in two folders
  // counts as one texture.
  textureName = BaseName(name);
  for (int i = 0; i < kSwitches; ++i) {
    // Any nonzero value becomes 1, so that later comparisons see only on and off.
    switches[i].value = *SwitchOf(record, i) ? 1 : 0;
    if (switches[i].box) switches[i].box->SetChecked(switches[i].value);
  }
}

void zolMaterialEditPage::LoadLater(zolRenderProps* record, zolRenderMaterial* material) {
  // From the second entity on there is no single one to edit, and Activate disables the Edit
  // button.
  single = nullptr;
  for (int i = 0; i < kValueRows; ++i) {
    const RowKind& k = kRowKinds[i];
    ValueRow& row = rows[i];
    double value = 0;
    const bool has = (material->*k.get)(value) != 0;
    // One material with the parameter is enough to open the row, even when the first lacked it, as
    // long as the labels agree.
    if (has) row.usable = 1;
    if (has && row.field) row.field->SetValue(value);
    // Materials that name the row differently mean different things by it.
    if (row.usable && !SameLabel(row.label, CutMaterialText((material->*k.label)(), kLabelSize))) {
      row.usable = 0;
      // The empty label keeps the row closed. A third material that has the parameter sets usable
      // again, but its label, unless empty too, differs from "" and closes the row once more.
      row.label.clear();
    }
  }
  char name[kFileNameSize] = {};
  const bool has = material->GetTextureFile(name, sizeof name) != 0;
  // Remembers whether a texture name was already known before this material. If not, its name
  // becomes the one to compare with instead of counting as a difference.
  const bool hadUsable = textureUsable != 0;
  if (has) textureUsable = 1;
  if (textureUsable && !SameLabel(textureLabel, CutMaterialText(material->GetTextureFileLabel(), kLabelSize))) {
    textureUsable = 0;
    textureLabel.clear();
  }
  // File names that differ by case name different files.
  if (textureUsable && !textureMixed && has) {
    const std::string base = BaseName(name);
    if (!hadUsable)
      textureName = base;
    else if (base != textureName)
      textureMixed = 1;
  }
  // Once mixed, a switch stays so until ResetValues; value keeps what the first record had.
  for (int i = 0; i < kSwitches; ++i)
    if (!switches[i].mixed && (*SwitchOf(record, i) ? 1 : 0) != switches[i].value) switches[i].mixed = 1;
}

bool zolMaterialEditPage::FillControls() {
  if (!zolEntEditCtlPage::FillControls()) return false;
  for (ValueRow& row : rows) {
    // A row no held material has shows no value of its own.
    if (!row.usable && row.field) row.field->SetText("");
    // Comes after the field is blanked, so the slider of an unusable row rests at 0.
    SliderFollowsField(row);
  }
  for (Switch& s : switches) {
    if (!s.box) continue;
    if (s.mixed) {
      s.box->SetIndeterminate();
      // Neither 0 nor 1 equals -1, so whichever state the user gives a mixed box counts as a
      // change in ApplyChanges.
      s.value = -1;
    } else {
      s.box->SetChecked(s.value);
    }
  }
  if (textureUsable && texture) {
    // Stays -1, which selects nothing, when the names are mixed, when there is no name, or when
    // the file is not in the list.
    int found = -1;
    std::int32_t count = 0;
    texture->GetCount(&count);
    char text[kFileNameSize] = {};
    for (int i = 0; !textureMixed && !textureName.empty() && i < count && found < 0; ++i)
      if (texture->GetItemText(i, text, sizeof text) && textureName == text) found = i;
    texture->SetSelection(found);
  }
  return true;
}

void zolMaterialEditPage::Activate(std::int16_t show, std::int16_t focus) {
  // The states set below depend on the merged selection, so they follow the base call and have the
  // last word.
  zolEntEditCtlPage::Activate(show, focus);
  zolDialog* d = GetDialog();
  if (!show || !d || !d->GetSysObj()) return;
  for (int i = 0; i < kValueRows; ++i) {
    const RowKind& k = kRowKinds[i];
    ValueRow& row = rows[i];
    const std::int16_t usable = row.usable ? 1 : 0;
    d->SetControlText(k.labelId, row.label.c_str());
    d->EnableControl(k.labelId, usable);
    if (row.field) {
      if (!usable) row.field->SetText("");
      row.field->SetEnabled(usable);
    }
    if (row.slider) row.slider->SetEnabled(usable);
  }
  d->SetControlText(kTextureLabel, textureLabel.c_str());
  d->EnableControl(kTextureLabel, textureUsable ? 1 : 0);
  if (texture) {
    if (!textureUsable) texture->SetSelection(-1);
    texture->SetEnabled(textureUsable ? 1 : 0);
  }
  d->EnableControl(kEdit, single ? 1 : 0);
}

// Moves the slider to the number in the field. FillControls uses it for the first display and
// HandleControlEvent for typed text.
void zolMaterialEditPage::SliderFollowsField(ValueRow& row) {
  if (row.slider) row.slider->SetValue(FieldValue(row.field), nullptr);
}

void zolMaterialEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  const std::int16_t reason = event->reason;
  for (int i = 0; i < kValueRows; ++i) {
    const RowKind& k = kRowKinds[i];
    ValueRow& row = rows[i];
    if (controlId == k.fieldId && reason == EDIT_TEXTCHANGE) {
      // The slider's own value shown in the field moves nothing back.
      if (row.sliderDriving)
        row.sliderDriving = 0;
      else
        SliderFollowsField(row);
      event->handled = 1;
      return;
    }
    // The range test takes in every slider reason between the two names, so those codes must stay
    // consecutive.
    if (controlId == k.sliderId && reason >= SLIDER_VALCHANGE && reason <= SLIDER_PAGE_RIGHTDN) {
      // Has to be raised before SetDouble, whose text change is handled by the branch above.
      // Otherwise the field would set the slider again while the user is moving it.
      row.sliderDriving = 1;
      double value = 0;
      if (row.slider) row.slider->GetValue(&value);
      if (row.field) row.field->SetDouble(value, 255, 255);
      event->handled = 1;
      return;
    }
  }
  for (const Switch& s : switches)
    if (s.box && controlId == s.box->GetId() && reason == CHK_CLICKED) {
      // Mixed is only a starting state: a click that lands on it turns the box off, so after a
      // click the box is either on or off.
      if (s.box->IsIndeterminate()) s.box->Uncheck();
      event->handled = 1;
      return;
    }
  if (controlId == kUseEntityColor && reason == CHK_CLICKED) {
    event->handled = 1;
  } else if (controlId == kEdit && reason == BTN_CLICKED) {
    event->handled = 1;
    // With several entities held single is null and the button does nothing.
    if (single) RENU_EditEntityMaterial(single);
  }
}

void zolMaterialEditPage::ApplyChanges() {
  // The controls are read completely before any record is touched, so all records get the same
  // values and an Apply without changes ends early.
  bool changedRow[kValueRows] = {};
  double typed[kValueRows] = {};
  bool anything = false;
  for (int i = 0; i < kValueRows; ++i) {
    const ValueRow& row = rows[i];
    // Only a usable row whose field yields a finite number is written; the others leave the
    // materials' values alone.
    if (!row.usable || !row.field || !row.field->GetDoubleValue(&typed[i]) || !std::isfinite(typed[i])) continue;
    changedRow[i] = anything = true;
  }
  std::string chosen;
  bool textureChanged = false;
  if (textureUsable && texture) {
    char name[kFileNameSize] = {};
    if (texture->GetFileName(name, sizeof name)) {
      chosen = BaseName(name);
      // Both names are without folders, and an empty choice leaves the textures as they are.
      textureChanged = !chosen.empty() && chosen != textureName;
      anything |= textureChanged;
    }
  }
  bool changedSwitch[kSwitches] = {};
  for (int i = 0; i < kSwitches; ++i) {
    Switch& s = switches[i];
    // A box still mixed is passed over, so each record keeps its own setting.
    if (!s.box || s.box->IsIndeterminate()) continue;
    const std::int16_t state = s.box->IsChecked() ? 1 : 0;
    if (state == s.value) continue;
    // The new state becomes the one to compare with, so a second Apply doesn't write the switch
    // again.
    s.value = state;
    changedSwitch[i] = anything = true;
  }
  std::int16_t useColour = 0;
  const bool colourChanged = useEntityColor && useEntityColor->GetResult(&useColour) != 0;
  anything |= colourChanged;
  // Returns before the loop, so no undo step is recorded when nothing changed.
  if (!anything) return;
  constexpr int kUndoSnapshot = 6;
  for (EntData* held : Entities()) {
    auto* record = dynamic_cast<zolRenderProps*>(held);
    zolRenderMaterial* material = record ? record->GetMaterial() : nullptr;
    if (!material) continue;
    // Recorded for each record before its first write, so that undo has the old values.
    record->UndoAction(kUndoSnapshot, 0);
    for (int i = 0; i < kValueRows; ++i) {
      const RowKind& k = kRowKinds[i];
      double current = 0;
      // A material without the parameter keeps going without it.
      if (changedRow[i] && (material->*k.get)(current)) (material->*k.set)(typed[i]);
    }
    char present[kPresenceBufferSize] = {};
    // Only the getter's answer matters here; a material that reports no texture file gets none.
    if (textureChanged && material->GetTextureFile(present, sizeof present)) material->SetTextureFile(chosen.c_str());
    for (int i = 0; i < kSwitches; ++i)
      if (changedSwitch[i]) *SwitchOf(record, i) = switches[i].value;
    if (colourChanged) material->SetUseEntityColor(useColour);
  }
}
