#include "PaletteStartup.h"

#include <memory>
#include <vector>

#include "acis/AcisKernel.h"
#include "acis/KernelNotices.h"
#include "base/Log.h"
#include "base/zolTimer.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/commands/CPMenu.h"
#include "cad_entities/core/commands/EntryBarBinding.h"
#include "cad_entities/core/SketchState.h"
#include "cad_entities/core/commands/SketchMode.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CurveConversions.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/curves/SplineImport.h"
#include "cad_entities/curves/tools/CircleTools.h"
#include "cad_entities/curves/tools/CornerTools.h"
#include "cad_entities/curves/tools/CurveUtilTools.h"
#include "cad_entities/curves/tools/EllipseTools.h"
#include "cad_entities/curves/tools/LineTools.h"
#include "cad_entities/curves/tools/MeshTools.h"
#include "cad_entities/curves/tools/PointTools.h"
#include "cad_entities/curves/tools/NewSketchStart.h"
#include "cad_entities/curves/tools/SketchPalette.h"
#include "cad_entities/core/light_tools/LightTools.h"
#include "dimensions/tools/DimensionTools.h"
#include "ui/commands/ToolInput.h"
#include "windows/PaletteHomes.h"
#include "cad_entities/curves/tools/SplineTools.h"
#include "cad_entities/curves/tools/TrimTools.h"
#include "cad_entities/solids/FeaturePlacements.h"
#include "cad_entities/solids/SheetOrientation.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidHoldLine.h"
#include "cad_entities/solids/tools/AssemblyTools.h"
#include "cad_entities/solids/tools/HoleTool.h"
#include "cad_entities/solids/tools/SolidDispatch.h"
#include "cad_entities/solids/tools/SolidFeatureEdit.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/nurbs/MatchSurfaces.h"
#include "cad_entities/surfaces/tools/SurfacePalettes.h"
#include "drafting/tools/AuxViewTools.h"
#include "drafting/tools/PolygonTools.h"
#include "drafting/tools/SymbolTools.h"
#include "drafting/tools/TextTools.h"
#include "drafting/bom/BomTable.h"
#include "misc/duplicate_tools/DuplicateTools.h"
#include "misc/transform/FeatureArrays.h"
#include "misc/transform/LinkedCopies.h"
#include "display/DrawUtil.h"
#include "misc/transform/XformEntities.h"
#include "rurarivadev/RenderEntityMaterials.h"
#include "rurarivadev/RenderLineWidth.h"
#include "misc/xform_tools/XformTools.h"
#include "ui/commands/MainPalette.h"
#include "ui/commands/PaletteAreas.h"
#include "ui/commands/PaletteHover.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolPictures.h"

zolTimer* ToolTipTimer = nullptr;

namespace {

// The sketch palette's Sketch Mode item: outside sketch mode a sketch is
// started on the selection, a pick or the work plane and entered; in sketch
// mode the item waits for the next tool.
void RunSketchModeTool() {
  if (!SketchModeActive()) {
    if (EntData* sketch = StartNewSketch(1)) EditSketchOf(sketch);
    if (SketchModeActive()) return;
  }
  WaitForToolChange();
}

constexpr std::uint32_t kToolTipDelayTenths = 8;

// The other areas' palettes, in the order they are built.
constexpr PaletteArea kToolAreas[] = {
    PaletteArea::Selection,    PaletteArea::LineTools,      PaletteArea::PointTools,   PaletteArea::CircleTools,
    PaletteArea::ArcTools,     PaletteArea::EllipseTools,   PaletteArea::SplineTools,  PaletteArea::CornerTools,
    PaletteArea::CurveUtilities, PaletteArea::DrawingViews, PaletteArea::Assembly,     PaletteArea::TrimTools,
    PaletteArea::Transforms,   PaletteArea::TextTools,      PaletteArea::DimensionTools, PaletteArea::PolygonTools,
    PaletteArea::Symbols,      PaletteArea::ShowHide,
};

}  // namespace

