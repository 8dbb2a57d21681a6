#include "files/filters/PdfWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "base/FileReplace.h"
#include "files/filters/PdfFonts.h"

namespace {

constexpr std::size_t kChunk = 16384;
constexpr std::size_t kBufferSize = 1 << 16;

struct PageRecord {
  double width = 0;
  double height = 0;
  std::vector<int> images;  // one entry per placement
};

struct Attachment {
  std::string key;
  int node = 0;
};

struct WriterState {
  std::FILE* file = nullptr;
  // The document goes to a file beside the target, which takes the target's
  // place only once the document is complete.
  std::unique_ptr<FileReplacement> replacement;
  std::string buffer;
  long long flushed = 0;
  bool failed = false;
  // Why the document could not be written: the system's text of the first
  // failed write, or the replacement's.
  std::string failure;
  int object = 0;  // objects begun so far
  std::vector<long long> offsets;
  std::vector<Attachment> attachments;
  int images = 0;
  std::vector<PageRecord> pages;
  bool pageOpen = false;
  long long streamStart = 0;

  long long Offset() const { return flushed + static_cast<long long>(buffer.size()); }
  void Fail() {
    if (!failed && errno != 0) failure = std::strerror(errno);
    failed = true;
  }
  void Flush() {
    if (!file || buffer.empty()) return;
    if (std::fwrite(buffer.data(), 1, buffer.size(), file) != buffer.size()) Fail();
    flushed += static_cast<long long>(buffer.size());
    buffer.clear();
  }
  void Write(const char* text, std::size_t size) {
    if (buffer.size() + size > kBufferSize) {
      Flush();
      if (size > kBufferSize) {
        if (file && std::fwrite(text, 1, size, file) != size) Fail();
        flushed += static_cast<long long>(size);
        return;
      }
    }
    buffer.append(text, size);
  }
};

WriterState& State() {
  static WriterState state;
  return state;
}

void Put(const char* text) { State().Write(text, std::strlen(text)); }
void PutChar(char c) { State().Write(&c, 1); }

void PutReal(double value) {
  if (!std::isfinite(value)) value = 0;
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  if (result.ec != std::errc()) {
    Put("0.000000");
    return;
  }
  State().Write(text, static_cast<std::size_t>(result.ptr - text));
}

void PutReal3(double value) {
  if (!std::isfinite(value)) value = 0;
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
  State().Write(text, result.ec == std::errc() ? static_cast<std::size_t>(result.ptr - text) : 0);
}

void PutInt(long long value) {
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, value);
  State().Write(text, static_cast<std::size_t>(result.ptr - text));
}

// Several reals separated by blanks, then the operator and a newline.
void Operator(std::initializer_list<double> values, const char* op) {
  for (double v : values) {
    PutReal(v);
    PutChar(' ');
  }
  Put(op);
  PutChar('\n');
}

void BeginObject() {
  PdfMarkObject();
  PutInt(State().object);
  Put(" 0 obj\n");
}

void LengthObject(long long length) {
  BeginObject();
  PutInt(length);
  Put("\nendobj\n");
}

struct PdfWriterFileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using FilePtr = std::unique_ptr<std::FILE, PdfWriterFileCloser>;

std::string UniqueKey(const std::string& key) {
  const auto used = [](const std::string& k) {
    const auto& list = State().attachments;
    return std::any_of(list.begin(), list.end(), [&](const Attachment& a) { return a.key == k; });
  };
  if (!used(key)) return key;
  for (int n = 2;; ++n) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, " %03d", n);
    if (!used(key + suffix)) return key + suffix;
  }
}

// Components and size of a JPEG frame; false when none is found.
bool JpegFrame(const std::string& data, int* components, int* width, int* height) {
  if (data.size() < 4 || static_cast<unsigned char>(data[0]) != 0xFF ||
      static_cast<unsigned char>(data[1]) != 0xD8)
    return false;
  std::size_t i = 2;
  while (i + 4 <= data.size()) {
    if (static_cast<unsigned char>(data[i]) != 0xFF) return false;
    const unsigned marker = static_cast<unsigned char>(data[i + 1]);
    if (marker == 0xFF) {
      ++i;
      continue;
    }
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      i += 2;
      continue;
    }
    const std::size_t length =
        (static_cast<unsigned char>(data[i + 2]) << 8) | static_cast<unsigned char>(data[i + 3]);
    if (length < 2 || i + 2 + length > data.size()) return false;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (length < 8) return false;
      const auto at = [&](std::size_t k) { return static_cast<unsigned char>(data[i + k]); };
      *height = (at(5) << 8) | at(6);
      *width = (at(7) << 8) | at(8);
      *components = at(9);
      return *components == 1 || *components == 3 || *components == 4;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;
    i += 2 + length;
  }
  return false;
}

