#pragma once
// 3D Studio files put together chunk by chunk for tests, benchmarks and
// fuzz seeds.
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "math/pt3d.h"

namespace zoltest {

class TdsBuilder {
 public:
  struct Group {
    std::string material;
    std::vector<int> faces;
  };

  void Scale(float s) { editor_ += Chunk(0x0100, F32(s)); }
  void MaterialBytes(const std::string& name, int r, int g, int b) {
    std::string colour;
    for (int c : {r, g, b}) colour.push_back(static_cast<char>(c));
    Material(name, Chunk(0x0011, colour));
  }
  void MaterialFloats(const std::string& name, float r, float g, float b) {
    Material(name, Chunk(0x0010, F32(r) + F32(g) + F32(b)));
  }
  // File coordinates; faces of three vertex indices.
  void Mesh(const std::vector<Pt3D>& vertices, const std::vector<std::array<int, 3>>& faces,
            const std::vector<Group>& groups = {}) {
    std::string v = U16(static_cast<int>(vertices.size()));
    for (const Pt3D& p : vertices)
      v += F32(static_cast<float>(p.x)) + F32(static_cast<float>(p.y)) + F32(static_cast<float>(p.z));
    std::string f = U16(static_cast<int>(faces.size()));
    for (const auto& face : faces) f += U16(face[0]) + U16(face[1]) + U16(face[2]) + U16(0);
    for (const Group& g : groups) {
      std::string data = g.material + '\0' + U16(static_cast<int>(g.faces.size()));
      for (int i : g.faces) data += U16(i);
      f += Chunk(0x4130, data);
    }
    Object(Chunk(0x4110, v) + Chunk(0x4120, f));
  }
  void MeshWithoutVertices() { Object(Chunk(0x4120, U16(0))); }

  std::string Bytes() const {
    const std::string editor = Chunk(0x3D3D, editor_);
    return Chunk(0x4D4D, editor);
  }

  static std::string U16(int v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
  }
  static std::string U32(std::uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
  }
  static std::string F32(float f) { return U32(std::bit_cast<std::uint32_t>(f)); }
  static std::string Chunk(int id, const std::string& data) {
    return U16(id) + U32(static_cast<std::uint32_t>(data.size() + 6)) + data;
  }

 private:
  void Material(const std::string& name, const std::string& colour) {
    editor_ += Chunk(0xAFFF, Chunk(0xA000, name + '\0') + Chunk(0xA010, colour));
  }
  void Object(const std::string& mesh) {
    editor_ += Chunk(0x4000, "object" + std::to_string(objects_++) + '\0' + Chunk(0x4100, mesh));
  }

  std::string editor_;
  int objects_ = 0;
};

}  // namespace zoltest
