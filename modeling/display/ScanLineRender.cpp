// The scan-line renderer: one depth value per screen column, each screen
// row rendered over every shown solid and kernel surface before the next.
// Triangles are projected once and kept by their first row, each as one
// record with all its rows read, so a row meets only the triangles that
// cross it and reads them in the order they are kept. Bands of rows are
// rendered on the shared worker threads at once; the rows reach the device
// in order from this thread.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "base/LanguageText.h"
#include "base/WorkerPool.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntIsA.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "display/BodyFacets.h"
#include "display/LightClass.h"
#include "display/ScanRowOutput.h"
#include "display/ShadingModel.h"
#include "display/SoftwareShading.h"
#include "display/ZebraSettings.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "math/FaceList.h"
#include "math/MathUtil.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kStatusText = 3551;
constexpr float kFarDepth = -10000000.0f;

// A corner of a face where the picture shows it.
struct ScanVertex {
  double column = 0, row = 0, depth = 0;
};

bool RenderInterrupted() { return ToolChanged != 0; }

// Runs the job for each worker 0 .. count-1 at once and waits for them.
// False when one of them ran out of memory.
template <class Job>
bool OnWorkers(int count, const Job& job) {
  std::atomic<bool> failed{false};
  WorkerPool::Shared().Run(count, [&](int w) {
    try {
      job(w);
    } catch (const std::bad_alloc&) {
      failed = true;
    }
  });
  return !failed;
}

// The range of n things that worker w of count takes.
std::pair<std::size_t, std::size_t> ShareOf(std::size_t n, int w, int count) {
  const auto c = static_cast<std::size_t>(count), i = static_cast<std::size_t>(w);
  return {n * i / c, n * (i + 1) / c};
}

int WorkerCount(std::size_t work) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  return static_cast<int>(std::max<std::size_t>(1, std::min<std::size_t>({cores, 16, work})));
}

// A face to render: its facets and colour, and where its corners stand in
// the picture's projected corners.
struct ScanFace {
  const FaceRecord* face;
  float color[3];
  std::size_t firstVertex, firstFacet;
  double byteColor[3];  // the colour as the lighting takes it (ShadingLights::ByteColor)
};

// A corner of a triangle as the rows read it: where the picture shows it,
// and its point and normal on the face as the face holds them.
struct ScanCorner {
  double column, row, depth;
  DPt3D point, normal;
};

// A triangle as the rows read it, made once for a picture: its corners from
// the top row down, and its face, which gives the colour.
struct ScanRecord {
  ScanCorner corner[3];
  const ScanFace* face;
  int firstRow, lastRow;
};

// The faces of every shown solid and kernel surface.
void CollectFaces(std::vector<ScanFace>& out, std::size_t& vertices, std::size_t& facets) {
  vertices = facets = 0;
  for (EntListElement* e = gEntList->Head(); e; e = EntListElement::NextOf(e)) {
    EntData* entity = e->GetEnt();
    if (!entity || !entity->IsVisible()) continue;
    if (!EntIsA<SolidClass>(entity) && !EntIsA<ASurfClass>(entity)) continue;
    const FaceListClass* faces = BodyFaces(entity);
    if (!faces) continue;
    const RGBColor c = entity->GetColor();
    for (const FaceRecord& face : faces->Faces()) {
      if (face.facets.empty() || !FaceIsSound(face)) continue;
      ScanFace& added = out.emplace_back(ScanFace{&face, {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f}, vertices, facets, {}});
      const double color[3] = {added.color[0], added.color[1], added.color[2]};
      ShadingLights::ByteColor(color, added.byteColor);
      vertices += face.vertices.size();
      facets += face.facets.size();
    }
  }
}

