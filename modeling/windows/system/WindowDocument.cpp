#include "windows/system/WindowDocument.h"

#include <new>

#include "base/MenuState.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "display/view/ModelWindowData.h"
#include "undo/UndoManager.h"

namespace {

constexpr const char* kDimensionLayerName = "Dimension";

}  // namespace

WindowDocument::WindowDocument() = default;

WindowDocument::~WindowDocument() { Release(); }

void WindowDocument::Release() {
  Withdraw();
  // Undo may still own entities that were deleted from the list.
  undo.reset();
  views.reset();
  entities.reset();
  layers.reset();
  workPlane.reset();
}

bool WindowDocument::Create() {
  workPlane.reset(new (std::nothrow) CPClass(PlaneSubType::kGlobal));
  entities.reset(new (std::nothrow) EntListClass);
  layers.reset(new (std::nothrow) LayerClass(true, false));
  undo.reset(new (std::nothrow) UndoManager);
  views.reset(new (std::nothrow) DocumentViews);
  if (!workPlane || !entities || !layers || !undo || !views) return false;
  // The plane was made while another document's table may have been current.
  workPlane->Header.LayerId = static_cast<short>(layers->CurrentLayerId());
  LayerId dimension = layers->FindLayerByName(kDimensionLayerName, true, kNoLayer);
  if (dimension == kNoLayer) dimension = layers->CreateLayer(kDimensionLayerName, kRootLayer, false);
  layers->SetDimensionLayer(dimension);
  return true;
}

void WindowDocument::Publish() const {
  gWorkPlane = workPlane.get();
  gEntList = entities.get();
  gLayers = layers.get();
  gUndo = undo.get();
  SetCurrentDocumentViews(views.get());
  MenuRefreshForDocument();
}

void WindowDocument::Withdraw() const {
  if (gWorkPlane && gWorkPlane == workPlane.get()) gWorkPlane = nullptr;
  if (gEntList && gEntList == entities.get()) gEntList = nullptr;
  if (gLayers && gLayers == layers.get()) gLayers = nullptr;
  if (gUndo && gUndo == undo.get()) gUndo = nullptr;
  if (IsCurrentDocumentViews(views.get())) SetCurrentDocumentViews(nullptr);
}
