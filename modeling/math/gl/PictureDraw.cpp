#include "math/gl/PictureDraw.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "drafting/PictClass.h"
#include "drafting/PictureDrawHooks.h"
#include "math/gl/GLDraw.h"
#include "plat/gl.h"
#include "preferences/ColorPrefs.h"
#include "preferences/DrawingPrefs.h"

std::uint8_t TextureAlpha = 128;

namespace {

std::size_t BufferBytes(int width, int height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

bool Usable(const PictClass& picture) {
  return picture.Width > 0 && picture.Height > 0 && picture.Pixels.size() == BufferBytes(picture.Width, picture.Height);
}

bool IsTransparentColour(const std::uint8_t* p) {
  return p[0] == PictClass::kTransparentColor[0] && p[1] == PictClass::kTransparentColor[1] &&
         p[2] == PictClass::kTransparentColor[2];
}

// The upload copy with every alpha set to TextureAlpha.
bool UploadWithTextureAlpha(PictClass& picture) {
  std::vector<std::uint8_t> copy;
  try {
    copy = picture.Pixels;
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (std::size_t i = 3; i < copy.size(); i += 4) copy[i] = TextureAlpha;
  return gluBuild2DMipmaps(GL_TEXTURE_2D, 4, picture.Width, picture.Height, GL_RGBA, GL_UNSIGNED_BYTE, copy.data()) == 0;
}

// The picture in the first rows and columns of a zeroed pw by ph buffer;
// the transparent colour gets alpha 0.
bool UploadPadded(PictClass& picture, int pw, int ph) {
  std::vector<std::uint8_t> padded;
  try {
    padded.assign(BufferBytes(pw, ph), 0);
  } catch (const std::bad_alloc&) {
    return gluBuild2DMipmaps(GL_TEXTURE_2D, 4, picture.Width, picture.Height, GL_RGBA, GL_UNSIGNED_BYTE,
                             picture.Pixels.data()) == 0;
  }
  const std::size_t rowBytes = static_cast<std::size_t>(picture.Width) * 4;
  for (int i = 0; i < picture.Height; ++i) {
    std::uint8_t* to = padded.data() + static_cast<std::size_t>(i) * pw * 4;
    std::memcpy(to, picture.Pixels.data() + i * rowBytes, rowBytes);
    for (int x = 0; x < picture.Width; ++x)
      if (IsTransparentColour(to + x * 4)) to[x * 4 + 3] = 0;
  }
  glTexImage2D(GL_PROXY_TEXTURE_2D, 0, GL_RGBA, pw, ph, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  GLint gotWidth = 0, gotHeight = 0;
  glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &gotWidth);
  glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &gotHeight);
  if (gotWidth != 0 && gotHeight != 0) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pw, ph, 0, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
    return glGetError() == GL_NO_ERROR;
  }
  return gluBuild2DMipmaps(GL_TEXTURE_2D, 4, pw, ph, GL_RGBA, GL_UNSIGNED_BYTE, padded.data()) == 0;
}

Pt3D Unit(const Pt3D& v) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return length > 0 ? Pt3D{v.x / length, v.y / length, v.z / length} : Pt3D{0, 0, 1};
}

Pt3D Cross(const Pt3D& a, const Pt3D& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

void Vertex(const Pt3D& p) { glVertex3d(p.x, p.y, p.z); }

void DrawTextured(PictClass& picture, short mode) {
  const Pt3D* c = picture.Pts;
  const Pt3D normal = Unit(Cross({c[1].x - c[2].x, c[1].y - c[2].y, c[1].z - c[2].z},
                                 {c[0].x - c[2].x, c[0].y - c[2].y, c[0].z - c[2].z}));
  glAlphaFunc(GL_GREATER, 0.5f);
  glEnable(GL_ALPHA_TEST);
  const GLboolean blend = glIsEnabled(GL_BLEND), cull = glIsEnabled(GL_CULL_FACE);
  GLboolean depthMask = GL_TRUE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  float s = 0, t = 0;
  if (picture.PrepareTexture(&s, &t)) {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    if (picture.InModel) {
      glBegin(GL_QUADS);
      glNormal3d(normal.x, normal.y, normal.z);
      glTexCoord2f(0, t);
      Vertex(c[0]);
      glTexCoord2f(s, t);
      Vertex(c[3]);
      glTexCoord2f(s, 0);
      Vertex(c[1]);
      glTexCoord2f(0, 0);
      Vertex(c[2]);
      glEnd();
    } else {
      // The window background: the whole window, moved by the offset.
      glDisable(GL_DEPTH_TEST);
      glMatrixMode(GL_MODELVIEW);
      glPushMatrix();
      glPushAttrib(GL_ALL_ATTRIB_BITS);
      glMatrixMode(GL_PROJECTION);
      glPushMatrix();
      glLoadIdentity();
      gluOrtho2D(0, 1, 0, 1);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      glDepthMask(GL_FALSE);
      glDisable(GL_LIGHTING);
      const auto x = static_cast<float>(picture.OffsetX), y = static_cast<float>(picture.OffsetY);
      glBegin(GL_QUADS);
      glTexCoord2f(0, t);
      glVertex2f(x, y + 1);
      glTexCoord2f(s, t);
      glVertex2f(x + 1, y + 1);
      glTexCoord2f(s, 0);
      glVertex2f(x + 1, y);
      glTexCoord2f(0, 0);
      glVertex2f(x, y);
      glEnd();
      glMatrixMode(GL_PROJECTION);
      glPopMatrix();
      glMatrixMode(GL_MODELVIEW);
      glPopAttrib();
      glPopMatrix();
      glEnable(GL_DEPTH_TEST);
    }
    glDisable(GL_TEXTURE_2D);
    if (cull) glEnable(GL_CULL_FACE);
  }
  glDepthMask(depthMask);
  glAlphaFunc(GL_ALWAYS, 0);
  glDisable(GL_ALPHA_TEST);
  if (blend) glEnable(GL_BLEND);
  if (!picture.InModel) return;
  if (picture.Header.IsSelected(1) && mode == 1) mode = 10;
  if (mode != 10) return;
  // The selection colour (the pen of mode 10).
  const RGBColor highlight = CurrentSelectPrefs().SelectColor;
  glColor3ub(highlight.r, highlight.g, highlight.b);
  glBegin(GL_LINE_LOOP);
  for (int k : {0, 3, 1, 2}) Vertex(c[k]);
  glEnd();
}

}  // namespace

