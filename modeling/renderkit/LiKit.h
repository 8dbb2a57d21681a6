#pragma once
// The render kit's operations as the render library calls them. Handles are
// opaque; each kind has its own registry, so a null or stale handle is
// refused with a failure code. Results are 0 on success unless told
// otherwise, and nothing is thrown.
#include <cstdint>
#include <string>

#include "renderkit/LiValue.h"

struct LiMaterialTag;
struct LiPrototypeTag;
struct LiArgumentTag;
struct LiParameterTag;
struct LiShaderReferenceTag;
struct LiImageTag;
struct LiEnvironmentTag;
struct LiTimeDateTag;
struct LiSkyTypeTag;
struct LiPrimitiveTag;
struct LiPrimitiveReferenceTag;
struct LiDriverTag;
struct LiFileTag;
struct LiScreenBufferTag;
struct LiIIRObjectTag;
struct LiEmissionSetTag;
using LiMaterial = LiMaterialTag*;
using LiPrototype = LiPrototypeTag*;
using LiArgument = LiArgumentTag*;
using LiParameter = LiParameterTag*;
using LiShaderReference = LiShaderReferenceTag*;
using LiImage = LiImageTag*;
using LiEnvironment = LiEnvironmentTag*;
using LiTimeDate = LiTimeDateTag*;
using LiSkyType = LiSkyTypeTag*;
using LiPrimitive = LiPrimitiveTag*;
using LiPrimitiveReference = LiPrimitiveReferenceTag*;
using LiDriver = LiDriverTag*;
using LiFile = LiFileTag*;
using LiScreenBuffer = LiScreenBufferTag*;
using LiIIRObject = LiIIRObjectTag*;
using LiEmissionSet = LiEmissionSetTag*;

// Shaders. A shader set as another's SHADER argument belongs to that
// shader's network from then on: it is copied and destroyed with it, and
// cannot be destroyed alone or set into a second place.
LiShader LiShaderCreate(std::int32_t classCode, const char* prototypeName);
LiShader LiShaderCopy(LiShader shader);
LiStatus LiShaderDestroy(LiShader shader);
LiStatus LiShaderSetArg(LiShader shader, const char* argName, const LiValue* value);
// Texts and the name lists answered stay valid until the shader changes.
LiStatus LiShaderGetArg(LiShader shader, const char* argName, LiValue* value);
LiStatus LiShaderEnquire(LiShader shader, std::int32_t* classCode, const char** prototypeName,
                         std::int32_t* argCount, const char* const** argNames);
LiStatus LiShaderGetPrototypes(std::int32_t classCode, std::int32_t* count, const char* const** names);
LiStatus LiShaderParameterEnquire(LiShader shader, const char* argName, std::int32_t query, LiValue* answer);
LiPrototype LiShaderPrototypeFindFromName(std::int32_t classCode, const char* name);
LiArgument LiShaderArgFindFromName(LiPrototype prototype, const char* name);
LiStatus LiParameterEnquire(LiArgument argument, std::int32_t query, LiValue* answer);
LiStatus LiParamConstraintEnquire(LiParameter parameter, std::int32_t query, LiValue* answer);

// Materials hold shaders by reference, one per class 1 to 4; a shader
// destroyed since reads back as none.
LiMaterial LiMaterialCreate();
LiStatus LiMaterialDestroy(LiMaterial material);
LiStatus LiMaterialSetShader(LiMaterial material, LiShader shader);
LiShader LiMaterialGetShader(LiMaterial material, std::int32_t classCode);

// Emission sets for the goniometric lights ("emission" argument): relative
// intensities over horizontal angles (degrees, ascending within 0 to 360,
// from the light's x axis towards its y axis) and vertical angles
// (ascending within 0 to 180, from its axis), values[h * verticalCount + v],
// none negative. A point or line light's axis points down (-z) and its x
// axis along +x; an area light's axis is its normal and its x axis the
// world's x (y when the normal lies along x) laid into its plane; y is the
// axis times x. Between the angles given the values are interpolated. The
// lights keep the table they read when a picture starts.
LiEmissionSet LiEmissionSetCreate(std::int32_t horizontalCount, const float* horizontalAngles,
                                  std::int32_t verticalCount, const float* verticalAngles, const float* values);
