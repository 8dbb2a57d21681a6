/*
 * Writes triangles as text or binary STL and reads them back. Triangle lists and text output go
 * through the library's triangulation, while binary output from a mesh with shared corners is
 * encoded here byte by byte. Reading first settles the layout from the file's size and its first
 * and last bytes, and only then lets the matching library reader parse it. Results are collected
 * apart and appended at the end.
 */
#include "kernel/Stl.h"

#include <Message_ProgressRange.hxx>
#include <OSD_Path.hxx>
#include <Poly_Triangulation.hxx>
#include <RWStl.hxx>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kernel/src/ExchangeScope.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

// 80 bytes of free text and the 4-byte facet count come before the first facet.
constexpr std::uintmax_t kBinaryHeader = 84;
// Twelve 4-byte floats and a 2-byte attribute field: 12 * 4 + 2 = 50.
constexpr std::uintmax_t kBinaryFacet = 50;

// Bad comes with the reason filled in, which ReadStl passes on as its error text.
enum class Layout { Text, Binary, Bad };

// Text files start with "solid" and end with "endsolid"; binary ones hold
// exactly the facets their count announces. Binary files may start with
// "solid" too, so the count decides first.
Layout LayoutOf(const std::string& path, std::uintmax_t size, std::string& reason) {
  // This floor also guarantees that the five characters compared with "solid" below really came
  // from the file.
  if (size < 15) {
    reason = "The STL file is too short.";
    return Layout::Bad;
  }
  std::ifstream in(path, std::ios::binary);
  char head[kBinaryHeader] = {};
  // A file shorter than 84 bytes is read as far as it goes, and the rest of head stays zero.
  if (!in.read(head, size < kBinaryHeader ? static_cast<std::streamsize>(size) : kBinaryHeader)) {
    reason = "The STL file cannot be read.";
    return Layout::Bad;
  }
  if (size >= kBinaryHeader) {
    const auto* c = reinterpret_cast<const unsigned char*>(head + 80);
    // The count is little-endian: bytes 2, 1, 0, 0 give 258, which calls for a file of 84 + 258 *
    // 50 = 12984 bytes. The top byte is widened before its shift because a value of 128 or more
    // would not fit a 32-bit int.
    const std::uintmax_t count = c[0] | (c[1] << 8) | (c[2] << 16) | (std::uintmax_t{c[3]} << 24);
    if (size == kBinaryHeader + count * kBinaryFacet) {
      if (count == 0) {
        reason = "The STL file holds no triangles.";
        return Layout::Bad;
      }
      return Layout::Binary;
    }
  }
  if (std::string(head, 5) == "solid") {
    // The end keyword shows the text was not cut short.
    const std::uintmax_t tail = size < 256 ? size : 256;
    // Only the last 256 bytes are searched, or the whole file when it is shorter, so the check
    // costs the same however long the text is.
    std::string end(tail, '\0');
    in.clear();
    in.seekg(static_cast<std::streamoff>(size - tail));
    if (in.read(end.data(), static_cast<std::streamsize>(tail)) && end.find("endsolid") != std::string::npos)
      return Layout::Text;
    reason = "The STL text ends before its last facet.";
    return Layout::Bad;
  }
  reason = "The file is not STL, or its facet count does not match its size.";
  return Layout::Bad;
}

// Narrows to a 32-bit float and stores it low byte first whatever the machine's own byte order;
// 1.0 has the bits 3F800000 and goes out as 00 00 80 3F. The caller's pointer moves on by four
// bytes, and the caller must have room for them.
void PutFloat(char*& at, double value) {
  const auto bits = std::bit_cast<std::uint32_t>(static_cast<float>(value));
  for (int i = 0; i < 4; ++i) *at++ = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// Binary STL straight from the corners: a header, the little-endian facet
// count and 50 bytes a facet (normal, three corners, no attributes), written
// in large blocks. The file is removed again when it cannot be completed.
Outcome WriteBinaryStl(const StlMesh& mesh, const std::string& path) {
  // The count field has 32 bits, so a larger list could not be announced truthfully.
  if (mesh.triangles.size() > 0xFFFFFFFFu) return Fail(err::BadArgument, "Too many triangles for one STL file.");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return Fail(err::Failed, "The STL file cannot be written.");
  std::string header(80, ' ');
  // The replaced text is exactly ten characters, which keeps the header at 80 bytes. It must not
  // begin with "solid", the mark of a text file.
  header.replace(0, 10, "binary STL");
  const auto count = static_cast<std::uint32_t>(mesh.triangles.size());
  for (int i = 0; i < 4; ++i) header.push_back(static_cast<char>((count >> (8 * i)) & 0xFF));
  out.write(header.data(), static_cast<std::streamsize>(header.size()));
  constexpr std::size_t kBlock = 4096;
  // The buffer holds a whole number of facets, 4096 * 50 = 204800 bytes, so the pointer lands
  // exactly on its end and the equality test below is enough.
  std::vector<char> buffer(kBlock * kBinaryFacet);
  char* at = buffer.data();
  for (const auto& t : mesh.triangles) {
    // The indexes are used unchecked here; WriteStl has compared each of them with the node count
    // before calling.
    const Pt& a = mesh.nodes[static_cast<std::size_t>(t[0])];
    const Pt& b = mesh.nodes[static_cast<std::size_t>(t[1])];
    const Pt& c = mesh.nodes[static_cast<std::size_t>(t[2])];
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    // The cross product of the edges from a to b and from a to c points to the side from which the
    // corners run counter-clockwise: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1).
    double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    // A triangle without area keeps a zero normal, which avoids a division by zero.
    if (length > 0) {
      nx /= length;
      ny /= length;
      nz /= length;
    }
    for (double v : {nx, ny, nz, a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z}) PutFloat(at, v);
    *at++ = 0;
    *at++ = 0;
    if (at == buffer.data() + buffer.size()) {
      out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      at = buffer.data();
    }
  }
  // Writes the last, partly filled block; it is empty when the facets ended on a block boundary.
  out.write(buffer.data(), at - buffer.data());
  // Closing flushes what the stream still holds, so a full disk may show only now; the state has
  // to be tested after it.
  out.close();
  if (!out) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return Fail(err::Failed, "The STL file could not be written completely.");
  }
  return {};
}

}  // namespace

