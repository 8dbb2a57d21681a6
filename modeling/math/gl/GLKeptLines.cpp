// glGenBuffers and its kin are declared only with the extension prototypes.
#define GL_GLEXT_PROTOTYPES 1
#include "math/gl/GLKeptLines.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "math/gl/GLDraw.h"
#include "math/gl/GLLineBatch.h"
#include "math/gl/GLModuleState.h"
#include "plat/gl.h"

namespace {

static_assert(sizeof(DPt3D) == 12, "the points' array is packed");

// The buffer of one kept array in one context. An array that goes while
// another context is current leaves its buffers there: they go when that
// context is current again, or with it.
struct ContextBuffer {
  plat::GlContext context = 0;
  std::uint64_t owner = 0;
  GLuint buffer = 0;
  std::uint64_t revision = 0;
  bool orphan = false;
};

std::vector<ContextBuffer>& Buffers() {
  // Kept arrays may go after the statics do: never destroyed.
  static auto* buffers = new std::vector<ContextBuffer>;
  return *buffers;
}

std::uint64_t NewKeptLinesId() {
  static std::uint64_t ids = 0;
  return ++ids;
}

// Deletes the buffers of the current context whose arrays are gone.
void DropOrphans(plat::GlContext context) {
  std::erase_if(Buffers(), [&](const ContextBuffer& b) {
    if (!b.orphan || b.context != context) return false;
    glDeleteBuffers(1, &b.buffer);
    return true;
  });
}

void Release(std::uint64_t owner) {
  const plat::GlContext current = plat::GlCurrent();
  for (ContextBuffer& b : Buffers())
    if (b.owner == owner) b.orphan = true;
  if (current) DropOrphans(current);
}

}  // namespace

GLKeptLines::GLKeptLines() : id_(NewKeptLinesId()) {}

GLKeptLines::~GLKeptLines() {
  if (!positions_.empty()) GL_SendWaitingLines();
  Release(id_);
}

GLKeptLines::GLKeptLines(GLKeptLines&& other) noexcept : id_(NewKeptLinesId()) { *this = std::move(other); }

GLKeptLines& GLKeptLines::operator=(GLKeptLines&& other) noexcept {
  if (this == &other) return *this;
  // Lines of either may wait, naming the array where it was.
  if (!positions_.empty() || !other.positions_.empty()) GL_SendWaitingLines();
  Release(id_);
  id_ = std::exchange(other.id_, NewKeptLinesId());
  revision_ = other.revision_;
  positions_ = std::move(other.positions_);
  colors_ = std::move(other.colors_);
  firsts_ = std::move(other.firsts_);
  counts_ = std::move(other.counts_);
  lineStrips_ = std::move(other.lineStrips_);
  pieces_ = std::move(other.pieces_);
  other.Clear();
  return *this;
}

std::size_t GLKeptLines::BeginLines(float width) {
  pieces_.push_back({false, width, firsts_.size(), 0});
  return pieces_.size() - 1;
}

std::size_t GLKeptLines::BeginFill() {
  pieces_.push_back({true, 1, firsts_.size(), 0});
  return pieces_.size() - 1;
}

void GLKeptLines::Enclose(const DPt3D& p) {
  Piece& piece = pieces_.back();
  const float at[3] = {p.x, p.y, p.z};
  const bool first = positions_.size() == static_cast<std::size_t>(firsts_[piece.firstStrip]);
  for (int k = 0; k < 3; ++k) {
    piece.low[k] = first ? at[k] : std::min(piece.low[k], at[k]);
    piece.high[k] = first ? at[k] : std::max(piece.high[k], at[k]);
  }
}

void GLKeptLines::Paint(const std::uint8_t color[4]) {
  Piece& piece = pieces_.back();
  if (piece.strips == 0)
    std::copy(color, color + 4, piece.color);
  else if (!std::equal(color, color + 4, piece.color))
    piece.oneColor = false;
}

void GLKeptLines::Add(const DPt3D& p, const std::uint8_t color[4]) {
  Enclose(p);
  positions_.push_back(p);
  std::uint32_t packed = 0;
  std::memcpy(&packed, color, 4);
  colors_.push_back(packed);
}