LiStatus LiEmissionSetDestroy(LiEmissionSet set);
// An emission set from a photometric file (the text format of luminaire
// makers, type C: its vertical angles from the nadir are taken from the
// light's axis, its horizontal angles round it from the light's x axis),
// relative to its brightest direction. A file that cannot be read or is
// not a whole photometric file gives LI_ERR_FILE, no set, and the reason in
// English in the message (cut to its size).
LiStatus LiEmissionSetRead(const char* fileName, LiEmissionSet* set, char* message, std::int32_t messageSize);

// Shadows are found by rays, so a light needs no shadow data; this only
// clears the light's mark.
LiStatus LiLightCreateShadow(LiShader light);
LiStatus LiLightDestroyShadow(LiShader light);

// Shader reference lists (the tone list is one). References do not own
// their shaders.
LiShaderReference LiShaderReferenceCreate(LiShader shader);
// Appends the reference (or list) to the list; a null list gives the reference.
LiShaderReference LiShaderReferenceAppend(LiShaderReference list, LiShaderReference reference);
// Destroys the list from the reference on, with all 0 or 1 alike (the
// shaders stay: references do not own them).
LiStatus LiShaderReferenceDestroy(LiShaderReference reference, std::int32_t all);
LiShader LiShaderReferenceShader(LiShaderReference reference);
LiShaderReference LiShaderReferenceNext(LiShaderReference reference);
// The tone list: its tone shaders ("exposure", "gamma", "reinhard") change
// every picture's light in list order before it is clamped to the
// picture's range and encoded; shaders of other classes in it are passed by.
LiShaderReference LiToneListGet();
LiStatus LiToneListSet(LiShaderReference list);

// Images: 8-bit grey or palette, 24-bit and 32-bit pictures read into rows
// of RGBA bytes, top row first.
LiImage LiImageRead(const char* fileName);
LiStatus LiImageGetSize(LiImage image, std::int32_t* width, std::int32_t* height, std::int32_t* bits);
// The width and height a picture file gives, from its header where the
// format allows (the pixels are not read), else from the whole picture;
// LI_ERR_FILE, the outputs untouched, when the file gives none.
LiStatus LiImageFileSize(const char* fileName, std::int32_t* width, std::int32_t* height);
const std::uint8_t* LiImageGetRow(LiImage image, std::int32_t row);
LiStatus LiImageDeallocateData(LiImage image);
LiStatus LiImageDestroy(LiImage image);
constexpr std::int32_t kLiLargestImageSide = 16384;

// Environments keep their own copy of the pictures and their layout; the
// creators' images stay the caller's.
enum LiEnvironmentMapType : std::int32_t {
  LI_ENV_UNKNOWN = 0, LI_ENV_CROSS = 1, LI_ENV_SPHERE = 2, LI_ENV_LATLONG = 3, LI_ENV_ANGULAR = 4,
  LI_ENV_CUBE = 5, LI_ENV_FIXED_CROSS = 6, LI_ENV_FIXED_CUBE = 7,
};
constexpr std::int32_t kLiLargestEnvironmentSide = 4096;
std::int32_t LiEnvironmentDetectMapType(LiImage image);
LiEnvironment LiEnvironmentCreate(LiImage* images, std::int32_t mapType);
LiEnvironment LiEnvironmentCreateCross(LiImage image);
LiEnvironment LiEnvironmentCreateSphere(LiImage image);
LiEnvironment LiEnvironmentCreateCube(LiImage* sixImages);
LiEnvironment LiEnvironmentCreateFixedCross(LiImage image, const float centre[3], const float size[3]);
LiEnvironment LiEnvironmentCreateFixedCube(LiImage* sixImages, const float centre[3], const float size[3]);
LiStatus LiEnvironmentEnquire(LiEnvironment environment, std::int32_t* mapType, std::int32_t* images);
LiStatus LiEnvironmentDestroy(LiEnvironment environment);

