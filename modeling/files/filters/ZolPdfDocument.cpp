/*
 * Writes one PDF file through the Pdf* writer functions, with state_ deciding which call is
 * allowed next. A document is begun, may take attachments, then images, then one or more pages,
 * and is ended; a call out of turn throws one of the fixed texts. Images must be loaded before the
 * first page because drawing looks them up in images_ by entity and index. Drawing starts at
 * DrawEntity, which picks a drawer by kind and is entered again for the contents of auxiliary
 * views.
 */
#include "files/filters/ZolPdfDocument.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "base/DataFolders.h"
#include "base/MessageBoxDlg.h"
#include "base/zolList.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/ListExtents.h"
#include "display/view/View.h"
#include "drafting/PictClass.h"
#include "drafting/views/AuxViewClass.h"
#include "files/filters/PdfWriter.h"

// These are thrown as plain const char* values, so a handler has to catch const char*; one for
// std::exception does not see them.
const char* const ZolPdfDocument::kTwiceText =
    "Exception: BeginDocument cannot be called twise. First you need to call the EndDocument() function";
const char* const ZolPdfDocument::kAttachOrderText =
    "Exception: AttachFile() must be called after BeginDocument() and before LoadImage() or BeginPage()";
const char* const ZolPdfDocument::kImageOrderText =
    "Exception: LoadImage() must be called after BeginDocument() and before BeginPage()";
const char* const ZolPdfDocument::kPageOrderText =
    "Exception: BeginPage() must be called after BeginDocument() and before EndPage()";
const char* const ZolPdfDocument::kDrawOrderText =
    "Exception: DrawEntity() must be called after BeginPage() and before EndPage()";
const char* const ZolPdfDocument::kEndPageOrderText = "Exception: EndPage() must be called after BeginPage()";
const char* const ZolPdfDocument::kEndNoDocumentText =
    "Exception: EndDocument() must be called after BeginDocument() and at least one of BeginPage() EndPage() ";
const char* const ZolPdfDocument::kEndNoPageText =
    "Exception: EndDocument() must be called after at least one pair of BeginPage() and EndPage()";
const char* const ZolPdfDocument::kEndInPageText = "Exception: EndDocument() must be called after EndPage()";

namespace {

constexpr short kFlattenAtDisplayLevel = 1;

// The part of a path after its last "\", else "/", else ":".
std::string NameOfPath(const std::string& path) {
  // The first kind of separator found wins, even if another kind stands further right:
  // "C:\dir/a.txt" gives "dir/a.txt". A path that ends in the separator gives an empty name.
  for (const char separator : {'\\', '/', ':'}) {
    const std::size_t at = path.rfind(separator);
    if (at != std::string::npos) return path.substr(at + 1);
  }
  return path;
}

// The flattened contents of an auxiliary view, deleted with the scope.
struct FlattenedView {
  // For an entity that is not an auxiliary view the list stays empty, so the loops over it do
  // nothing.
  explicit FlattenedView(EntData* view) {
    if (auto* aux = dynamic_cast<AuxViewClass*>(view)) aux->FlattenToSheet(&list, kFlattenAtDisplayLevel);
    SetViewChanged(1);
    double box[6];
    GetListExtents(&list, 2, &box[0], &box[1], &box[2], &box[3], &box[4], &box[5]);
  }
  ~FlattenedView() {
    // The scope owns the flattened entities, so a pointer taken from At() must not be kept beyond
    // it.
    for (int i = 0; i < list.Count(); ++i) delete static_cast<EntData*>(list.Get(i));
  }
  // A copy would delete the same entities a second time.
  FlattenedView(const FlattenedView&) = delete;
  FlattenedView& operator=(const FlattenedView&) = delete;
  EntData* At(int i) const { return static_cast<EntData*>(list.Get(i)); }
  zolList list;
};

}  // namespace

std::string PdfMakeTempFile(const char* stem, const char* suffix) {
  const std::string folder = FILE_GetUserTempFolder();
  if (folder.empty()) return {};
  std::error_code ec;
  // An error here is not reported by itself; if the folder cannot be used, mkstemps fails below
  // and the result is empty.
  std::filesystem::create_directories(folder, ec);
  std::string pattern = folder;
  if (pattern.back() != '/') pattern += '/';
  pattern += stem;
  pattern += "XXXXXX";
  pattern += suffix;
  std::vector<char> buffer(pattern.begin(), pattern.end());
  // mkstemps writes the chosen name over the six X characters in place, so it needs a writable,
  // null-terminated buffer.
  buffer.push_back('\0');
  // The second argument tells how many characters follow the X characters, 4 for ".jpg".
  const int fd = mkstemps(buffer.data(), static_cast<int>(std::char_traits<char>::length(suffix)));
  if (fd < 0) return {};
  // Only the name is wanted. The empty file stays on disk and keeps the name taken until the
  // caller writes over it.
  close(fd);
  return buffer.data();
}

