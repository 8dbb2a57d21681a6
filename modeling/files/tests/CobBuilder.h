#pragma once
// Binary object files put together chunk by chunk for tests and fuzz seeds.
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "math/pt3d.h"

namespace zoltest {

class CobBuilder {
 public:
  struct Face {
    std::vector<std::uint32_t> corners;
    std::uint8_t flags = 0;
  };

  // The 32-byte header: mark, version, form letter and byte order.
  explicit CobBuilder(char form = 'B', const char* order = "LH") {
    bytes_ = std::string("Caligari V00.01") + form + order;
    bytes_.resize(31, ' ');
    bytes_ += '\n';
  }

  // A polygon object: name, transform rows (three of four), vertices, faces.
  CobBuilder& Object(const std::string& name, const std::vector<Pt3D>& vertices, const std::vector<Face>& faces,
                     const std::array<float, 12>& rows = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}) {
    std::string d = Name(name);
    for (int i = 0; i < 12; ++i) d += F32(i % 4 == 0 ? 1.0f : 0.0f);  // local axes
    for (float f : rows) d += F32(f);
    d += U32(static_cast<std::uint32_t>(vertices.size()));
    for (const Pt3D& p : vertices)
      d += F32(static_cast<float>(p.x)) + F32(static_cast<float>(p.y)) + F32(static_cast<float>(p.z));
    d += U32(1) + F32(0) + F32(0);  // one texture vertex
    d += U32(static_cast<std::uint32_t>(faces.size()));
    for (const Face& f : faces) {
      d += static_cast<char>(f.flags);
      d += U16(static_cast<int>(f.corners.size()));
      if (!(f.flags & 8)) d += U16(0);
      for (std::uint32_t c : f.corners) d += U32(c) + U32(0);
    }
    return Chunk("PolH", d);
  }
  CobBuilder& Material(float r, float g, float b) {
    std::string d = U16(0) + "\x01\x02\x03";
    for (float f : {r, g, b, 1.0f, 0.1f, 0.2f, 0.3f, 1.0f}) d += F32(f);
    d += "e:" + std::string(1, '\0') + Name("env");
    return Chunk("Mat1", d);
  }
  CobBuilder& Group(const std::string& name) {
    std::string d = Name(name);
    for (int i = 0; i < 24; ++i) d += F32(0);
    return Chunk("Grou", d);
  }
  CobBuilder& Chunk(const char type[5], const std::string& data) { return RawChunk(type, data, static_cast<std::uint32_t>(data.size())); }
  // A chunk whose header gives the size, whatever the data.
  CobBuilder& RawChunk(const char type[5], const std::string& data, std::uint32_t size) {
    bytes_ += std::string(type, 4) + U16(0) + U16(1) + U32(id_++) + U32(0) + U32(size) + data;
    return *this;
  }
  CobBuilder& End() {
    ended_ = true;
    return Chunk("END ", "");
  }

  // The file, ended by its end chunk; Unended: the chunks so far alone.
  std::string Bytes() const { return ended_ ? bytes_ : bytes_ + std::string("END ") + U16(0) + U16(1) + U32(id_) + U32(0) + U32(0); }
  const std::string& Unended() const { return bytes_; }

  static std::string U16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
  static std::string U32(std::uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
  }
  static std::string F32(float f) { return U32(std::bit_cast<std::uint32_t>(f)); }
  static std::string Name(const std::string& name) { return U16(0) + U16(static_cast<int>(name.size())) + name; }

 private:
  std::string bytes_;
  std::uint32_t id_ = 1;
  bool ended_ = false;
};

}  // namespace zoltest