void GLKeptLines::Reserve(std::size_t vertices, std::size_t strips, std::size_t pieces) {
  positions_.reserve(vertices);
  colors_.reserve(vertices);
  firsts_.reserve(strips);
  counts_.reserve(strips);
  lineStrips_.reserve(strips);
  pieces_.reserve(pieces);
}

GLKeptLines::Vertex GLKeptLines::VertexAt(std::size_t i) const {
  Vertex v;
  v.x = positions_[i].x;
  v.y = positions_[i].y;
  v.z = positions_[i].z;
  std::memcpy(v.color, &colors_[i], 4);
  return v;
}

void GLKeptLines::AddStrip(const DPt3D* points, int count, const std::uint8_t color[4]) {
  if (pieces_.empty() || pieces_.back().fill || count < 2 || !points) return;
  // A short strip is kept as its segments, each on its own: the pieces of
  // a width then go out in one draw of segments, however many strips they
  // hold.
  const bool strip = count > kLongStrip;
  Paint(color);
  firsts_.push_back(static_cast<int>(positions_.size()));
  counts_.push_back(strip ? count : 2 * (count - 1));
  lineStrips_.push_back(strip ? 1 : 0);
  const auto add = [&](const DPt3D& p) { Add(p, color); };
  if (strip) {
    for (int i = 0; i < count; ++i) add(points[i]);
  } else {
    for (int i = 0; i + 1 < count; ++i) {
      add(points[i]);
      add(points[i + 1]);
    }
  }
  Piece& piece = pieces_.back();
  ++piece.strips;
  piece.longStrips = piece.longStrips || strip;
  Changed();
}

void GLKeptLines::AddTriangles(const DPt3D* points, int count, const std::uint8_t color[4]) {
  count -= count % 3;
  if (pieces_.empty() || !pieces_.back().fill || count < 3 || !points) return;
  Paint(color);
  firsts_.push_back(static_cast<int>(positions_.size()));
  counts_.push_back(count);
  lineStrips_.push_back(0);
  for (int i = 0; i < count; ++i) Add(points[i], color);
  ++pieces_.back().strips;
  Changed();
}

void GLKeptLines::Draw(std::size_t piece) const {
  if (piece >= pieces_.size() || pieces_[piece].strips == 0) return;
  gl_detail::AppendKeptPiece(*this, piece);
}

void GLKeptLines::Clear() {
  if (!positions_.empty()) GL_SendWaitingLines();
  positions_.clear();
  colors_.clear();
  firsts_.clear();
  counts_.clear();
  lineStrips_.clear();
  pieces_.clear();
  Changed();
}

bool GLKeptLines::Bind() const {
  const plat::GlContext context = plat::GlCurrent();
  if (!context || positions_.empty()) return false;
  DropOrphans(context);
  std::vector<ContextBuffer>& buffers = Buffers();
  auto it = std::find_if(buffers.begin(), buffers.end(),
                         [&](const ContextBuffer& b) { return b.owner == id_ && b.context == context; });
  if (it == buffers.end()) {
    ContextBuffer fresh;
    fresh.context = context;
    fresh.owner = id_;
    glGenBuffers(1, &fresh.buffer);
    if (fresh.buffer == 0) return false;
    buffers.push_back(fresh);
    it = buffers.end() - 1;
  }
  glBindBuffer(GL_ARRAY_BUFFER, it->buffer);
  if (it->revision != revision_) {
    const auto points = static_cast<GLsizeiptr>(ColorsOffset());
    const auto colors = static_cast<GLsizeiptr>(colors_.size() * sizeof(std::uint32_t));
    glBufferData(GL_ARRAY_BUFFER, points + colors, nullptr, GL_STATIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, points, positions_.data());
    glBufferSubData(GL_ARRAY_BUFFER, points, colors, colors_.data());
    it->revision = revision_;
  }
  return true;
}

void GLKeptLines::ForgetContext(plat::GlContext context) {
  std::erase_if(Buffers(), [&](const ContextBuffer& b) { return b.context == context; });
}