bool ReadWhole(const char* path, std::string& out) {
  FilePtr in(std::fopen(path, "rb"));
  if (!in) return false;
  char chunk[kChunk];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, in.get())) > 0) out.append(chunk, got);
  return !std::ferror(in.get());
}

template <typename Sink>
int Deflate(std::FILE* in, int level, Sink sink) {
  z_stream z{};
  const int init = deflateInit(&z, level);
  if (init != Z_OK) return init;
  std::vector<unsigned char> input(kChunk), output(kChunk);
  int flush = Z_NO_FLUSH;
  int result = 0;
  do {
    z.avail_in = static_cast<uInt>(std::fread(input.data(), 1, kChunk, in));
    if (std::ferror(in)) {
      result = -1;
      break;
    }
    flush = std::feof(in) ? Z_FINISH : Z_NO_FLUSH;
    z.next_in = input.data();
    do {
      z.avail_out = static_cast<uInt>(kChunk);
      z.next_out = output.data();
      deflate(&z, flush);
      const std::size_t have = kChunk - z.avail_out;
      if (have && !sink(output.data(), have)) {
        result = -1;
        break;
      }
    } while (z.avail_out == 0);
  } while (result == 0 && flush != Z_FINISH);
  deflateEnd(&z);
  return result;
}

}  // namespace

void PdfResetState() {
  WriterState& s = State();
  if (s.file) std::fclose(s.file);
  s = WriterState{};
  PdfResetFontState();
}

int PdfBeginFile(const char* path) {
  PdfResetState();
  WriterState& s = State();
  if (!path) return -1;
  auto replacement = std::make_unique<FileReplacement>(path);
  if (!replacement->Ready()) return -1;
  s.file = std::fopen(replacement->WritePath().c_str(), "wb+");
  if (!s.file) return -1;
  s.replacement = std::move(replacement);
  s.buffer.reserve(kBufferSize);
  Put("%PDF-1.4\n");
  return 1;
}

bool PdfFileOpen() { return State().file != nullptr; }

void PdfAbortFile() {
  WriterState& s = State();
  if (s.file) {
    std::fclose(s.file);
    s.file = nullptr;
  }
  PdfResetState();
}

void PdfMarkObject() {
  WriterState& s = State();
  s.offsets.push_back(s.Offset());
  ++s.object;
}

int PdfCurrentObject() { return State().object; }
void PdfWrite(const char* text, std::size_t size) { State().Write(text, size); }
void PdfWrite(const std::string& text) { State().Write(text.data(), text.size()); }
void PdfWriteInt(long long value) { PutInt(value); }
void PdfWriteReal(double value) { PutReal(value); }