// Projects the corners [from, to) of all faces taken together.
void ProjectCorners(const std::vector<ScanFace>& faces, const ViewClass& view, std::size_t from, std::size_t to,
                    std::vector<ScanVertex>& projected) {
  std::vector<Pt3D> viewPoints;
  for (const ScanFace& f : faces) {
    const std::size_t n = f.face->vertices.size();
    const std::size_t low = std::max(from, f.firstVertex), high = std::min(to, f.firstVertex + n);
    if (low >= high) continue;
    viewPoints.resize(high - low);
    for (std::size_t i = low; i < high; ++i) viewPoints[i - low] = Pt3D(&f.face->vertices[i - f.firstVertex]);
    ViewClass::Project(&view, static_cast<int>(high - low), viewPoints.data(), 0);
    for (std::size_t i = low; i < high; ++i) {
      ScanVertex& v = projected[i];
      const Pt3D& seen = viewPoints[i - low];
      view.ModelToScreenD(seen.x, seen.y, seen.z, &v.column, &v.row);
      v.depth = seen.z;
    }
  }
}

// The triangles of one worker's share of the facets, in order, and how
// many of them start on each row of the view.
struct ScanChunk {
  std::vector<ScanRecord> records;
  std::vector<std::uint32_t> rowCounts;  // from the view's top row; then where the row's records go
  int firstRow = 0, endRow = 0, tallest = 0;
};

// The triangles of the facets [from, to) of all faces taken together, in
// order; triangles wholly beside the view are left out.
void FacetTriangles(const std::vector<ScanFace>& faces, const std::vector<ScanVertex>& projected,
                    const ViewClass& view, std::size_t from, std::size_t to, ScanChunk& out) {
  out.records.clear();
  out.rowCounts.assign(static_cast<std::size_t>(view.screenBottom - view.screenTop + 1), 0);
  out.firstRow = std::numeric_limits<int>::max();
  out.endRow = std::numeric_limits<int>::min();
  out.tallest = 0;
  for (const ScanFace& sf : faces) {
    const FaceRecord& face = *sf.face;
    const std::size_t low = std::max(from, sf.firstFacet), high = std::min(to, sf.firstFacet + face.facets.size());
    for (std::size_t i = low; i < high; ++i) {
      const FacetRecord& f = face.facets[i - sf.firstFacet];
      const int corners = f.vertex[3] < 0 ? 3 : 4;
      static constexpr int kSplit[2][3] = {{0, 1, 2}, {2, 3, 0}};
      for (int t = 0; t < corners - 2; ++t) {
        const ScanVertex* v[3];
        for (int k = 0; k < 3; ++k)
          v[k] = &projected[sf.firstVertex + static_cast<std::size_t>(f.vertex[kSplit[t][k]])];
        const double top = std::min({v[0]->row, v[1]->row, v[2]->row});
        const double bottom = std::max({v[0]->row, v[1]->row, v[2]->row});
        const double left = std::min({v[0]->column, v[1]->column, v[2]->column});
        const double right = std::max({v[0]->column, v[1]->column, v[2]->column});
        if (!std::isfinite(top) || !std::isfinite(bottom) || !std::isfinite(left) || !std::isfinite(right) ||
            bottom < view.screenTop || top > view.screenBottom || right < view.screenLeft ||
            left > view.screenRight + 1)
          continue;
        const int firstRow = static_cast<int>(std::ceil(std::max<double>(top, view.screenTop)));
        const int lastRow = static_cast<int>(std::floor(std::min<double>(bottom, view.screenBottom)));
        if (firstRow > lastRow) continue;
        // The corners from the top row down; corners on one row keep their
        // order (an insertion sort, as the sort of three did before).
        int order[3] = {0, 1, 2};
        for (int k = 1; k < 3; ++k)
          for (int j = k; j > 0 && v[order[j]]->row < v[order[j - 1]]->row; --j) std::swap(order[j], order[j - 1]);
        ScanRecord& r = out.records.emplace_back();
        for (int k = 0; k < 3; ++k) {
          const int corner = kSplit[t][order[k]];
          const ScanVertex& seen = *v[order[k]];
          r.corner[k] = {seen.column, seen.row, seen.depth, face.vertices[static_cast<std::size_t>(f.vertex[corner])],
                         face.normals[static_cast<std::size_t>(f.normal[corner])]};
        }
        r.face = &sf;
        r.firstRow = firstRow;
        r.lastRow = lastRow;
        ++out.rowCounts[static_cast<std::size_t>(firstRow - view.screenTop)];
        out.firstRow = std::min(out.firstRow, firstRow);
        out.endRow = std::max(out.endRow, lastRow + 1);
        out.tallest = std::max(out.tallest, lastRow - firstRow);
      }
    }
  }
}

