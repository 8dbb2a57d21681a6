// glMultiDrawArrays is declared only with the extension prototypes.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "display/view/ShadedRenderOptions.h"
#include "math/gl/GLCaps.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLLineBatch.h"
#include "math/gl/GLModuleState.h"
#include "math/gl/GLScreenTiles.h"
#include "math/gl/GLStoredBuffer.h"
#include "math/gl/GLState.h"

// Each draw call costs the driver far more than a few vertices do, so
// consecutive polylines wait in vertex arrays and go out in few draws. Each
// waiting vertex carries the colour it was drawn in, so that a change of
// colour does not send them. Lines wait in groups of one width; a line may
// join the group of its width drawn before lines of other widths that came
// after it where it shares no screen tile with them (GLScreenTiles.h), else
// it starts a group of its own drawn last. Long runs of stored strips wait
// as groups of their own, drawn from the stored vertices' buffer in one
// colour. A change of stipple, alpha or smoothing sends them. Every other
// entry of this layer that touches OpenGL sends the waiting lines first, so
// they meet the state they were drawn in.

namespace {

// Past this many waiting vertices, or groups, the lines go out anyway.
constexpr std::size_t kMaxWaiting = 1 << 16;
constexpr std::size_t kMaxGroups = 32;
// Stored strips of fewer vertices are copied to the waiting ones: a draw
// of their own would cost more.
constexpr int kStoredGroupVertices = 256;

// A waiting vertex: OpenGL would take a double's point as this float too.
struct LineVertex {
  GLfloat x = 0, y = 0, z = 0;
  GLubyte color[4] = {0, 0, 0, 255};
};
static_assert(sizeof(LineVertex) == 16, "the vertex array's stride");

struct WaitingLines {
  GLfloat width = 1;
  // Strips of the stored vertices in one colour, or of vertices of their own.
  bool stored = false;
  GLubyte color[4] = {0, 0, 0, 255};
  std::vector<LineVertex> vertices;
  std::vector<GLint> firsts;
  std::vector<GLsizei> counts;
};

struct LineBatch {
  // In drawing order; only the first `used` wait, the rest keep their
  // storage for the next lines.
  std::vector<WaitingLines> groups;
  std::size_t used = 0, vertices = 0;
  // Lines join no group before this one: what the stored groups cover is
  // not known.
  std::size_t open = 0;
  gl_detail::ScreenTiles tiles;
  // The smoothing setting the waiting lines were drawn under.
  bool smoothing = false;
  bool batching = true;
  bool Empty() const { return used == 0; }
};

// Every polyline asks for it: no guard of a function's static on the way.
constinit LineBatch gBatch;

LineBatch& Batch() { return gBatch; }

bool SmoothingOn() { return gRenderOptions && gRenderOptions->AntiAlias; }

template <typename Point>
void SendVertex(const Point& p) {
  glVertex3d(p.x, p.y, p.z);
}

// The state every polyline is drawn in; left as it is afterwards but for
// the smoothing.
void BeginLines() {
  GL_SetLineSmoothing(1);
  glDepthFunc(GL_LEQUAL);
  GL_DisableCap(GL_LIGHTING);
}

// Runs draw over the points set as the vertex array.
template <typename Point, class Draw>
void WithVertexArray(const Point* points, int total, GLenum type, Draw draw) {
  const GLContextState& st = GL_ModuleState();
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, type, 0, points);
  if (st.lockArrays) st.lockArrays(0, total);
  draw();
  glDisableClientState(GL_VERTEX_ARRAY);
  if (st.unlockArrays) st.unlockArrays();
}

// A run of two-point strips one after the other in the vertex array is
// the same picture as that many separate segments, and one draw of
// separate segments costs the driver far less than as many strips.
void DrawStrips(const GLint* firsts, const GLsizei* counts, GLsizei strips) {
  for (GLsizei i = 0; i < strips;) {
    GLsizei j = i + 1;
    if (counts[i] == 2) {
      while (j < strips && counts[j] == 2 && firsts[j] == firsts[j - 1] + 2) ++j;
      glDrawArrays(GL_LINES, firsts[i], 2 * (j - i));
    } else {
      while (j < strips && counts[j] != 2) ++j;
      if (j - i == 1)
        glDrawArrays(GL_LINE_STRIP, firsts[i], counts[i]);
      else
        glMultiDrawArrays(GL_LINE_STRIP, firsts + i, counts + i, j - i);
    }
    i = j;
  }
}

