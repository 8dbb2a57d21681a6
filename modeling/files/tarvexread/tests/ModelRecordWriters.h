#pragma once
// Writers of the surface, volume and group records for the tests and the
// fuzz seeds: planar patches, trim loops of lines in the parameter plane,
// the six faces and twelve edges of a unit cube.
#include <array>
#include <functional>
#include <vector>

#include "files/tarvexread/BlockFraming.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/OldCurveRecords.h"
#include "files/tarvexread/OldFormatStream.h"
#include "files/tarvexread/OldGroupRecords.h"
#include "files/tarvexread/OldSurfaceRecord.h"
#include "files/tarvexread/tests/OldProductFileWriter.h"

namespace zoltest {

inline tarvex::LineRecord LineOf(const Pt3D& a, const Pt3D& b) {
  tarvex::LineRecord line;
  tarvex::LineRecord::Init(27, line);
  line.start = a;
  line.end = b;
  return line;
}

// The plane patch corner + u * along + v * across, order 2 both ways.
inline tarvex::NurbSurfRecord PlanarPatch(const Pt3D& corner, const Pt3D& along, const Pt3D& across,
                                          std::uint8_t flags = tarvex::SurfFlag::kTrimmed) {
  tarvex::NurbSurfRecord surface;
  tarvex::NurbSurfRecord::Init(72, surface);
  tarvex::NurbSurfRecord::Allocate(surface, 2, 2, 2, 2, 0, 0, flags);
  surface.points = {corner, corner + across, corner + along, corner + along + across};
  surface.uKnots = {0, 0, 1, 1};
  surface.vKnots = {0, 0, 1, 1};
  return surface;
}

// Lines of the parameter plane (x and y being u and v), one loop.
struct TrimLoop {
  std::int16_t flag = 0;
  std::vector<std::array<Pt3D, 2>> curves;
};

// The four sides of the parameter square.
inline TrimLoop SquareLoop() {
  return {0, {{Pt3D(0, 0, 0), Pt3D(1, 0, 0)}, {Pt3D(1, 0, 0), Pt3D(1, 1, 0)}, {Pt3D(1, 1, 0), Pt3D(0, 1, 0)},
              {Pt3D(0, 1, 0), Pt3D(0, 0, 0)}}};
}

// The surface's record with its trim loops after it (the record's own
// writing direction writes none), each loop one group of its curves.
// A loop count given is written in place of the number of loops.
inline void PutTrimmedSurface(tarvex::OldFormatStream& s, tarvex::NurbSurfRecord& surface,
                              std::vector<TrimLoop> loops, std::int32_t loopCount = -1) {
  using namespace tarvex;
  BeginBlock(s, static_cast<std::uint32_t>(FindClass(s, 72, true)));
  NurbSurfRecord::Exchange(surface, s);
  if (surface.surfFlags & SurfFlag::kTrimmed) {
    auto count = loopCount >= 0 ? loopCount : static_cast<std::int32_t>(loops.size());
    ExchangeFields(s, "i", &count);
    for (TrimLoop& loop : loops) {
      std::int32_t groups = 1, records = static_cast<std::int32_t>(loop.curves.size());
      ExchangeFields(s, "sii", &loop.flag, &groups, &records);
      for (const auto& ends : loop.curves) {
        LineRecord curve = LineOf(ends[0], ends[1]);
        PutRecord(s, curve);
      }
    }
  }
  EndBlock(s, true);
}

// The unit cube: its faces, each trimmed by the square of its parameter
// plane, and the twelve edges those trims lie on.
struct UnitCube {
  std::array<std::array<Pt3D, 3>, 6> faces{{
      {{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}},
      {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
      {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}},
      {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}},
      {{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}},
      {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
  }};
  std::vector<std::array<Pt3D, 2>> Edges() const {
    std::vector<std::array<Pt3D, 2>> edges;
    for (int axis = 0; axis < 3; ++axis)
      for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) {
          double from[3] = {}, to[3] = {};
          const int p = (axis + 1) % 3, q = (axis + 2) % 3;
          from[p] = to[p] = a;
          from[q] = to[q] = b;
          to[axis] = 1;
          edges.push_back({Pt3D(from[0], from[1], from[2]), Pt3D(to[0], to[1], to[2])});
        }
    return edges;
  }
};

// A volume of the edges and faces given, faces after edges.
inline void PutVolume(tarvex::OldFormatStream& s, const std::vector<std::array<Pt3D, 2>>& edges,
                      const std::vector<std::array<Pt3D, 3>>& faces) {
  using namespace tarvex;
  VolumeRecord volume;
  VolumeRecord::Init(74, volume);
  for (const auto& e : edges)
    volume.entries.push_back({true, [e](OldFormatStream& out) {
                                LineRecord line = LineOf(e[0], e[1]);
                                PutRecord(out, line);
                              }});
  for (const auto& f : faces)
    volume.entries.push_back({false, [f](OldFormatStream& out) {
                                NurbSurfRecord patch = PlanarPatch(f[0], f[1], f[2]);
                                PutTrimmedSurface(out, patch, {SquareLoop()});
                              }});
  PutRecord(s, volume);
}

}  // namespace zoltest
