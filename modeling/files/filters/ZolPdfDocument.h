#pragma once
// One PDF file in the making: guards the order the writer needs (attached
// files, then images, then pages), maps model points to the page through the
// current view, embeds files with their name, size and date, turns pictures
// into JPEG image objects and draws entities onto the open page. A document
// that is destroyed before its end closes and removes the partial file.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "math/RGBColor.h"
#include "math/pt3d.h"

class EntData;
class FileSpec;
class MeshClass;
class SymbolTreeWalk;
class zolList;
struct PdfFacet;

class ZolPdfDocument {
 public:
  ZolPdfDocument() = default;
  ~ZolPdfDocument();
  ZolPdfDocument(const ZolPdfDocument&) = delete;
  ZolPdfDocument& operator=(const ZolPdfDocument&) = delete;

  // The call-order errors are thrown as these texts.
  static const char* const kTwiceText;
  static const char* const kAttachOrderText;
  static const char* const kImageOrderText;
  static const char* const kPageOrderText;
  static const char* const kDrawOrderText;
  static const char* const kEndPageOrderText;
  static const char* const kEndNoDocumentText;
  static const char* const kEndNoPageText;
  static const char* const kEndInPageText;

  // False (after a message box) when the file cannot be created.
  bool BeginDocument(const std::string& path);
  bool AttachFile(const std::string& path, const std::string& description, const std::string& name);
  // The image object number, or -1 when the JPEG is not readable (then no
  // entry is made). key names the picture the image is drawn for.
  int LoadImage(const std::string& path, int width, int height, const EntData* key, int index = -1);
  void BeginPage(double width, double height, double scale, double offsetX, double offsetY, double top,
                 double bottom, double left, double right);
  void DrawEntity(EntData* entity);
  void EndPage();
  // False when writing the file failed.
  bool EndDocument();

  void ModelToPage(Pt3D& point) const;
  void SetOriginFromView();
  void LoadImagesOf(const std::vector<EntData*>& list);

  // The object number of the image of a picture (index -1), or of the
  // index-th picture an auxiliary view flattens into; -1 when none.
  int ImageOf(const EntData* key, int index = -1) const;
  double Scale() const { return scale_; }

 private:
  enum class State { Closed, Attaching, Images, InPage, BetweenPages };

  void LoadPictureImage(EntData* picture, const EntData* key, int index);
  void LoadAuxViewImages(EntData* view);

  // Drawers.
  void ApplyPen(const EntData* entity);
  void DrawEntityList(const std::vector<EntData*>& list);
  void DrawLine(EntData* entity);
  void DrawDashedSegment(const Pt3D& a, const Pt3D& b, const EntData* entity);
  void DrawArrowHeads(const EntData* entity);
  void DrawArrowHead(const Pt3D& tip, const Pt3D& from, const EntData* entity);
  void DrawCurve(EntData* entity);
  void DrawDisplayPoints(EntData* entity);
  void DrawText(EntData* entity);
  void DrawPolygon(EntData* entity);
  void DrawHatch(EntData* entity);
  void DrawGroup(EntData* entity);
  void DrawSymbol(EntData* entity);
  void DrawDimension(EntData* entity);
  void DrawPicture(EntData* entity, int object, double grow);
  void DrawAuxView(EntData* entity);
  void DrawBody(EntData* entity);
  void DrawShadedFacets(EntData* entity);
  void DrawMeshEdges(const MeshClass& mesh);
  void FillFacets(std::vector<PdfFacet>& facets, RGBColor base);
  void TraceFacet(PdfFacet& facet) const;

  State state_ = State::Closed;
  float originX_ = 0, originY_ = 0;
  std::map<std::pair<const EntData*, int>, int> images_;
  double scale_ = 1;
  double offsetX_ = 0, offsetY_ = 0;
  int depth_ = 0;
  // The walk of the symbol instance being drawn.
  SymbolTreeWalk* symbolWalk_ = nullptr;
};

// The line width in points of a pen weight: 0 is 0.1, a negative weight is
// inches, a positive one fiftieths of a point.
double PdfPenLineWidth(double weight);

// Cubic spans ("c") through the page points, from a move to the first.
void PdfSplineThrough(const std::vector<Pt3D>& points);

// A new empty file of the per-user temporary folder whose name ends in
// suffix; empty when none can be made. The caller removes it.
std::string PdfMakeTempFile(const char* stem, const char* suffix);
// The file's last-write time in local time as "YYYYMMDDhhmmss"; empty when
// the file cannot be read.
std::string FileModTimeText(const std::string& path);
