#pragma once
// What the light tools share: the undo group around one light, the
// messages, the light a rubber band builds and the selection of a new light.
#include <cstdint>

#include "math/pt3d.h"

class EntData;
class LightClass;
struct InputEvent;

namespace LightText {
constexpr std::uint32_t kNoLight = 5497, kNoLightTitle = 5496;
constexpr std::uint32_t kAlreadyLit = 5714, kAlreadyLitTitle = 5715;
constexpr std::uint32_t kNoDirection = 3322, kNoDirectionTitle = 2388;
}  // namespace LightText

// An information box (kMessageBoxInformation) with language texts.
void ShowLightMessage(std::uint32_t text, std::uint32_t title);
// Opens the tool's undo group (its name the language text); false while the
// document has no undo manager. CloseLightUndo closes it.
bool OpenLightUndo(std::uint32_t text);
void CloseLightUndo(bool opened);
// Selects the light alone (the previous selection cleared).
void SelectNewLight(EntData* light);
// A light of the kind with the tools' intensity; null when out of memory.
LightClass* NewToolLight(std::uint8_t kind);
// Whether the entity carries a live child of the link kind.
bool CarriesLight(EntData* entity, std::uint8_t linkKind);
// The rubber-band light of the running input is installed in the event.
void SetLightToolTracked(InputEvent* event, LightClass* light);
// A rubber-band light the input did not hand over: erased and deleted.
void DropTrackedLight(InputEvent* event);
// The status line with the tube switch (caption 5723) at field 0.
void SetupTubeSwitch();
// The switch's value, stored in gLightCreateSolid.
std::uint8_t ReadTubeSwitch();
