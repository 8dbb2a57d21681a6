// The drawing-view palette: its building, its command loop and the view
// builder that Model To Sheet is given.
#include <cmath>

#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/commands/ModelToSheet.h"
#include "drafting/TextClass.h"
#include "drafting/tools/AuxViewTools.h"
#include "drafting/views/AuxViewClass.h"
#include "drafting/views/AuxViewSheetFit.h"
#include "ui/commands/MainPalette.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolInput.h"
#include "ui/commands/ToolPaletteBuild.h"
#include "windows/system/ShellGlobals.h"

PopUpClass* gAuxViewPalette = nullptr;
AuxViewClass* gLastAuxView = nullptr;
char gAuxViewLabel[kAuxViewLabelSize] = "A";
short gRubberCorner[2] = {-1, -1};
double gDetailFactor = 2.0;
double gLastDetailRadius = -1.0;
std::uint8_t& gSectionKind = LastSectionSelect;
short gSectionLineActive = 0;
short AuxViewsInUse = 0;

namespace {

constexpr short kWindowSlot = 8;  // the Window menu's "Sheet Tools" item
constexpr std::uint32_t kPaletteTitle = 4557;
// Fitted views fill 85 % of their frames.
constexpr double kSheetFitMargin = 0.85;

constexpr ToolPaletteItem kItems[] = {
    {304, 4558, 4561, "Model To Sheet"}, {166, 4559, 4562, "Drawing"}, {165, 4025, 4573, "Auxiliary"},
    {135, 4024, 4574, "Section"},        {171, 4023, 4572, "Detail"},  {172, 4560, 4563, "Regen Views"},
};

bool Registered(PopUpClass* palette) {
  PopUpClass* found = nullptr;
  return palette && PopUpClass::Find(kAuxViewPaletteGroup, &found) && found == palette;
}

// Model To Sheet's view settings on one view of the layout, then its content
// and frame.
bool BuildSheetView(EntData* entity, const SheetSetup& setup, double lengthFactor) {
  auto* view = dynamic_cast<AuxViewClass*>(entity);
  if (!view) return false;
  const double factor = setup.ZoomExtents ? 1.0 : setup.Scale;
  if (factor > 0 && std::isfinite(factor)) view->data.Scale *= factor;
  view->data.Mode = static_cast<std::int16_t>(setup.Method);
  view->data.ShowFrame = 1;
  (void)lengthFactor;
  // Otherwise the view keeps the passes and pen styles the layout gave it.
  if (setup.ApplySettings) {
    view->data.Pass2Mode = static_cast<std::int16_t>(setup.ShadedMode);
    view->data.Pass1Mode = static_cast<std::int16_t>(setup.WireframeMode);
    // A view shown in hidden line is its edges alone, in the line mode
    // chosen (the method's own when the line pass is off): no shaded
    // picture under them.
    if (AuxMode::IsHiddenLine(setup.Method)) {
      view->data.Pass2Mode = AuxMode::kNone;
      if (!AuxMode::IsHiddenLine(view->data.Pass1Mode)) view->data.Pass1Mode = static_cast<std::int16_t>(setup.Method);
    }
    const std::int32_t styles[5] = {setup.VisibleStyle, setup.HiddenStyle, setup.HolesStyle, setup.TangentStyle,
                                    setup.OutlineStyle};
    for (int i = 0; i < 5; ++i)
      view->data.LineStyles[static_cast<std::size_t>(i)] =
          styles[i] == 1 ? std::uint8_t{255} : static_cast<std::uint8_t>(styles[i] & 0xFF);
  }
  if (!view->RegenerateBothPasses(setup.ZoomExtents ? 0 : 1)) return false;
  if (setup.ZoomExtents) {
    // The layout's frame stays where the layout put it: the content is
    // scaled into it, never the frame grown around the content.
    view->ScaleToFit(kSheetFitMargin);
    view->CentreOnContent(0);
    view->ComputeExtents(17);
  } else {
    view->FitFrameToContent();
  }
  view->FitCameraToFrame();
  return true;
}

}  // namespace

void InstallAuxViewSheetHooks() {
  SheetHooks hooks;
  hooks.buildView = BuildSheetView;
  hooks.fitViews = [](const std::vector<EntData*>& entities, const SheetBox& area, const std::vector<SheetBox>& keepOut) {
    std::vector<AuxViewClass*> views;
    for (EntData* e : entities)
      if (auto* view = dynamic_cast<AuxViewClass*>(e)) views.push_back(view);
    FitSheetViews(views, area, keepOut, kSheetFitMargin);
  };
  // The layout's title block texts are filled in through them.
  hooks.getText = [](EntData* entity, std::string* out) {
    auto* text = dynamic_cast<TextClass*>(entity);
    if (!text || !out) return false;
    *out = text->GetText();
    return true;
  };
  hooks.setText = [](EntData* entity, const std::string& value) {
    if (auto* text = dynamic_cast<TextClass*>(entity)) text->SetText(value);
  };
  SetSheetHooks(std::move(hooks));
}

void BuildAuxViewPalette() {
  SetAuxViewLabel("A");
  if (!Registered(gAuxViewPalette)) {
    gAuxViewPalette = PopUpClass::Create(3, 6, 1, 1, 132, 100);
    if (!gAuxViewPalette) return;
    gAuxViewPalette->SetButtonSize(0, 30, 24);
    gAuxViewPalette->SetMenuId(kAuxViewPaletteGroup);
    for (const ToolPaletteItem& item : kItems)
      gAuxViewPalette->AddTool(item.icon, LanguageText(item.title).c_str(), LanguageText(item.tip).c_str(),
                               item.name);
    gAuxViewPalette->Title = LanguageText(kPaletteTitle);
    gAuxViewPalette->EnglishTitle = "AuxView";
    gAuxViewPalette->Layout(0);
  }
  if (globals && gAuxViewPalette->WindowId) globals->PaletteWindow[kWindowSlot - 1] = gAuxViewPalette->WindowId;
  InstallAuxViewSheetHooks();
}

void RunAuxViewPalette() {
  PopUpClass* palette = Registered(gAuxViewPalette) ? gAuxViewPalette : nullptr;
  while (ToolChanged == 0 && QuitRequested == 0) {
    const short item = palette ? palette->Selection : static_cast<short>(kDrawingItem);
    switch (item) {
      case kModelToSheetItem: ModelToSheetTool(); break;
      case kDrawingItem: AuxViewTool(); break;
      case kAuxiliaryItem: AuxiliaryViewTool(); break;
      case kSectionItem: SectionViewTool(); break;
      case kDetailItem: DetailViewTool(); break;
      case kRegenViewsItem: RegenAuxViewsTool(); break;
      default: WaitForToolChange(); break;
    }
    if (palette) palette->WaitNextTool();
    // The two commands run once; the main palette's selection tool follows.
    if (item == kModelToSheetItem || item == kRegenViewsItem) SelectMainTool();
    if (!palette) break;
  }
}
