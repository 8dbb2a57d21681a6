#include "files/TdsFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr std::uint16_t kMain = 0x4D4D, kEditor = 0x3D3D, kMasterScale = 0x0100, kMaterialEntry = 0xAFFF,
                        kMaterialName = 0xA000, kAmbient = 0xA010, kColorFloats = 0x0010, kColorBytes = 0x0011,
                        kNamedObject = 0x4000, kTriangleMesh = 0x4100, kVertexList = 0x4110, kFaceList = 0x4120,
                        kMaterialGroup = 0x4130;
constexpr std::size_t kHeader = 6;
constexpr std::size_t kNameLimit = 512;

class Bytes {
 public:
  explicit Bytes(std::string_view b) : b_(b) {}
  std::size_t size() const { return b_.size(); }
  std::uint16_t U16(std::size_t at) const {
    return static_cast<std::uint16_t>(Byte(at) | (Byte(at + 1) << 8));
  }
  std::uint32_t U32(std::size_t at) const {
    return Byte(at) | (Byte(at + 1) << 8) | (Byte(at + 2) << 16) | (static_cast<std::uint32_t>(Byte(at + 3)) << 24);
  }
  float F32(std::size_t at) const {
    const std::uint32_t bits = U32(at);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  unsigned Byte(std::size_t at) const { return static_cast<unsigned char>(b_[at]); }
  // The zero-terminated text at `at`, within end and kNameLimit; npos in
  // next when no zero ends it.
  std::string Text(std::size_t at, std::size_t end, std::size_t& next) const {
    std::string s;
    for (std::size_t i = at; i < end && s.size() < kNameLimit; ++i) {
      if (b_[i] == '\0') {
        next = i + 1;
        return s;
      }
      s.push_back(b_[i]);
    }
    next = std::string_view::npos;
    return s;
  }

 private:
  std::string_view b_;
};

struct Chunk {
  bool found = false;
  std::size_t data = 0, end = 0;
};

// The first chunk of the id among the chunks from `from` to `end`, stepping
// by their lengths; a chunk shorter than its header or running past the end
// stops the walk, unless toCut: in a file cut short, the chunk of the id
// that runs past the end is taken to end there.
Chunk Find(const Bytes& b, std::size_t from, std::size_t end, std::uint16_t id, bool toCut = false) {
  std::size_t at = from;
  while (at + kHeader <= end) {
    const std::uint32_t length = b.U32(at + 2);
    if (toCut && length > end - at && b.U16(at) == id) return {true, at + kHeader, end};
    if (length < kHeader || length > end - at) break;
    if (b.U16(at) == id) return {true, at + kHeader, at + length};
    at += length;
  }
  return {};
}

// Whether the format has chunks of the id in the editor data: its version,
// scale, background, shadow, light, fog and view settings, objects and
// materials. Any other id there is a damaged chunk's.
bool IsEditorChunk(std::uint16_t id) {
  switch (id) {
    case 0x0001: case 0x0002: case kMasterScale: case 0x1100: case 0x1101: case 0x1200: case 0x1201: case 0x1300:
    case 0x1301: case 0x1400: case 0x1410: case 0x1420: case 0x1430: case 0x1440: case 0x1450: case 0x1460:
    case 0x1500: case 0x2100: case 0x2200: case 0x2201: case 0x2210: case 0x2300: case 0x2301: case 0x2302:
    case 0x2303: case 0x2310: case 0x3000: case 0x3010: case 0x3020: case 0x3030: case 0x3040: case 0x3050:
    case 0x3060: case 0x3070: case 0x3080: case 0x3D3E: case kNamedObject: case 0x7001: case kMaterialEntry:
      return true;
    default:
      return false;
  }
}

// The chunks from `from` to `end` step by their lengths to end exactly.
bool WalksToEnd(const Bytes& b, std::size_t from, std::size_t end) {
  std::size_t at = from;
  while (at + kHeader <= end) {
    const std::uint32_t length = b.U32(at + 2);
    if (length < kHeader || length > end - at) return false;
    at += length;
  }
  return at == end;
}

int Component(double value) {
  const double v = std::floor(value * 255.9);
  if (!(v >= 0)) return 0;
  return v > 255 ? 255 : static_cast<int>(v);
}

int MaterialIndex(const TdsModel& m, const std::string& name) {
  for (std::size_t i = 0; i < m.materials.size(); ++i)
    if (m.materials[i].name == name) return static_cast<int>(i);
  return -1;
}

void ReadMaterials(const Bytes& b, const Chunk& editor, TdsModel& out) {
  std::size_t from = editor.data;
  int r = 0, g = 0, bl = 0;
  while (true) {
    const Chunk entry = Find(b, from, editor.end, kMaterialEntry);
    if (!entry.found) return;
    from = entry.end;
    const Chunk name = Find(b, entry.data, entry.end, kMaterialName);
    const Chunk ambient = Find(b, entry.data, entry.end, kAmbient);
    if (!name.found || !ambient.found || !WalksToEnd(b, entry.data, entry.end)) {
      out.losses.Add("materials", "a material's chunks do not fit it");
      continue;
    }
    std::size_t next = 0;
    const std::string text = b.Text(name.data, name.end, next);
    // The first colour chunk of the ambient one: floats or bytes.
    bool coloured = false;
    if (ambient.data + kHeader <= ambient.end) {
      const std::uint16_t id = b.U16(ambient.data);
      const std::uint32_t length = b.U32(ambient.data + 2);
      const std::size_t data = ambient.data + kHeader;
      if (length >= kHeader && length <= ambient.end - ambient.data) {
        const std::size_t colourEnd = ambient.data + length;
        if (id == kColorFloats && data + 12 <= colourEnd) {
          r = Component(b.F32(data));
          g = Component(b.F32(data + 4));
          bl = Component(b.F32(data + 8));
          coloured = true;
        } else if (id == kColorBytes && data + 3 <= colourEnd) {
          r = Component(b.Byte(data) / 255.0);
          g = Component(b.Byte(data + 1) / 255.0);
          bl = Component(b.Byte(data + 2) / 255.0);
          coloured = true;
        }
      }
    }
    // Its colour is the one before.
    if (!coloured) out.losses.Add("materials", "a material's colour chunk does not fit it");
    if (MaterialIndex(out, text) < 0) out.materials.push_back({text, r, g, bl});
  }
}

Pt3D NewellNormal(const TdsModel& m, const TdsFace& f) {
  Pt3D n;
  for (int i = 0; i < f.count; ++i) {
    const Pt3D& p = m.vertices[static_cast<std::size_t>(f.corner[i])];
    const Pt3D& q = m.vertices[static_cast<std::size_t>(f.corner[(i + 1) % f.count])];
    n.x += (p.y - q.y) * (p.z + q.z);
    n.y += (p.z - q.z) * (p.x + q.x);
    n.z += (p.x - q.x) * (p.y + q.y);
  }
  const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  if (length > 0) n = Pt3D(n.x / length, n.y / length, n.z / length);
  return n;
}

std::size_t FacesWithin(const Bytes& b, std::size_t from, std::size_t end, int depth = 0);

// The faces a chunk's data holds, read as chunks or as a name and chunks.
std::size_t FacesIn(const Bytes& b, std::size_t data, std::size_t end, int depth) {
  if (WalksToEnd(b, data, end)) return FacesWithin(b, data, end, depth);
  std::size_t afterName = 0;
  b.Text(data, end, afterName);
  return afterName != std::string_view::npos ? FacesWithin(b, afterName, end, depth) : 0;
}

// The faces the face lists among the chunks from `from` to `end` count,
// looking into chunks of every kind that walk to their ends: the faces a
// chunk whose own id was damaged still holds.
std::size_t FacesWithin(const Bytes& b, std::size_t from, std::size_t end, int depth) {
  if (depth > 4 || !WalksToEnd(b, from, end)) return 0;
  std::size_t faces = 0;
  for (std::size_t at = from; at + kHeader <= end; at += b.U32(at + 2)) {
    const std::size_t data = at + kHeader, chunkEnd = at + b.U32(at + 2);
    if (b.U16(at) == kFaceList && data + 2 <= chunkEnd)
      faces += b.U16(data);
    else
      faces += FacesIn(b, data, chunkEnd, depth + 1);
  }
  return faces;
}

// The sub-chunks a triangle mesh may hold besides its lists: mapping
// coordinates, smoothing groups, local axes, its colour and box map.
bool MeshPart(std::uint16_t id) {
  return id == kVertexList || id == kFaceList || id == 0x4111 || id == 0x4140 || id == 0x4150 || id == 0x4160 ||
         id == 0x4165 || id == 0x4170;
}

// One triangle mesh; false when it is damaged: nothing of it is kept, and
// lost is at least the number of its faces.
bool TdsFileReadMesh(const Bytes& b, const Chunk& mesh, TdsModel& out, std::size_t& lost) {
  // A face takes 8 bytes: a mesh holds at most as many as its chunk's bytes give.
  lost = std::max<std::size_t>(1, (mesh.end - mesh.data) / 8);
  if (!WalksToEnd(b, mesh.data, mesh.end)) return false;
  const Chunk vertices = Find(b, mesh.data, mesh.end, kVertexList);
  const Chunk faces = Find(b, mesh.data, mesh.end, kFaceList);
  if (faces.found && faces.data + 2 <= faces.end)
    lost = std::max<std::size_t>(1, std::min<std::size_t>(b.U16(faces.data), (faces.end - faces.data - 2) / 8));
  if (!faces.found) {
    // A mesh without a face list holds nothing to make, unless a chunk of
    // no kind a mesh holds is its damaged face list.
    std::size_t other = 0;
    for (std::size_t at = mesh.data; at + kHeader <= mesh.end; at += b.U32(at + 2))
      if (!MeshPart(b.U16(at))) other += b.U32(at + 2);
    lost = other / 8;
    return other == 0;
  }
  // Faces without their vertex list are lost.
  if (!vertices.found) {
    if (faces.data + 2 <= faces.end && b.U16(faces.data) == 0) lost = 0;
    return lost == 0;
  }
  if (vertices.data + 2 > vertices.end || faces.data + 2 > faces.end) return false;
  const std::size_t n = b.U16(vertices.data);
  const std::size_t m = b.U16(faces.data);
  if (2 + n * 12 != vertices.end - vertices.data || m * 8 > faces.end - faces.data - 2) return false;
  if (!WalksToEnd(b, faces.data + 2 + 8 * m, faces.end)) return false;
  const std::size_t vertexBase = out.vertices.size();
  std::vector<Pt3D> points;
  points.reserve(n);
  std::vector<bool> finite(n, true);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t at = vertices.data + 2 + 12 * i;
    points.emplace_back(b.F32(at), b.F32(at + 4), b.F32(at + 8));
    finite[i] = std::isfinite(points.back().x) && std::isfinite(points.back().y) && std::isfinite(points.back().z);
  }
  std::vector<TdsFace> read;
  read.reserve(m);
  for (std::size_t i = 0; i < m; ++i) {
    const std::size_t at = faces.data + 2 + 8 * i;
    TdsFace f;
    for (int k = 0; k < 3; ++k) {
      const std::size_t index = b.U16(at + 2 * static_cast<std::size_t>(k));
      if (index >= n) return false;
      f.corner[k] = static_cast<int>(vertexBase + index);
    }
    read.push_back(f);
  }
  std::vector<int> materials(m, -1);
  std::vector<std::string> unknown;
  std::size_t from = faces.data + 2 + 8 * m;
  while (true) {
    const Chunk group = Find(b, from, faces.end, kMaterialGroup);
    if (!group.found) break;
    from = group.end;
    std::size_t next = 0;
    const std::string name = b.Text(group.data, group.end, next);
    if (next == std::string_view::npos || next + 2 > group.end) return false;
    const std::size_t k = b.U16(next);
    if (2 + k * 2 != group.end - next) return false;
    int index = MaterialIndex(out, name);
    if (index < 0 && std::find(unknown.begin(), unknown.end(), name) == unknown.end()) unknown.push_back(name);
    if (index < 0 && !out.materials.empty()) index = 0;
    for (std::size_t i = 0; i < k; ++i) {
      const std::size_t face = b.U16(next + 2 + 2 * i);
      if (face >= m) return false;
      materials[face] = index;
    }
  }
  out.vertices.insert(out.vertices.end(), points.begin(), points.end());
  int alike = 0, nonNumbers = 0;
  for (std::size_t i = 0; i < m; ++i) {
    const int* c = read[i].corner;
    if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) {
      ++alike;
      continue;
    }
    const auto base = static_cast<int>(vertexBase);
    if (!finite[static_cast<std::size_t>(c[0] - base)] || !finite[static_cast<std::size_t>(c[1] - base)] ||
        !finite[static_cast<std::size_t>(c[2] - base)]) {
      ++nonNumbers;
      continue;
    }
    read[i].material = materials[i];
    out.faces.push_back(read[i]);
  }
  out.losses.Add("faces", "two of their corners are one", alike);
  out.losses.Add("faces", "a corner is no number", nonNumbers);
  out.losses.Add("materials", "faces name a material the file does not hold", static_cast<int>(unknown.size()));
  lost = 0;
  return true;
}

}  // namespace

