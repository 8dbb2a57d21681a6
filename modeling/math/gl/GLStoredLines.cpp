#include "math/gl/GLStoredLines.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "math/gl/GLLineBatch.h"
#include "math/gl/GLModuleState.h"
#include "math/gl/GLStoredBuffer.h"

namespace {

// Released room is taken back once it is this large and more than the
// live pieces hold.
constexpr std::size_t kCompactAt = 1 << 16;

struct Piece {
  std::size_t first = 0, vertices = 0;
  std::size_t stripFirst = 0, strips = 0;
  bool live = false;
};

struct Store {
  std::vector<DPt3D> vertices;
  std::vector<int> stripFirsts, stripCounts;
  std::vector<Piece> pieces;
  std::vector<GLLinesId> freeIds;
  std::size_t deadVertices = 0;
  std::uint64_t layout = 0, content = 0;
};

Store& TheStore() {
  // Entities and their lines may go after the statics do: never destroyed.
  static Store* store = new Store;
  return *store;
}

Piece* Find(GLLinesId id) {
  Store& s = TheStore();
  if (id == 0 || id > s.pieces.size()) return nullptr;
  Piece& p = s.pieces[id - 1];
  return p.live ? &p : nullptr;
}

GLLinesId NewStoredLinesId() {
  Store& s = TheStore();
  if (s.freeIds.empty()) {
    s.pieces.emplace_back();
    return static_cast<GLLinesId>(s.pieces.size());
  }
  const GLLinesId id = s.freeIds.back();
  s.freeIds.pop_back();
  return id;
}

void Kill(Piece& p) {
  TheStore().deadVertices += p.vertices;
  ++TheStore().layout;
  p.live = false;
}

// The live pieces moved together in the order they lay in, so that
// neighbours in a pass stay neighbours in the array.
void Compact() {
  GL_SendWaitingLines();  // the waiting strips index the old places
  Store& s = TheStore();
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < s.pieces.size(); ++i)
    if (s.pieces[i].live) order.push_back(i);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return s.pieces[a].first < s.pieces[b].first; });
  Store moved;
  for (std::size_t i : order) {
    Piece& p = s.pieces[i];
    const int shift = static_cast<int>(moved.vertices.size()) - static_cast<int>(p.first);
    moved.vertices.insert(moved.vertices.end(), s.vertices.begin() + static_cast<std::ptrdiff_t>(p.first),
                          s.vertices.begin() + static_cast<std::ptrdiff_t>(p.first + p.vertices));
    const std::size_t stripFirst = moved.stripFirsts.size();
    for (std::size_t k = p.stripFirst; k < p.stripFirst + p.strips; ++k) {
      moved.stripFirsts.push_back(s.stripFirsts[k] + shift);
      moved.stripCounts.push_back(s.stripCounts[k]);
    }
    p.first = moved.vertices.size() - p.vertices;
    p.stripFirst = stripFirst;
  }
  s.vertices = std::move(moved.vertices);
  s.stripFirsts = std::move(moved.stripFirsts);
  s.stripCounts = std::move(moved.stripCounts);
  s.deadVertices = 0;
  ++s.layout;
  gl_detail::StoredVerticesChanged(0, s.vertices.size());
}

}  // namespace

GLLinesId GL_StoreLines(GLLinesId id, const DPt3D* points, const int* counts, int strips) {
  Store& s = TheStore();
  ++s.content;
  std::size_t vertices = 0, kept = 0;
  for (int i = 0; i < strips; ++i)
    if (counts[i] >= 2) {
      vertices += static_cast<std::size_t>(counts[i]);
      ++kept;
    }
  Piece* piece = Find(id);
  if (!piece) {
    id = NewStoredLinesId();
  } else if (piece->vertices != vertices || piece->strips != kept) {
    Kill(*piece);
    piece = nullptr;
  } else {
    GL_SendWaitingLines();  // strips of the piece may wait with its old points
  }
  if (!piece) {
    piece = &s.pieces[id - 1];
    *piece = {s.vertices.size(), vertices, s.stripFirsts.size(), kept, true};
    s.vertices.resize(s.vertices.size() + vertices);
    s.stripFirsts.resize(s.stripFirsts.size() + kept);
    s.stripCounts.resize(s.stripCounts.size() + kept);
  }
  std::size_t at = piece->first, strip = piece->stripFirst;
  for (int i = 0; i < strips; ++i) {
    const int n = counts[i];
    if (n >= 2) {
      std::copy(points, points + n, s.vertices.begin() + static_cast<std::ptrdiff_t>(at));
      s.stripFirsts[strip] = static_cast<int>(at);
      s.stripCounts[strip] = n;
      at += static_cast<std::size_t>(n);
      ++strip;
    }
    points += std::max(n, 0);
  }
  gl_detail::StoredVerticesChanged(piece->first, piece->vertices);
  if (s.deadVertices >= kCompactAt && 2 * s.deadVertices > s.vertices.size()) Compact();
  return id;
}

void GL_ReleaseLines(GLLinesId id) {
  Piece* piece = Find(id);
  if (!piece) return;
  Kill(*piece);
  TheStore().freeIds.push_back(id);
}

void GL_DrawStoredLines(GLLinesId id) {
  const Piece* piece = Find(id);
  if (!piece || piece->strips == 0) return;
  const Store& s = TheStore();
  gl_detail::DrawStoredStrips(&s.stripFirsts[piece->stripFirst], &s.stripCounts[piece->stripFirst],
                              static_cast<int>(piece->strips));
}

std::uint64_t GL_StoredLinesLayout() { return TheStore().layout; }
std::uint64_t GL_StoredLinesContent() { return TheStore().content; }

void GL_AppendStoredStrips(GLLinesId id, std::vector<int>& firsts, std::vector<int>& counts) {
  const Piece* piece = Find(id);
  if (!piece || piece->strips == 0) return;
  const Store& s = TheStore();
  const auto from = static_cast<std::ptrdiff_t>(piece->stripFirst), to = from + static_cast<std::ptrdiff_t>(piece->strips);
  firsts.insert(firsts.end(), s.stripFirsts.begin() + from, s.stripFirsts.begin() + to);
  counts.insert(counts.end(), s.stripCounts.begin() + from, s.stripCounts.begin() + to);
}

void GL_DrawStoredStrips(const int* firsts, const int* counts, int strips) {
  gl_detail::DrawStoredStrips(firsts, counts, strips);
}

const DPt3D* GL_StoredLineVertexData() { return TheStore().vertices.data(); }

std::size_t GL_StoredLineVertices() { return TheStore().vertices.size(); }

namespace gl_detail {

const DPt3D* StoredVertexData() { return TheStore().vertices.data(); }
std::size_t StoredVertexCount() { return TheStore().vertices.size(); }

}  // namespace gl_detail
