#pragma once
// Model To Sheet: a new layer preset, a numbered layer group for the sheet,
// the layout file read onto it with its title block filled in, and every
// drawing view of the layout set up on the selected entities; one undo group
// that is taken back whole when a view cannot be built.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/SheetSetup.h"
#include "drafting/views/AuxViewSheetFit.h"

class EntData;

// The parts that other layers supply; a missing view builder fails every
// view.
struct SheetHooks {
  // Fills the record; false when the user cancels. Default: the wizard.
  std::function<bool(SheetSetup& setup)> wizard;
  // Appends the layout's entities to the current list; false when it
  // cannot be read. Default: the layouts folder's model file.
  std::function<bool(const char* layout)> openLayout;
  // The whole text of a text entity; false for one without.
  std::function<bool(EntData* text, std::string* out)> getText;
  std::function<void(EntData* text, const std::string& value)> setText;
  // Applies the view settings of the record, generates the view's contents
  // and fits its frame; false when the contents cannot be built.
  std::function<bool(EntData* view, const SheetSetup& setup, double lengthFactor)> buildView;
  // With Fit: the built views fitted together inside the sheet's drawing
  // area, clear of what the layout drew there (its title block).
  std::function<void(const std::vector<EntData*>& views, const SheetBox& area, const std::vector<SheetBox>& keepOut)>
      fitViews;
};
void SetSheetHooks(SheetHooks hooks);
const SheetHooks& GetSheetHooks();

void InitSheetSetup(SheetSetup* setup);
void ModelToSheet();
std::string MakeUniquePresetName();
// Inches of one sheet unit of the document's unit.
double SheetUnitLength();
// Every text after the marker whose whole text is the key gets the value.
void ReplaceLayoutText(EntData* lastOld, const char* key, const char* value);
// Every entity after the marker goes on the layer; one drawn in the
// background colour gets the foreground colour.
void PutOnSheetLayer(EntData* lastOld, std::int16_t layer);
// The drawing views after the marker that are not deleted.
int CollectSheetViews(EntData* lastOld, std::vector<EntData*>* views);
// What the layout drew after the marker, drawing views aside: the box of it
// all (the sheet's border) and the box of each entity that is not a side
// of the border (the title block's lines and texts).
void SheetLayoutBoxes(EntData* lastOld, SheetBox* area, std::vector<SheetBox>* keepOut);
// Links the selected model entities to the view.
void LinkSelectionToView(EntData* view);
std::int16_t GroupHasBody(EntData* group);
std::int16_t SetupSheetViews(EntData* lastOld, SheetSetup* setup, std::int16_t* total);
// The sheet's numbered layer group with its Title Block, Dimensions and
// Drawing layers, each recorded in the open undo group; false when one
// cannot be made.
bool CreateSheetLayers(SheetSetup* setup);
// Appends the layout's entities to the current list (the hook's, else the
// layouts folder's file); false when it cannot be read.
bool OpenSheetLayout(const char* layout);
std::int16_t BuildSheet(EntData* lastOld, SheetSetup* setup, std::int16_t* total);
void RecordNewEntities(EntData* lastOld);
// A new sheet's layer preset: the layers as they are, kept under a new
// name, made current; its name. TakeBackSheetPreset returns to the earlier
// preset and drops the new one.
std::string BeginSheetPreset(std::string* previous);
void TakeBackSheetPreset(const std::string& previous, const std::string& preset);
// The sheet's layers alone are shown, its Drawing layer current, and the
// preset keeps it so: the model the views show is drawn in them, not on
// the sheet, and not printed with it.
void ShowSheetLayersAlone(const SheetSetup& setup);
