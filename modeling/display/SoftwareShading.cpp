#include "display/SoftwareShading.h"

#include "base/msglog.h"

// Neither renderer is built yet: both say so once and draw nothing.
namespace {
short SoftwareShadingNotAvailable() {
  static bool told = false;
  if (!told) {
    told = true;
    MSGLOG_Info("Shading without OpenGL is not available yet.", __FILE__, __LINE__);
  }
  return 0;
}
}  // namespace

short ScanRenderView(short) {
  return SoftwareShadingNotAvailable();
}

short PaintTrianglesView(short) {
  return SoftwareShadingNotAvailable();
}