void DrawGroup(const WaitingLines& lines) {
  const GLContextState& st = GL_ModuleState();
  const auto strips = static_cast<GLsizei>(lines.counts.size());
  if (lines.stored) {
    glDisableClientState(GL_COLOR_ARRAY);
    glColor4ubv(lines.color);
    const bool buffered = gl_detail::BindStoredVertices();
    glVertexPointer(3, GL_FLOAT, 0, buffered ? nullptr : gl_detail::StoredVertexData());
    DrawStrips(lines.firsts.data(), lines.counts.data(), strips);
    if (buffered) glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableClientState(GL_COLOR_ARRAY);
    return;
  }
  const LineVertex* v = lines.vertices.data();
  glVertexPointer(3, GL_FLOAT, sizeof(LineVertex), &v->x);
  glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(LineVertex), v->color);
  if (st.lockArrays) st.lockArrays(0, static_cast<int>(lines.vertices.size()));
  DrawStrips(lines.firsts.data(), lines.counts.data(), strips);
  if (st.unlockArrays) st.unlockArrays();
}

void Send(LineBatch& batch) {
  // Taken out first: the calls below send waiting lines themselves.
  std::vector<WaitingLines> groups = std::move(batch.groups);
  const std::size_t used = batch.used;
  batch.groups = {};
  batch.used = batch.vertices = batch.open = 0;
  batch.tiles.Clear();
  BeginLines();
  const GLContextState& st = GL_ModuleState();
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  GLfloat width = st.heldWidth;
  for (std::size_t g = 0; g < used; ++g) {
    WaitingLines& lines = groups[g];
    if (lines.width != width) glLineWidth(width = lines.width);
    DrawGroup(lines);
    // Keep the storage for the next lines.
    lines.vertices.clear();
    lines.firsts.clear();
    lines.counts.clear();
  }
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  if (width != st.heldWidth) glLineWidth(st.heldWidth);
  // A colour array leaves OpenGL's current colour undefined: it gets back
  // the one it held.
  const std::uint8_t* held = st.heldColor;
  GL_SendColor(held[0], held[1], held[2], held[3]);
  GL_SetLineSmoothing(0);
  if (batch.Empty() && batch.groups.empty()) batch.groups = std::move(groups);
}

// The colour a polyline joining the waiting ones is drawn in: smoothed
// lines go out in the pen's colour, opaque; others in OpenGL's current one.
LineVertex Painted() {
  LineVertex v;
  if (SmoothingOn()) {
    const RGBColor c = GL_ModuleState().currentColor;
    v.color[0] = c.r;
    v.color[1] = c.g;
    v.color[2] = c.b;
    v.color[3] = 255;
  } else {
    const std::uint8_t* held = GL_HeldColor();
    std::copy(held, held + 4, v.color);
  }
  return v;
}

template <typename Point>
void AppendTo(WaitingLines& waiting, const Point* points, int count, const LineVertex& painted) {
  waiting.firsts.push_back(static_cast<GLint>(waiting.vertices.size()));
  waiting.counts.push_back(count);
  LineVertex v = painted;
  // Point by point: most lines have two, fewer than a copy's set-up costs.
  for (int i = 0; i < count; ++i) {
    v.x = static_cast<GLfloat>(points[i].x);
    v.y = static_cast<GLfloat>(points[i].y);
    v.z = static_cast<GLfloat>(points[i].z);
    waiting.vertices.push_back(v);
  }
}

// A new group drawn after all the others.
WaitingLines& NewLastGroup(LineBatch& batch, GLfloat width, bool stored) {
  if (batch.used == kMaxGroups) GL_FlushLines();
  if (batch.groups.size() == batch.used) batch.groups.emplace_back();
  WaitingLines& group = batch.groups[batch.used++];
  group.width = width;
  group.stored = stored;
  return group;
}

// The group the polyline of the width waits in: the last one of its width
// when no later group shares a tile with it, else a new last one. The
// first open group's tiles are never asked: no group it could join comes
// before it.
template <typename Point>
WaitingLines& GroupFor(LineBatch& batch, const Point* points, int count, GLfloat width) {
  if (batch.used > batch.open) {
    WaitingLines& last = batch.groups[batch.used - 1];
    if (!last.stored && last.width == width && batch.used - 1 == batch.open) return last;
  }
  if (batch.used == batch.open) return NewLastGroup(batch, width, false);
  if (!batch.tiles.Started()) batch.tiles.Start();
  const gl_detail::TileBox box = batch.tiles.BoxOf(points, count, width);
  int found = -1;
  for (int g = static_cast<int>(batch.used) - 1; g >= static_cast<int>(batch.open); --g) {
    const WaitingLines& group = batch.groups[static_cast<std::size_t>(g)];
    if (!group.stored && group.width == width) {
      found = g;
      break;
    }
  }
  if (found < 0 || batch.tiles.LaterGroupIn(box, found)) {
    NewLastGroup(batch, width, false);
    found = static_cast<int>(batch.used - 1);
  }
  if (found > static_cast<int>(batch.open)) batch.tiles.Cover(box, found);
  return batch.groups[static_cast<std::size_t>(found)];
}