TdsReadStatus ReadTds(std::string_view bytes, TdsModel& out) {
  out = {};
  const Bytes b(bytes);
  if (b.size() < 2 || b.U16(0) != kMain) return TdsReadStatus::NotTds;
  // The main chunk holds the whole file: a file shorter than it says was
  // cut short. The objects completed before the cut are read; what it lost
  // cannot be counted.
  if (b.size() < kHeader) return TdsReadStatus::NoEditorData;
  const std::uint32_t whole = b.U32(2);
  const bool cut = whole > b.size();
  if (cut) out.damageAt = b.size();
  const std::size_t end = whole < kHeader || cut ? b.size() : whole;
  if (end < b.size()) {
    out.losses.skippedBytes += static_cast<long>(b.size() - end);
    out.losses.skippedWhere = "after the end its main chunk gives";
  }
  const Chunk editor = Find(b, kHeader, end, kEditor, cut);
  if (!editor.found) return TdsReadStatus::NoEditorData;
  double scale = 1.0;
  const Chunk master = Find(b, editor.data, editor.end, kMasterScale);
  if (master.found && master.data + 4 <= master.end) {
    const double s = b.F32(master.data);
    if (std::isfinite(s) && s > 0) scale = s;
  }
  ReadMaterials(b, editor, out);
  // A chunk whose length does not fit leaves the rest of the editor data
  // unread and uncounted: the file is refused, unless it was cut short.
  std::size_t at = editor.data;
  while (at + kHeader <= editor.end) {
    const std::uint32_t length = b.U32(at + 2);
    if (length < kHeader || length > editor.end - at) break;
    const Chunk object{true, at + kHeader, at + length};
    const std::uint16_t id = b.U16(at);
    at += length;
    if (id != kNamedObject) {
      // Chunks of other kinds hold no faces, unless damage changed an object's id.
      if (id != kMaterialEntry) {
        const auto faces = static_cast<int>(FacesIn(b, object.data, object.end, 0));
        out.losses.Add("faces", "they lie in a chunk of no kind that holds them", faces);
        // A chunk of no kind the format has is a damaged one, an object's
        // perhaps, whose faces are no longer found.
        if (faces == 0 && !IsEditorChunk(id)) out.losses.Add("chunks", "their kind is none the format has");
      }
      continue;
    }
    std::size_t afterName = 0;
    b.Text(object.data, object.end, afterName);
    if (afterName == std::string_view::npos || !WalksToEnd(b, afterName, object.end)) {
      out.losses.Add("faces", "an object's chunks do not fit it", static_cast<int>(std::max<std::size_t>(1, (object.end - object.data) / 8)));
      ++out.damagedObjects;
      continue;
    }
    const Chunk mesh = Find(b, afterName, object.end, kTriangleMesh);
    if (!mesh.found) {
      out.losses.Add("faces", "they lie in an object's chunk of no kind that holds them",
                     static_cast<int>(FacesWithin(b, afterName, object.end)));
      continue;
    }
    const std::size_t vertexStart = out.vertices.size();
    std::size_t lost = 0;
    if (!TdsFileReadMesh(b, mesh, out, lost)) {
      out.losses.Add("faces", "a mesh's lists do not fit it or name corners it does not have", static_cast<int>(lost));
      ++out.damagedObjects;
      continue;
    }
    for (std::size_t i = vertexStart; i < out.vertices.size(); ++i) {
      const Pt3D p = out.vertices[i];
      out.vertices[i] = Pt3D(p.x / scale, -p.z / scale, p.y / scale);
    }
  }
  if (!cut && (at != editor.end || !WalksToEnd(b, kHeader, end))) {
    out.damageAt = at;
    return TdsReadStatus::Damaged;
  }
  for (TdsFace& f : out.faces) f.normal = NewellNormal(out, f);
  bool unassigned = false;
  for (const TdsFace& f : out.faces) unassigned = unassigned || f.material < 0;
  if (unassigned) {
    int index = MaterialIndex(out, kTdsDefaultMaterial);
    if (index < 0) {
      out.materials.push_back({kTdsDefaultMaterial, 128, 128, 128});
      index = static_cast<int>(out.materials.size()) - 1;
    }
    for (TdsFace& f : out.faces)
      if (f.material < 0) f.material = index;
  }
  return cut ? TdsReadStatus::Cut : TdsReadStatus::Read;
}

