#pragma once
// The pattern of a hatch: families of parallel, optionally dashed lines, and
// how they are laid out inside closed loops of boundary curves lying in one
// plane. The hatch entity, the hatch-pattern library and the cross-hatch
// dialog's preview all work on this record.
#include <cstdint>
#include <string>
#include <vector>

#include "math/pt3d.h"

class EntData;

// One family of parallel lines. All lengths are pattern units: the hatch
// multiplies them by its scale when it makes lines.
struct HatchLayer {
  static constexpr int kMaxDashes = 8;
  // Dash values not above this end the list.
  static constexpr double kShortestDash = 0.0001;

  // Drawn dash, gap, drawn dash, ...; the list ends at the first value not
  // above kShortestDash. A second value not above 0 draws unbroken lines.
  double Dashes[kMaxDashes] = {1.0, 0, 0, 0, 0, 0, 0, 0};
  // Shifts the dash sequence along the lines.
  double DashOffset = 0;
  // Distance of the family's first line from the origin, across the lines.
  double LineOffset = 0;
  // Degrees, from the hatch x axis about the normal.
  double Angle = 0;
  // Distance between neighbouring groups of lines.
  double Spacing = 1.0;
  // Lines per group, and the distance between the lines of one group.
  std::int32_t LineCount = 1;
  double LineSpacing = 0;

  int DashCount() const;
  bool IsUnbroken() const { return !(Dashes[1] > 0); }
  // The sum of the dashes times the scale.
  double Period(double scale) const;
  // Appends a dash; false when it is not above kShortestDash or the list is
  // full.
  bool AppendDash(double value);
  // Reads a comma-separated dash text: numbers and expressions (read the
  // same in every locale), "SOLID" (adds 1) and "DASHED" (adds 0.5 twice),
  // the words without regard to case. An empty text means "SOLID". Any other
  // word refuses the text; otherwise the answer is whether the last item
  // was stored. The dashes are cleared first, whatever the answer.
  bool ParseDashes(const char* text);
  // The dash under position t of a line whose dash sequence starts at 0:
  // its index, whether it is drawn, and where it ends.
  void DashAt(double t, double scale, int* index, bool* drawn, double* end) const;
  // Turns the sorted meetings of one hatch line with the boundary into
  // segments (point pairs appended to out): pairs p0-p1, p2-p3, ... of the
  // meetings, cut into dashes anchored at the foot of origin on the line.
  void EmitDashes(const std::vector<Pt3D>& hits, const Pt3D& origin, double scale, std::vector<Pt3D>* out) const;
};

// The whole pattern and the frame it is laid out in.
struct HatchData {
  static constexpr std::size_t kNameBytes = 64;
  // A layer never makes more lines than this; a pattern that would (a tiny
  // spacing on a huge boundary) makes none for that layer.
  static constexpr long kMaxLinesPerLayer = 200000;
  static constexpr std::int32_t kMaxLinesPerGroup = 1000;
  // A hatch never draws more dash ends than this, all layers together: many
  // lines each of very many dashes stop there.
  static constexpr std::size_t kMaxHatchPoints = 1600000;

  // The name under which the pattern was found (at most 63 characters).
  std::string Name;
  // The projection of the world origin onto the boundary plane; every line
  // family is anchored to it, so neighbouring hatches of one pattern line up.
  Pt3D Origin{0, 0, 0};
  Pt3D Normal{0, 0, 0};
  // In-plane unit axes, already turned by the hatch angle.
  Pt3D XAxis{1, 0, 0};
  Pt3D YAxis{0, 1, 0};
  double Scale = 1.0;
  // Degrees; turns the whole pattern about the normal.
  double Angle = 0;
  std::vector<HatchLayer> Layers;

  void SetName(const std::string& name);
  bool HasName() const { return !Name.empty(); }

  // Finds the plane of the boundary and sets origin, normal and axes; false
  // when the boundary gives no plane.
  bool SetUpFrame(const std::vector<EntData*>& boundary);
  // The segments of every layer inside the boundary (even-odd rule), as
  // point pairs. Nothing when the boundary gives no plane or no closed loop.
  void GenerateLines(const std::vector<EntData*>& boundary, std::vector<Pt3D>* out);
  // The segments of one layer; the frame must be set up.
  void GenerateLayerLines(const HatchLayer& layer, const std::vector<EntData*>& boundary,
                          std::vector<Pt3D>* out) const;
};

// The library's names for the same records.
using HatchLayerDef = HatchLayer;
using HatchPatternDef = HatchData;

// The curve members of groups, recursively, in place of the groups; other
// entities as they are.
std::vector<EntData*> ExpandHatchBoundary(const std::vector<EntData*>& boundary);
// Whether a boundary curve takes part in the clipping: polygons always,
// curves whose ends meet, and curves that a chain of other curves of the
// list closes into a loop.
bool IsInClosedChain(const std::vector<EntData*>& boundary, std::size_t index);