void PdfWriteString(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '(';
  for (unsigned char c : text) {
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 32) {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", c);
      out += octal;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += ')';
  PdfWrite(out);
}

int PdfAttachmentCount() { return static_cast<int>(State().attachments.size()); }
int PdfImageCount() { return State().images; }
int PdfPageCount() { return static_cast<int>(State().pages.size()); }

int PdfDeflateFile(std::FILE* in, std::FILE* out, int level) {
  return Deflate(in, level, [out](const unsigned char* data, std::size_t size) {
    return std::fwrite(data, 1, size, out) == size;
  });
}

int PdfDeflateToMemory(std::FILE* in, std::string& out, int level) {
  return Deflate(in, level, [&out](const unsigned char* data, std::size_t size) {
    out.append(reinterpret_cast<const char*>(data), size);
    return true;
  });
}

int PdfEmbedFile(const char* path, const char* key, const char* name, const char* date, const char* size) {
  WriterState& s = State();
  FilePtr in(path ? std::fopen(path, "rb") : nullptr);
  if (!in || !s.file) return -1;
  std::string packed;
  if (PdfDeflateToMemory(in.get(), packed, Z_DEFAULT_COMPRESSION) != 0) return -2;
  const std::string unique = UniqueKey(key ? key : "");
  const int n = s.object + 1;
  BeginObject();
  Put("<<\n/Limits[");
  PdfWriteString(unique);
  PdfWriteString(unique);
  Put("]\n/Names[");
  PdfWriteString(unique);
  PutChar(' ');
  PutInt(n + 1);
  Put(" 0 R]>>\nendobj\n");
  BeginObject();
  Put("<<\n/F");
  PdfWriteString(name ? name : "");
  Put("\n/EF<</F ");
  PutInt(n + 2);
  Put(" 0 R>>\n/Type/Filespec\n>>\nendobj\n");
  BeginObject();
  Put("<</Length ");
  PutInt(n + 3);
  Put(" 0 R\n/Filter/FlateDecode\n/Params<</Size ");
  Put(size ? size : "0");
  Put("\n/ModDate ");
  PdfWriteString(std::string("D:") + (date ? date : ""));
  Put(">>\n/Type/EmbeddedFile>>\nstream\n");
  PdfWrite(packed);
  Put("\nendstream\nendobj\n");
  LengthObject(static_cast<long long>(packed.size()));
  s.attachments.push_back({unique, n});
  return 0;
}

int PdfAddImage(const char* path, int width, int height) {
  WriterState& s = State();
  std::string data;
  if (!s.file || !path || !ReadWhole(path, data)) return -1;
  int components = 0;
  if (!JpegFrame(data, &components, &width, &height) || width <= 0 || height <= 0) return -1;
  const int n = s.object + 1;
  BeginObject();
  Put("<</Type/XObject\n/Subtype/Image\n/Width ");
  PutInt(width);
  Put("\n/Height ");
  PutInt(height);
  Put(components == 1 ? "\n/ColorSpace/DeviceGray\n" : components == 4 ? "\n/ColorSpace/DeviceCMYK\n"
                                                                        : "\n/ColorSpace/DeviceRGB\n");
  if (components == 4) Put("/Decode [1 0 1 0 1 0 1 0]\n");
  Put("/BitsPerComponent 8\n/Length ");
  PutInt(n + 1);
  Put(" 0 R\n/Filter/DCTDecode\n>>\nstream\n");
  PdfWrite(data);
  Put("\nendstream\nendobj\n");
  LengthObject(static_cast<long long>(data.size()));
  ++s.images;
  return n;
}

void PdfBeginPageStream(double width, double height) {
  WriterState& s = State();
  PageRecord page;
  page.width = width;
  page.height = height;
  s.pages.push_back(std::move(page));
  const int n = s.object + 1;
  BeginObject();
  Put("<< /Length ");
  PutInt(n + 1);
  Put(" 0 R>>\nstream\n");
  s.streamStart = s.Offset();
  s.pageOpen = true;
}

void PdfEndPageStream() {
  WriterState& s = State();
  const long long length = s.Offset() - s.streamStart;
  Put("endstream\nendobj\n");
  LengthObject(length);
  s.pageOpen = false;
}

int PdfPlaceImage(int object, int width, int height, int x, int y) {
  WriterState& s = State();
  if (!s.pageOpen || s.pages.empty()) return -1;
  s.pages.back().images.push_back(object);
  Put("q\n");
  PutInt(width);
  Put(" 0 0 ");
  PutInt(height);
  PutChar(' ');
  PutInt(x);
  PutChar(' ');
  PutInt(y);
  Put(" cm\n/Im");
  PutInt(object);
  Put(" Do\nQ\n");
  return 0;
}

void PdfMoveTo(double x, double y) { Operator({x, y}, "m"); }
void PdfLineTo(double x, double y) { Operator({x, y}, "l"); }
void PdfCurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  Operator({x1, y1, x2, y2, x3, y3}, "c");
}
void PdfRect(double x, double y, double w, double h) { Operator({x, y, w, h}, "re"); }
void PdfStroke() { Put("S\n"); }
void PdfFillStroke() { Put("B\n"); }
void PdfSaveState() { Put("q\n"); }
void PdfRestoreState() { Put("Q\n"); }
void PdfSetColor(double r, double g, double b) {
  Operator({r, g, b}, "RG");
  Operator({r, g, b}, "rg");
}
void PdfSetFillColor(double r, double g, double b) { Operator({r, g, b}, "rg"); }
void PdfSetLineWidth(double w) { Operator({w}, "w"); }
void PdfSetDash(int on, int off) {
  PutChar('[');
  PutInt(on);
  PutChar(' ');
  PutInt(off);
  Put("] 0 d\n");
}
void PdfSetSolid() { Put("[] 0 d\n"); }
void PdfSetLineCap(int n) {
  PutInt(n);
  Put(" J\n");
}
void PdfSetLineJoin(int n) {
  PutInt(n);
  Put(" j\n");
}
void PdfTranslate(double x, double y) {
  Put("1 0 0 1 ");
  Operator({x, y}, "cm");
}
void PdfRotate(double c, double s) {
  Operator({c, s, -s, c}, "0 0 cm");
}

