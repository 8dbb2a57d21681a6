#pragma once
// The layer table's host in the running program: the dialogs that follow
// layer changes and the Change Layer dialog.
#include "cad_entities/core/LayerNotify.h"

class ShellLayerHost : public LayerHost {
 public:
  void LayerTableChanged(const LayerChangeEffects& effects) override;
  bool ChooseLayer(const char* title, std::uint16_t* layer) override;
  // The Pen menu's marks show the pen a new current layer hands over.
  void ShowPen(const Pen& pen) override;
  void LeaveDrawingViewEditing() override;
  // The Layer Manager follows the table.
  void DesignExplorerNotify(short code) override;
  // The colour palette of the running program.
  bool PaletteColor(int index, RGBColor* out) override;
  int FindPaletteColor(RGBColor color) override;
  // The drawing window's view: what a layer preset keeps, and what it puts
  // back when it is chosen again.
  bool GetCurrentView(ViewData& out) override;
  bool RestoreView(const ViewData& view, bool redraw) override;
};
