// The sun light dialog's colour, intensity and sky groups, the swatch and
// the colour the kit gives the sun.
#include <algorithm>
#include <cstdio>

#include "base/AsciiCase.h"
#include "base/LanguageText.h"
#include "dialogs/zolSunLightSettingsDlgC.h"
#include "display/Win2D.h"
#include "display/view/ColorPalette.h"
#include "plat/gdi.h"
#include "plat/window.h"
#include "rurarivadev/SunLightForm.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolListControl.h"
#include "ui/zolSliderControl.h"

namespace {

// One sky parameter: the text id of its name, its range as shown, its greatest value, which bounds
// the slider, and the text ids of the three captions under the slider.
struct SkyRow {
  std::uint32_t name;
  const char* range;
  double most;
  std::uint32_t scale[3];
};
// The order is shared with the rows of list 164 and the cases of SkyField; a change in one has to
// be made in all three.
constexpr SkyRow kSkyRows[4] = {{5645, " [0 - 0.999]", 0.999, {5650, 5651, 5652}},
                                {5646, " [0 - 2500]", 2500, {5655, 5656, 5657}},
                                {5647, " [0 - 2]", 2, {5658, 5659, 5660}},
                                {5648, " [0 - 1]", 1, {5661, 5662, 5663}}};

// Gives null for a missing control and for one of another type, so callers test the result.
zolSliderControl* Slider(const zolDialog* d, std::int32_t id) {
  return dynamic_cast<zolSliderControl*>(d->FindControlById(id));
}

}  // namespace

// Every rectangle is offset from colourTop_, so the group moves as a whole when that changes.
void zolSunLightSettingsDlgC::AddColourGroup() {
  const int y = colourTop_;
  AddGroupBox(this, 148, DialogRect(5, y, 360, y + 160), LanguageText(5627).c_str());
  auto* source = new zolDropDownControl(this, 179, 0, DialogRect(12, y + 18, 200, y + 40));
  // The row numbers carry meaning: 0 is the computed colour, 1 the chosen colour and 2 the colour
  // temperature, as ChooseColourSource and OpenColourGroups read them.
  for (std::uint32_t t : {5628u, 5629u, 5631u}) source->AddItem(LanguageText(t).c_str());
  // The swatch is no control: the rectangle is only remembered here, and PaintSwatch draws into
  // it. scaleRect_ below is used by PaintScale in the same way.
  swatchRect_ = DialogRect(206, y + 19, 226, y + 39);
  AddStaticText(this, 152, DialogRect(232, y + 20, 354, y + 38), "123");
  new zolPushBtnControl(this, 153, 0, LanguageText(2597).c_str(), DialogRect(232, y + 42, 320, y + 64));
  AddGroupBox(this, 171, DialogRect(10, y + 66, 355, y + 156), LanguageText(5632).c_str());
  AddStaticText(this, 172, DialogRect(16, y + 84, 90, y + 102), LanguageText(5633).c_str());
  auto* presets = new zolDropDownControl(this, 173, 0, DialogRect(92, y + 82, 262, y + 104));
  // A preset's row is its text id minus 5615, giving rows 0 to 11. Row 0 names no fixed
  // temperature and stands for a value set with the slider.
  for (std::uint32_t t = 5615; t <= 5626; ++t) presets->AddItem(LanguageText(t).c_str());
  AddStaticText(this, 180, DialogRect(268, y + 84, 350, y + 102), "");
  auto* slider = new zolSliderControl(this, 174, 0, DialogRect(16, y + 108, 322, y + 130));
  slider->SetStepRange(kSunLeastTemperature, kSunMostTemperature);
  slider->SetLineSize(10);
  slider->SetPageSize(100);
  scaleRect_ = DialogRect(22, y + 132, 316, y + 147);
}

