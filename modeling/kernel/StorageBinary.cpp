// Binary kernel data: the envelope "KBDY", a 16-bit format version, 16-bit
// flags and the 32-bit length of the payload that follows, all big-endian.
// The payload holds the file units, the body count and per body its kind,
// tag, colour, the shape in the modelling library's binary form and the
// attribute tables in kernel order.
#include <BinTools.hxx>

#include <bit>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/Storage.h"
#include "kernel/src/Guard.h"
#include "kernel/src/MemoryStream.h"
#include "kernel/src/ShapeCheck.h"
#include "kernel/src/ShapeRead.h"
#include "kernel/src/StorageForms.h"

namespace kern::detail {

namespace {

constexpr char kMagic[4] = {'K', 'B', 'D', 'Y'};
constexpr char kSatBinaryMagic[] = "ACIS BinaryFile";
constexpr std::uint16_t kFormatVersion = 1;
constexpr size_t kHeaderSize = BinaryEnvelopeSize;
// The least a stored body takes: its kind, tag, colour flag, shape size and
// the counts of its tables.
constexpr size_t kLeastBodyBytes = 1 + 4 + 1 + 4 + 4 * 3 + 4 + 4;

class Writer {
 public:
  void U8(std::uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
  // Takes a large block as it is, without copying it into the bytes.
  void Take(std::string&& block) {
    parts_.push_back(std::move(bytes_));
    parts_.push_back(std::move(block));
    bytes_.clear();
  }
  size_t Size() const {
    size_t n = bytes_.size();
    for (const std::string& part : parts_) n += part.size();
    return n;
  }
  void WriteTo(std::ostream& out) const {
    for (const std::string& part : parts_) out.write(part.data(), static_cast<std::streamsize>(part.size()));
    out.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
  }
  void U16(std::uint16_t v) { Big(v, 2); }
  void U32(std::uint32_t v) { Big(v, 4); }
  void I32(std::int32_t v) { Big(static_cast<std::uint32_t>(v), 4); }
  void F64(double v) { Big(std::bit_cast<std::uint64_t>(v), 8); }
  void Bytes(const std::string& s) { bytes_ += s; }
  void Count(size_t n) { U32(static_cast<std::uint32_t>(n)); }
  const std::string& Data() const { return bytes_; }

 private:
  std::vector<std::string> parts_;
  void Big(std::uint64_t v, int n) {
    for (int i = n - 1; i >= 0; --i) bytes_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  std::string bytes_;
};

// Reads from a payload held in memory; every read is bounds-checked and a
// short payload turns the reader bad.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool Good() const { return good_; }
  std::uint8_t U8() { return static_cast<std::uint8_t>(Big(1)); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Big(2)); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Big(4)); }
  std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Big(4))); }
  double F64() { return std::bit_cast<double>(Big(8)); }
  std::string Bytes(size_t n) {
    if (!Need(n)) return {};
    std::string s(bytes_.substr(pos_, n));
    pos_ += n;
    return s;
  }
  // The next n bytes where they lie; null when fewer are left.
  const char* View(size_t n) {
    if (!Need(n)) return nullptr;
    const char* at = bytes_.data() + pos_;
    pos_ += n;
    return at;
  }
  // A count of items of at least itemSize bytes each that the rest can hold.
  size_t Count(size_t itemSize) {
    const size_t n = U32();
    if (n > (bytes_.size() - pos_) / itemSize) good_ = false;
    return good_ ? n : 0;
  }
  bool AtEnd() const { return pos_ == bytes_.size(); }

 private:
  bool Need(size_t n) {
    if (!good_ || bytes_.size() - pos_ < n) good_ = false;
    return good_;
  }
  std::uint64_t Big(int n) {
    if (!Need(static_cast<size_t>(n))) return 0;
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(bytes_[pos_++]);
    return v;
  }
  std::string_view bytes_;
  size_t pos_ = 0;
  bool good_ = true;
};

void WriteRgb(Writer& w, const Rgb& c) {
  w.F64(c.r);
  w.F64(c.g);
  w.F64(c.b);
}

Rgb ReadRgb(Reader& r) {
  Rgb c;
  c.r = r.F64();
  c.g = r.F64();
  c.b = r.F64();
  return c;
}

