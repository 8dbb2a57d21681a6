#pragma once
// The one notification sent after a change of the layer table, and the
// window side of the program that the layer table talks to.
#include <cstdint>

#include "cad_entities/core/Pen.h"

class ViewData;

// Kinds of change.
constexpr short kLayerCreated = 1;
constexpr short kLayerDeleted = 2;
constexpr short kLayerEdited = 4;
constexpr short kLayerShownChanged = 8;
constexpr short kLayersLocked = 16;
constexpr short kLayersUnlocked = 32;
constexpr short kLayerManagerChange = 64;
constexpr short kLayerManagerRefresh = 128;
constexpr short kLayerSelectableChanged = 512;

// What one kind of change refreshes.
struct LayerChangeEffects {
  short kind = 0;
  bool unselectHidden = false;
  bool refreshEntities = false;
  short selectMaskCode = 0;
  // -1: the Edit Object dialog is left alone.
  short editDialogFlag = -1;
  bool layerManager = false;
  bool modified = false;
};

LayerChangeEffects LayerChangeEffectsOf(short kind, bool total);

// The drawing windows, views and explorer as the layer table sees them. The
// default does nothing, which is right while no drawing window exists.
class LayerHost {
 public:
  virtual ~LayerHost() = default;
  // After every notification: marks the document modified when asked,
  // refreshes the selection mask and Edit Object dialogs, the Layer Manager
  // when asked and the window's layer controls.
  virtual void LayerTableChanged(const LayerChangeEffects& /*effects*/) {}
  virtual void LeaveDrawingViewEditing() {}
  virtual void DeselectAll() {}
  virtual void RunViewCommand(short /*command*/) {}
  virtual void RefreshScreenExtents() {}
  virtual void DesignExplorerNotify(short /*code*/) {}
  // The current drawing view's parameters; false when there is no view.
  virtual bool GetCurrentView(ViewData& /*out*/) { return false; }
  // Makes the stored user view current and gives it the parameters.
  virtual bool RestoreView(const ViewData& /*view*/, bool /*redraw*/) { return false; }
  // The colour palette: an entry's colour, and the index of a colour (-1
  // when absent). Without a palette no index resolves.
  virtual bool PaletteColor(int /*index*/, RGBColor* /*out*/) { return false; }
  virtual int FindPaletteColor(RGBColor /*color*/) { return -1; }
  // Shows a pen in the pen controls of the tool palettes.
  virtual void ShowPen(const Pen& /*pen*/) {}
  // Asks for a layer in the Change Layer dialog under the title, *layer
  // preselected; false (the layer unchanged) when the user cancels or no
  // dialog can run.
  virtual bool ChooseLayer(const char* /*title*/, std::uint16_t* /*layer*/) { return false; }
};

// Never null; a null host puts the default back.
LayerHost& GetLayerHost();
void SetLayerHost(LayerHost* host);

void NotifyLayerChange(short kind, bool total);

// While one lasts, layer notifications are gathered and sent as one when the
// outermost ends (an import making thousands of layers refreshes the windows
// once, not once a layer). Batches nest.
class LayerNotifyBatch {
 public:
  LayerNotifyBatch();
  ~LayerNotifyBatch();
  LayerNotifyBatch(const LayerNotifyBatch&) = delete;
  LayerNotifyBatch& operator=(const LayerNotifyBatch&) = delete;
};

// The effects of two notifications sent as one.
LayerChangeEffects MergedLayerChangeEffects(const LayerChangeEffects& a, const LayerChangeEffects& b);

// While one lives, layer changes are passing ones (an export showing each
// page's layers in turn): entities shown again still build what they show,
// but neither the selection, nor the document's modified mark, nor the
// window's layer controls hear of them. Nested holds count.
class PassingLayerChanges {
 public:
  PassingLayerChanges();
  ~PassingLayerChanges();
  PassingLayerChanges(const PassingLayerChanges&) = delete;
  PassingLayerChanges& operator=(const PassingLayerChanges&) = delete;
};
void RefreshVisibleEntities();
