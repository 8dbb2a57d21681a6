#include "dialogs/zolPenStyleDropDownControl.h"

#include "base/LanguageText.h"
#include "cad_entities/core/PenStyles.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kTextNoStyle = 4776;
constexpr std::uint32_t kPenStyleDropDownControlTextFirstStyle = 5800;

}  // namespace

std::vector<PenStyleDropDownRow> PenStyleDropDownRows() {
  std::vector<PenStyleDropDownRow> rows{{LanguageText(kTextNoStyle), 0},
                                        {LanguageText(kPenStyleDropDownControlTextFirstStyle), 1}};
  if (!gPenStyles) return rows;
  for (int i = 2; i <= gPenStyles->GetCount(); ++i)
    if (const PenStyle* style = gPenStyles->GetStyle(i)) rows.push_back({style->name, i});
  return rows;
}

zolPenStyleDropDownControl::zolPenStyleDropDownControl(zolDialog* dialog, std::int32_t id, std::uint32_t flags,
                                                       const zolRect& rect, std::int32_t* boundIndex,
                                                       const char* fontFace, std::int16_t fontSize,
                                                       std::int16_t fontStyle)
    : zolDropDownControl(dialog, id, flags | kCtlItemData, rect) {
  if (dialog && sysObj && fontFace) SetFont(fontFace, fontSize, fontStyle);
  if (boundIndex) SetDataVariable(boundIndex);
}

zolPenStyleDropDownControl::~zolPenStyleDropDownControl() = default;

void zolPenStyleDropDownControl::HandleEvent(zolDialog* dialog, zolEvent* event) {
  if (event && event->reason == DLG_OPENED) FillItems();
  zolDropDownControl::HandleEvent(dialog, event);
}

void zolPenStyleDropDownControl::FillItems() {
  std::int32_t kept = 0;
  if (!GetSelectedData(&kept, nullptr)) kept = 0;
  ClearAll();
  for (const PenStyleDropDownRow& row : PenStyleDropDownRows()) AddItem(row.text.c_str(), row.index);
  std::int32_t found = -1;
  if (!FindItemData(kept, &found)) SetSelection(0);
}
