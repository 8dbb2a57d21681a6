#include "dialogs/PenStyleForm.h"

#include <cmath>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/PenStyles.h"
#include "display/view/ColorPalette.h"
#include "drafting/PenWeights.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kPenStyleFormTextCaption = 5075;
constexpr std::uint32_t kTextChangeStyle = 9822;
constexpr std::uint32_t kTextTableFull = 9823;
constexpr float kWeightTolerance = 1e-4f;
constexpr int kWeightNameSize = 64;

std::vector<PenStyleForm::ColorRow> PaletteRows() {
  std::vector<PenStyleForm::ColorRow> rows;
  if (!ColorPalette::Exists()) return rows;
  for (int i = 0; i < ColorPalette::ListCount(); ++i) {
    const ColorPalette::Entry* entry = ColorPalette::Get(i);
    if (!entry) break;
    rows.push_back({entry->name.empty() ? ColorPalette::ColorName(entry->color, 0) : entry->name, entry->color});
  }
  return rows;
}

// The pen weight table's named widths, up to the first one missing; each
// row stores the width its name gives.
std::vector<PenStyleForm::WeightRow> WeightRows() {
  std::vector<PenStyleForm::WeightRow> rows;
  for (std::int16_t id = 1; id <= PEN_MAX_WTS; ++id) {
    char name[kWeightNameSize] = {};
    if (!GetPenWeightName(id, name, sizeof name)) break;
    rows.push_back({name, -GetPenWeightValue(id)});
  }
  return rows;
}

// Every entity that follows the style, and the default pen, take its values
// again; the entities in one undo step.
void ReapplyStyle(int index) {
  if (gEntList) {
    UndoManager* undo = gUndo;
    bool grouped = false;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      EntData* x = e->GetEnt();
      if (!x || x->Header.Pen.GetStyleIndex() != index) continue;
      if (!grouped && undo) grouped = undo->BeginGroup(LanguageText(kTextChangeStyle).c_str(), 1);
      if (grouped) undo->RecordChange(x);
      x->Draw(0);
      x->Header.Pen.SetStyle(x, index);
      x->Draw(1);
    }
    if (grouped) undo->CloseGroup();
  }
  if (globals && globals->DefaultPen.GetStyleIndex() == index) globals->DefaultPen.SetStyle(nullptr, index);
}

}  // namespace

PenStyleForm::PenStyleForm(int number) : styleNumber(number), colors(PaletteRows()), weights(WeightRows()) {
  if (!gPenStyles) return;
  int index = 0;
  if (styleNumber > 0)
    index = gPenStyles->GetDefinedCount() + styleNumber;
  else if (globals)
    index = globals->DefaultPen.GetStyleIndex();
  const PenStyle* style = index > 0 ? gPenStyles->GetStyle(index) : nullptr;
  if (!style) return;
  if (styleNumber > 0) name = style->name;
  patternRow = style->pattern < kPatterns ? style->pattern : kNoRow;
  scale = style->scale;
  weightRow = WeightRowOf(style->weight);
  colorRow = kNoRow;
  for (std::size_t i = 0; i < colors.size(); ++i)
    if (colors[i].color == style->color) {
      colorRow = static_cast<int>(i);
      break;
    }
  // A colour the palette does not offer stays offered, so that editing
  // other values keeps it.
  if (colorRow == kNoRow) {
    colors.push_back({ColorPalette::ColorName(style->color, 0), style->color});
    colorRow = static_cast<int>(colors.size()) - 1;
  }
}

int PenStyleForm::WeightRowOf(float weight) const {
  if (!(weight < 0)) return kNoRow;
  for (std::size_t i = 0; i < weights.size(); ++i)
    if (std::fabs(weights[i].weight - weight) < kWeightTolerance) return static_cast<int>(i);
  return kNoRow;
}

bool PenStyleForm::Apply() {
  if (name.empty() || !gPenStyles) return false;
  if (colorRow < 0 || colorRow >= static_cast<int>(colors.size())) return false;
  if (weightRow < 0 || weightRow >= static_cast<int>(weights.size())) return false;
  if (patternRow < 0 || patternRow >= kPatterns) return false;
  const auto single = static_cast<float>(scale);
  if (!std::isfinite(single) || !(single > 0)) return false;
  const RGBColor color = colors[static_cast<std::size_t>(colorRow)].color;
  const float weight = weights[static_cast<std::size_t>(weightRow)].weight;
  const auto pattern = static_cast<std::uint8_t>(patternRow);
  if (styleNumber > 0) {
    if (!gPenStyles->ChangeUserStyle(styleNumber, name, color, weight, pattern, single)) return false;
    ReapplyStyle(gPenStyles->GetDefinedCount() + styleNumber);
    return true;
  }
  if (!gPenStyles->AddUserStyle(name, color, weight, pattern, single)) {
    ShowMessageBox(kMessageBoxInformation, LanguageText(kTextTableFull).c_str(),
                   LanguageText(kPenStyleFormTextCaption).c_str());
    return false;
  }
  return true;
}