void WriteBodyHead(Writer& w, const StoredBody& body) {
  w.U8(static_cast<std::uint8_t>(body.kind));
  w.I32(body.tag);
  w.U8(body.colour ? 1 : 0);
  if (body.colour) WriteRgb(w, *body.colour);
}

void WriteShape(const TopoDS_Shape& shape, std::ostream& out) {
  BinTools::Write(shape, out, Standard_False, Standard_False, BinTools_FormatVersion_VERSION_3);
}

void WriteBodyTail(Writer& w, const StoredBody& body) {
  for (const auto& ids : body.ids) {
    w.Count(ids.size());
    for (int id : ids) w.I32(id);
  }
  w.Count(body.colours.size());
  for (const StoredColour& c : body.colours) {
    w.U8(static_cast<std::uint8_t>(c.type));
    w.U32(static_cast<std::uint32_t>(c.index));
    WriteRgb(w, c.colour);
  }
  w.Count(body.doubleSided.size());
  for (int face : body.doubleSided) w.U32(static_cast<std::uint32_t>(face));
}

void WriteBody(Writer& w, const StoredBody& body) {
  WriteBodyHead(w, body);
  std::string shape;
  if (!body.shape.IsNull()) {
    std::ostringstream s(std::ios::binary);
    WriteShape(body.shape, s);
    shape = std::move(s).str();
  }
  w.Count(shape.size());
  w.Take(std::move(shape));
  WriteBodyTail(w, body);
}

// The envelope and the start of the payload: the file units and the body count.
void WriteHead(Writer& w, std::uint32_t payloadLength, double units, size_t bodies) {
  w.Bytes(std::string(kMagic, sizeof kMagic));
  w.U16(kFormatVersion);
  w.U16(0);
  w.U32(payloadLength);
  w.F64(units);
  w.Count(bodies);
}

// Writes a 32-bit count over the placeholder at the place.
bool Patch(std::ostream& out, std::streampos at, std::uint64_t value) {
  if (value > 0xFFFFFFFFu) return false;
  Writer w;
  w.U32(static_cast<std::uint32_t>(value));
  const std::streampos end = out.tellp();
  out.seekp(at);
  out.write(w.Data().data(), 4);
  out.seekp(end);
  return static_cast<bool>(out);
}

// Shapes written straight into a stream that can go back, their sizes and
// the payload's length put in afterwards; false when the stream cannot go
// back (nothing written then).
bool WriteInPlace(const std::vector<StoredBody>& bodies, double units, std::ostream& out) {
  const std::streampos start = out.tellp();
  if (start == std::streampos(-1)) return false;
  Writer head;
  WriteHead(head, 0, units, bodies.size());  // the payload's length is put in at the end
  out.write(head.Data().data(), static_cast<std::streamsize>(head.Data().size()));
  for (const StoredBody& body : bodies) {
    Writer w;
    WriteBodyHead(w, body);
    w.U32(0);  // the shape's size
    out.write(w.Data().data(), static_cast<std::streamsize>(w.Data().size()));
    const std::streampos shapeAt = out.tellp();
    if (!body.shape.IsNull()) WriteShape(body.shape, out);
    // A bad stream, or a shape too large for its count: the caller reports
    // the stream's state.
    if (!out) return true;
    if (!Patch(out, shapeAt - std::streamoff(4), static_cast<std::uint64_t>(out.tellp() - shapeAt))) {
      out.setstate(std::ios::failbit);
      return true;
    }
    Writer tail;
    WriteBodyTail(tail, body);
    out.write(tail.Data().data(), static_cast<std::streamsize>(tail.Data().size()));
  }
  if (out) {
    const std::uint64_t length = static_cast<std::uint64_t>(out.tellp() - start) - kHeaderSize;
    if (!Patch(out, start + std::streamoff(8), length)) out.setstate(std::ios::failbit);
  }
  return true;
}