int ToolTipTimerFired(std::int32_t code) { return PaletteToolTipTimerFired(code); }

void BuildAllPalettes() {
  if (globals) {
    globals->CommandGroup = kMainPaletteGroup;
    globals->CommandItem = 0;
    globals->SetPaletteActivateHook(OnPaletteDoubleClick);
  }
  if (!BuildMainToolPalette()) Log::Warning("The main tool palette could not be laid out.");
  SetPaletteAreaBuilder(PaletteArea::Surfaces, [](short flag) {
    if (flag) RegisterSurfaceToolPopups();
  });
  RunPaletteAreaBuilder(PaletteArea::Surfaces, 1);
  SetPaletteAreaBuilder(PaletteArea::Solids, [](short flag) {
    if (flag) RegisterSolidToolPopups();
  });
  RegisterXformTools();
  SetFeatureArrayRegenerator([](SolidClass* array) { return array->Rebuild() > 0; });
  SetSheetReversedQuery(IsSheetTurnedOver);
  RunPaletteAreaBuilder(PaletteArea::Solids, 1);
  // The sketch palette stands beside the main palette from the start, with
  // its Sketch Mode and Animate items, so that a sketch can be started.
  ShowSketchPalette(false);
  SetSketchModePaletteShow(ShowSketchPalette);
  SetSketchPaletteHooks({RunSketchModeTool, nullptr});
  RunPaletteAreaBuilder(PaletteArea::PenPalettes, 1);
  CreateToolPalettes();
  BuildPlaneSubmenus();
  SetKernelNoticeHook([](short style, int textId, const char* text) {
    if (text)
      ShowStatusMessage(style, 0, text);
    else
      ShowStatusText(style, textId);
  });
  SetSplineImportNoticeHook([](short type, std::uint8_t flags, const char* text) {
    ShowStatusMessage(type, flags, text);
  });
  SetGuideCrossingsHook(CurvePlaneCrossings);
  // A kernel that does not start is reported by the bridge; the program runs on without it.
  KernelStart();
  RunPaletteAreaBuilder(PaletteArea::ViewTools, 1);
}

