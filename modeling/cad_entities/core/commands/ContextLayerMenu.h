#pragma once
// The layer sub-menu of the entity context menus: the layer tree as the
// layer manager page lists it, indented by depth, checked on the layer all
// targets share, ending with the Change Layer dialog item.
#include <cstdint>

#include "cad_entities/core/commands/ContextMenu.h"

// At most this many layer items.
constexpr int kMaxLayerItems = 250;
// The item that opens the Change Layer dialog.
constexpr int kChangeLayerItem = 254;
// Longest layer item text in bytes.
constexpr std::size_t kLayerItemLimit = 255;

// Builds sub-menu 38 and appends it to the builder when the layer list could
// be read; the sub-menu either way (the builder owns it once appended; the
// caller deletes one that was not appended).
zolMenu* AddLayerMenu(const ContextTargets& targets, PopupMenuBuilder& builder);
// The sub-menu alone, null when there is no layer manager page.
zolMenu* MakeLayerMenu(const ContextTargets& targets);
// Appends the layers under root matching the kind mask, depth first.
void FillLayerMenuItems(zolMenu* menu, int depth, int& count, std::uint16_t root, std::int32_t kindMask,
                        int sharedLayer, bool allSame);
// Moves the targets to the layer of the chosen item, or through the Change
// Layer dialog for its item. The number moved.
int OnLayerMenu(const ContextTargets& targets, int item, const zolMenu* subMenu);
// Moves the targets to the layer as one undo group; the number moved.
int MoveTargetsToLayer(const ContextTargets& targets, std::uint16_t layer);