// As Pt3D(const DPt3D*), without a call for each triangle and row.
inline Pt3D Widened(const DPt3D& p) { return {p.x, p.y, p.z}; }

struct EdgeValue {
  double column, depth;
  Pt3D point, normal;
};

EdgeValue AlongEdge(const ScanCorner& a, const ScanCorner& b, double row) {
  const double span = b.row - a.row;
  const Pt3D aPoint = Widened(a.point), aNormal = Widened(a.normal);
  if (std::fabs(span) < 0.0001) return {a.column, a.depth, aPoint, aNormal};
  const double t = (row - a.row) / span;
  return {a.column + t * (b.column - a.column), a.depth + t * (b.depth - a.depth),
          aPoint + t * (Widened(b.point) - aPoint), aNormal + t * (Widened(b.normal) - aNormal)};
}

// As Pt3D::Normalize, without a call for each pixel.
inline void NormalizeInPlace(Pt3D& n) {
  const double s = n.x * n.x + n.y * n.y + n.z * n.z;
  if (s < MathTol::kZero) {
    n = Pt3D(0, 0, 0);
    return;
  }
  const double length = std::sqrt(s);
  n = Pt3D(n.x / length, n.y / length, n.z / length);
}

std::uint32_t PackColor(const double c[3]) {
  RGBColor bytes;
  bytes.SetFromDoubles(c[0], c[1], c[2]);
  return 0xFF000000u | (static_cast<std::uint32_t>(bytes.r) << 16) | (static_cast<std::uint32_t>(bytes.g) << 8) |
         bytes.b;
}

// Rows rendered together by one thread; bands are taken in order.
constexpr int kBandRows = 8;

// What a picture needs, kept for the next one: the triangles, their records
// by first row, and the pixels of every row with the marks of those drawn.
struct ScanPicture {
  std::vector<ScanFace> faces;
  std::vector<ScanVertex> projected;
  std::vector<ScanChunk> chunks;    // the triangles, one chunk per worker, in order
  std::vector<ScanRecord> records;  // every triangle by first row, then in order
  // Where the records of each row after the first start.
  std::vector<std::uint32_t> rowEnds;
  int tallest = 0;  // rows below its first that a triangle reaches at most
  std::vector<std::uint32_t> pixels;
  std::vector<std::uint8_t> written;
  std::vector<std::vector<float>> depths;  // one row for each thread
  int columns = 0, firstRow = 0, endRow = 0;
};

ScanPicture& KeptPicture() {
  static ScanPicture picture;
  return picture;
}

// Where each chunk's records of each row go among the picture's records:
// by first row, those of one row in the order they came (a counting sort);
// sets the picture's rows and answers the number of triangles.
std::size_t PlaceByFirstRow(ScanPicture& picture, const ViewClass& view) {
  picture.firstRow = std::numeric_limits<int>::max();
  picture.endRow = std::numeric_limits<int>::min();
  picture.tallest = 0;
  for (const ScanChunk& chunk : picture.chunks) {
    if (chunk.records.empty()) continue;
    picture.firstRow = std::min(picture.firstRow, chunk.firstRow);
    picture.endRow = std::max(picture.endRow, chunk.endRow);
    picture.tallest = std::max(picture.tallest, chunk.tallest);
  }
  if (picture.firstRow > picture.endRow) return 0;
  picture.rowEnds.resize(static_cast<std::size_t>(picture.endRow - picture.firstRow));
  std::uint32_t placed = 0;
  for (int row = picture.firstRow; row < picture.endRow; ++row) {
    for (ScanChunk& chunk : picture.chunks) {
      if (chunk.records.empty()) continue;
      std::uint32_t& count = chunk.rowCounts[static_cast<std::size_t>(row - view.screenTop)];
      const std::uint32_t n = count;
      count = placed;
      placed += n;
    }
    picture.rowEnds[static_cast<std::size_t>(row - picture.firstRow)] = placed;
  }
  return placed;
}

