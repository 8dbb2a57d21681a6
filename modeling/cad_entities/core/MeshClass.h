#pragma once
// The polygon mesh entity (kind 3): triangles and quadrilaterals over shared
// single-precision vertex and normal arrays. A mesh holds its geometry itself
// (subtypes 1 and 6) or rebuilds it from linked entities: an extruded profile
// (subtype 4) or a series of curves (subtypes 2 and 5).
#include <cstdint>
#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/MeshArray.h"
#include "math/dpt3d.h"
#include "math/FacetRecord.h"
#include "math/ShadedArrays.h"

class FaceListClass;
class UndoRecorder;

// One face: four vertex and four normal indices, the fourth of each -1 for a
// triangle (the two further words are not used by meshes).
using MeshFace = FacetRecord;

namespace MeshSubtype {
constexpr std::uint8_t kExplicit = 1;
constexpr std::uint8_t kCurves = 2;
constexpr std::uint8_t kCurvesAlt = 3;
constexpr std::uint8_t kExtrusion = 4;
constexpr std::uint8_t kCurvesSpaced = 5;
constexpr std::uint8_t kFrozenGrid = 6;
}  // namespace MeshSubtype

// Link kinds that drive meshes.
constexpr std::uint8_t LINK_MESH_PROFILE = 13;
constexpr std::uint8_t LINK_MESH_CURVES = 16;

// The mesh proper: what an undo snapshot keeps.
struct MeshData {
  std::int32_t NumNormals = 0;
  std::int32_t NumFaces = 0;
  std::int32_t NumVertices = 0;
  std::uint8_t Reversed = 0;
  MeshArray<DPt3D> Normals;
  MeshArray<DPt3D> Vertices;
  MeshArray<MeshFace> Faces;
  std::int16_t SpacingMode = 0;
  std::int16_t ParamShort2 = 0, ParamShort3 = 0, ParamShort4 = 0;
  Pt3D ExtrudeVector;
  Pt3D ParamPoint2;
  double RowCount = 0;
  double SampleCount = 0;
  double ParamDouble[5] = {0, 0, 0, 0, 0};
  std::uint8_t ParamByte = 0;
};

class MeshClass : public EntData {
 public:
  // Growth step of the arrays while triangles are appended one by one.
  static constexpr std::int32_t kGrowBytes = 0x3000;
  static constexpr std::int32_t kVertexBytes = 12;
  static constexpr std::int32_t kFaceBytes = 40;

  // An empty mesh of subtype 1.
  MeshClass();
  // One flat face of three or four points with the given normal, or with the
  // normal of the first three points; other counts give an empty mesh.
  MeshClass(const Pt3D* points, int count, const Pt3D& normal);
  MeshClass(const Pt3D* points, int count);
  ~MeshClass() override;

  // Arrays are reused when large enough; n <= 0 does nothing. Without
  // points (vectors, faces) only the count is set.
  void SetVertices(const Pt3D* points, int n);
  void SetNormals(const Pt3D* vectors, int n);
  void SetFaces(const MeshFace* faces, int n);

  // Appends the triangle (p1, p2, p3) and, when p4 lies at least 0.0001 from
  // p1, the triangle (p3, p4, p1). The result of the last append.
  bool AddFacePts(const Pt3D& p1, const Pt3D& p2, const Pt3D& p3, const Pt3D& p4);
  // Appends one triangle of three new vertices and three copies of its unit
  // normal; false when the arrays cannot grow.
  bool AddTriangle(const Pt3D points[3]);

  // Faces of a grid of (rows + 1) x (columns + 1) points given row by row;
  // a null mesh makes a new one (returned; the caller owns it). normalMode 1
  // takes one normal per point, any other the normal of each face's first
  // point. Degenerate corners are dropped, making triangles.
  static MeshClass* BuildGrid(MeshClass* mesh, int rows, int columns, const Pt3D* points, const Pt3D* normals,
                              short normalMode, bool swapSides);
  // The profile (a curve or a polygon) swept along ExtrudeVector.
  static void BuildExtrusion(MeshClass* mesh, EntData* profile);
  // Averages the corner normals met at each vertex position whose angle to
  // the first exceeds the threshold; faces then use one normal per vertex.
  void SmoothNormals(double thresholdDegrees);

  // Every normal negated once, every face's corners reversed once.
  void ReverseFacets();
  // Turns every face when the winding disagrees with the stored normals.
  void CheckOrientation();
  // Whether every face index lies below the matching count.
  bool IndicesValid() const;

  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;
  void UndoAction(int command, long data) override;
  void GetExtents(short flags, Pt3D* min, Pt3D* max) override;
  void Transform(XformRequest request) override;
  EntData* Copy(const Xform3D& xform) const override;
  short Pick(const SelectRequest* request, const double rect[4], PickRecord* record) override;
  bool Regenerate() override;
  void ReverseDirection() override;
  // One face list of one face record (id 1) with every vertex, normal and
  // face; answers 1. The list is appended to the given pointer list when one
  // is given.
  int GetFaceList(zolList* list) override;
  // The same as a face list the caller owns.
  FaceListClass* MakeFaceList() const;

  // Releases the derived display data after a change of geometry.
  void ReleaseDisplayCaches();

  std::int32_t VertexBytes = 0;
  std::int32_t NormalBytes = 0;
  std::int32_t FaceBytes = 0;
  std::int32_t CapacityReset = 1;
  MeshData Data;
  std::int32_t DisplayCacheCount = 0;
  // The renderer's primitive from the last render; never copied.
  void* RenderPrimitive = nullptr;
  void** RenderPrimitiveSlot() override { return &RenderPrimitive; }
  // The faces as triangle arrays for the shaded display; dropped with the
  // display caches and whenever the arrays or counts they came from differ.
  ShadedArrays ShadedFaceArrays;

 private:
  void InitFace(const Pt3D* points, int count, const Pt3D& normal, bool normalGiven);
  void RegenerateFromCurves();
  void RecordMeshSnapshot(UndoRecorder* undo);
};

// Reads the arrays of a mesh record: count vertices and normals of three
// floats, then count faces of eight longs. False, with the arrays empty, when
// a count is 0 or negative, when the stream holds fewer bytes than the counts
// need, or when a face index lies outside the vertex or normal counts.
bool ReadMeshArrays(ModelStream* stream, short mode, std::int32_t vertexCount, std::int32_t normalCount,
                    std::int32_t faceCount, MeshData* out);
// Writes the arrays of the mesh after its record fields; nothing without faces.
void WriteMeshArrays(ModelStream* stream, short mode, const MeshClass& mesh);


// The replay of a mesh snapshot: puts the saved geometry back; 0 unless the
// entity is a mesh and the snapshot is given.
int RestoreMeshSnapshot(EntData* entity, const MeshData* snapshot);