void zolSunLightSettingsDlgC::AddIntensityAndSkyGroups() {
  const int y = colourTop_;
  AddGroupBox(this, 154, DialogRect(5, y + 165, 360, y + 238), LanguageText(5634).c_str());
  new zolRadioBtnControl(this, 155, kCtlGroup, LanguageText(5635).c_str(), DialogRect(12, y + 181, 340, y + 199));
  new zolRadioBtnControl(this, 156, 0, LanguageText(5636).c_str(), DialogRect(12, y + 207, 100, y + 225));
  AddStaticText(this, 157, DialogRect(102, y + 209, 150, y + 225), LanguageText(5637).c_str());
  new zolEditControl(this, 158, kCtlGroup, "", DialogRect(152, y + 205, 220, y + 225));
  AddStaticText(this, 159, DialogRect(224, y + 209, 250, y + 225), LanguageText(5638).c_str());
  auto* units = new zolDropDownControl(this, 160, 0, DialogRect(252, y + 205, 354, y + 227));
  // The rows stand for the intensity_units values 5, 6 and 7; OpenColourGroups subtracts 5 to find
  // the row.
  for (std::uint32_t t : {5639u, 5640u, 5641u}) units->AddItem(LanguageText(t).c_str());
  new zolCheckBtnControl(this, 161, 0, LanguageText(5642).c_str(), DialogRect(8, y + 242, 350, y + 260), nullptr);
  AddGroupBox(this, 162, DialogRect(5, y + 263, 360, y + 377), LanguageText(5643).c_str());
  AddStaticText(this, 163, DialogRect(12, y + 279, 150, y + 297), LanguageText(5644).c_str());
  auto* list = new zolListControl(this, 164, 0, DialogRect(12, y + 299, 150, y + 372));
  for (const SkyRow& row : kSkyRows) list->AddItem(LanguageText(row.name).c_str());
  AddStaticText(this, 165, DialogRect(160, y + 279, 354, y + 297), LanguageText(5649).c_str());
  new zolEditControl(this, 166, 0, "", DialogRect(160, y + 299, 240, y + 319));
  auto* slider = new zolSliderControl(this, 167, 0, DialogRect(160, y + 323, 354, y + 343));
  slider->SetRange(0, kSkyRows[0].most, 100);
  // The captions start 66 apart, at 160, 226 and 292, and the last ends at 354, level with the
  // slider's right edge.
  for (int k = 0; k < 3; ++k)
    AddStaticText(this, 168 + k, DialogRect(160 + 66 * k, y + 347, 222 + 66 * k, y + 365),
                  LanguageText(kSkyRows[0].scale[k]).c_str());
}

// The pointer leads into values_, so writing through it changes the setting itself.
// ShowSkyParameter uses the result without a null test, so sky_ has to stay within 0 to 3.
double* zolSunLightSettingsDlgC::SkyField(std::int32_t position) {
  switch (position) {
    case 0: return &values_.cloudiness;
    case 1: return &values_.pressure;
    case 2: return &values_.alpha;
    case 3: return &values_.aod;
    default: return nullptr;
  }
}

void zolSunLightSettingsDlgC::UpdateSunColor() {
  RGBColor computed;
  SunComputedColour(values_, &computed);
  swatch_ = computed;
  // With the computed source the custom colour follows along, so switching to a chosen colour
  // starts from the last computed one.
  if (values_.automatic_sun_color) values_.custom_sun_color = computed;
  belowHorizon_ = SunBelowHorizon(values_);
  // The values above are brought up to date even without a window; only the display below needs
  // one.
  if (!GetSysObj()) return;
  ShowControl(kBelowHorizonText, belowHorizon_ ? 1 : 0);
  const RGBColor shown = values_.custom_sun_color;
  // Without a palette the colour is shown as its three numbers, such as "255 128 0".
  SetControlText(152, ColorPalette::Exists() ? ColorPalette::ColorName(shown, 0).c_str()
                                              : (std::to_string(shown.r) + " " + std::to_string(shown.g) + " " +
                                                 std::to_string(shown.b))
                                                    .c_str());
  // The swatch and the scale are painted straight onto the dialog, so the dialog itself is
  // invalidated rather than a control.
  plat::InvalidateRect(GetSysObj(), nullptr, true);
}

// Exactly one of the three sources is in force. The computed one wins over by_color, which counts
// only when automatic_sun_color is off.
void zolSunLightSettingsDlgC::EnableColourSource() {
  if (!GetSysObj()) return;
  const bool computed = values_.automatic_sun_color != 0;
  const bool custom = !computed && values_.by_color;
  const bool temperature = !computed && !custom;
  for (std::int32_t id : {171, 172, 173, 174}) EnableControl(id, temperature ? 1 : 0);
  EnableControl(153, custom ? 1 : 0);
  ShowControl(152, custom ? 1 : 0);
  ShowControl(180, temperature ? 1 : 0);
}

