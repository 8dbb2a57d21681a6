// OpenGL contexts of drawing windows: off-screen rendering into a framebuffer
// that GlSwap copies into the window's surface, under the inverting 2D
// feedback drawn on that surface (feedback_layer.h).
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPainter>

#include <GL/gl.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>

#include "app.h"
#include "feedback_layer.h"
#include "gdi_state.h"
#include "plat/gl.h"
#include "plat/log.h"
#include "plat/window.h"
#include "surface_widget.h"
#include "window_table.h"

namespace plat {
namespace {

struct GlRecord {
  Wnd wnd = 0;
  std::unique_ptr<QOpenGLContext> context;
  std::unique_ptr<QOffscreenSurface> surface;
  std::unique_ptr<QOpenGLFramebufferObject> fbo;
  // The framebuffer as read back (rows bottom-up) and as the window shows
  // it, kept from swap to swap.
  QImage readBack, picture;
};

std::map<GlContext, GlRecord> gContexts;
GlContext gCurrent = 0;

QSurfaceFormat RequestedFormat() {
  QSurfaceFormat f;
  f.setRenderableType(QSurfaceFormat::OpenGL);
  f.setProfile(QSurfaceFormat::CompatibilityProfile);
  f.setVersion(2, 1);
  f.setDepthBufferSize(24);
  f.setStencilBufferSize(8);
  return f;
}

GlRecord* FindContext(GlContext id) {
  auto it = gContexts.find(id);
  return it == gContexts.end() ? nullptr : &it->second;
}

}  // namespace

GlContext GlCreate(Wnd wnd) {
  if (!detail::EnsureApplicationForWindows() || !detail::Find(wnd)) return 0;
  GlRecord rec;
  rec.wnd = wnd;
  rec.context = std::make_unique<QOpenGLContext>();
  rec.context->setFormat(RequestedFormat());
  if (!rec.context->create()) {
    plat::LogNote(plat::kLogWarning, "No OpenGL context available.");
    return 0;
  }
  rec.surface = std::make_unique<QOffscreenSurface>();
  rec.surface->setFormat(rec.context->format());
  rec.surface->create();
  if (!rec.surface->isValid()) {
    plat::LogNote(plat::kLogWarning, "No off-screen surface for OpenGL available.");
    return 0;
  }
  static GlContext next = 0;
  gContexts[++next] = std::move(rec);
  // The picture is replaced at every swap; the feedback drawn over it stays.
  KeepFeedbackOverPicture(wnd, true);
  return next;
}

bool GlDelete(GlContext id) {
  GlRecord* rec = FindContext(id);
  if (!rec) return false;
  if (rec->context->makeCurrent(rec->surface.get())) rec->fbo.reset();
  rec->context->doneCurrent();
  if (gCurrent == id) gCurrent = 0;
  const Wnd wnd = rec->wnd;
  gContexts.erase(id);
  KeepFeedbackOverPicture(wnd, false);
  return true;
}

bool GlMakeCurrent(GlContext id) {
  if (id == 0) {
    if (GlRecord* cur = FindContext(gCurrent)) cur->context->doneCurrent();
    gCurrent = 0;
    return true;
  }
  GlRecord* rec = FindContext(id);
  detail::WindowRecord* win = rec ? detail::Find(rec->wnd) : nullptr;
  if (!win || !detail::EnsureSurface(*win) || !rec->context->makeCurrent(rec->surface.get())) return false;
  const QSize size = win->surface.size();
  if (!rec->fbo || rec->fbo->size() != size) {
    rec->fbo.reset();
    rec->fbo = std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::CombinedDepthStencil);
  }
  if (!rec->fbo->isValid() || !rec->fbo->bind()) return false;
  gCurrent = id;
  return true;
}

GlContext GlCurrent() { return gCurrent; }

bool GlSwap(GlContext id) {
  GlRecord* rec = FindContext(id);
  detail::WindowRecord* win = rec ? detail::Find(rec->wnd) : nullptr;
  if (!win || !rec->fbo || id != gCurrent) return false;
  glFinish();
  const QSize size = rec->fbo->size();
  if (rec->readBack.size() != size) {
    rec->readBack = QImage(size, QImage::Format_RGBA8888);
    rec->picture = QImage(size, QImage::Format_RGBA8888);
  }
  QImage& picture = rec->picture;
  glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, rec->readBack.bits());
  // GL rows run bottom-up. A window shows colours only: the alpha the drawing
  // left in the framebuffer (translucent colours without blending) must not
  // make its pixels translucent.
  const qsizetype rowBytes = static_cast<qsizetype>(size.width()) * 4;
  for (int row = 0; row < size.height(); ++row) {
    std::uint8_t* to = picture.scanLine(row);
    std::memcpy(to, rec->readBack.constScanLine(size.height() - 1 - row), static_cast<std::size_t>(rowBytes));
    for (qsizetype i = 3; i < rowBytes; i += 4) to[i] = 0xFF;
  }
  detail::EnsureSurface(*win);
  // 2D drawing before the swap may still hold a painter on the surface.
  detail::EndPaintingOn(&win->surface);
  {
    QPainter p(&win->surface);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, picture);
  }
  detail::ApplyFeedback(*win);
  FlushSurface(rec->wnd, nullptr);
  return true;
}

void GlDrawBufferBack() { glDrawBuffer(GL_COLOR_ATTACHMENT0); }

void* GlGetProcAddress(const char* name) {
  QOpenGLContext* ctx = QOpenGLContext::currentContext();
  return ctx && name ? reinterpret_cast<void*>(ctx->getProcAddress(name)) : nullptr;
}

}  // namespace plat