template <typename Point>
void Append(const Point* points, int count) {
  LineBatch& batch = Batch();
  const GLfloat width = GL_HeldWidth();
  WaitingLines& group = GroupFor(batch, points, count, width);
  AppendTo(group, points, count, Painted());
  batch.vertices += static_cast<std::size_t>(count);
}

// Stored strips: copied as other lines, or, when long or joining stored
// ones of their colour and width, left where they are.
void AppendStored(const int* firsts, const int* counts, int strips) {
  LineBatch& batch = Batch();
  const DPt3D* stored = gl_detail::StoredVertexData();
  int total = 0;
  for (int i = 0; i < strips; ++i) total += counts[i];
  const GLfloat width = GL_HeldWidth();
  const LineVertex painted = Painted();
  WaitingLines* last = batch.used > 0 ? &batch.groups[batch.used - 1] : nullptr;
  const bool joins = last && last->stored && last->width == width && std::equal(painted.color, painted.color + 4, last->color);
  if (!joins && total < kStoredGroupVertices) {
    for (int i = 0; i < strips; ++i) Append(stored + firsts[i], counts[i]);
    return;
  }
  if (!joins) {
    last = &NewLastGroup(batch, width, true);
    std::copy(painted.color, painted.color + 4, last->color);
    batch.open = batch.used;
  }
  last->firsts.insert(last->firsts.end(), firsts, firsts + strips);
  last->counts.insert(last->counts.end(), counts, counts + strips);
  batch.vertices += static_cast<std::size_t>(total);
}

bool Batching() { return GL_ModuleState().ntPlatform == 1 && Batch().batching; }

// Lines drawn under another smoothing go out first.
void JoinBatch() {
  LineBatch& batch = Batch();
  if (batch.smoothing != SmoothingOn()) GL_FlushLines();
  batch.smoothing = SmoothingOn();
}

template <typename Point>
short DrawPolyline(const Point* points, int count, GLenum type) {
  if (!GL_3DOn() || count == 0 || !points) return 1;
  const GLContextState& st = GL_ModuleState();
  if (count >= 2 && Batching()) {
    JoinBatch();
    Append(points, count);
    if (Batch().vertices >= kMaxWaiting) GL_FlushLines();
    return 1;
  }
  GL_FlushLines();
  BeginLines();
  if (count < 2) {
    SendVertex(points[0]);
  } else if (st.ntPlatform == 1) {
    WithVertexArray(points, count, type, [count] { glDrawArrays(GL_LINE_STRIP, 0, count); });
  } else {
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < count; ++i) SendVertex(points[i]);
    glEnd();
  }
  GL_SetLineSmoothing(0);
  return 1;
}

}  // namespace

short GL_DrawPolyline(const Pt3D* points, int count) { return DrawPolyline(points, count, GL_DOUBLE); }

short GL_DrawPolylineF(const DPt3D* points, int count) { return DrawPolyline(points, count, GL_FLOAT); }

void GL_FlushLines() {
  ++gl_detail::gUseCount;
  GL_SendWaitingLines();
}

void GL_SendWaitingLines() {
  LineBatch& batch = Batch();
  if (!batch.Empty()) Send(batch);
}

void gl_detail::DrawStoredStrips(const int* firsts, const int* counts, int strips) {
  if (!GL_3DOn() || strips <= 0) return;
  if (!Batching()) {
    const DPt3D* stored = StoredVertexData();
    for (int i = 0; i < strips; ++i) GL_DrawPolylineF(stored + firsts[i], counts[i]);
    return;
  }
  JoinBatch();
  AppendStored(firsts, counts, strips);
  if (Batch().vertices >= kMaxWaiting) GL_FlushLines();
}

bool GL_SetLineBatching(bool on) {
  GL_FlushLines();
  return std::exchange(Batch().batching, on);
}