void zolSunLightSettingsDlgC::ChooseColourSource(std::int32_t source) {
  if (source < 0 || source > 2) return;
  values_.automatic_sun_color = source == 0 ? 1 : 0;
  // Choosing the computed source leaves by_color as it was; sources 1 and 2 set it to 1 and 0.
  if (source) values_.by_color = source == 1 ? 1 : 0;
  UpdateSunColor();
  EnableColourSource();
}

// Puts the preset list on row 0 and writes the temperature beside it, for example "5500K".
void zolSunLightSettingsDlgC::ShowTemperature() {
  if (!GetSysObj()) return;
  showing_ = true;
  if (zolBaseListControl* presets = ListOf(173)) presets->SetSelection(0);
  showing_ = false;
  SetControlText(180, (std::to_string(values_.temperature) + "K").c_str());
}

void zolSunLightSettingsDlgC::ChoosePreset(std::int32_t position) {
  if (position < 0 || position > 11) return;
  // Row 0 keeps the present temperature and only shows it; the other rows take theirs from the
  // table.
  if (position == 0)
    ShowTemperature();
  else
    values_.temperature = static_cast<std::int16_t>(kSunPresetKelvin[position]);
  // The preset is stored as its text in the current language, and OpenColourGroups finds the row
  // again by comparing that text.
  values_.str_preset = LanguageText(5615 + static_cast<std::uint32_t>(position));
  if (zolSliderControl* s = Slider(this, 174)) s->SetPosition(static_cast<std::uint16_t>(values_.temperature), nullptr);
  if (GetSysObj()) plat::InvalidateRect(GetSysObj(), nullptr, true);
}

void zolSunLightSettingsDlgC::SlideTemperature(std::int32_t kelvin) {
  // The limit is applied before the narrowing to 16 bits, so an outlying slider value cannot wrap
  // round.
  values_.temperature = static_cast<std::int16_t>(std::clamp(kelvin, kSunLeastTemperature, kSunMostTemperature));
  values_.str_preset = LanguageText(5615);
  ShowTemperature();
}

void zolSunLightSettingsDlgC::ChooseSkyParameter(std::int32_t position) {
  if (position < 0 || position > 3) return;
  // The choice is kept before the window test, so it also holds when no window exists.
  sky_ = position;
  const SkyRow& row = kSkyRows[position];
  if (!GetSysObj()) return;
  SetControlText(165, (LanguageText(5654) + row.range).c_str());
  for (int k = 0; k < 3; ++k) SetControlText(168 + k, LanguageText(row.scale[k]).c_str());
  ShowSkyParameter();
}

void zolSunLightSettingsDlgC::ShowSkyParameter() {
  const double value = *SkyField(sky_);
  // The edit field is filled under showing_, and its id then leaves bad_, because it now holds a
  // number taken from values_.
  showing_ = true;
  ShowNumber(166, value);
  showing_ = false;
  bad_.erase(166);
  if (zolSliderControl* s = Slider(this, 167)) {
    // The range is set before the value, since the parameters differ widely: one ends at 0.999,
    // another at 2500. Only the slider gets a limited value; the field shows the stored one.
    s->SetRange(0, kSkyRows[sky_].most, 100);
    std::int16_t adjusted = 0;
    s->SetValue(std::clamp(value, 0.0, kSkyRows[sky_].most), &adjusted);
  }
}

