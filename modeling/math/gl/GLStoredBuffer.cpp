// glGenBuffers and its kin are declared only with the extension prototypes.
#define GL_GLEXT_PROTOTYPES 1
#include "math/gl/GLStoredBuffer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <vector>

#include "math/dpt3d.h"
#include "math/gl/GLLineBatch.h"
#include "plat/gl.h"

namespace gl_detail {
namespace {

struct ContextBuffer {
  plat::GlContext context = 0;
  GLuint buffer = 0;
  std::size_t capacity = 0;  // in vertices
  // The vertices changed since the last upload.
  std::size_t dirtyFrom = 0, dirtyTo = 0;
};

std::vector<ContextBuffer>& Buffers() {
  // Entities and their lines may go after the statics do: never destroyed.
  static auto* buffers = new std::vector<ContextBuffer>;
  return *buffers;
}

}  // namespace

void StoredVerticesChanged(std::size_t first, std::size_t count) {
  if (count == 0) return;
  for (ContextBuffer& b : Buffers()) {
    if (b.dirtyFrom == b.dirtyTo) {
      b.dirtyFrom = first;
      b.dirtyTo = first + count;
    } else {
      b.dirtyFrom = std::min(b.dirtyFrom, first);
      b.dirtyTo = std::max(b.dirtyTo, first + count);
    }
  }
}

bool BindStoredVertices() {
  const plat::GlContext context = plat::GlCurrent();
  if (!context) return false;
  std::vector<ContextBuffer>& buffers = Buffers();
  auto it = std::find_if(buffers.begin(), buffers.end(), [&](const ContextBuffer& b) { return b.context == context; });
  if (it == buffers.end()) {
    ContextBuffer fresh;
    fresh.context = context;
    glGenBuffers(1, &fresh.buffer);
    if (fresh.buffer == 0) return false;
    buffers.push_back(fresh);
    it = buffers.end() - 1;
  }
  ContextBuffer& b = *it;
  const std::size_t count = StoredVertexCount();
  glBindBuffer(GL_ARRAY_BUFFER, b.buffer);
  if (count > b.capacity) {
    // Room to grow, so that pieces stored later mostly fit.
    b.capacity = std::max<std::size_t>(count + count / 2, 1024);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.capacity * sizeof(DPt3D)), nullptr, GL_DYNAMIC_DRAW);
    b.dirtyFrom = 0;
    b.dirtyTo = count;
  }
  b.dirtyTo = std::min(b.dirtyTo, count);
  if (b.dirtyFrom < b.dirtyTo)
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(b.dirtyFrom * sizeof(DPt3D)),
                    static_cast<GLsizeiptr>((b.dirtyTo - b.dirtyFrom) * sizeof(DPt3D)), StoredVertexData() + b.dirtyFrom);
  b.dirtyFrom = b.dirtyTo = 0;
  return true;
}

void ForgetStoredVertices(plat::GlContext context) {
  std::vector<ContextBuffer>& buffers = Buffers();
  std::erase_if(buffers, [&](const ContextBuffer& b) { return b.context == context; });
}

}  // namespace gl_detail
