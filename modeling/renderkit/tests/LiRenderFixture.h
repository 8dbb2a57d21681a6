/*
 * Builds small scenes for the render tests, renders them and hands the pixels back as plain bytes.
 * LiRenderScene is the centre: its building methods create kit objects and record the handles,
 * Install turns the recorded primitives and lights into the current lists, and Render runs a style
 * and copies the result into a Picture. The free helpers wrap values for shader arguments and
 * predict the byte for a linear light level. The current lists, background and driver are set
 * outside any one scene, and a scene's destructor clears them, so scenes should not overlap in
 * time.
 */
#pragma once
// A small scene builder for the ray tracer's tests: it makes shaders,
// materials, primitives and lights through the facade, renders into a kit
// image and destroys everything again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "renderkit/LiKit.h"

namespace lirender {

inline LiValue Colour(float r, float g, float b) { return LiMakeColour(r, g, b); }
inline LiValue Point(float x, float y, float z) { return LiMakePoint(x, y, z); }
inline LiValue Float(float f) { return LiMakeFloat(f); }
inline LiValue Switch(bool on) { return LiMakeSwitch(on); }
inline LiValue Choice(std::uint32_t n) { return LiMakeChoice(n); }
inline LiValue Whole(std::uint32_t n) { return LiMakeWhole(n); }

// Makes the image driver current, writing into the image.
inline void RenderIntoImage(LiImage image) {
  const LiDriver driver = LiDriverFindFromName("lidrvimg");
  const LiValue target = LiMakePointer(image);
  EXPECT_EQ(LiDriverSet(driver), LI_OK);
  // The control goes to the driver just made current and holds a pointer to the caller's image,
  // which must live until the style has been executed.
  EXPECT_EQ(LiDriverSetControl(driver, LI_CONTROL_IMAGE, &target), LI_OK);
}

// Linear light to the byte the kit writes.
inline int Byte(double linear) {
  const double c = std::fmin(1.0, std::fmax(0.0, linear));
  // The sRGB curve, straight near black and a power above it. Linear 0.5 gives about 0.735, which
  // times 255 and rounded is 188.
  const double s = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
  return static_cast<int>(std::floor(s * 255 + 0.5));
}

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  // Rows follow one another at four bytes a pixel: (32, 24) in a picture 64 wide starts at byte
  // (24 * 64 + 32) * 4 = 6272. The caller keeps x and y inside the picture.
  const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  int Red(int x, int y) const { return At(x, y)[0]; }
};

// A 24-bit kit image whose pixel (x, y) is texel(x, y), three bytes.
template <typename Texel>
LiImage MakeImage(int width, int height, Texel texel) {
  // The caller owns this image and destroys it; no scene records it.
  LiImage image = LiImageCreate();
  LiImageSetSize(image, width, height, 24);
  LiImageAllocateData(image);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = LiImageGetRowForWriting(image, y);
    for (int x = 0; x < width; ++x) {
      const auto c = texel(x, y);
      // A pixel takes four bytes of the row although the image is asked for with 24 bits; the
      // fourth is filled with 255.
      row[4 * x] = c[0];
      row[4 * x + 1] = c[1];
      row[4 * x + 2] = c[2];
      row[4 * x + 3] = 255;
    }
  }
  return image;
}

struct RGB {
  float r = 1, g = 1, b = 1;
};
using ShaderArgs = std::initializer_list<std::pair<const char*, LiValue>>;

// Owns the objects recorded in its vectors, so the handles it returns last no longer than the
// scene. It cannot be copied, since two copies would destroy the same handles twice.
class LiRenderScene {
 public:
  LiRenderScene() {
    LiSystemInitialise();
    LiSystemStart();
  }
  ~LiRenderScene() {
    // The current lists, background and driver are cleared first, so that none still refers to an
    // object about to go. Then users go before what they use: lists, primitives, materials,
    // shaders; the system ends last.
    LiPrimitiveListSet(nullptr);
    LiLightListSet(nullptr);
    LiBackgroundSet(nullptr);
    LiDriverSet(nullptr);
    if (list_) LiPrimitiveReferenceDestroy(list_, 0);
    if (lights_) LiShaderReferenceDestroy(lights_, 1);
    for (LiPrimitive p : primitives_) LiPrimitiveDestroy(p);
    for (LiMaterial m : materials_) LiMaterialDestroy(m);
    for (LiShader s : shaders_) LiShaderDestroy(s);
    if (image_) LiImageDestroy(image_);
    LiSystemTerminate();
  }
  LiRenderScene(const LiRenderScene&) = delete;
  LiRenderScene& operator=(const LiRenderScene&) = delete;