// Fills the controls of these groups from values_, then enables those that fit the chosen source,
// intensity and sky settings.
void zolSunLightSettingsDlgC::OpenColourGroups() {
  if (!GetSysObj()) return;
  showing_ = true;
  if (zolBaseListControl* c = ListOf(179))
    c->SetSelection(values_.automatic_sun_color ? 0 : values_.by_color ? 1 : 2);
  if (zolSliderControl* s = Slider(this, 174))
    s->SetPosition(static_cast<std::uint16_t>(std::clamp<int>(values_.temperature, kSunLeastTemperature,
                                                             kSunMostTemperature)),
                   nullptr);
  std::int32_t match = -1;
  for (std::uint32_t t = 0; t < 12; ++t)
    if (AsciiEqualNoCase(LanguageText(5615 + t), values_.str_preset)) match = static_cast<std::int32_t>(t);
  // showing_ is a plain flag, not a counter, and ShowTemperature leaves it false. It is therefore
  // dropped before such a call and raised again for the next stretch of changes.
  showing_ = false;
  // A stored text that matches no preset in the current language is treated as a free temperature,
  // on row 0.
  if (match < 0) {
    ShowTemperature();
  } else {
    showing_ = true;
    if (zolBaseListControl* c = ListOf(173)) c->SetSelection(match);
    showing_ = false;
  }
  EnableColourSource();
  showing_ = true;
  ShowNumber(158, values_.intensity);
  // Units 5, 6 and 7 give rows 0, 1 and 2; a value outside them goes to the nearest row.
  if (zolBaseListControl* c = ListOf(160)) c->SetSelection(std::clamp<int>(values_.intensity_units - 5, 0, 2));
  if (zolControl* c = FindControlById(values_.automatic_intensity ? 155 : 156)) c->SetRadioCheck(1);
  for (std::int32_t id : {157, 158, 159, 160}) EnableControl(id, values_.automatic_intensity ? 0 : 1);
  if (auto* c = dynamic_cast<zolCheckBtnControl*>(FindControlById(161))) c->SetChecked(values_.use_sky_type ? 1 : 0);
  if (zolBaseListControl* c = ListOf(164)) c->SetSelection(0);
  showing_ = false;
  // This matches the list selection made just above, and the captions were built for parameter 0,
  // so only the number and the slider still need filling.
  sky_ = 0;
  ShowSkyParameter();
  for (std::int32_t id = 162; id <= 170; ++id) EnableControl(id, values_.use_sky_type ? 1 : 0);
}

void zolSunLightSettingsDlgC::RunColourChooser() {
  RGBColor chosen = values_.custom_sun_color;
  // When the chooser returns false the colour stays unchanged.
  if (!ChooseColorDialog(-1, &chosen, GetSysObj())) return;
  // UpdateSunColor would overwrite this choice under the computed source; EnableColourSource
  // enables the button only for the custom one.
  values_.custom_sun_color = chosen;
  UpdateSunColor();
}

void zolSunLightSettingsDlgC::PaintScale() {
  const plat::Dc dc = plat::GetDC(GetSysObj());
  if (!dc) return;
  const zolRect& r = scaleRect_;
  const int width = std::max(1, static_cast<int>(r.right - r.left));
  for (int x = 0; x < width; ++x) {
    // Each column is one pixel wide. Multiplying before dividing matters in integers, as x / width
    // alone would be 0 in every column. The first column has the least temperature, and the last
    // stays just below the greatest.
    const int kelvin = kSunLeastTemperature + (kSunMostTemperature - kSunLeastTemperature) * x / width;
    const RGBColor c = SunTemperatureColour(kelvin);
    plat::FillRect(dc, {r.left + x, r.top, r.left + x + 1, r.bottom}, {plat::FillKind::Solid, plat::Rgb(c.r, c.g, c.b), 0});
  }
  plat::ReleaseDC(GetSysObj(), dc);
}

void zolSunLightSettingsDlgC::PaintSwatch() {
  if (!GetSysObj()) return;
  PaintScale();
  // The scale is drawn for every source, but the swatch is left out when the colour comes from the
  // temperature.
  if (!values_.automatic_sun_color && !values_.by_color) return;
  const RGBColor c = values_.automatic_sun_color ? swatch_ : values_.custom_sun_color;
  const plat::Dc dc = plat::GetDC(GetSysObj());
  if (!dc) return;
  const zolRect& r = swatchRect_;
  // The whole rectangle is filled black and then covered one pixel further in, which leaves a
  // black frame one pixel wide. The right and bottom bounds are exclusive, hence the + 1.
  plat::FillRect(dc, {r.left, r.top, r.right + 1, r.bottom + 1}, {plat::FillKind::Solid, plat::Rgb(0, 0, 0), 0});
  plat::FillRect(dc, {r.left + 1, r.top + 1, r.right, r.bottom}, {plat::FillKind::Solid, plat::Rgb(c.r, c.g, c.b), 0});
  plat::ReleaseDC(GetSysObj(), dc);
}
