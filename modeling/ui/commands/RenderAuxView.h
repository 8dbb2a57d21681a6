#pragma once
// Drawing views in shaded styles get their picture from a render of their
// own: a private world looking through the view's camera at the entities
// the view shows, its picture placed on the view's frame.
#include <cstdint>
#include <functional>

class AuxViewClass;
class RenderImage;
class zolRenderWorld;

constexpr long kAuxViewScreenPixelCap = 1000;
// The longest side a printed view's picture may have.
constexpr long kAuxViewPrintPixelCap = 4096;
constexpr double kAuxViewScreenResolution = 150.0;

// The material file of a shading style: "MiscPhong.twm" for 5, 6 and 19,
// else "MiscPlain.twm".
const char* RND2_AuxViewMaterialFile(std::int16_t style);
// Whether the style keeps an entity's own material (none of 2 to 6 and 19).
bool RND2_AuxViewKeepsOwnMaterials(std::int16_t style);
// The size limited to cap pixels on its longer side, the shorter side
// scaled by the same factor and truncated.
void RND2_CapAuxViewSize(long width, long height, long cap, long* outWidth, long* outHeight);
// The background of a view's picture: white while printing, else the
// colour that stands for no pixel.
void RND2_AuxViewBackground(bool printing, std::uint8_t colour[3]);

// The world's picture into the image (allocated at the output size); 1 when
// rendered. Without one the world renders through the kit's image driver.
using AuxViewRenderer = std::function<std::int16_t(zolRenderWorld& world, RenderImage& image)>;
void SetAuxViewRenderer(AuxViewRenderer renderer);

// Renders the view's picture and puts it on the view's frame; the view keeps
// its old picture when no new one could be made. 1 when the view has a new
// picture.
std::int16_t RND2_RenderAuxViewToImage(AuxViewClass* view);