// Moves the chunk's records to their places among the picture's.
void PlaceRecords(ScanPicture& picture, ScanChunk& chunk, const ViewClass& view) {
  for (const ScanRecord& r : chunk.records)
    picture.records[chunk.rowCounts[static_cast<std::size_t>(r.firstRow - view.screenTop)]++] = r;
}

// Where the records of the triangles whose first row is row (or, past the
// last, the end) start.
std::size_t FirstOfRow(const ScanPicture& picture, int row) {
  if (row <= picture.firstRow) return 0;
  if (row >= picture.endRow) return picture.records.size();
  return picture.rowEnds[static_cast<std::size_t>(row - picture.firstRow - 1)];
}

class RowRenderer {
 public:
  RowRenderer(const ScanPicture& picture, const ViewClass& view, short mode, const ShadingLights& lights,
              std::vector<float>& depth, const std::atomic<bool>& stop)
      : picture_(picture), view_(view), mode_(mode), lights_(lights), depth_(depth), stop_(stop),
        toViewer_(view.ViewDirection()), zebra_(gZebraSettings) {}

  void Begin(std::uint32_t* pixels, std::uint8_t* written) {
    pixels_ = pixels;
    written_ = written;
    std::fill(depth_.begin(), depth_.end(), kFarDepth);
    spans_.clear();
    if (nearest_.size() != depth_.size()) nearest_.resize(depth_.size());
    leftmost_ = depth_.size();
    rightmost_ = 0;
  }

  void Triangle(const ScanRecord& tri, int row) {
    const ScanCorner* s = tri.corner;
    const double y = row;
    if (y < s[0].row || y > s[2].row) return;
    EdgeValue a = AlongEdge(s[0], s[2], y);
    EdgeValue b = y < s[1].row ? AlongEdge(s[0], s[1], y) : AlongEdge(s[1], s[2], y);
    // A body seen close up reaches columns far beyond the view, past the
    // range of an int: only the clamped ends become columns.
    double left = std::floor(a.column), right = std::floor(b.column);
    if (left > right) {
      std::swap(left, right);
      std::swap(a, b);
    }
    const double screenLeft = view_.screenLeft, screenRight = view_.screenRight;
    const int first = static_cast<int>(std::clamp(left, screenLeft, screenRight + 1));
    const int last = static_cast<int>(std::clamp(right, screenLeft - 1, screenRight));
    if (first > last) return;
    const double width = right - left;
    const auto span = static_cast<std::uint32_t>(spans_.size());
    spans_.push_back({a, b, tri.face});
    for (int column = first; column <= last; ++column) {
      const double t = width > 0 ? (column - left) / width : 1.0;
      const double depth = a.depth + t * (b.depth - a.depth);
      const std::size_t at = static_cast<std::size_t>(column - view_.screenLeft);
      if (depth < depth_[at]) continue;
      depth_[at] = static_cast<float>(depth);
      nearest_[at] = {t, span};
      written_[at] = 1;
      leftmost_ = std::min(leftmost_, at);
      rightmost_ = std::max(rightmost_, at);
    }
  }

  // Shades each pixel of the row once, by the triangle seen there (the last
  // that was not behind the depth then).
  void ShadeRow() {
    for (std::size_t at = leftmost_; at <= rightmost_ && at < depth_.size(); ++at) {
      if (!written_[at]) continue;
      const double t = nearest_[at].t;
      const Span& span = spans_[nearest_[at].span];
      const EdgeValue& a = span.a;
      const EdgeValue& b = span.b;
      Pt3D normal = a.normal + t * (b.normal - a.normal);
      NormalizeInPlace(normal);
      double out[3] = {0, 0, 0};
      if (mode_ == 32) {
        DraftRampColor(std::fabs(normal.z), out);
      } else {
        const Pt3D point = a.point + t * (b.point - a.point);
        if (mode_ == 33 || mode_ == 34) {
          const RGBColor stripe = zebra_.StripeColor(point, normal, mode_ == 33);
          const double stripeColor[3] = {stripe.r / 255.0, stripe.g / 255.0, stripe.b / 255.0};
          lights_.Shade(point, normal, toViewer_, stripeColor, out);
        } else {
          lights_.ShadeByteColor(point, normal, toViewer_, span.face->byteColor, out);
        }
      }
      pixels_[at] = PackColor(out);
    }
  }

