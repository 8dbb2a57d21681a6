#pragma once
// The stored lines' vertices in a vertex buffer of each OpenGL context that
// draws them, brought up to date before a draw: stored strips then go to
// the driver without being copied at every draw.
#include <cstddef>
#include <cstdint>

#include "plat/types.h"

namespace gl_detail {

// The stored vertices from first on changed (count of them), in every
// context's copy.
void StoredVerticesChanged(std::size_t first, std::size_t count);
// Binds the current context's buffer of the stored vertices as the array
// buffer, up to date; false, nothing bound, when there is none to be had.
// The caller binds 0 again after its draw.
bool BindStoredVertices();
// The context is gone: its buffer went with it.
void ForgetStoredVertices(plat::GlContext context);

}  // namespace gl_detail
