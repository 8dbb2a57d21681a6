// The mesh record in the model file, and the undo snapshot of a mesh.
#include <cstdio>
#include <cstring>
#include <new>

#include "base/Memory.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/core/UndoRecorder.h"
#include "files/stream/ModelLength.h"

namespace {

constexpr std::int16_t kMeshRecordVersion = 1;
// The fewest bytes one stored float or long takes in either stream form.
constexpr long kMinValueBytes = 2;

}  // namespace

void WriteMeshArrays(ModelStream* stream, short mode, const MeshClass& mesh) {
  const MeshData& d = mesh.Data;
  if (d.NumFaces <= 0) return;
  for (int i = 0; i < d.NumVertices; ++i) d.Vertices[static_cast<std::size_t>(i)].Write(stream, mode);
  for (int i = 0; i < d.NumNormals; ++i) d.Normals[static_cast<std::size_t>(i)].Write(stream, mode);
  for (int f = 0; f < d.NumFaces; ++f) {
    const MeshFace& face = d.Faces[static_cast<std::size_t>(f)];
    for (int i = 0; i < 4; ++i) ModelWriteLong(stream, mode, face.vertex[i]);
    for (int i = 0; i < 4; ++i) ModelWriteLong(stream, mode, face.normal[i]);
  }
}

bool ReadMeshArrays(ModelStream* stream, short mode, std::int32_t vertexCount, std::int32_t normalCount,
                    std::int32_t faceCount, MeshData* out) {
  if (!out) return false;
  out->Vertices.clear();
  out->Normals.clear();
  out->Faces.clear();
  if (!stream || vertexCount <= 0 || normalCount <= 0 || faceCount <= 0) return false;
  // Nothing is allocated for more values than the stream still holds.
  const long long values = 3LL * vertexCount + 3LL * normalCount + 8LL * faceCount;
  if (values * kMinValueBytes > ModelBytesLeft(stream)) return false;
  MeshData read;
  try {
    read.Vertices.resize(static_cast<std::size_t>(vertexCount));
    read.Normals.resize(static_cast<std::size_t>(normalCount));
    read.Faces.resize(static_cast<std::size_t>(faceCount));
  } catch (const std::bad_alloc&) {
    MemCheckPtr(nullptr, "ReadMeshArrays");
    return false;
  }
  for (DPt3D& v : read.Vertices) v.Read(stream, mode);
  for (DPt3D& n : read.Normals) n.Read(stream, mode);
  for (MeshFace& face : read.Faces) {
    for (int i = 0; i < 4; ++i) face.vertex[i] = ModelReadLong(stream, mode);
    for (int i = 0; i < 4; ++i) face.normal[i] = ModelReadLong(stream, mode);
    if (vertexCount == 3) face.vertex[3] = face.normal[3] = -1;
  }
  if (std::ferror(stream) || ModelReadPastEnd(stream, mode)) return false;
  // Every index must name an entry that was read.
  read.NumVertices = vertexCount;
  read.NumNormals = normalCount;
  read.NumFaces = faceCount;
  MeshClass check;
  check.Data.NumVertices = vertexCount;
  check.Data.NumNormals = normalCount;
  check.Data.NumFaces = faceCount;
  check.Data.Faces.swap(read.Faces);
  if (!check.IndicesValid()) return false;
  out->Vertices.swap(read.Vertices);
  out->Normals.swap(read.Normals);
  out->Faces.swap(check.Data.Faces);
  return true;
}

short MeshClass::SaveData(ModelStream* stream, short mode, short) {
  const long field = ModelWriteLengthBegin(stream, mode);
  ModelWriteShort(stream, mode, kMeshRecordVersion);
  ModelWriteLong(stream, mode, Data.NumVertices);
  ModelWriteLong(stream, mode, Data.NumNormals);
  ModelWriteLong(stream, mode, Data.NumFaces);
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(Data.Reversed));
  for (std::int16_t s : {Data.SpacingMode, Data.ParamShort2, Data.ParamShort3, Data.ParamShort4})
    ModelWriteShort(stream, mode, s);
  Data.ExtrudeVector.Write(stream, mode);
  Data.ParamPoint2.Write(stream, mode);
  ModelWriteDouble(stream, mode, Data.RowCount);
  ModelWriteDouble(stream, mode, Data.SampleCount);
  for (double v : Data.ParamDouble) ModelWriteDouble(stream, mode, v);
  ModelWriteChar(stream, mode, static_cast<std::int8_t>(Data.ParamByte));
  WriteMeshArrays(stream, mode, *this);
  ModelWriteLengthEnd(stream, mode, field);
  return kEntKeep;
}

