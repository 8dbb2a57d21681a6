#pragma once
// The commands the menu of one entity adds for its kind and its material:
// clipping of a clip-plane surface, the driving state of a dimension, the
// sketch of a sketch-driven solid and the material's name, library and
// editing. Each change is one undo group.
class EntData;

// Switches clipping of a clip-plane surface; switching it on marks the
// surface's header and gives a surface without display type the first one.
// False for any other entity.
bool ToggleClipping(EntData* surface);
// Inverts the driving state (bit 0x20 of the flag word) of a dimension that
// drives a sketch-driven solid. False when the dimension keeps no flag word.
bool ToggleDrivingState(EntData* dimension);
// Enters sketch mode on the sketch. False when nothing was entered.
bool EditSketchFromMenu(EntData* sketch);
// Stores the material of the record in a library (the library service marks
// the record as stored). Says so when no library is available.
bool AddMaterialToLibrary(EntData* record);
// Edits the entity's material, or says that it cannot.
bool EditEntityMaterial(EntData* entity);

// The state bit of a dimension's flag word the driving-state item shows.
constexpr unsigned kDimensionDrivingBit = 0x20;
// The bit of the header's display byte that a clip-plane surface sets when
// its clipping is switched on.
constexpr unsigned kClipHeaderBit = 0x01;