namespace {

Pt3D Cross(const Pt3D& a, const Pt3D& b) { return Pt3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x); }
double Dot(const Pt3D& a, const Pt3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

bool TryMerge(const TdsModel& m, const TdsFace& a, const TdsFace& b, TdsFace& merged) {
  if (a.count != 3 || b.count != 3 || a.material != b.material) return false;
  const double difference = std::fabs(a.normal.x - b.normal.x) + std::fabs(a.normal.y - b.normal.y) +
                            std::fabs(a.normal.z - b.normal.z);
  if (!(difference <= 0.01)) return false;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (a.corner[i] != b.corner[(j + 1) % 3] || a.corner[(i + 1) % 3] != b.corner[j]) continue;
      merged = a;
      merged.count = 4;
      int k = 0;
      for (int c = 0; c < 3; ++c) {
        merged.corner[k++] = a.corner[c];
        if (c == i) merged.corner[k++] = b.corner[(j + 2) % 3];
      }
      merged.normal = Pt3D((a.normal.x + b.normal.x) / 2, (a.normal.y + b.normal.y) / 2, (a.normal.z + b.normal.z) / 2);
      for (int c = 0; c < 4; ++c) {
        const Pt3D& p = m.vertices[static_cast<std::size_t>(merged.corner[c])];
        const Pt3D& next = m.vertices[static_cast<std::size_t>(merged.corner[(c + 1) % 4])];
        const Pt3D& prev = m.vertices[static_cast<std::size_t>(merged.corner[(c + 3) % 4])];
        if (!(Dot(Cross(next - p, prev - p), merged.normal) >= 0.1)) return false;
      }
      return true;
    }
  }
  return false;
}

}  // namespace

void MergeTdsFaces(TdsModel& model) {
  std::vector<TdsFace>& faces = model.faces;
  // Merged in place: the faces kept move down over the ones merged away.
  std::size_t kept = 0;
  std::size_t i = 0;
  while (i < faces.size()) {
    TdsFace merged;
    if (i + 1 < faces.size() && TryMerge(model, faces[i], faces[i + 1], merged)) {
      faces[kept++] = merged;
      i += 2;
    } else {
      faces[kept++] = faces[i];
      ++i;
    }
  }
  faces.resize(kept);
}