Outcome ReadBody(Reader& r, StoredBody& body) {
  const std::uint8_t kind = r.U8();
  if (kind > static_cast<std::uint8_t>(BodyKind::Point)) return Fail(err::BadData, "Unknown body kind.");
  body.kind = static_cast<BodyKind>(kind);
  body.tag = r.I32();
  if (r.U8() != 0) body.colour = ReadRgb(r);
  // The shape is checked and read where it lies in the payload.
  const size_t shapeSize = r.Count(1);
  const char* shape = r.View(shapeSize);
  if (!r.Good()) return Fail(err::BadData);
  if (shapeSize > 0) {
    if (!BinaryShapeFits(shape, shapeSize)) return Fail(err::BadData, "The stored shape is damaged.");
    MemoryBuf buffer(shape, shapeSize);
    std::istream s(&buffer);
    if (!ReadShapeBinary(s, body.shape, true)) return Fail(err::BadData, "The stored shape could not be read.");
  }
  for (auto& ids : body.ids) {
    ids.resize(r.Count(4));
    for (int& id : ids) id = r.I32();
  }
  body.colours.resize(r.Count(29));
  for (StoredColour& c : body.colours) {
    c.type = r.U8();
    c.index = static_cast<int>(r.U32());
    c.colour = ReadRgb(r);
  }
  body.doubleSided.resize(r.Count(4));
  for (int& face : body.doubleSided) face = static_cast<int>(r.U32());
  return r.Good() ? Outcome{} : Fail(err::BadData);
}

}  // namespace

void WriteBinary(const std::vector<StoredBody>& bodies, double units, std::ostream& out) {
  if (WriteInPlace(bodies, units, out)) return;
  Writer payload;
  for (const StoredBody& body : bodies) WriteBody(payload, body);
  // The units and the count belong to the payload's length.
  constexpr size_t kPayloadHead = 8 + 4;
  Writer head;
  WriteHead(head, static_cast<std::uint32_t>(kPayloadHead + payload.Size()), units, bodies.size());
  out.write(head.Data().data(), static_cast<std::streamsize>(head.Data().size()));
  payload.WriteTo(out);
}

Outcome ReadBinary(std::istream& in, std::vector<StoredBody>& bodies, double& units) {
  std::string header(kHeaderSize, '\0');
  in.read(header.data(), static_cast<std::streamsize>(kHeaderSize));
  header.resize(static_cast<size_t>(in.gcount()));
  if (header.size() == kHeaderSize && header == std::string(kSatBinaryMagic, kHeaderSize))
    return Fail(err::SatUnavailable, "Binary SAT kernel data cannot be read.");
  if (header.size() < kHeaderSize || std::memcmp(header.data(), kMagic, sizeof kMagic) != 0)
    return Fail(err::BadData, "No binary kernel data here.");
  Reader head(header);
  head.Bytes(sizeof kMagic);
  const std::uint16_t version = head.U16();
  head.U16();  // flags: none defined yet
  const std::uint32_t length = head.U32();
  if (version != kFormatVersion)
    return Fail(err::BadData, "Binary kernel data of format " + std::to_string(version) + " is not known.");

  // Read in pieces so that a damaged length cannot ask for more memory than
  // the stream really holds.
  // Bytes left as they are when the buffer grows: each piece is read over
  // at once.
  struct Uninitialised {
    char c;
    Uninitialised() {}
  };
  static_assert(sizeof(Uninitialised) == 1);
  std::vector<Uninitialised> payload;
  constexpr size_t kPiece = 1 << 20;
  // Room for what a sound length promises, up to a bound that a damaged one
  // cannot push past.
  payload.reserve(std::min<size_t>(length, 64 * kPiece));
  while (payload.size() < length) {
    const size_t piece = std::min<size_t>(kPiece, length - payload.size());
    const size_t start = payload.size();
    payload.resize(start + piece);
    in.read(&payload[start].c, static_cast<std::streamsize>(piece));
    if (static_cast<size_t>(in.gcount()) != piece) return Fail(err::BadData, "The kernel data is cut short.");
  }

  Reader r(std::string_view(payload.empty() ? nullptr : &payload.front().c, payload.size()));
  units = r.F64();
  const size_t count = r.Count(kLeastBodyBytes);
  bodies.clear();
  bodies.resize(count);
  for (StoredBody& body : bodies) {
    if (Outcome o = ReadBody(r, body); !o.ok()) return o;
  }
  if (!r.Good() || !r.AtEnd()) return Fail(err::BadData);
  return {};
}

}  // namespace kern::detail

namespace kern {

std::size_t BinaryDataSize(const char* envelope) {
  if (!envelope || std::memcmp(envelope, detail::kMagic, sizeof detail::kMagic) != 0) return 0;
  std::uint32_t length = 0;
  for (int i = 8; i < 12; ++i) length = (length << 8) | static_cast<unsigned char>(envelope[i]);
  return BinaryEnvelopeSize + length;
}

}  // namespace kern