std::string FileModTimeText(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return {};
  std::tm local{};
  if (!localtime_r(&info.st_mtime, &local)) return {};
  char text[32];
  // tm_year counts from 1900 and tm_mon from 0, so a tm_mon of 2 is written as "03".
  std::snprintf(text, sizeof text, "%d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

ZolPdfDocument::~ZolPdfDocument() {
  if (state_ != State::Closed) PdfAbortFile();
}

bool ZolPdfDocument::BeginDocument(const std::string& path) {
  if (state_ != State::Closed) throw kTwiceText;
  // On failure state_ is still Closed, so BeginDocument can be called again with another path.
  if (PdfBeginFile(path.c_str()) != 1) {
    ShowMessageBox(kMessageBoxInformation, "Cannot open file for writing", "Error creating PDF file");
    return false;
  }
  // Object numbers belong to one file, so entries of an earlier document must not be found in this
  // one.
  images_.clear();
  scale_ = 1;
  offsetX_ = offsetY_ = 0;
  state_ = State::Attaching;
  return true;
}

bool ZolPdfDocument::AttachFile(const std::string& path, const std::string& description, const std::string& name) {
  if (state_ != State::Attaching) throw kAttachOrderText;
  const std::string shown = name.empty() ? NameOfPath(path) : name;
  struct stat info {};
  // stat also succeeds for a folder, hence the test for a regular file. An unreadable path never
  // reaches PdfEmbedFile, whose success value is 0.
  const bool readable = stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  const std::string size = readable ? std::to_string(static_cast<long long>(info.st_size)) : "0";
  const std::string date = FileModTimeText(path);
  if (!readable ||
      PdfEmbedFile(path.c_str(), description.c_str(), shown.c_str(), date.c_str(), size.c_str()) != 0) {
    const std::string text = "Can't load file: '" + path + "'";
    ShowMessageBox(kMessageBoxInformation, text.c_str(), "Can't load file");
    return false;
  }
  return true;
}

int ZolPdfDocument::LoadImage(const std::string& path, int width, int height, const EntData* key, int index) {
  if (state_ != State::Attaching && state_ != State::Images) throw kImageOrderText;
  // The state moves on even if the image then fails to load, so no file can be attached after the
  // first attempt.
  state_ = State::Images;
  const int object = PdfAddImage(path.c_str(), width, height);
  if (object > 0) images_[{key, index}] = object;
  return object;
}

void ZolPdfDocument::BeginPage(double width, double height, double scale, double offsetX, double offsetY, double,
                               double bottom, double left, double) {
  // A page may follow the attachments, the images or another page. Since no page leads back to
  // Images, LoadImage throws from the first page on.
  if (state_ == State::Closed || state_ == State::InPage) throw kPageOrderText;
  PdfBeginPageStream(width, height);
  PdfTranslate(left, bottom);
  scale_ = scale;
  offsetX_ = offsetX;
  offsetY_ = offsetY;
  state_ = State::InPage;
}

void ZolPdfDocument::DrawEntity(EntData* entity) {
  if (state_ != State::InPage) throw kDrawOrderText;
  if (!entity) return;
  // Groups and views may hold themselves through a damaged file.
  if (depth_ > 64) return;
  ++depth_;
  // Lowers the depth on every way out, including an exception from a drawer; otherwise later
  // entities would start too deep and be skipped.
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth_};
  switch (entity->Header.Kind) {
    case EntKind::kLine: DrawLine(entity); break;
    case EntKind::kText: DrawText(entity); break;
    case EntKind::kPolygon: DrawPolygon(entity); break;
    case EntKind::kHatch: DrawHatch(entity); break;
    case EntKind::kGroup: DrawGroup(entity); break;
    case EntKind::kSymbol: DrawSymbol(entity); break;
    case EntKind::kDimension: DrawDimension(entity); break;
    case EntKind::kPicture: DrawPicture(entity, ImageOf(entity), 0); break;
    case EntKind::kAuxView: DrawAuxView(entity); break;
    case EntKind::kSolid:
    case EntKind::kKernelSurface:
    case EntKind::kMesh: DrawBody(entity); break;
    default:
      if (entity->HasCurveBlock() == 1) DrawCurve(entity);
      break;
  }
}

void ZolPdfDocument::EndPage() {
  if (state_ != State::InPage) throw kEndPageOrderText;
  PdfEndPageStream();
  scale_ = 1;
  state_ = State::BetweenPages;
}

bool ZolPdfDocument::EndDocument() {
  switch (state_) {
    case State::Closed: throw kEndNoDocumentText;
    case State::Attaching:
    case State::Images: throw kEndNoPageText;
    case State::InPage: throw kEndInPageText;
    case State::BetweenPages: break;
  }
  // Set before the file is finished, so the destructor does not abort it afterwards, even when
  // PdfEndFile reports failure.
  state_ = State::Closed;
  return PdfEndFile();
}

// Works in place: project, go to points from the origin, then scale and shift. With x = 2,
// originX_ = -72, scale 0.5 and offset 10 this gives 144 - 72 = 72, then 36 + 10 = 46.
void ZolPdfDocument::ModelToPage(Pt3D& point) const {
  if (gCurView) ViewClass::Project(gCurView, 1, &point, 0);
  const double x = point.x * 72 + originX_;
  const double y = point.y * 72 + originY_;
  point.x = x * scale_ + offsetX_;
  point.y = y * scale_ + offsetY_;
}

void ZolPdfDocument::SetOriginFromView() {
  double minX, minY, minZ, maxX, maxY, maxZ;
  GetEntityListExtents(2, &minX, &minY, &minZ, &maxX, &maxY, &maxZ, 0);
  // A minimum above its maximum means there are no extents, and the origin is then zero. Otherwise
  // a minX of 1.5 gives originX_ = -108, which puts the leftmost point at 0.
  if (minX > maxX || minY > maxY) minX = minY = 0;
  originX_ = static_cast<float>(-(minX * 72));
  originY_ = static_cast<float>(-(minY * 72));
}

void ZolPdfDocument::LoadImagesOf(const std::vector<EntData*>& list) {
  for (EntData* entity : list) {
    if (!entity) continue;
    if (entity->Header.Kind == EntKind::kPicture) LoadPictureImage(entity, entity, -1);
    if (entity->Header.Kind == EntKind::kAuxView) LoadAuxViewImages(entity);
  }
}

int ZolPdfDocument::ImageOf(const EntData* key, int index) const {
  const auto found = images_.find({key, index});
  return found == images_.end() ? -1 : found->second;
}

void ZolPdfDocument::LoadPictureImage(EntData* picture, const EntData* key, int index) {
  // A picture already loaded under this key is not embedded twice.
  if (images_.count({key, index})) return;
  auto* pict = dynamic_cast<PictClass*>(picture);
  if (!pict) return;
  const std::string path = PdfMakeTempFile("pdf_im", ".jpg");
  if (path.empty()) return;
  if (pict->SaveToFile(path.c_str()) == 1) LoadImage(path, pict->Width, pict->Height, key, index);
  std::remove(path.c_str());
}

// The pictures an auxiliary view shows are new entities each time it is
// flattened: they are known by the view and their place among its pictures.
void ZolPdfDocument::LoadAuxViewImages(EntData* view) {
  // Index pictures exactly as DrawAuxView does: the count rises for each picture, loaded or not,
  // and skips other items. A line followed by two pictures gives indexes 0 and 1.
  const FlattenedView flat(view);
  int pictures = 0;
  for (int i = 0; i < flat.list.Count(); ++i)
    if (EntData* item = flat.At(i); item && item->Header.Kind == EntKind::kPicture)
      LoadPictureImage(item, view, pictures++);
}

void ZolPdfDocument::DrawAuxView(EntData* entity) {
  const FlattenedView flat(entity);
  int pictures = 0;
  for (int i = 0; i < flat.list.Count(); ++i) {
    EntData* item = flat.At(i);
    if (!item) continue;
    if (item->Header.Kind == EntKind::kPicture) {
      // The lookup uses the view, not the item, because the item's address is new with this
      // flattening.
      DrawPicture(item, ImageOf(entity, pictures++), 2);
      continue;
    }
    DrawEntity(item);
  }
}