short MeshClass::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  const long start = std::ftell(stream);
  const long length = ModelReadLength(stream, mode);
  if (start < 0 || length <= 0 || length - (std::ftell(stream) - start) > ModelBytesLeft(stream))
    return kEntLoadFailed;
  if (ModelReadShort(stream, mode) != kMeshRecordVersion) {
    // Step over a record of another version so that the stream stays usable.
    std::fseek(stream, start + length, SEEK_SET);
    return kEntSkip;
  }
  MeshData read;
  read.NumVertices = ModelReadLong(stream, mode);
  read.NumNormals = ModelReadLong(stream, mode);
  read.NumFaces = ModelReadLong(stream, mode);
  read.Reversed = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  for (std::int16_t* s : {&read.SpacingMode, &read.ParamShort2, &read.ParamShort3, &read.ParamShort4})
    *s = ModelReadShort(stream, mode);
  read.ExtrudeVector.Read(stream, mode);
  read.ParamPoint2.Read(stream, mode);
  read.RowCount = ModelReadDouble(stream, mode);
  read.SampleCount = ModelReadDouble(stream, mode);
  for (double& v : read.ParamDouble) v = ModelReadDouble(stream, mode);
  read.ParamByte = static_cast<std::uint8_t>(ModelReadChar(stream, mode));
  if (std::ferror(stream) || ModelReadPastEnd(stream, mode)) return kEntLoadFailed;
  if (read.NumVertices < 0 || read.NumNormals < 0 || read.NumFaces < 0) return kEntLoadFailed;
  if (read.NumVertices > 0 && read.NumNormals > 0 && read.NumFaces > 0) {
    // The arrays must lie inside the record.
    const long inside = start + length - std::ftell(stream);
    const long long values = 3LL * read.NumVertices + 3LL * read.NumNormals + 8LL * read.NumFaces;
    if (values * kMinValueBytes > inside) return kEntLoadFailed;
    if (!ReadMeshArrays(stream, mode, read.NumVertices, read.NumNormals, read.NumFaces, &read))
      return kEntLoadFailed;
  } else {
    // A mesh without all three arrays keeps none and draws nothing.
    read.NumVertices = read.NumNormals = read.NumFaces = 0;
  }
  if (std::ftell(stream) > start + length) return kEntLoadFailed;
  Data = std::move(read);
  VertexBytes = NormalBytes = FaceBytes = 0;
  CapacityReset = 1;
  ReleaseDisplayCaches();
  return kEntKeep;
}

namespace {

// The undo block holds one pointer to a snapshot owned by the action.
MeshData* SnapshotOf(const void* block) {
  MeshData* snapshot = nullptr;
  std::memcpy(&snapshot, block, sizeof snapshot);
  return snapshot;
}

void* NewSnapshotBlock(const MeshData& data) {
  auto* snapshot = new (std::nothrow) MeshData;
  if (!snapshot) return nullptr;
  try {
    *snapshot = data;
  } catch (const std::bad_alloc&) {
    delete snapshot;
    return nullptr;
  }
  void* block = MemAlloc(sizeof snapshot, kMemTagGeneral);
  if (!block) {
    delete snapshot;
    return nullptr;
  }
  std::memcpy(block, &snapshot, sizeof snapshot);
  return block;
}

void ReleaseSnapshot(void* block) {
  if (!block) return;
  delete SnapshotOf(block);
  MemFree(block);
}

void ReplaySnapshot(EntData* entity, void* block, int) {
  if (block) RestoreMeshSnapshot(entity, SnapshotOf(block));
}

bool CaptureSnapshot(EntData* entity, void** block, int* length) {
  auto* mesh = dynamic_cast<MeshClass*>(entity);
  if (!mesh || !block || !length) return false;
  *block = NewSnapshotBlock(mesh->Data);
  *length = *block ? static_cast<int>(sizeof(MeshData*)) : 0;
  return *block != nullptr;
}

}  // namespace

int RestoreMeshSnapshot(EntData* entity, const MeshData* snapshot) {
  auto* mesh = dynamic_cast<MeshClass*>(entity);
  if (!mesh || !snapshot || entity->Header.Kind != EntKind::kMesh) return 0;
  try {
    mesh->Data = *snapshot;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  mesh->CapacityReset = 1;
  mesh->ReleaseDisplayCaches();
  return 1;
}

void MeshClass::RecordMeshSnapshot(UndoRecorder* undo) {
  void* block = NewSnapshotBlock(Data);
  // A snapshot that cannot be taken reaches the recorder as a null block.
  if (!undo->RecordCustom(this, block, block ? static_cast<int>(sizeof(MeshData*)) : 0, ReplaySnapshot,
                          ReleaseSnapshot, CaptureSnapshot)) {
    ReleaseSnapshot(block);
    return;
  }
  // The recorder copied the block (the pointer); the snapshot is now its.
  MemFree(block);
}
