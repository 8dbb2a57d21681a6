#pragma once
// The mesh tools of the "Mesh:" palette (command group 110): a mesh of one
// triangle or quadrilateral from three or four clicked nodes, a mesh through
// two or more picked curves, and strip meshes swept from picked curves or
// polygons along a vector. Meshes made from curves or by extrusion stay
// linked to their sources and rebuild themselves from them; the sample count
// and the vector typed into the data-entry bar rebuild the meshes just made.
#include <cstdint>
#include <vector>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class MeshClass;
class PopUpClass;
class EntData;

extern PopUpClass* gMeshPalette;
// The vector "Extrude" offers: (1, 0, 0), or 10 mm or 1 cm along X in metric
// documents once the tools first run.
extern Pt3D gMeshExtrudeVector;
// Samples per curve of "From Curves" and "Extrude"; never below 2.
extern int gMeshSampleCount;
extern std::int16_t gMeshDefaultsPending;

// The largest sample count the tools take; larger typed counts are refused.
constexpr int kMaxMeshSamples = 100000;

void RegisterMeshToolPopup();
// Runs the palette's current tool until the tool changes.
void MeshToolCommand();

// One mesh per pass until the tool changes; the pass functions answer 1
// when they made a mesh, 0 when not and -1 when a mesh could not be
// allocated (the tool then ends).
void MeshFromNodesTool(short nodes);
short MeshFromNodesOnce(short nodes);
void MeshFromCurvesTool();
short MeshFromCurvesOnce();
void MeshExtrudeTool();
short MeshExtrudeOnce();

// The meshes the last extrusion made, found again by their ids: those
// deleted since are left out.
std::vector<MeshClass*> LastExtrudedMeshes();

// The typed values of the bar (flag 0: Enter; otherwise only stored).
void OnMeshExtrudeBarValues(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                            std::int16_t flag);
void OnMeshCountValue(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                      std::int16_t flag);

// A sample count from a typed number: its whole part when it lies within 2
// and kMaxMeshSamples; 0 for anything else (not finite, too small, too large).
int MeshSampleCountFrom(double typed);

// Links each entity of the list to the mesh as one of its curves, in list
// order: the order of the mesh's rows.
void LinkCurvesToMesh(MeshClass* mesh, const std::vector<EntData*>& curves);
