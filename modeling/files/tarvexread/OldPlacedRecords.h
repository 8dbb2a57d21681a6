#pragma once
// The remaining drawing-side records of the older format: "light" (73) and
// "instanc2" (48, a placed symbol) become entities; "wall" (49) and
// "units"/"hatch" (61, 62) make nothing themselves but carry records that
// are converted as usual; "fill" (63) and "ballon" (80) make nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "files/tarvexread/GObjectHeader.h"
#include "math/pt3d.h"

namespace tarvex {

struct OldFormatStream;

struct LightRecord {
  GObjectHeader header;
  std::int8_t lightType = 0;
  double intensity = 0.5;
  double colour[3] = {1, 1, 1};
  double position[3] = {0, 0, 0};
  double lightValue = 0;
  Pt3D target;

  static void Init(std::int16_t code, LightRecord& record);
  static bool Exchange(LightRecord& record, OldFormatStream& stream);
  static bool ToEntity(LightRecord& record);
};

// The program's light kind of an old light type.
std::uint8_t LightKindOfOldType(int type);

// How an instance's matrix places it: the turns (radians) about x, then y,
// then z that make its rotation, and the scale factors along the symbol's
// own axes, a mirror making the first negative.
struct InstancePlacement {
  Pt3D position;
  Pt3D scale{1, 1, 1};
  Pt3D angles;
};
// The matrix is stored row by row with the translation in its last column.
InstancePlacement SplitInstanceMatrix(const double matrix[16]);

struct SymbolInstanceRecord {
  GObjectHeader header;
  std::optional<std::string> name;
  double matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  std::optional<std::string> instanceTextA, instanceTextB;
  // Written only: the definition's place in the file's symbol section (-1
  // none, the name then stands alone).
  std::int32_t definitionIndex = -1;

  static void Init(std::int16_t code, SymbolInstanceRecord& record);
  static bool Exchange(SymbolInstanceRecord& record, OldFormatStream& stream);
  // Placed only when a definition of its name is in the import or the
  // model; the others are dropped and logged. Inside the symbol section an
  // instance of a definition not read yet waits for the section's end.
  static bool ToEntity(SymbolInstanceRecord& record);
};

// An instance read among a symbol definition's members before the
// definition it names: the section places it once all are read. The depth
// tells the definition's own members from those of groups inside it.
struct PendingSymbolInstance {
  SymbolInstanceRecord record;
  std::int32_t groupDepth = 0;
  std::size_t definition = 0;  // its owner's place in the section
};

// The instance placed on its definition as the import places it (layer,
// colour, pen, its parent group); null when there is no definition of its
// name in the import or the model.
EntData* PlaceSymbolInstance(SymbolInstanceRecord& record);

// The name the next unnamed instance takes ("Symbol_1", "Symbol_2" ... for
// the life of the program).
std::string NextUnnamedSymbolName();

// Records that carry further records: writing calls the callback for them
// after their count.
struct NestedRecords {
  std::int32_t count = 0;
  std::function<void(OldFormatStream&)> write;
};

struct WallRecord {
  GObjectHeader header;
  std::int8_t wallFlags = 0;
  std::int16_t wallSide = 0;
  double wallValue = 0;
  Pt3D point1, point2;
  NestedRecords nested;

  static void Init(std::int16_t code, WallRecord& record);
  static bool Exchange(WallRecord& record, OldFormatStream& stream);
};

struct HatchRecord {
  GObjectHeader header;
  double hatchValue = 0;
  double hatchValues[6] = {};
  NestedRecords nested;

  static void Init(std::int16_t code, HatchRecord& record);
  static bool Exchange(HatchRecord& record, OldFormatStream& stream);
};

struct FillRecord {
  GObjectHeader header;
  double fillValueA = 0, fillValueB = 0;
  double fillValues[6] = {};

  static void Init(std::int16_t code, FillRecord& record);
  static bool Exchange(FillRecord& record, OldFormatStream& stream);
};

}  // namespace tarvex
