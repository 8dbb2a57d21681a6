#pragma once
// The one record of sketch mode and of the sketch being started: the sketch
// being edited, its layers, the support it is placed on, and the switches
// and layers sketch mode set aside and puts back on leaving.
#include <cstdint>
#include <string>
#include <vector>

class EntData;
class PopUpClass;

struct SketchState {
  // The sketch solid being edited; null outside sketch mode.
  EntData* CurrentSketch = nullptr;
  std::int16_t SketchMode = 0;
  std::int16_t MemberLayer = 0;
  std::int16_t ConstraintLayer = 0;
  std::int16_t SketchLayer3 = 0;
  std::int16_t SketchLayer = 0;
  std::int16_t SketchLayer5 = 0;
  // The number in the layer names of the next sketch (first free, from 1).
  std::int16_t SketchNumber = 1;
  // Distance of a new sketch's plane from the picked plane along its normal.
  double PlaneOffset = 0.0;
  // The solid, kernel surface or surface the sketch is placed on; null for
  // a free sketch.
  EntData* SupportEntity = nullptr;
  std::int16_t SupportLayer = 0;
  std::uint8_t SupportInternal = 0;
  std::int32_t SupportFaceId = 0;
  double SupportFaceU = 0.0, SupportFaceV = 0.0;
  // The drawing window of sketch mode; -1 when none.
  std::int16_t SketchWindow = -1;
  std::int16_t SavedPlaneRestrict = 0;
  std::int16_t SavedWorkPlane = 0;
  std::int16_t SavedAxisShown = 0;
  std::int16_t SavedCurrentLayer = 0;
  std::vector<std::int16_t> SavedShownLayers;
  std::int16_t SupportKnown = 0;
  std::int16_t KeepShownLayers = 1;
  std::uint8_t SavedDisplayMode = 0;
  PopUpClass* SketchPalette = nullptr;
  std::int16_t OffsetDefaultSet = 0;
};

// The names of a sketch's layers, each followed by the sketch's number: the
// member geometry, its constraints, the sketch aids and the construction
// geometry; the sketch's own layer (the parent of those four) is "Sketch n".
inline constexpr std::uint32_t kSketchMemberLayerText = 6604;
inline constexpr std::uint32_t kSketchConstraintLayerText = 6605;
inline constexpr std::uint32_t kSketchAidsLayerText = 2787;
inline constexpr std::uint32_t kSketchConstructionLayerText = 6606;

// The process's sketch state.
SketchState& CurrentSketchState();

// Clears the sketch and its support, the layer ids, the offset and the face
// fields, sets no sketch window and the first sketch number whose sketch
// layer name the current layer table does not hold yet. The saved switches
// and layers, the palette and the offset default are left as they are.
void ResetSketchState();
// The layer name of sketch number n: language text 4586 and the number;
// with a text, that text and the number (the names of its other layers).
std::string SketchLayerName(int n);
std::string SketchLayerName(std::uint32_t text, int n);
// The layer all sketches' layers sit under ("Sketches", at the root), made
// when missing; kNoLayer without a layer table.
std::uint16_t SketchParentLayer();

// The 16-bit mode word: 1 while a sketch is edited.
std::int16_t SketchModeActive();
// The sketch solid being edited; null outside sketch mode.
EntData* CurrentSketchEntity();