// Sun and sky. The date is day, month, year and the time hour, minute,
// second and the zone's offset from universal time in hours.
LiTimeDate LiTimeDateCreate();
LiStatus LiTimeDateSetDate(LiTimeDate date, std::int32_t day, std::int32_t month, std::int32_t year);
LiStatus LiTimeDateSetTime(LiTimeDate date, std::int32_t hour, std::int32_t minute, std::int32_t second,
                           std::int32_t zoneHours);
LiStatus LiTimeDateDestroy(LiTimeDate date);
// Latitude and longitude in degrees (north and east positive); altitude and
// azimuth (from north through east) in degrees.
LiStatus LiSunPosition(double latitude, double longitude, LiTimeDate date, double* altitude, double* azimuth);
// Sky arguments 1 to 4, SFLOAT, none negative: 1 the Linke turbidity of the
// clear sky (values below 1 leave the default 3), 2 ground albedo, 3 cloud
// cover, 4 haze (kept for the sky's look).
LiSkyType LiSkyTypeCreate();
LiStatus LiSkyTypeSetArg(LiSkyType sky, std::int32_t which, const LiValue* value);
// Clear-sky global irradiance on a horizontal plane at sea level for the
// sun's altitude (degrees) on the date; 0 below the horizon. A null sky
// takes the default turbidity.
constexpr std::int32_t kLiIntensityWattsPerSquareMetre = 0;
constexpr double kLiDefaultTurbidity = 3.0;
LiStatus LiSunIntensity(double altitude, LiTimeDate date, LiSkyType sky, std::int32_t units, double* intensity);
LiStatus LiSkyTypeDestroy(LiSkyType sky);
// The colour of direct sunlight at an altitude (degrees): white light
// reddened by the air it crosses, scaled so that its brightest component is
// 1; black with the sun below the horizon.
LiStatus LiSunColour(double altitude, float rgb[3]);
// The colour of a black body at a temperature of 150 to 20000 kelvin, its
// brightest component 1.
LiStatus LiTemperatureColour(double kelvin, float rgb[3]);

// Session. Modules are recorded by name; the controls keep every value set
// so that the getters answer it. Control codes are module << 16 | index.
LiStatus LiSystemInitialise();
LiStatus LiInstallModule(const char* moduleName);
LiStatus LiSystemStart();
// Uninstalls the lists, light list, background and foreground, forgets the
// controls, callbacks and modules; objects made stay until destroyed.
LiStatus LiSystemTerminate();
const char* LiModuleString(std::int32_t module);
const char* LiProgressGetProcessString(std::int32_t module, std::int32_t process);
LiStatus LiControlSet(std::int32_t code, const LiValue* value);
// A control never set answers LI_ERR_NAME, unless the kit has a default.
LiStatus LiControlGet(std::int32_t code, LiValue* value);

// Callbacks, kept as plain function pointers of the kinds below and cast to
// LiCallBack when set and got.
using LiCallBack = void (*)();
// flags: bit 30 an error, 29 a warning, 28 a note.
using LiDiagnosticsCallBack = void (*)(std::uint32_t flags, std::int32_t code, std::int32_t module);
constexpr std::uint32_t kLiDiagnosticError = 0x40000000, kLiDiagnosticWarning = 0x20000000,
                        kLiDiagnosticNote = 0x10000000;
// code = module << 16 | process << 8 | kind; kind 2 start, 4 progress (a
// DFLOAT percentage), 8 end; bit 0 marks the main process.
using LiProgressCallBack = void (*)(std::int32_t code, const LiValue* value);
// Answers LI_INTERRUPTED to stop the execution running.
using LiInterruptCallBack = std::int32_t (*)();
constexpr std::int32_t LI_CALLBACK_DIAGNOSTICS = 0x10000;
constexpr std::int32_t LI_CALLBACK_PROGRESS = 0x1000C;
constexpr std::int32_t LI_CALLBACK_INTERRUPT = 0x1A001A;
constexpr std::int32_t LI_PROGRESS_START = 2, LI_PROGRESS_REPORT = 4, LI_PROGRESS_END = 8;
constexpr LiStatus LI_INTERRUPTED = 64;
LiStatus LiCallBackSet(std::int32_t id, LiCallBack callBack);
LiCallBack LiCallBackGet(std::int32_t id);