  // The band's rows, each over the triangles that cross it, in the order
  // they are kept.
  void Band(std::size_t band, std::uint32_t* pixels, std::uint8_t* written) {
    const ScanPicture& picture = picture_;
    const int from = picture.firstRow + static_cast<int>(band) * kBandRows;
    const int to = std::min(from + kBandRows, picture.endRow);
    // Triangles starting higher than the tallest reaches end above the band.
    std::size_t next = FirstOfRow(picture, from - picture.tallest);
    const std::size_t end = FirstOfRow(picture, to);
    const ScanRecord* records = picture.records.data();
    active_.clear();
    const std::size_t columns = static_cast<std::size_t>(picture.columns);
    for (int row = from; row < to && !stop_.load(std::memory_order_relaxed); ++row) {
      for (; next < end && records[next].firstRow <= row; ++next)
        if (records[next].lastRow >= from) active_.push_back(&records[next]);
      std::erase_if(active_, [row](const ScanRecord* t) { return t->lastRow < row; });
      const std::size_t at = static_cast<std::size_t>(row - picture.firstRow) * columns;
      std::fill(written + at, written + at + columns, std::uint8_t{0});
      Begin(pixels + at, written + at);
      for (const ScanRecord* t : active_) {
        Triangle(*t, row);
        if (stop_.load(std::memory_order_relaxed)) break;
      }
      ShadeRow();
    }
  }

 private:
  const ScanPicture& picture_;
  const ViewClass& view_;
  short mode_;
  const ShadingLights& lights_;
  std::vector<float>& depth_;
  const std::atomic<bool>& stop_;
  Pt3D toViewer_;
  ZebraSettings zebra_;  // its own: a stripe lookup keeps its hits
  std::uint32_t* pixels_ = nullptr;
  std::uint8_t* written_ = nullptr;
  std::vector<const ScanRecord*> active_;
  // The row's triangles where they cross it, and for each column the one
  // seen there and where along it.
  struct Span {
    EdgeValue a, b;
    const ScanFace* face;
  };
  struct Nearest {
    double t;
    std::uint32_t span;
  };
  std::vector<Span> spans_;
  std::vector<Nearest> nearest_;
  std::size_t leftmost_ = 0, rightmost_ = 0;  // the columns drawn
};

// Hands the coloured runs of the row over; untouched pixels keep what the
// device shows.
void FlushRow(int row, int left, const std::uint32_t* pixels, const std::uint8_t* written, std::size_t n) {
  for (std::size_t i = 0; i < n;) {
    if (!written[i]) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < n && written[end]) ++end;
    software_shading::WriteRow(row, left + static_cast<int>(i), static_cast<int>(end - i), pixels + i);
    i = end;
  }
}

