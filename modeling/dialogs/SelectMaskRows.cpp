/*
 * Keeps the rows of the selection mask and carries them to and from the filters that selecting
 * uses. ComputeShownStates() decides which rows appear and remembers the previous answer, which
 * the functions ending in Changed then compare. Selections travel the other way: the Apply
 * functions write kinds and colours into gSelect's mask, and layers into the layers' own
 * selectable state. Kind and colour rows live in the one Rows object, while a layer's shown flags
 * sit on the layer item itself. Several entity kinds share a row, so kinds must go through
 * KindRowOf().
 */
#include "dialogs/SelectMaskRows.h"

#include <cstring>
#include <unordered_map>

#include "base/LanguageText.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerNotify.h"
#include "cad_entities/core/SelectSet.h"
#include "display/view/ColorPalette.h"

namespace selectmask {

namespace {

// The texts follow the row order. Row 19 gives 3510 + 19 = 3529, the id the outside-palette colour
// row uses as well, so one text serves both.
constexpr std::uint32_t kFirstKindText = 3510;
constexpr std::uint32_t kOutsidePaletteText = 3529;
// Every layer, at every depth, for the pickable bits.
constexpr int kAllLayers = kAllLayerKinds;

// Entity kind 0..40 to its row.
constexpr std::array<std::int8_t, kKinds> kRowOfKind = {
    19, 19, 8,  7,  9,  10, 11, 6,  0,  1,  2,  4,  5,  3,  19, 8,  5,  5,  19, 19, 19,
    13, 14, 19, 19, 15, 12, 19, 19, 19, 19, 17, 19, 11, 19, 19, 16, 18, 0,  0,  0};

// Null without a selection object; readers then treat everything as pickable and writers skip the
// mask.
SelectRequest* Mask() { return gSelect ? &gSelect->Mask : nullptr; }

template <class Fn>
void ForEachListedLayer(Fn fn) {
  if (!gLayers) return;
  // The next layer is looked up from id after fn has run, so fn may change a layer's state but
  // should not remove the layer.
  for (LayerId id = gLayers->FirstLayer(kListedLayers, true, kNoLayer); id != kNoLayer;
       id = gLayers->NextLayer(id, kListedLayers, true, kNoLayer))
    if (LayerItem* item = gLayers->GetLayerNode(id)) fn(*item);
}

// Gives each colour its own key for the map: (255, 128, 0) becomes 0xFF8000.
std::uint32_t PackedColor(RGBColor c) {
  return static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

// The entities' kinds, layers and colour rows, in one walk. Colours are only
// looked up: the mask never adds entries to the palette.
struct UsedByEntities {
  std::array<bool, kKindRows> kinds{};
  std::vector<bool> layers;
  std::array<bool, kColorRows> colors{};

  void Collect(int flags) {
    if (!gEntList) return;
    std::unordered_map<std::uint32_t, int> rowOfColor;
    const bool palette = ColorPalette::Exists();
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      const EntData* entity = e->GetEnt();
      if (!entity || !entity->IsVisible()) continue;
      if (flags & kKindsFlag) {
        const int row = KindRowOf(entity->Header.Kind);
        if (row >= 0) kinds[static_cast<std::size_t>(row)] = true;
      }
      if ((flags & kLayersFlag) && gLayers) {
        const auto id = static_cast<std::size_t>(static_cast<LayerId>(entity->Header.LayerId));
        // Grows to the highest id met: a first entity on layer 5 makes six entries. Layer()
        // answers false for ids past the end.
        if (id >= layers.size()) layers.resize(id + 1, false);
        layers[id] = true;
      }
      if ((flags & kColorsFlag) && palette) {
        const RGBColor color = entity->GetColor();
        // Each distinct colour is searched for once, however many entities wear it. One that is
        // not found, or whose index reaches kOutsidePaletteRow, counts for the outside row.
        const auto [at, added] = rowOfColor.try_emplace(PackedColor(color), 0);
        if (added) {
          const int index = ColorPalette::FindColor(color, -1, 0);
          at->second = index >= 0 && index < kOutsidePaletteRow ? index : kOutsidePaletteRow;
        }
        colors[static_cast<std::size_t>(at->second)] = true;
      }
    }
  }
  bool Layer(LayerId id) const { return id < layers.size() && layers[id]; }
};

void NotifySelectableChanged() { NotifyLayerChange(kLayerSelectableChanged, false); }

}  // namespace

Rows& TheRows() {
  static Rows rows;
  return rows;
}

// Gives -1 for a kind outside the table, which callers must test before using it as an index.
int KindRowOf(int kind) { return kind >= 0 && kind < kKinds ? kRowOfKind[static_cast<std::size_t>(kind)] : -1; }

std::uint32_t KindRowTextId(int row) { return kFirstKindText + static_cast<std::uint32_t>(row); }

std::string ColorRowText(int row) {
  if (row == kOutsidePaletteRow) return LanguageText(kOutsidePaletteText);
  const ColorPalette::Entry* entry = ColorPalette::Get(row);
  return entry ? entry->name : std::string();
}

// Kind rows start with equal shown flags, so they report no change. Listed layers start as shown
// now but not before, so LayersChanged() is true until ComputeShownStates() next handles the
// layers.
void InitRows() {
  Rows& rows = TheRows();
  for (int i = 0; i < kKindRows; ++i) rows.kinds[static_cast<std::size_t>(i)] = {LanguageText(KindRowTextId(i)), 1, 1, 1};
  rows.colors.fill(ColorRow{});
  ForEachListedLayer([](LayerItem& item) {
    item.state.Change(LAYER_MASKSHOWN, true);
    item.state.Change(LAYER_MASKSHOWNBEFORE, false);
  });
}

// Each pass moves shown into previousShown before setting the new value, so the Changed functions
// compare the last two passes only. Two passes without a comparison between them can hide a
// change. Rows whose flag is not given keep both values.
void ComputeShownStates(int flags, bool showUsedOnly) {
  Rows& rows = TheRows();
  const bool all = !showUsedOnly;
  UsedByEntities used;
  if (showUsedOnly) used.Collect(flags);
  if (flags & kKindsFlag)
    for (std::size_t i = 0; i < rows.kinds.size(); ++i) {
      KindRow& row = rows.kinds[i];
      row.previousShown = row.shown;
      row.shown = all || used.kinds[i];
    }
  // Layers only with their flag: a refresh of the kinds alone must not
  // empty the layer list.
  if (flags & kLayersFlag)
    ForEachListedLayer([&](LayerItem& item) {
      item.state.Change(LAYER_MASKSHOWNBEFORE, item.state.TestAll(LAYER_MASKSHOWN));
      item.state.Change(LAYER_MASKSHOWN, all || used.Layer(item.id));
    });
  if (flags & kColorsFlag) {
    for (int i = 0; i < kOutsidePaletteRow; ++i) {
      ColorRow& row = rows.colors[static_cast<std::size_t>(i)];
      row.previousShown = row.shown;
      const ColorPalette::Entry* entry = ColorPalette::Get(i);
      // A palette entry without a name gets no row, even when all rows are asked for; the outside
      // row below needs no name.
      const bool named = entry && !entry->name.empty();
      row.shown = named && (all || used.colors[static_cast<std::size_t>(i)]);
    }
    ColorRow& outside = rows.colors[kOutsidePaletteRow];
    outside.previousShown = outside.shown;
    outside.shown = all || used.colors[kOutsidePaletteRow];
  }
}

bool KindRowsChanged() {
  for (const KindRow& row : TheRows().kinds)
    if (row.shown != row.previousShown) return true;
  return false;
}

bool LayersChanged() {
  bool changed = false;
  ForEachListedLayer([&](LayerItem& item) {
    changed = changed || item.state.TestAll(LAYER_MASKSHOWN) != item.state.TestAll(LAYER_MASKSHOWNBEFORE);
  });
  return changed;
}

bool ColorRowsChanged() {
  for (const ColorRow& row : TheRows().colors)
    if (row.shown != row.previousShown) return true;
  return false;
}

// A row is selected when at least one of its kinds is pickable. Kinds 2 and 15 share row 8: with
// only kind 15 on, the row reads as selected, and applying it then switches kind 2 on as well.
void ReadKindSelection() {
  Rows& rows = TheRows();
  for (KindRow& row : rows.kinds) row.selected = 0;
  const SelectRequest* mask = Mask();
  for (int kind = 0; kind < kKinds; ++kind)
    if (!mask || mask->KindFilter[kind]) rows.kinds[static_cast<std::size_t>(KindRowOf(kind))].selected = 1;
}

// Hidden rows keep both their selection and their filter values, because the user had no chance to
// choose them.
void ApplyKindRows(const std::array<bool, kKindRows>& selected) {
  Rows& rows = TheRows();
  for (std::size_t i = 0; i < rows.kinds.size(); ++i)
    if (rows.kinds[i].shown) rows.kinds[i].selected = selected[i] ? 1 : 0;
  SelectRequest* mask = Mask();
  if (!mask) return;
  for (int kind = 0; kind < kKinds; ++kind) {
    const KindRow& row = rows.kinds[static_cast<std::size_t>(KindRowOf(kind))];
    if (row.shown) mask->KindFilter[kind] = static_cast<std::uint8_t>(row.selected);
  }
}

// Unknown layers and those already in the wanted state are skipped, and the whole batch sends a
// single notice. If an id occurs twice, the later entry wins.
bool ApplyLayerStates(const std::vector<std::pair<LayerId, bool>>& states) {
  if (!gLayers) return false;
  bool changed = false;
  for (const auto& [id, on] : states) {
    if (id == kNoLayer || !gLayers->LayerExists(id) || gLayers->IsLayerSelectable(id) == on) continue;
    gLayers->SetLayerState(id, on, LAYER_SELECTABLE);
    changed = true;
  }
  if (changed) NotifySelectableChanged();
  return changed;
}

void ApplyColorRows(const std::vector<bool>& selected) {
  SelectRequest* mask = Mask();
  if (!mask) return;
  const Rows& rows = TheRows();
  std::size_t next = 0;
  // The choices come one per shown row, in row order, so hidden rows use none up. With rows 0, 2
  // and 5 shown, {true, false, true} sets filters 0 and 5 and clears 2. A list that is too short
  // leaves the remaining filters alone.
  for (int i = 0; i < kColorRows && next < selected.size(); ++i)
    if (rows.colors[static_cast<std::size_t>(i)].shown) mask->ColorFilter[i] = selected[next++] ? 1 : 0;
}

void SetAllPickable(bool on) {
  if (SelectRequest* mask = Mask()) {
    // The size is that of the whole filter, which holds as long as the member is an array and not
    // a pointer.
    std::memset(mask->KindFilter, on ? 1 : 0, sizeof mask->KindFilter);
    std::memset(mask->ColorFilter, on ? 1 : 0, sizeof mask->ColorFilter);
  }
  if (!gLayers) return;
  bool changed = false;
  // Stops at the first layer that differs: one is enough to need the bulk change and its notice,
  // and with none neither happens.
  for (LayerId id = gLayers->FirstLayer(kAllLayers, true, kNoLayer); id != kNoLayer && !changed;
       id = gLayers->NextLayer(id, kAllLayers, true, kNoLayer))
    changed = gLayers->IsLayerSelectable(id) != on;
  if (!changed) return;
  gLayers->SetStateAll(on, LAYER_SELECTABLE, kAllLayers, true, kNoLayer);
  NotifySelectableChanged();
}

// A missing mask or layer list counts as full. The layer walk must cover the same kinds as
// SetAllPickable(), or the main loop's reset would find a gap it never fills and repeat on every
// pass.
bool FiltersFull() {
  if (const SelectRequest* mask = Mask()) {
    if (std::memchr(mask->KindFilter, 0, sizeof mask->KindFilter)) return false;
    if (std::memchr(mask->ColorFilter, 0, sizeof mask->ColorFilter)) return false;
  }
  if (!gLayers) return true;
  for (LayerId id = gLayers->FirstLayer(kAllLayers, true, kNoLayer); id != kNoLayer;
       id = gLayers->NextLayer(id, kAllLayers, true, kNoLayer))
    if (!gLayers->IsLayerSelectable(id)) return false;
  return true;
}

}  // namespace selectmask
