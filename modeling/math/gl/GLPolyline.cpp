// glMultiDrawArrays is declared only with the extension prototypes.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <utility>
#include <vector>

#include "display/view/ShadedRenderOptions.h"
#include "math/gl/GLCaps.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLLineBatch.h"
#include "math/gl/GLModuleState.h"
#include "math/gl/GLState.h"

// Each draw call costs the driver far more than a few vertices do, so
// consecutive polylines wait in one vertex array and go out in one
// multi-draw. Every other entry of this layer that touches OpenGL sends the
// waiting lines first, so they meet the state they were drawn in.

namespace {

// Past this many waiting vertices the lines go out anyway.
constexpr std::size_t kMaxWaiting = 1 << 16;

template <typename Point>
struct WaitingLines {
  std::vector<Point> points;
  std::vector<GLint> firsts;
  std::vector<GLsizei> counts;
  bool Empty() const { return counts.empty(); }
};

// Strips of the stored pieces, by their place in the stored vertices.
struct WaitingStored {
  std::vector<GLint> firsts;
  std::vector<GLsizei> counts;
  bool Empty() const { return counts.empty(); }
};

struct LineBatch {
  WaitingLines<Pt3D> doubles;
  WaitingLines<DPt3D> floats;
  WaitingStored stored;
  // The smoothing setting the waiting lines were drawn under.
  bool smoothing = false;
  bool batching = true;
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
template <typename Point>
void DrawStrips(const Point* points, int total, const GLint* firsts, const GLsizei* counts, GLsizei strips,
                GLenum type) {
  WithVertexArray(points, total, type, [&] {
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
  });
}

template <typename Point>
void Send(WaitingLines<Point>& waiting, GLenum type) {
  // Taken out first: the calls below send waiting lines themselves.
  WaitingLines<Point> lines = std::move(waiting);
  waiting = WaitingLines<Point>{};
  BeginLines();
  DrawStrips(lines.points.data(), static_cast<int>(lines.points.size()), lines.firsts.data(), lines.counts.data(),
             static_cast<GLsizei>(lines.counts.size()), type);
  GL_SetLineSmoothing(0);
  // Keep the storage for the next lines.
  lines.points.clear();
  lines.firsts.clear();
  lines.counts.clear();
  if (waiting.Empty()) waiting = std::move(lines);
}

template <typename Point>
void Append(WaitingLines<Point>& waiting, const Point* points, int count) {
  waiting.firsts.push_back(static_cast<GLint>(waiting.points.size()));
  waiting.counts.push_back(count);
  // Point by point: most lines have two, fewer than a copy's set-up costs.
  for (int i = 0; i < count; ++i) waiting.points.push_back(points[i]);
}

void SendStored(WaitingStored& waiting) {
  WaitingStored lines = std::move(waiting);
  waiting = WaitingStored{};
  BeginLines();
  DrawStrips(gl_detail::StoredVertexData(), static_cast<int>(gl_detail::StoredVertexCount()), lines.firsts.data(),
             lines.counts.data(), static_cast<GLsizei>(lines.counts.size()), GL_FLOAT);
  GL_SetLineSmoothing(0);
  lines.firsts.clear();
  lines.counts.clear();
  if (waiting.Empty()) waiting = std::move(lines);
}

WaitingLines<Pt3D>& WaitingOf(const Pt3D*) { return Batch().doubles; }
WaitingLines<DPt3D>& WaitingOf(const DPt3D*) { return Batch().floats; }
// Whether lines of another kind wait.
bool OthersWait(const Pt3D*) { return !Batch().floats.Empty() || !Batch().stored.Empty(); }
bool OthersWait(const DPt3D*) { return !Batch().doubles.Empty() || !Batch().stored.Empty(); }
bool OthersWait(const WaitingStored*) { return !Batch().doubles.Empty() || !Batch().floats.Empty(); }

bool Batching() { return GL_ModuleState().ntPlatform == 1 && Batch().batching; }

// Lines of another kind or drawn under another smoothing go out first.
template <typename Kind>
void JoinBatch(const Kind* kind) {
  LineBatch& batch = Batch();
  if (OthersWait(kind) || batch.smoothing != SmoothingOn()) GL_FlushLines();
  batch.smoothing = SmoothingOn();
}

template <typename Point>
short DrawPolyline(const Point* points, int count, GLenum type) {
  if (!GL_3DOn() || count == 0 || !points) return 1;
  const GLContextState& st = GL_ModuleState();
  if (count >= 2 && Batching()) {
    JoinBatch(points);
    WaitingLines<Point>& waiting = WaitingOf(points);
    Append(waiting, points, count);
    if (waiting.points.size() >= kMaxWaiting) GL_FlushLines();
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
  // At most one of them waits: a change of kind sends the others first.
  if (!batch.doubles.Empty()) Send(batch.doubles, GL_DOUBLE);
  if (!batch.floats.Empty()) Send(batch.floats, GL_FLOAT);
  if (!batch.stored.Empty()) SendStored(batch.stored);
}

void gl_detail::DrawStoredStrips(const int* firsts, const int* counts, int strips) {
  if (!GL_3DOn() || strips <= 0) return;
  if (!Batching()) {
    for (int i = 0; i < strips; ++i) GL_DrawPolylineF(StoredVertexData() + firsts[i], counts[i]);
    return;
  }
  WaitingStored& waiting = Batch().stored;
  JoinBatch(&waiting);
  if (strips == 1) {
    waiting.firsts.push_back(firsts[0]);
    waiting.counts.push_back(counts[0]);
  } else {
    waiting.firsts.insert(waiting.firsts.end(), firsts, firsts + strips);
    waiting.counts.insert(waiting.counts.end(), counts, counts + strips);
  }
  if (waiting.counts.size() >= kMaxWaiting) GL_FlushLines();
}

bool GL_SetLineBatching(bool on) {
  GL_FlushLines();
  return std::exchange(Batch().batching, on);
}
