#pragma once
// The elementary curve records of the older format: "line" (27), the four
// arc classes (28 "arc", 29 "arc3pt", 30 "arctan", 31 "arcctr"), "point"
// (32), "ellipse" (33) and "chain" (34). One Exchange per kind serves both
// directions; ToEntity turns a record read into entities of the import.
#include <array>
#include <cstdint>
#include <vector>

#include "files/tarvexread/GObjectHeader.h"
#include "math/pt3d.h"

namespace tarvex {

struct OldFormatStream;

namespace ArrowBit {
constexpr std::uint16_t kStart = 0x4000;
constexpr std::uint16_t kEnd = 0x8000;
constexpr std::uint16_t kStyleMask = 0x07FF;
}  // namespace ArrowBit

// The pen arrowhead of a file's arrowhead style and size.
struct ArrowheadShape {
  std::uint8_t kind = 1;
  double width = 0;
  double length = 0;
};
ArrowheadShape ArrowheadFor(int style, double size);

// Finite and below the entity interface's limit (|x| + |y| + |z| < 1e9).
bool IsUsablePoint(const Pt3D& p);

struct LineRecord {
  GObjectHeader header;
  std::uint16_t arrowFlags = 0;
  Pt3D start, end;
  std::array<std::int8_t, 2> patternParams{0, 16};

  static void Init(std::int16_t code, LineRecord& record);
  // By the version of class "line" (written as 3).
  static int Exchange(LineRecord& record, OldFormatStream& stream);
  static bool ToEntity(LineRecord& record);
};

namespace ArcFlag {
constexpr std::uint16_t kFullCircle = 0x0400;
constexpr std::uint16_t kKeepAxis = 0x0800;
}  // namespace ArcFlag

struct ArcRecord {
  GObjectHeader header;
  Pt3D start, end;
  // In-plane direction perpendicular to the start radius.
  Pt3D axis;
  Pt3D centre;
  double radius = 1.0;
  double sweep = 1.0;
  std::uint16_t arcFlags = 0;
  std::uint16_t arrowFlags = 0;
  Pt3D auxPoint;

  static void Init(std::int16_t code, ArcRecord& record);
  // The record's own class is registered by its code; the fields follow
  // the version of class "arc" (written as 4).
  static int Exchange(ArcRecord& record, OldFormatStream& stream);
  static void DeriveAxis(ArcRecord& record, const Pt3D& normal);
  // method: the circle's construction subtype (8, 9 or 10).
  static bool ToEntity(ArcRecord& record, int method);
};
// The construction method of an arc record's code.
int ArcMethodOf(std::int16_t code);

struct PointRecord {
  GObjectHeader header;
  Pt3D point;

  static void Init(std::int16_t code, PointRecord& record);
  static int Exchange(PointRecord& record, OldFormatStream& stream);
  static bool ToEntity(PointRecord& record);
};

struct EllipseRecord {
  GObjectHeader header;
  // Row by row; column 0 the first axis A, column 1 the second axis B,
  // column 2 the centre C: the curve is C + A cos t + B sin t.
  std::array<double, 9> matrix{};
  std::array<double, 3> rowAngles{};
  double startCos = 1, startSin = 0, endCos = 1, endSin = 0;
  double startAngle = 0, endAngle = 0;
  std::array<std::int16_t, 2> options{};

  Pt3D Column(int c) const { return {matrix[static_cast<std::size_t>(c)], matrix[static_cast<std::size_t>(3 + c)],
                                     matrix[static_cast<std::size_t>(6 + c)]}; }
  static void Init(std::int16_t code, EllipseRecord& record);
  static int Exchange(EllipseRecord& record, OldFormatStream& stream);
  static bool ToEntity(EllipseRecord& record);
};

struct ChainRecord {
  GObjectHeader header;
  std::vector<Pt3D> vertices;

  static void Init(std::int16_t code, ChainRecord& record);
  static int Exchange(ChainRecord& record, OldFormatStream& stream);
  // One line per pair of neighbouring vertices; false when none was made.
  static bool ToEntity(ChainRecord& record);
};

// The pen arrowheads of a line or an arc from the import's arrowhead
// style and size.
void SetImportArrowheads(EntData* entity, std::uint16_t arrowFlags);

}  // namespace tarvex