// Files the kit writes or reads (drivers take them as control 0x1A000D).
constexpr std::int32_t LI_FILE_READ = 1, LI_FILE_WRITE = 2;
LiFile LiFileOpen(const char* fileName, std::int32_t mode);
LiStatus LiFileClose(LiFile file);
// Unbuffered files reach the disk with every write; a journal needs that.
LiStatus LiFileSetBuffered(LiFile file, std::int32_t buffered);
LiStatus LiFileFlush(LiFile file);
// Appends the text as it is.
LiStatus LiFileWriteText(LiFile file, const char* text);
// Frees a block the kit handed out (LiImageToMSDIB, LiImageToMSBitmap);
// anything else is refused.
LiStatus LiDeallocate(void* block);

// Controls the kit reads.
constexpr std::int32_t LI_CONTROL_MAX_GLOBAL_REFLECTIONS = 0x0C0013;  // UINT32 or INT32, default 16
constexpr std::int32_t LI_CONTROL_RAY_OFFSET = 0x88000A;              // SFLOAT, default 0.0001
constexpr std::int32_t LI_CONTROL_SAMPLE_CUTOFF = 0x890002;           // SFLOAT, default 0.1
constexpr std::int32_t LI_CONTROL_TRANSPARENT_SHADOWS = 0x050007;     // BITFIELD 1 or 0
constexpr std::int32_t LI_CONTROL_WIDTH = 0x1A0009;                   // UINT32 or INT32
constexpr std::int32_t LI_CONTROL_HEIGHT = 0x1A000A;
constexpr std::int32_t LI_CONTROL_DIRECT = 0x1A000C;                  // BOOLEAN
constexpr std::int32_t LI_CONTROL_FILE = 0x1A000D;                    // POINTER: an LiFile
constexpr std::int32_t LI_CONTROL_IMAGE = 0x1A000E;                   // POINTER: an LiImage
constexpr std::int32_t LI_CONTROL_X_OFFSET = 0x1A000F;                // INT32: where a window picture starts
constexpr std::int32_t LI_CONTROL_Y_OFFSET = 0x1A0010;
constexpr std::int32_t LI_CONTROL_WINDOW = 0x1A0012;                  // POINTER: the window's handle value
constexpr std::int32_t LI_CONTROL_IMAGE_ALPHA = 0x1A002D;             // BOOLEAN: coverage into alpha
constexpr std::int32_t LI_CONTROL_JPEG_QUALITY = 0x4F0001;            // UINT32 or INT32 1 to 100
constexpr std::int32_t LI_CONTROL_THREADS = 0x1B0001;                 // UINT32: 0 every core

// Primitives, tessellated into triangles when made. Points are world
// coordinates. Vertex data come in sets of a kind and a pSFLOAT value of
// three floats per vertex (texture coordinates use the first two).
constexpr std::int32_t LI_DATA_POSITION = 1025, LI_DATA_NORMAL = 1030, LI_DATA_TEXTURE = 1034;
constexpr std::int32_t LI_PROPERTY_LINE_WIDTH = 299;  // pUINT32 or UINT32, whole pixels
struct LiVertexData {
  std::int32_t kind = 0;
  LiValue data;
};
// One set of three floats per vertex.
inline LiVertexData LiMakeVertexData(std::int32_t kind, const float* floats) {
  LiVertexData set;
  set.kind = kind;
  set.data.type = LI_TYPE_pSFLOAT;
  set.data.cp = floats;
  return set;
}
LiPrimitive LiPrimitiveCreateSphere(const float centre[3], float radius);
LiPrimitive LiPrimitiveCreateCone(const float baseCentre[3], const float apex[3], float radius);
LiPrimitive LiPrimitiveCreateCylinder(const float baseCentre[3], const float topCentre[3], float radius);
LiPrimitive LiPrimitiveCreateDisk(const float centre[3], const float normal[3], float outerRadius, float innerRadius);
LiPrimitive LiPrimitiveCreateTorus(const float centre[3], const float axis[3], float majorRadius, float minorRadius);
// Faces of three or four vertices; faceSizes[i] vertices of face i follow
// one another in indices. Indices out of range, coordinates that are not
// finite and faces of no area are refused.
LiPrimitive LiPrimitiveCreateMesh(std::int32_t vertexCount, std::int32_t dataSetCount, const LiVertexData* dataSets,
                                  std::int32_t faceCount, const std::int32_t* faceSizes, const std::int32_t* indices);