void PdfShowText(const std::string& text, double x, double y) {
  Put("BT\n/");
  Put(PdfCurrentFontName().c_str());
  PutChar(' ');
  Operator({PdfCurrentFontSize()}, "Tf");
  PutReal3(x);
  PutChar(' ');
  PutReal3(y);
  Put(" Td\n");
  PdfWriteString(text);
  Put(" Tj\nET\n");
}

std::string PdfWriteFailure() { return State().failure; }

bool PdfEndFile() {
  WriterState& s = State();
  if (!s.file) return false;
  const int attachments = PdfAttachmentCount();
  const int pages = PdfPageCount();
  const int fontBase = 4 * attachments + 2 * s.images + 2 * pages;
  PdfWriteFonts();
  const int catalog = s.object + 1;
  BeginObject();
  Put("<< /Type/Catalog\n/Outlines ");
  PutInt(catalog + 1);
  Put(" 0 R\n/Pages ");
  PutInt(catalog + 2);
  Put(" 0 R\n/PageLayout/SinglePage\n");
  if (attachments > 0) {
    // A name tree's kids go in the order of their keys.
    std::vector<Attachment> sorted = s.attachments;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Attachment& a, const Attachment& b) { return a.key < b.key; });
    Put("/PageMode/UseAttachments\n/Names <</EmbeddedFiles <</Kids[\n");
    for (const Attachment& a : sorted) {
      PutInt(a.node);
      Put(" 0 R\n");
    }
    Put("]>>>>\n");
  }
  Put(">>\nendobj\n");
  BeginObject();
  Put("<< /Type/Outlines\n/Count 0\n>>\nendobj\n");
  BeginObject();
  Put("<< /Type/Pages\n/Kids [\n");
  for (int j = 0; j < pages; ++j) {
    PutInt(catalog + 3 + j);
    Put(" 0 R\n");
  }
  Put("]\n/Count ");
  PutInt(pages);
  Put("\n>>\nendobj\n");
  for (int j = 0; j < pages; ++j) {
    const PageRecord& page = s.pages[static_cast<std::size_t>(j)];
    BeginObject();
    Put("<</Type/Page\n/Parent ");
    PutInt(catalog + 2);
    Put(" 0 R\n/Resources <</ProcSet [/PDF]\n/Font << ");
    for (int k = 1; k <= kPdfFontCount; ++k) {
      Put("/F");
      PutInt(k);
      PutChar(' ');
      PutInt(fontBase + 2 * k);
      Put(" 0 R\n");
    }
    Put(">>\n");
    if (!page.images.empty()) {
      Put("/XObject <<\n");
      for (int image : page.images) {
        Put("/Im");
        PutInt(image);
        PutChar(' ');
        PutInt(image);
        Put(" 0 R\n");
      }
      Put(">>\n");
    }
    Put(">>\n/MediaBox [0 0 ");
    PutReal(page.width);
    PutChar(' ');
    PutReal(page.height);
    Put("]\n/Contents ");
    PutInt(4 * attachments + 2 * s.images + 2 * j + 1);
    Put(" 0 R\n>>\nendobj\n");
  }
  const long long xref = s.Offset();
  Put("xref\n0 ");
  PutInt(s.object + 1);
  Put("\n0000000000 65535 f\n");
  for (long long offset : s.offsets) {
    char line[32];
    std::snprintf(line, sizeof line, "%010lld 00000 n\n", offset);
    Put(line);
  }
  Put("trailer\n<< /Size ");
  PutInt(s.object + 1);
  Put("\n/Root ");
  PutInt(catalog);
  Put(" 0 R\n>>\nstartxref\n");
  PutInt(xref);
  Put("\n%%EOF");
  s.Flush();
  if (std::fflush(s.file) != 0 || std::ferror(s.file)) s.Fail();
  if (std::fclose(s.file) != 0) s.Fail();
  s.file = nullptr;
  if (s.failed) {
    s.replacement->Discard();
    return false;
  }
  if (s.replacement->Commit()) return true;
  s.failure = s.replacement->Error();
  return false;
}