void CreateToolPalettes() {
  SetPaletteAreaBuilder(PaletteArea::LineTools, [](short flag) {
    if (!flag) return;
    RegisterLineToolPopup();
    RegisterPointToolPopup();
  });
  SetPaletteAreaBuilder(PaletteArea::CircleTools, [](short flag) {
    if (flag) RegisterCircleToolPopups();
  });
  SetPaletteAreaBuilder(PaletteArea::Assembly, [](short flag) {
    if (flag) RegisterAssemblyToolPopup();
  });
  SetPaletteAreaBuilder(PaletteArea::ArcTools, [](short flag) {
    if (flag) RegisterArcToolPopup();
  });
  SetPaletteAreaBuilder(PaletteArea::EllipseTools, [](short flag) {
    if (flag) RegisterEllipseToolPopup();
  });
  SetPaletteAreaBuilder(PaletteArea::CurveUtilities, [](short flag) {
    if (flag) RegisterCurveUtilPopup();
  });
  SetPaletteAreaBuilder(PaletteArea::TextTools, [](short flag) {
    if (flag) RegisterTextToolPopup();
  });
  SetPaletteAreaBuilder(PaletteArea::PolygonTools, [](short flag) {
    if (flag) BuildPolygonPalette();
  });
  SetPaletteAreaBuilder(PaletteArea::Symbols, [](short flag) {
    if (flag) CreateSymbolPalette();
  });
  SetPaletteAreaBuilder(PaletteArea::DrawingViews, [](short flag) {
    if (flag) BuildAuxViewPalette();
  });
  SetPaletteAreaBuilder(PaletteArea::DimensionTools, [](short flag) {
    if (flag)
      BuildDimensionPalette();
    else
      DestroyDimensionStandards();
  });
  InstallDuplicateTools();
  SetEntryBarBinder(EntKind::kLine, [](EntData* e) { LineBar_BindLine(dynamic_cast<LineClass*>(e)); });
  SetEntryBarBinder(EntKind::kCircle, [](EntData* e) { ShowCircleBarForEntity(dynamic_cast<CircleClass*>(e)); });
  // Holes and posts placed on circles sit at their centres, also when a
  // model is rebuilt before any hole tool ran.
  SetCircleCentreHook([](EntData* e, Pt3D* centre) {
    auto* circle = dynamic_cast<CircleClass*>(e);
    return circle && circle->GetCenter(centre);
  });
  // Linked copies follow their sources from start-up on.
  InstallLinkedCopyRebuild();
  // Matched surfaces follow their inputs from start-up on.
  InstallMatchSurfaceBuilder();
  // Results of solid operations take their sources' material assignment.
  SetCopyRenderProps(RENU_CopyRenderPropsHook);
  // Rendered lines take their pen widths in the display's pixels.
  RND2_SetWidthToPixels(DrawUtil::WidthToPixels);
  // Bill-of-materials tables follow their parts.
  InstallBomTables();
  SetEntryBarBinder(EntKind::kPoint, [](EntData* e) { BindPointToEntryBar(dynamic_cast<PointClass*>(e)); });
  // A selected solid's feature (of the face picked on it) is edited in the
  // bar; a boss by its own tool's bar.
  SetEntryBarBinder(EntKind::kSolid, [](EntData* e) {
    auto* solid = dynamic_cast<SolidClass*>(e);
    if (!EditSolidFeature(solid)) BindHoleFeatureToBar(solid);
  });
  SetPaletteAreaBuilder(PaletteArea::SplineTools, [](short flag) {
    if (flag) RegisterSplineToolPopup();
  });
  SetPaletteAreaBuilder(PaletteArea::TrimTools, [](short flag) {
    if (flag) RegisterTrimToolPopup();
  });
  SetPaletteAreaBuilder(PaletteArea::CornerTools, [](short flag) {
    if (flag) CreateCornerPalette();
  });
  ToolTipTimer = new zolTimer(ToolTipTimerFired, 0);
  ToolTipTimer->OneShot = 1;
  ToolTipTimer->SetInterval(kToolTipDelayTenths);
  SetPaletteToolTipTimer(ToolTipTimer);
  for (const PaletteArea area : kToolAreas) RunPaletteAreaBuilder(area, 1);
  SetPaletteAreaBuilder(PaletteArea::Lights, [](short flag) { RegisterLightToolPopup(flag); });
  RunPaletteAreaBuilder(PaletteArea::Lights, 1);
  RunPaletteAreaBuilder(PaletteArea::TextArea, 1);
  PlacePalettesAtTheirHomes();
}

void DestroyToolPalettes() {
  if (ToolTipTimer) {
    SetPaletteToolTipTimer(nullptr);
    ToolTipTimer->Activate(0);
    delete ToolTipTimer;
    ToolTipTimer = nullptr;
  }
  bool mainDeleted = false;
  for (PopUpClass*& slot : PaletteTable) {
    PopUpClass* p = slot;
    slot = nullptr;
    mainDeleted = mainDeleted || p == MainPalette;
    delete p;
  }
  // A main palette that found no slot is not in the table but still owned here.
  if (!mainDeleted) delete MainPalette;
  MainPalette = nullptr;
  SurfacesPopup = nullptr;
  CurrentSketchState().SketchPalette = nullptr;
  RunPaletteAreaBuilder(PaletteArea::Lights, 0);
  RunPaletteAreaBuilder(PaletteArea::TextArea, 0);
  RunPaletteAreaBuilder(PaletteArea::DimensionTools, 0);
  FreeToolPictures();
}