int NextPowerOfTwo(int n) {
  if (n <= 0) return -1;
  int p = 1;
  while (p < n && p < (1 << 30)) p <<= 1;
  return p;
}

bool GL_PreparePictureTexture(PictClass& picture, float* s, float* t) {
  if (!Usable(picture)) {
    picture.LoadFailed = 1;
    return false;
  }
  const plat::GlContext context = plat::GlCurrent();
  if (!context) return false;
  auto entry = std::find_if(picture.Textures.begin(), picture.Textures.end(),
                            [&](const PictClass::ContextTexture& e) { return e.context == context; });
  if (entry == picture.Textures.end()) {
    GLuint name = 0;
    glGenTextures(1, &name);
    if (!name) return false;
    picture.Textures.push_back({context, name});
    entry = picture.Textures.end() - 1;
  }
  const bool exists = glIsTexture(entry->name) == GL_TRUE;
  glBindTexture(GL_TEXTURE_2D, entry->name);
  const bool scaled = s && t;
  if (exists) {
    if (s || t) {
      if (!scaled) return false;
      *s = static_cast<float>(picture.Width) / static_cast<float>(NextPowerOfTwo(picture.Width));
      *t = static_cast<float>(picture.Height) / static_cast<float>(NextPowerOfTwo(picture.Height));
      return true;
    }
    if (UploadWithTextureAlpha(picture)) return true;
    picture.LoadFailed = 1;
    return false;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  bool uploaded;
  if (scaled) {
    const int pw = NextPowerOfTwo(picture.Width), ph = NextPowerOfTwo(picture.Height);
    *s = static_cast<float>(picture.Width) / static_cast<float>(pw);
    *t = static_cast<float>(picture.Height) / static_cast<float>(ph);
    uploaded = UploadPadded(picture, pw, ph);
  } else {
    uploaded = UploadWithTextureAlpha(picture);
  }
  if (!uploaded) {
    picture.LoadFailed = 1;
    picture.textureFailed = 1;
  }
  return uploaded;
}

void GL_DeletePictureTextures(PictClass& picture) {
  const plat::GlContext current = plat::GlCurrent();
  for (const PictClass::ContextTexture& entry : picture.Textures) {
    // A context that is gone took its textures with it.
    if (entry.context != plat::GlCurrent() && !plat::GlMakeCurrent(entry.context)) continue;
    const GLuint name = entry.name;
    glDeleteTextures(1, &name);
  }
  if (current && plat::GlCurrent() != current) plat::GlMakeCurrent(current);
  picture.Textures.clear();
}

void GL_DrawPicture(PictClass& picture, short mode) {
  if (picture.NumDefPts != 4 || !picture.Pts) return;
  GL_FlushLines();
  DrawTextured(picture, mode);
}

void GL_DrawPixelsToWindow(const PictClass& picture) {
  if (!Usable(picture)) return;
  GL_FlushLines();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, picture.Width, 0, picture.Height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glRasterPos2i(0, 0);
  plat::GlDrawBufferBack();
  glDrawPixels(picture.Width, picture.Height, GL_RGBA, GL_UNSIGNED_BYTE, picture.Pixels.data());
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

void GL_InstallPictureDrawing() {
  PictureDrawHooks hooks;
  hooks.prepareTexture = GL_PreparePictureTexture;
  hooks.drawGeometry = GL_DrawPicture;
  hooks.deleteTextures = GL_DeletePictureTextures;
  hooks.drawPixelsToWindow = GL_DrawPixelsToWindow;
  InstallPictureDrawHooks(hooks);
}
