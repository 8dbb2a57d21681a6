#pragma once
// The rows of the selection mask and the three pick filters they edit: the
// kind filter and the colour filter of the selection set's mask, and each
// layer's pickable bit. Kept apart from the dialog so that the main loop's
// reset and the refresh after every change run without it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cad_entities/core/LayerItem.h"

namespace selectmask {

constexpr int kKindRows = 20;
constexpr int kKinds = 41;
constexpr int kColorRows = 513;
// The row of colours that the palette does not hold.
constexpr int kOutsidePaletteRow = 512;
// Refresh and shown-state flags.
constexpr int kKindsFlag = 1, kLayersFlag = 2, kColorsFlag = 4, kForceFlag = 8;
// Layers are listed from the walk over the user layers.
constexpr int kListedLayers = kUserLayers;

struct KindRow {
  std::string text;
  std::uint16_t previousShown = 1;
  std::uint16_t shown = 1;
  std::uint16_t selected = 1;
};

struct ColorRow {
  std::uint16_t previousShown = 1;
  std::uint16_t shown = 1;
};

struct Rows {
  std::array<KindRow, kKindRows> kinds;
  std::array<ColorRow, kColorRows> colors;
};

// The one set of rows; the texts are fetched by InitRows.
Rows& TheRows();
// Every row shown and selected, the kind texts fetched, and every layer of
// the current table listed (previous state not).
void InitRows();

// The kind row an entity kind belongs to; kinds outside 0..40 none (-1).
int KindRowOf(int kind);
// The text id of a kind row.
std::uint32_t KindRowTextId(int row);
// The text of a colour row: the palette entry's name, or the outside row's.
std::string ColorRowText(int row);

// Works out which rows, layers and colours the lists show (flags 1, 2, 4);
// with showUsedOnly only those that visible entities of the current
// list use, else all.
void ComputeShownStates(int flags, bool showUsedOnly);
bool KindRowsChanged();
bool LayersChanged();
bool ColorRowsChanged();

// A kind row is selected when any of its kinds is pickable.
void ReadKindSelection();
// The kinds of each shown row take that row's state; the kinds of hidden
// rows keep theirs.
void ApplyKindRows(const std::array<bool, kKindRows>& selected);
// Each listed layer (0xFFFF skipped) takes its state; one layer-change
// notice follows when a bit changed. True when one did.
bool ApplyLayerStates(const std::vector<std::pair<LayerId, bool>>& states);
// The shown colour rows, in order, take the states.
void ApplyColorRows(const std::vector<bool>& selected);

// Every kind, layer and colour pickable (or none); one layer-change notice
// when a layer's bit changed.
void SetAllPickable(bool on);
// Whether nothing is masked out: every kind, colour and layer pickable.
bool FiltersFull();

}  // namespace selectmask