// Bands done by the workers, told to the thread that shows them.
class BandsDone {
 public:
  explicit BandsDone(std::size_t count) : done_(count, 0) {}
  void Finish(std::size_t band) {
    {
      std::lock_guard lock(mutex_);
      done_[band] = 1;
    }
    changed_.notify_all();
  }
  // Waits for the band; false when the wait was cut short to look for an
  // interrupt (the caller asks again).
  bool Wait(std::size_t band) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(20), [&] { return done_[band] != 0; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::uint8_t> done_;
};

short ScanRenderRows(const ViewClass& view, short mode) {
  ScanPicture& picture = KeptPicture();
  std::size_t vertices = 0, facets = 0;
  picture.faces.clear();
  CollectFaces(picture.faces, vertices, facets);
  if (RenderInterrupted()) return 0;
  const int collectors = WorkerCount(facets / 4096 + 1);
  try {
    picture.projected.resize(vertices);
    if (picture.chunks.size() < static_cast<std::size_t>(collectors))
      picture.chunks.resize(static_cast<std::size_t>(collectors));
  } catch (const std::bad_alloc&) {
    return 0;
  }
  OnWorkers(collectors, [&](int w) {
    const auto [from, to] = ShareOf(vertices, w, collectors);
    ProjectCorners(picture.faces, view, from, to, picture.projected);
  });
  const bool collected = OnWorkers(collectors, [&](int w) {
    const auto [from, to] = ShareOf(facets, w, collectors);
    FacetTriangles(picture.faces, picture.projected, view, from, to, picture.chunks[static_cast<std::size_t>(w)]);
  });
  if (!collected) return 0;
  // Chunks of an earlier picture's workers beyond this one's hold nothing.
  for (std::size_t w = static_cast<std::size_t>(collectors); w < picture.chunks.size(); ++w)
    picture.chunks[w].records.clear();
  std::size_t triangles = 0;
  try {
    triangles = PlaceByFirstRow(picture, view);
    picture.records.resize(triangles);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  OnWorkers(collectors, [&](int w) { PlaceRecords(picture, picture.chunks[static_cast<std::size_t>(w)], view); });
  if (RenderInterrupted()) return 0;
  if (triangles == 0) return 1;
  picture.columns = view.screenRight - view.screenLeft + 1;
  const std::size_t bands = static_cast<std::size_t>((picture.endRow - picture.firstRow + kBandRows - 1) / kBandRows);
  const std::size_t cells = static_cast<std::size_t>(picture.endRow - picture.firstRow) *
                            static_cast<std::size_t>(picture.columns);
  try {
    picture.pixels.resize(cells);
    picture.written.resize(cells);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  const int workers = WorkerCount(bands);

  const SoftwareShadingHooks& hooks = GetSoftwareShadingHooks();
  if (hooks.showStatus) hooks.showStatus(LanguageText(kStatusText).c_str());
  if (mode == 33 || mode == 34) gZebraSettings.Prepare(&view);

  const ShadingLights lights = ShadingLights::FromDisplayLights();
  if (picture.depths.size() < static_cast<std::size_t>(workers)) picture.depths.resize(static_cast<std::size_t>(workers));
  std::atomic<bool> stop{false};
  std::atomic<std::size_t> nextBand{0};
  BandsDone done(bands);
  for (int w = 0; w < workers; ++w) picture.depths[static_cast<std::size_t>(w)].resize(static_cast<std::size_t>(picture.columns));
  WorkerPool& pool = WorkerPool::Shared();
  std::atomic<bool> failed{false};
  pool.Start(workers, [&](int w) {
    try {
      RowRenderer renderer(picture, view, mode, lights, picture.depths[static_cast<std::size_t>(w)], stop);
      for (std::size_t band; (band = nextBand.fetch_add(1)) < bands && !stop.load();) {
        renderer.Band(band, picture.pixels.data(), picture.written.data());
        done.Finish(band);
      }
    } catch (const std::bad_alloc&) {
      failed = true;
    }
  });

  // The rows go to the device in order as their bands are done; the user's
  // interrupt is looked for before each, Esc every fourth row in view.
  int rowsInView = 0;
  short result = 1;
  const std::size_t columns = static_cast<std::size_t>(picture.columns);
  for (int row = picture.firstRow; row < picture.endRow && result; ++row) {
    const std::size_t band = static_cast<std::size_t>((row - picture.firstRow) / kBandRows);
    while (!done.Wait(band))
      if (RenderInterrupted() || failed) break;
    if (RenderInterrupted() || failed || (++rowsInView % 4 == 0 && hooks.userBreak && hooks.userBreak())) {
      result = 0;
      break;
    }
    const std::size_t at = static_cast<std::size_t>(row - picture.firstRow) * columns;
    FlushRow(row, view.screenLeft, picture.pixels.data() + at, picture.written.data() + at, columns);
  }
  stop = true;
  pool.Wait();
  software_shading::EndRows();
  if (hooks.showStatus) hooks.showStatus(nullptr);
  return result;
}

}  // namespace

short ScanRenderView(short mode) {
  if (!gEntList || !gEntList->Head() || !gCurView) return 0;
  const ViewClass& view = *gCurView;
  const int columns = view.screenRight - view.screenLeft + 1;
  if (columns < 1 || view.screenBottom < view.screenTop) return 0;
  SetUpDisplayLights(0);
  return ScanRenderRows(view, mode);
}