Outcome WriteStl(const std::vector<StlTriangle>& triangles, const std::string& path, bool text) {
  if (path.empty()) return Fail(err::BadArgument, "No STL file was named.");
  if (triangles.empty()) return Fail(err::BadArgument, "There are no triangles to write as STL.");
  return Guard([&]() -> Outcome {
    CNumbers numbers;
    const int count = static_cast<int>(triangles.size());
    Handle(Poly_Triangulation) mesh = new Poly_Triangulation(count * 3, count, false);
    int node = 1;
    for (int i = 0; i < count; ++i) {
      const StlTriangle& t = triangles[static_cast<std::size_t>(i)];
      for (const Pt& p : {t.a, t.b, t.c}) mesh->SetNode(node++, gp_Pnt(p.x, p.y, p.z));
      // Library indexes start at 1 and each triangle has three nodes of its own: i = 1 uses nodes
      // 4, 5 and 6.
      mesh->SetTriangle(i + 1, Poly_Triangle(3 * i + 1, 3 * i + 2, 3 * i + 3));
    }
    const OSD_Path file(path.c_str());
    const bool written = text ? RWStl::WriteAscii(mesh, file) : RWStl::WriteBinary(mesh, file);
    if (!written) return Fail(err::Failed, "The STL file cannot be written.");
    return {};
  });
}

Outcome WriteStl(const StlMesh& mesh, const std::string& path, bool text) {
  if (path.empty()) return Fail(err::BadArgument, "No STL file was named.");
  if (mesh.triangles.empty()) return Fail(err::BadArgument, "There are no triangles to write as STL.");
  const int nodes = static_cast<int>(mesh.nodes.size());
  // All indexes are checked before the file is opened, so a refused mesh leaves an existing file
  // as it was.
  for (const auto& t : mesh.triangles)
    for (int i : t)
      if (i < 0 || i >= nodes) return Fail(err::BadArgument, "A triangle names a corner that is not there.");
  if (!text) return WriteBinaryStl(mesh, path);
  return Guard([&]() -> Outcome {
    CNumbers numbers;
    Handle(Poly_Triangulation) out =
        new Poly_Triangulation(nodes, static_cast<int>(mesh.triangles.size()), false);
    for (int i = 0; i < nodes; ++i) {
      const Pt& p = mesh.nodes[static_cast<std::size_t>(i)];
      out->SetNode(i + 1, gp_Pnt(p.x, p.y, p.z));
    }
    int index = 1;
    // The mesh counts corners from 0 and the library from 1, so 0, 1, 2 becomes 1, 2, 3.
    for (const auto& t : mesh.triangles) out->SetTriangle(index++, Poly_Triangle(t[0] + 1, t[1] + 1, t[2] + 1));
    const OSD_Path file(path.c_str());
    const bool written = text ? RWStl::WriteAscii(out, file) : RWStl::WriteBinary(out, file);
    if (!written) return Fail(err::Failed, "The STL file cannot be written.");
    return {};
  });
}

Outcome ReadStl(const std::string& path, double scale, std::vector<StlTriangle>& out) {
  if (!std::isfinite(scale) || scale <= 0) return Fail(err::BadArgument, "The STL unit is not a length.");
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec))
    return Fail(err::BadData, "The STL file cannot be found.");
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return Fail(err::BadData, "The STL file cannot be read.");
  std::string reason;
  const Layout layout = LayoutOf(path, size, reason);
  if (layout == Layout::Bad) return Fail(err::BadData, reason);
  return Guard([&]() -> Outcome {
    CNumbers numbers;
    const OSD_Path file(path.c_str());
    Handle(Poly_Triangulation) mesh =
        layout == Layout::Binary ? RWStl::ReadBinary(file, Message_ProgressRange()) : RWStl::ReadAscii(file, Message_ProgressRange());
    if (mesh.IsNull() || mesh->NbTriangles() == 0) return Fail(err::BadData, "The STL file holds no triangles.");
    // Triangles wait here until all have passed, so a bad coordinate late in the file leaves out
    // unchanged.
    std::vector<StlTriangle> read;
    read.reserve(static_cast<std::size_t>(mesh->NbTriangles()));
    auto at = [&](int n) {
      const gp_Pnt p = mesh->Node(n);
      return Pt{p.X() * scale, p.Y() * scale, p.Z() * scale};
    };
    for (int i = 1; i <= mesh->NbTriangles(); ++i) {
      int a = 0, b = 0, c = 0;
      mesh->Triangle(i).Get(a, b, c);
      const StlTriangle t{at(a), at(b), at(c)};
      // The test comes after scaling, so it also catches a finite coordinate that the scale made
      // overflow.
      for (const Pt& p : {t.a, t.b, t.c})
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
          return Fail(err::BadData, "The STL file holds coordinates that are not numbers.");
      read.push_back(t);
    }
    out.insert(out.end(), read.begin(), read.end());
    return {};
  });
}

}  // namespace kern
