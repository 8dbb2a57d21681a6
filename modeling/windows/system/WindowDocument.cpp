#include "windows/system/WindowDocument.h"

#include <cstdint>
#include <new>
#include <utility>

#include "base/DocumentVariables.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/SheetViews.h"
#include "base/LanguageText.h"
#include "display/view/ModelWindowData.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "preferences/DrawingPrefs.h"
#include "preferences/ViewPrefs.h"
#include "undo/UndoManager.h"

namespace {

constexpr const char* kDimensionLayerName = "Dimension";
constexpr std::uint32_t kViewNameText = 563;
// The box a new window view shows until it is fitted to the model.
constexpr double kDefaultBoxMin = 0.0, kDefaultBoxMax = 1000.0;
WindowDocument::MemberProbe gProbe = nullptr;
// The document whose members the globals point at now: the drawing view
// being edited belongs to it.
const WindowDocument* gPublished = nullptr;

template <typename T, typename... Args>
T* Make(int member, Args&&... args) {
  if (gProbe && !gProbe(member)) return nullptr;
  return new (std::nothrow) T(std::forward<Args>(args)...);
}

}  // namespace

WindowDocument::WindowDocument() = default;

void WindowDocument::SetMemberProbe(MemberProbe probe) { gProbe = probe; }

WindowDocument::~WindowDocument() { Release(); }

void WindowDocument::Release() {
  Withdraw();
  // Undo may still own entities that were deleted from the list.
  undo.reset();
  views.reset();
  view.reset();
  variables.reset();
  entities.reset();
  layers.reset();
  workPlane.reset();
}

bool WindowDocument::Create(short width, short height) {
  workPlane.reset(Make<CPClass>(0, PlaneSubType::kGlobal));
  entities.reset(Make<EntListClass>(1));
  layers.reset(Make<LayerClass>(2, true, false));
  undo.reset(Make<UndoManager>(3));
  views.reset(Make<DocumentViews>(4));
  view.reset(Make<ViewClass>(5));
  variables.reset(Make<EquationList>(6));
  if (!workPlane || !entities || !layers || !undo || !views || !view || !variables) {
    // Nothing half made stays behind.
    Release();
    return false;
  }
  view->name = LanguageText(kViewNameText);
  view->windowMin = {kDefaultBoxMin, kDefaultBoxMin, 0};
  view->windowMax = {kDefaultBoxMax, kDefaultBoxMax, 0};
  if (width > 0 && height > 0) {
    view->SetScreenRect(0, width, 0, height);
    view->ShowOriginAtScale(ViewPrefs().ModelStartScale);
  }
  // Every document has the standard views and starts showing the top one.
  CreateStandardViewsFor(views.get(), view.get(), CurrentGeneralPrefs().AerospaceViewDefs != 0 ? 1 : 0);
  // The plane was made while another document's table may have been current.
  workPlane->Header.LayerId = static_cast<short>(layers->CurrentLayerId());
  LayerId dimension = layers->FindLayerByName(kDimensionLayerName, true, kNoLayer);
  if (dimension == kNoLayer) dimension = layers->CreateLayer(kDimensionLayerName, kRootLayer, false);
  layers->SetDimensionLayer(dimension);
  return true;
}

void WindowDocument::Publish() const {
  // The drawing view being edited stays with its document: another
  // document's drawing and picking never map through it.
  if (globals && gPublished != this) {
    if (gPublished) gPublished->editedView = globals->ActiveAuxView;
    globals->ActiveAuxView = editedView;
    editedView = nullptr;
    // The box of the model (the views' depth range) is measured again on
    // this document's own entities: another document's box would cut the
    // parts of a larger model off the view.
    globals->ModelBoundsValid = 0;
    globals->ExtentsChanged = 1;
  }
  gPublished = this;
  gWorkPlane = workPlane.get();
  gEntList = entities.get();
  gLayers = layers.get();
  gUndo = undo.get();
  SetCurrentDocumentViews(views.get());
  gWinView = view.get();
  gCurView = view.get();
  // While a drawing view is edited, drawing and picking map through its
  // camera (leaving the window ends the editing).
  if (globals && globals->ActiveAuxView)
    if (ViewClass* camera = GetSheetView(static_cast<EntData*>(globals->ActiveAuxView))) gCurView = camera;
  gVarList = variables.get();
}

void WindowDocument::Withdraw() const {
  if (gPublished == this) {
    gPublished = nullptr;
    if (globals) globals->ActiveAuxView = nullptr;
  }
  editedView = nullptr;
  if (gWorkPlane && gWorkPlane == workPlane.get()) gWorkPlane = nullptr;
  if (gEntList && gEntList == entities.get()) gEntList = nullptr;
  if (gLayers && gLayers == layers.get()) gLayers = nullptr;
  if (gUndo && gUndo == undo.get()) gUndo = nullptr;
  if (IsCurrentDocumentViews(views.get())) SetCurrentDocumentViews(nullptr);
  if (view && gWinView == view.get()) gWinView = nullptr;
  if (view && gCurView == view.get()) gCurView = nullptr;
  if (variables && gVarList == variables.get()) gVarList = nullptr;
}