// A plane convex polygon of its vertices in order.
LiPrimitive LiPrimitiveCreatePolygon(std::int32_t vertexCount, std::int32_t dataSetCount, const LiVertexData* dataSets);
LiPrimitive LiPrimitiveCreatePolyLine(std::int32_t pointCount, std::int32_t dataSetCount, const LiVertexData* dataSets);
LiPrimitive LiPrimitiveCopy(LiPrimitive primitive);
LiStatus LiPrimitiveDestroy(LiPrimitive primitive);
// Switches, on by default but backdrop (off) and sidedness (two-sided, 1).
// Getters answer 0 for a stale handle.
LiStatus LiPrimitiveSetShadowCast(LiPrimitive primitive, std::int32_t on);
LiStatus LiPrimitiveSetShadowReceive(LiPrimitive primitive, std::int32_t on);
LiStatus LiPrimitiveSetSidedness(LiPrimitive primitive, std::int32_t twoSided);
LiStatus LiPrimitiveSetBackDrop(LiPrimitive primitive, std::int32_t on);
std::int32_t LiPrimitiveGetShadowCast(LiPrimitive primitive);
std::int32_t LiPrimitiveGetShadowReceive(LiPrimitive primitive);
std::int32_t LiPrimitiveGetSidedness(LiPrimitive primitive);
std::int32_t LiPrimitiveGetBackDrop(LiPrimitive primitive);
// The material and texture space are read when a picture is made; a
// primitive without a material is a white matte.
LiStatus LiPrimitiveSetMaterial(LiPrimitive primitive, LiMaterial material);
LiStatus LiPrimitiveSetTextureSpace(LiPrimitive primitive, LiShader textureSpace);
LiStatus LiPrimitiveSetProperty(LiPrimitive primitive, std::int32_t property, const LiValue* value);
LiStatus LiPrimitiveGetProperty(LiPrimitive primitive, std::int32_t property, LiValue* value);
// Primitive lists: one reference per primitive, not owning it. Destroying
// a reference destroys the list from it on; with all 1 the primitives too.
LiPrimitiveReference LiPrimitiveListCreate(std::int32_t count, const LiPrimitive* primitives);
LiPrimitiveReference LiPrimitiveReferenceAppend(LiPrimitiveReference list, LiPrimitiveReference reference);
LiStatus LiPrimitiveReferenceDestroy(LiPrimitiveReference reference, std::int32_t all);
LiPrimitive LiPrimitiveReferencePrimitive(LiPrimitiveReference reference);
LiPrimitiveReference LiPrimitiveReferenceNext(LiPrimitiveReference reference);
// The list pictures are made of; none installs nothing.
LiStatus LiPrimitiveListSet(LiPrimitiveReference list);

// Scene: the light list, background and foreground in use (none: no light,
// black, nothing). The kit reads them when a picture is made.
LiShaderReference LiShaderListCreate(std::int32_t count, const LiShader* shaders);
LiStatus LiLightListSet(LiShaderReference list);
LiStatus LiBackgroundSet(LiShader background);
// The background in use; none when none is, or it was destroyed since.
LiShader LiBackgroundGet();
LiStatus LiForegroundSet(LiShader foreground);

// View 0. Pinhole 1 orthographic, the field the view's width across; 2
// perspective, the field the angle in degrees across the width.
constexpr std::int32_t LI_PINHOLE_ORTHOGRAPHIC = 1, LI_PINHOLE_PERSPECTIVE = 2;
LiStatus LiViewSetPinhole(std::int32_t view, const float eye[3], const float reference[3], const float up[3],
                          std::int32_t kind, float field);
LiStatus LiViewSetResolution(std::int32_t view, std::int32_t width, std::int32_t height, float pixelAspect);
LiStatus LiViewSetClipping(std::int32_t view, float nearDistance, float farDistance);
LiStatus LiViewAutoClipping(std::int32_t view);
// Only pixels x from xMin to xMax and y from yMin to yMax (top row 0) are
// made and written.
LiStatus LiViewSetSubImage(std::int32_t view, std::int32_t xMin, std::int32_t xMax, std::int32_t yMin,
                           std::int32_t yMax);
