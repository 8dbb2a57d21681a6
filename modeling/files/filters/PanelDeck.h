#pragma once
// The input deck of an aerodynamic panel code written from meshes laid out as
// grids of points: a plain point list, or patches of sections in the code's
// namelist records, optionally inside a minimal run deck.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class EntData;

// What the deck needs of a mesh entity.
struct PanelDeckMesh {
  std::string name;
  bool reversed = false;
  std::uint8_t subtype = 0;
  std::vector<float> vertices;  // x, y, z per vertex, model units
  int linkedCurves = 0;         // curves of a mesh through a series of curves
  int rowCount = 0, sampleCount = 0;
  int definingPoints = 0;       // of a face mesh
};

// Mesh subtypes written: a face, a mesh through curves, a sampled grid.
constexpr std::uint8_t kMeshSubtypeFace = 1;
constexpr std::uint8_t kMeshSubtypeCurves = 5;
constexpr std::uint8_t kMeshSubtypeGrid = 6;

constexpr std::int16_t kDeckPointList = 1;
constexpr std::int16_t kDeckPatches = 2;
constexpr std::int16_t kDeckThirdFormat = 3;  // shown disabled; writes no mesh

// Rows and points per row of a mesh; false when it has no grid.
bool PanelDeckGrid(const PanelDeckMesh& mesh, long& rows, long& perRow);
// Writes one mesh in the format; nothing for a mesh without a grid.
bool WritePanelDeckMesh(std::FILE* out, const PanelDeckMesh& mesh, std::int16_t format);
bool WritePanelDeckHeader(std::FILE* out);
bool WritePanelDeckFooter(std::FILE* out);

// What the deck takes of a mesh entity; false for an entity that is no mesh.
bool ReadPanelDeckMesh(EntData* entity, PanelDeckMesh& mesh);