  LiShader Shader(std::int32_t classCode, const char* name, ShaderArgs args) {
    LiShader s = LiShaderCreate(classCode, name);
    // A failure is reported and building goes on: gtest's ASSERT macros return without a value, so
    // they cannot stand in a method that returns one.
    EXPECT_NE(s, nullptr) << name;
    for (const auto& [arg, value] : args) {
      EXPECT_EQ(LiShaderSetArg(s, arg, &value), LI_OK) << name << " " << arg;
    }
    shaders_.push_back(s);
    return s;
  }
  LiMaterial Material(const char* reflectance, ShaderArgs reflectanceArgs, RGB colour = {1, 1, 1}) {
    LiMaterial m = LiMaterialCreate();
    materials_.push_back(m);
    LiMaterialSetShader(m, Shader(LI_SHADER_CLASS_COLOUR, "plain", {{"colour", Colour(colour.r, colour.g, colour.b)}}));
    LiMaterialSetShader(m, Shader(LI_SHADER_CLASS_REFLECTANCE, reflectance, reflectanceArgs));
    return m;
  }
  LiMaterial Matte(float colour, float ambient = 1, float diffuse = 1) {
    return Material("matte", {{"ambient factor", Float(ambient)}, {"diffuse factor", Float(diffuse)}},
                    {colour, colour, colour});
  }
  LiPrimitive Add(LiPrimitive p, LiMaterial m) {
    EXPECT_NE(p, nullptr);
    primitives_.push_back(p);
    // A null material leaves the primitive without one. The material is not recorded here, so one
    // made outside the scene stays the caller's to destroy.
    if (m) {
      EXPECT_EQ(LiPrimitiveSetMaterial(p, m), LI_OK);
    }
    return p;
  }
  // A square of the half size in the plane z = height, facing up.
  LiPrimitive Floor(float half, float height, LiMaterial m) {
    const float corners[12] = {-half, -half, height, half, -half, height, half, half, height, -half, half, height};
    LiVertexData data;
    data.kind = LI_DATA_POSITION;
    data.data.type = LI_TYPE_pSFLOAT;
    data.data.cp = corners;
    return Add(LiPrimitiveCreatePolygon(4, 1, &data), m);
  }
  // A square of the half size in the plane z = 0 with texture coordinates
  // 0 to 1 across it, u along x and v along y.
  LiPrimitive TexturedSquare(float half, LiMaterial m) {
    const float corners[12] = {-half, -half, 0, half, -half, 0, half, half, 0, -half, half, 0};
    // Three floats a corner, in the order of the corners above, the third unused by u and v:
    // corner (half, -half) gets u = 1, v = 0.
    const float uvs[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    LiVertexData data[2];
    data[0].kind = LI_DATA_POSITION;
    data[0].data.type = LI_TYPE_pSFLOAT;
    data[0].data.cp = corners;
    data[1].kind = LI_DATA_TEXTURE;
    data[1].data.type = LI_TYPE_pSFLOAT;
    data[1].data.cp = uvs;
    return Add(LiPrimitiveCreatePolygon(4, 2, data), m);
  }
  // A box from (x0, y0, z0) to (x1, y1, z1), its faces facing out.
  LiPrimitive Box(const float lo[3], const float hi[3], LiMaterial m) {
    std::vector<float> p;
    // The bits of i choose the corner: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 (binary
    // 101) is high x, low y, high z.
    for (int i = 0; i < 8; ++i) p.insert(p.end(), {i & 1 ? hi[0] : lo[0], i & 2 ? hi[1] : lo[1], i & 4 ? hi[2] : lo[2]});
    // Each four run anticlockwise seen from outside, which turns the face outwards; 4, 5, 7, 6 is
    // the top. Reordering the corners above breaks this.
    const std::int32_t quads[24] = {0, 2, 3, 1, 4, 5, 7, 6, 0, 1, 5, 4, 2, 6, 7, 3, 0, 4, 6, 2, 1, 3, 7, 5};
    const std::int32_t sizes[6] = {4, 4, 4, 4, 4, 4};
    LiVertexData data;
    data.kind = LI_DATA_POSITION;
    data.data.type = LI_TYPE_pSFLOAT;
    data.data.cp = p.data();
    return Add(LiPrimitiveCreateMesh(8, 1, &data, 6, sizes, quads), m);
  }
  LiShader Light(const char* kind, ShaderArgs args) {
    LiShader l = Shader(LI_SHADER_CLASS_LIGHT, kind, args);
    // A second copy of the handle, for Install; the shader is destroyed once, through shaders_.
    lightList_.push_back(l);
    return l;
  }
  void Background(float r, float g, float b) {
    // Takes effect at once, unlike primitives and lights, which wait for Install.
    EXPECT_EQ(LiBackgroundSet(Shader(LI_SHADER_CLASS_BACKGROUND, "plain", {{"colour", Colour(r, g, b)}})), LI_OK);
  }
  // Looking down the z axis at the origin from height 10.
  void TopView(int width, int height, std::int32_t kind = LI_PINHOLE_ORTHOGRAPHIC, float field = 12.0f) {
    const float eye[3] = {0, 0, 10}, at[3] = {0, 0, 0}, up[3] = {0, 1, 0};
    EXPECT_EQ(LiViewSetPinhole(0, eye, at, up, kind, field), LI_OK);
    EXPECT_EQ(LiViewSetResolution(0, width, height, 1.0f), LI_OK);
  }
  // Installs the primitives and lights made so far.
  void Install() {
    // Render calls this each time, so objects added between two renders appear in the second. The
    // former list is released before its handle is overwritten.
    if (list_) LiPrimitiveReferenceDestroy(list_, 0);
    list_ = primitives_.empty() ? nullptr
                                : LiPrimitiveListCreate(static_cast<std::int32_t>(primitives_.size()), primitives_.data());
    EXPECT_EQ(LiPrimitiveListSet(list_), LI_OK);
    if (lights_) LiShaderReferenceDestroy(lights_, 1);
    lights_ = lightList_.empty() ? nullptr
                                 : LiShaderListCreate(static_cast<std::int32_t>(lightList_.size()), lightList_.data());
    EXPECT_EQ(LiLightListSet(lights_), LI_OK);
  }
  // The render into a kit image; the status of the execution.
  LiStatus Render(Picture& out, LiShader style = nullptr) {
    Install();
    if (!image_) image_ = LiImageCreate();
    RenderIntoImage(image_);
    // Without a style, each call makes a new "photorealistic" one with default arguments, kept
    // until the scene ends.
    const LiStatus st = LiRenderStyleExecute(style ? style : Style({}));
    // The image is read even after a failed execution, so the caller must check the status before
    // trusting the pixels.
    out = Read(image_);
    return st;
  }
  LiShader Style(ShaderArgs args) {
    LiShader s = LiInterfaceCreate("photorealistic");
    EXPECT_NE(s, nullptr);
    for (const auto& [arg, value] : args) {
      EXPECT_EQ(LiShaderSetArg(s, arg, &value), LI_OK) << arg;
    }
    shaders_.push_back(s);
    return s;
  }
  static Picture Read(LiImage image) {
    Picture p;
    std::int32_t w = 0, h = 0;
    if (LiImageGetSize(image, &w, &h, nullptr) != LI_OK) return p;
    p.width = w;
    p.height = h;
    for (int y = 0; y < h; ++y)
      if (const std::uint8_t* row = LiImageGetRow(image, y)) p.rgba.insert(p.rgba.end(), row, row + 4 * w);
    // If a row could not be read, the whole picture turns to zeros of the full size, so that At
    // stays within the vector and no rows are shifted.
    if (p.rgba.size() != static_cast<std::size_t>(w) * h * 4) p.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    return p;
  }
  LiImage Image() {
    if (!image_) image_ = LiImageCreate();
    return image_;
  }

 private:
  std::vector<LiShader> shaders_, lightList_;
  std::vector<LiMaterial> materials_;
  std::vector<LiPrimitive> primitives_;
  LiPrimitiveReference list_ = nullptr;
  LiShaderReference lights_ = nullptr;
  LiImage image_ = nullptr;
};

}  // namespace lirender