constexpr std::int32_t kLiLargestResolution = 16384;

// Execution: the render style interfaces ("photorealistic", "IIR", "ray
// traced", "scanline", "simple shaded", "vector" and the sketch styles), a
// style's picture into the current driver, and the preview (primary rays
// only). "vector" draws the installed primitives' crease, boundary and
// silhouette edges, where the camera sees them, over the picture delivered
// last, in the current driver's line thickness.
LiShader LiInterfaceCreate(const char* name);
LiStatus LiRenderStyleExecute(LiShader style);
// Incremental refinement for the "IIR" style: with an object installed, an
// execution stopped by the interrupt goes on with the pass it stopped in,
// and one that finds the scene, view, style and settings unchanged since
// its last whole picture shows that picture again without tracing. Any
// change starts again from the coarsest pass. One object is installed at a
// time (none: each execution makes every pass).
LiIIRObject LiIIRObjectCreate();
LiStatus LiIIRObjectSet(LiIIRObject object);
LiStatus LiIIRObjectDestroy(LiIIRObject object);
constexpr std::int32_t LI_EXECUTE_PREVIEW = 0x880001;
LiStatus LiExecute(std::int32_t what);
// The ray casting library is loaded on the first picture that needs it, or
// by this call; a picture that fails with LI_ERR_UNAVAILABLE when it cannot
// be loaded finds why here (empty when it is loaded).
std::string LiRayLibraryProblem();

// Images made by the caller: a size and 8, 24 or 32 bits, then data.
LiImage LiImageCreate();
LiStatus LiImageSetSize(LiImage image, std::int32_t width, std::int32_t height, std::int32_t bits);
LiStatus LiImageAllocateData(LiImage image);
LiImage LiImageDup(LiImage image);
// Data freed since an image was read is read again from its file.
LiStatus LiImageDataDecode(LiImage image);
std::uint8_t* LiImageGetRowForWriting(LiImage image, std::int32_t row);
const char* LiImageGetFileName(LiImage image);
// The picture as rows of 32-bit pixels 0xAARRGGBB, top row first, the
// layout of a plat::ImageView; freed with LiDeallocate.
struct LiDib {
  std::int32_t width = 0, height = 0, stride = 0;
  std::uint8_t* bits = nullptr;
};
LiStatus LiImageToMSDIB(LiImage image, LiDib** info, std::uint8_t** bits);
LiDib* LiImageToMSBitmap(LiImage image);

// Drivers: "lidrvimg" into the image of control 0x1A000E, "lidrvbmp",
// "lidrvjpg", "lidrvtga", "lidrvtif", "lidrvlwi" (the kit's own file, a
// PNG, which LiImageRead reads back) and "lidrvps" (Encapsulated
// PostScript) into the file of control 0x1A000D, and "lidrvwin" onto the surface of
// the window of control 0x1A0012 at the offsets 0x1A000F and 0x1A0010,
// stretched to the width and height controls when set; its refresh paints
// the last picture again.
// The window driver reaches window surfaces through the program: surface
// gives a window's pixels (rows top-down, 0xAARRGGBB), false when it has
// none; show puts the changed rectangle (right and bottom exclusive) on
// the screen. Without them the window driver paints nothing.
struct LiWindowSurface {
  std::uint8_t* bits = nullptr;
  std::int32_t width = 0, height = 0, stride = 0;
};
using LiWindowSurfaceFn = bool (*)(std::intptr_t window, LiWindowSurface* surface);
using LiWindowShowFn = void (*)(std::intptr_t window, std::int32_t left, std::int32_t top, std::int32_t right,
                                std::int32_t bottom);
void LiSetWindowSurfaceHooks(LiWindowSurfaceFn surface, LiWindowShowFn show);
LiDriver LiDriverFindFromName(const char* name);
LiDriver LiDriverGet();
LiStatus LiDriverSet(LiDriver driver);
LiStatus LiDriverSetControl(LiDriver driver, std::int32_t code, const LiValue* value);
LiStatus LiDriverGetControl(LiDriver driver, std::int32_t code, LiValue* value);
LiStatus LiDriverReset(LiDriver driver);
LiStatus LiDriverLineThickness(LiDriver driver, float thickness);
LiStatus LiDriverCopyImage(LiDriver driver, LiImage image);
LiStatus LiDriverRefresh(LiDriver driver);

// Screen buffers for post-processing (controls 0x450001 width, 0x450002
// height; data mask 15, bit 0 the picture): while one with its picture
// allocated is current, a style's picture of the buffer's size is kept
// there rather than delivered; LiScreenBufferDisplay delivers it. The
// post-process list ("ffaa seed" and "ffaa propagator", class 0x440001)
// run by LiExecute(0x440002) makes the current buffer's picture again with
// the pixels whose object or normal differs from a neighbour's sampled in
// full, keeps it and delivers it.
constexpr std::int32_t LI_CONTROL_SCREEN_WIDTH = 0x450001, LI_CONTROL_SCREEN_HEIGHT = 0x450002;
constexpr std::int32_t LI_EXECUTE_POSTPROCESS = 0x440002;
constexpr std::int32_t LI_FILE_MOVIE = 0x22;
LiScreenBuffer LiScreenBufferCreate();
LiStatus LiScreenBufferSetControl(LiScreenBuffer buffer, std::int32_t code, const LiValue* value);
LiStatus LiScreenBufferAllocateData(LiScreenBuffer buffer, std::int32_t mask);
LiStatus LiScreenBufferDeallocateData(LiScreenBuffer buffer, std::int32_t mask);
LiStatus LiScreenBufferSet(LiScreenBuffer buffer);
LiStatus LiScreenBufferDisplay(LiScreenBuffer buffer);
LiStatus LiScreenBufferDestroy(LiScreenBuffer buffer);
LiStatus LiPostprocessListSet(LiShaderReference list);
// Virtual reality movies of the style of control 0x500017 into a file
// opened with mode 0x22, through the program's movie writer:
// - panoramic: control 0x50000F frames of 0x50000D x 0x50000E pixels from
//   the view's eye, turned round the view's up direction by equal steps
//   that together make a full turn, each frame as wide as its step;
// - object: from 0x500004 columns and 0x500008 rows of positions round the
//   view's reference point, horizontal angles (degrees, round the up
//   direction) from 0x500001 to 0x500002 and vertical ones (towards the up
//   direction) from 0x500005 to 0x500006, added to the view's own; a full
//   turn of columns leaves out its end. 0x500003 and 0x500007 give the
//   first frame shown. Frames go row by row, at the view's resolution.
//   With 0x500018 not 0 the object turns instead: the installed lights
//   turn with the camera, as if the object turned before a still camera
//   and still lights (each light is put back afterwards).
// The view is the same afterwards. LI_ERR_STATE without a movie writer.
struct LiMovieWriter {
  // kind 1 object (columns x rows), 2 panorama (columns frames); the
  // writer's own handle, none when the file cannot be made.
  void* (*open)(const char* fileName, std::int32_t width, std::int32_t height, std::int32_t kind,
                std::int32_t columns, std::int32_t rows, std::int32_t initialColumn, std::int32_t initialRow) = nullptr;
  // width x height RGBA bytes, top row first.
  bool (*frame)(void* movie, const std::uint8_t* rgba, std::int32_t width, std::int32_t height) = nullptr;
  // Finishes (keep) or abandons the movie.
  bool (*close)(void* movie, bool keep) = nullptr;
  // The image texts for the movie's own texts: the image text (its title),
  // the note and the credit line; empty ones are "". Called once after
  // open, when set.
  void (*texts)(void* movie, const char* title, const char* note, const char* credit) = nullptr;
};
void LiSetMovieWriter(const LiMovieWriter& writer);
LiStatus LiQuickTimeVRPanoramicMovie(LiFile file);
LiStatus LiQuickTimeVRObjectMovie(LiFile file);

// Live objects of every kind: 0 once everything made has been destroyed.
std::int32_t LiLiveObjectCount();
