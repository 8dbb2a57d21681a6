// The PDF writer's file: the object layout for counts of attachments,
// images and pages read back through the cross-reference table, the name
// tree of attached files, image colour spaces, numbers in every locale, and
// what the PDF tools make of the result.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <clocale>
#include <cstring>
#include <limits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/BmpStream.h"
#include "drafting/PictClass.h"
#include "files/filters/PdfFonts.h"
#include "files/filters/PdfWriter.h"
#include "files/filters/tests/filters_fixture.h"
#include "files/filters/tests/pdf_reader.h"

namespace {

// The stream is a temporary, so the file is flushed and closed before the function returns and can
// be read at once.
void PdfWriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Hands the path back so that the call can stand where a file name is wanted.
std::string PdfMakeJpeg(const std::string& path, int width, int height) {
  BmpPicture bitmap;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.pixels.assign(static_cast<std::size_t>(width * height), 0x00FF8000u);
  EXPECT_TRUE(SaveBitmapToImageFile(path.c_str(), bitmap));
  return path;
}

class PdfWriterTest : public ::testing::Test {
 protected:
  // Clears the writer's global state, which would otherwise reach the next test when a check fails
  // between begin and end.
  void TearDown() override { PdfResetState(); }
  // A document of the counts: attachments of a few bytes, one JPEG loaded
  // `images` times, pages with a line each and every image placed twice on
  // the first.
  void Write(int attachments, int images, int pages) {
    // A fatal check in here leaves only this method, not the test that called it. The order of the
    // steps below, attachments, then images, then pages, decides the object numbers that the tests
    // compute.
    ASSERT_EQ(PdfBeginFile(out.c_str()), 1);
    for (int a = 0; a < attachments; ++a) {
      const std::string file = folder.File("a" + std::to_string(a) + ".txt");
      PdfWriteBytes(file, "attachment " + std::to_string(a));
      // The last argument is the file's size as text: "attachment 0" has 12 bytes. The description
      // is the same for each attachment, so the writer has to make the keys differ.
      ASSERT_EQ(PdfEmbedFile(file.c_str(), "Attached file", ("a" + std::to_string(a) + ".txt").c_str(),
                             "20260101120000", "12"),
                0);
    }
    std::vector<int> objects;
    const std::string jpeg = PdfMakeJpeg(folder.File("im.jpg"), 4, 3);
    // Loading the same JPEG again gives a further image with its own objects; nothing is shared
    // between the loads.
    for (int i = 0; i < images; ++i) objects.push_back(PdfAddImage(jpeg.c_str(), 4, 3));
    for (int p = 0; p < pages; ++p) {
      // Each page gets its own width, 200, 201 and so on, so that its MediaBox tells which page
      // was read back.
      PdfBeginPageStream(200 + p, 100);
      PdfMoveTo(0, 0);
      PdfLineTo(100, 50);
      PdfStroke();
      if (p == 0)
        for (int object : objects) {
          PdfPlaceImage(object, 40, 30, 10, 10);
          PdfPlaceImage(object, 40, 30, 60, 10);
        }
      PdfEndPageStream();
    }
    ASSERT_TRUE(PdfEndFile());
  }

  zoltest::TempFolder folder{"pdfwriter"};
  std::string out = folder.File("out.pdf");
};

TEST_F(PdfWriterTest, ObjectsAreNumberedFromTheCountsOfAttachmentsImagesAndPages) {
  struct Case {
    int attachments, images, pages;
  };
  for (const Case c : {Case{0, 0, 1}, Case{1, 0, 1}, Case{2, 0, 1}, Case{0, 2, 1}, Case{2, 2, 3}, Case{0, 0, 3}}) {
    SCOPED_TRACE(testing::Message() << c.attachments << " attachments, " << c.images << " images, " << c.pages
                                    << " pages");
    Write(c.attachments, c.images, c.pages);
    const zoltest::PdfReader pdf(out);
    // An attachment takes four objects, an image two and a page's content two; the fonts start at
    // the next number. For 2 attachments, 2 images and 3 pages that is 8 + 4 + 6 + 1 = 19.
    const int fonts = 4 * c.attachments + 2 * c.images + 2 * c.pages + 1;
    // The 324 font objects are 161 pairs of descriptor and font, then the two encodings. In the
    // example above the catalog is object 343.
    const int catalog = fonts + 324;
    // The header line "%PDF-1.4" with its line end is 9 bytes, so the first object follows it
    // directly.
    EXPECT_EQ(pdf.firstOffset, 9u);
    // The size is one more than the highest object number. Outlines and page tree follow the
    // catalog, then the pages: 343 + 3 + 3 = 349 in the example, with the pages at 346 to 348.
    EXPECT_EQ(pdf.size, catalog + 3 + c.pages);
    EXPECT_NE(pdf.Trailer().find("/Size " + std::to_string(pdf.size) + "\n/Root " + std::to_string(catalog) +
                                 " 0 R"),
              std::string::npos);
    EXPECT_NE(pdf.Object(fonts).find("/Type/FontDescriptor"), std::string::npos);
    EXPECT_NE(pdf.Object(fonts + 1).find("/BaseFont/Algerian"), std::string::npos);
    EXPECT_NE(pdf.Object(fonts + 321).find("/BaseFont/ZapfDingbats"), std::string::npos);
    EXPECT_NE(pdf.Object(catalog).find("/Type/Catalog"), std::string::npos);
    // Comparing two truth values checks both directions: the entry is missing exactly when there
    // are no attachments.
    EXPECT_EQ(pdf.Object(catalog).find("/Names") == std::string::npos, c.attachments == 0);
    EXPECT_EQ(pdf.Object(catalog).find("/PageMode/UseAttachments") == std::string::npos, c.attachments == 0);
    EXPECT_NE(pdf.Object(catalog + 1).find("/Type/Outlines"), std::string::npos);
    EXPECT_EQ(pdf.IntAfter(catalog + 2, "/Count "), c.pages);
    for (int a = 0; a < c.attachments; ++a) {
      // Within an attachment's four objects the first is the name tree node, the second the file
      // specification and the third the embedded stream. For a = 1 these are 5, 6 and 7.
      EXPECT_NE(pdf.Object(catalog).find(std::to_string(4 * a + 1) + " 0 R\n"), std::string::npos);
      EXPECT_EQ(pdf.IntAfter(4 * a + 2, "/EF<</F "), 4 * a + 3);
    }
    for (int j = 0; j < c.pages; ++j) {
      const int page = catalog + 3 + j;
      // Contents come after all attachments and images, two numbers per page, although the page
      // objects themselves stand at the end of the file.
      const int content = 4 * c.attachments + 2 * c.images + 2 * j + 1;
      EXPECT_EQ(pdf.IntAfter(page, "/Contents "), content);
      const std::string line = "0.000000 0.000000 m\n100.000000 50.000000 l\nS\n";
      const std::string stream = pdf.Stream(content);
      EXPECT_EQ(stream.substr(0, line.size()), line);
      EXPECT_EQ(stream.size() == line.size(), j > 0 || c.images == 0) << "placements follow on the first page";
      EXPECT_NE(pdf.Object(page).find("/F161 " + std::to_string(fonts + 321) + " 0 R"), std::string::npos);
      EXPECT_NE(pdf.Object(page).find("/MediaBox [0 0 " + std::to_string(200 + j) + ".000000 100.000000]"),
                std::string::npos);
      EXPECT_EQ(pdf.Object(page).find("/XObject") == std::string::npos, j > 0 || c.images == 0);
    }
    if (c.images > 0) {
      const std::string firstPage = pdf.Object(catalog + 3);
      // An image's resource name carries its object number. Behind two attachments the first image
      // is object 9, listed as "/Im9 9 0 R".
      const std::string entry = "/Im" + std::to_string(4 * c.attachments + 1) + " " +
                                std::to_string(4 * c.attachments + 1) + " 0 R\n";
      const std::size_t first = firstPage.find(entry);
      ASSERT_NE(first, std::string::npos);
      EXPECT_NE(firstPage.find(entry, first + 1), std::string::npos) << "an image placed twice is listed twice";
    }
  }
}

TEST_F(PdfWriterTest, AttachedFilesKeepTheirBytesAndGetUniqueSortedKeys) {
  ASSERT_EQ(PdfBeginFile(out.c_str()), 1);
  const std::string empty = folder.File("empty.bin"), model = folder.File("model.zol");
  PdfWriteBytes(empty, "");
  std::string bytes;
  // 7 and 251 share no factor, so the pattern runs through all values from 0 to 250, including
  // zero bytes and line ends that text handling would spoil.
  for (int i = 0; i < 70000; ++i) bytes += static_cast<char>(i * 7 % 251);
  PdfWriteBytes(model, bytes);
  ASSERT_EQ(PdfEmbedFile(model.c_str(), "Attached file", "my (model)\\1.zol", "20260101120000", "70000"), 0);
  ASSERT_EQ(PdfEmbedFile(empty.c_str(), "Attached file", "empty.bin", "20260101120000", "0"), 0);
  // A missing source gives -1 and an unreadable one -2. Neither may use up an object number, which
  // the count further down confirms.
  EXPECT_EQ(PdfEmbedFile(folder.File("missing").c_str(), "Attached file", "x", "", "0"), -1);
  // A folder opens but cannot be read: compressing fails before anything
  // of the attachment is written.
  EXPECT_EQ(PdfEmbedFile(folder.Path().c_str(), "Attached file", "x", "", "0"), -2);
  PdfBeginPageStream(100, 100);
  PdfEndPageStream();
  ASSERT_TRUE(PdfEndFile());

  const zoltest::PdfReader pdf(out);
  EXPECT_NE(pdf.Object(1).find("/Limits[(Attached file)(Attached file)]"), std::string::npos);
  // The second attachment has the same description, so its key gets the suffix " 002" and still
  // sorts after the first.
  EXPECT_NE(pdf.Object(5).find("/Limits[(Attached file 002)(Attached file 002)]"), std::string::npos)
      << "a repeated key would make the name tree ambiguous";
  EXPECT_NE(pdf.Object(2).find("/F(my \\(model\\)\\\\1.zol)"), std::string::npos) << "backslashes escaped";
  // Eight objects for two attachments, two for the page's content, 324 for the fonts, three for
  // catalog, outlines and page tree, and one page: 338.
  EXPECT_EQ(pdf.Count(), 8 + 2 + 324 + 3 + 1) << "the missing file and the folder wrote nothing";
  EXPECT_FALSE(pdf.Stream(7).empty()) << "an empty file still has a deflate stream";
  // The stream's length is an object of its own, the fourth of the attachment's group.
  EXPECT_EQ(pdf.ValueOf(8), static_cast<long long>(pdf.Stream(7).size()));

  // Only the checks with outside tools are skipped; those above have already counted.
  if (!zoltest::HaveTool("pdfdetach") || !zoltest::HaveTool("qpdf")) GTEST_SKIP() << "qpdf or poppler-utils missing";
  EXPECT_EQ(std::system(("qpdf --check '" + out + "' >/dev/null 2>&1").c_str()), 0);
  const std::string saved = folder.File("detached.zol");
  ASSERT_EQ(std::system(("pdfdetach -save 1 -o '" + saved + "' '" + out + "' >/dev/null 2>&1").c_str()), 0);
  EXPECT_EQ(zoltest::ReadBytes(saved), bytes) << "the model comes back byte for byte";
}

TEST_F(PdfWriterTest, ImagesTakeTheirFrameAndDamagedOnesWriteNothing) {
  ASSERT_EQ(PdfBeginFile(out.c_str()), 1);
  const std::string colour = PdfMakeJpeg(folder.File("c.jpg"), 8, 5);
  std::string grey = zoltest::ReadBytes(colour);
  // The frame header's component count is the byte after the size.
  const std::size_t sof = grey.find("\xFF\xC0");
  // Without a marker found, substr would copy the whole picture and the damaged file would be a
  // good one.
  ASSERT_NE(sof, std::string::npos);
  const std::string damaged = folder.File("d.jpg");
  // Cut just before the frame header, the file still starts like a JPEG but has no size or
  // component count to read.
  PdfWriteBytes(damaged, grey.substr(0, sof));
  PdfWriteBytes(folder.File("text.jpg"), "not a picture");

  // The size passed in is deliberately wrong. The image object must show 8 by 5, taken from the
  // JPEG's own frame header.
  EXPECT_EQ(PdfAddImage(colour.c_str(), 999, 999), 1);
  EXPECT_EQ(PdfAddImage(damaged.c_str(), 8, 5), -1);
  EXPECT_EQ(PdfAddImage(folder.File("text.jpg").c_str(), 8, 5), -1);
  EXPECT_EQ(PdfAddImage(folder.File("none.jpg").c_str(), 8, 5), -1);
  // Refused pictures leave no entry behind, so the one good image stays object 1.
  EXPECT_EQ(PdfImageCount(), 1);
  PdfBeginPageStream(100, 100);
  PdfEndPageStream();
  ASSERT_TRUE(PdfEndFile());
  const zoltest::PdfReader pdf(out);
  const std::string image = pdf.Object(1);
  EXPECT_NE(image.find("/Width 8\n/Height 5\n/ColorSpace/DeviceRGB"), std::string::npos) << image;
  EXPECT_EQ(pdf.Stream(1), zoltest::ReadBytes(colour)) << "the JPEG is passed through";
}

TEST_F(PdfWriterTest, NumbersKeepTheFullStopUnderADecimalCommaLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied at once, because later setlocale calls may overwrite the string the pointer refers to.
  const std::string saved = previous ? previous : "C";
  // The German locale may not be installed, so the one from the environment is tried next. What
  // counts is the decimal point it really yields.
  const bool comma = (std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "")) &&
                     std::string(std::localeconv()->decimal_point) == ",";
  if (!comma) {
    // The locale belongs to the whole process, so it is put back before skipping too.
    std::setlocale(LC_ALL, saved.c_str());
    GTEST_SKIP() << "no locale with a decimal comma";
  }
  ASSERT_EQ(PdfBeginFile(out.c_str()), 1);
  PdfBeginPageStream(595.5, 842.25);
  // 128 / 255 is 0.50196..., written with six decimals as 0.501961. One call sets both the stroke
  // and the fill colour.
  PdfSetColor(1, 128 / 255.0, 0);
  PdfSetLineWidth(std::numeric_limits<double>::quiet_NaN());
  PdfShowText("a", 1.25, 2.5);
  PdfEndPageStream();
  ASSERT_TRUE(PdfEndFile());
  std::setlocale(LC_ALL, saved.c_str());
  const zoltest::PdfReader pdf(out);
  // With no attachments or images the first page's content is object 1.
  const std::string content = pdf.Stream(1);
  EXPECT_NE(content.find("1.000000 0.501961 0.000000 RG\n1.000000 0.501961 0.000000 rg\n"), std::string::npos);
  EXPECT_NE(content.find("0.000000 w\n"), std::string::npos) << "a value that is not a number is written as 0";
  // No font was chosen, so the text comes out in font 1 at size 20. Text positions carry three
  // decimals, other numbers six.
  EXPECT_NE(content.find("BT\n/F1 20.000000 Tf\n1.250 2.500 Td\n(a) Tj\nET\n"), std::string::npos) << content;
  // The only page is the last object, one below the size.
  EXPECT_NE(pdf.Object(pdf.size - 1).find("/MediaBox [0 0 595.500000 842.250000]"), std::string::npos);
}

TEST_F(PdfWriterTest, TablesGrowPastTheirOldLimits) {
  ASSERT_EQ(PdfBeginFile(out.c_str()), 1);
  const std::string jpeg = PdfMakeJpeg(folder.File("g.jpg"), 2, 2);
  const int image = PdfAddImage(jpeg.c_str(), 2, 2);
  for (int p = 0; p < 2600; ++p) {
    PdfBeginPageStream(10, 10);
    if (p == 0)
      for (int i = 0; i < 150; ++i) PdfPlaceImage(image, 1, 1, i % 10, i / 10);
    PdfEndPageStream();
  }
  ASSERT_TRUE(PdfEndFile());
  const zoltest::PdfReader pdf(out);
  // 2 for the image, 5200 for the contents, 324 for the fonts, 3 for the catalog group, 2600 pages
  // and 1 for the size being one past the last: 8130.
  EXPECT_EQ(pdf.size, 2 + 2 * 2600 + 324 + 3 + 2600 + 1);
  EXPECT_GT(pdf.size, 5001);
}

TEST_F(PdfWriterTest, AFileThatCannotBeCreatedIsRefused) {
  EXPECT_EQ(PdfBeginFile(folder.File("no/such/folder/out.pdf").c_str()), -1);
  // A refused start leaves the writer closed, so the next begin can succeed without a reset.
  EXPECT_FALSE(PdfFileOpen());
  ASSERT_EQ(PdfBeginFile(out.c_str()), 1);
  PdfAbortFile();
  EXPECT_FALSE(std::filesystem::exists(out)) << "an unfinished document leaves no file";
}

// A page stream large enough to pass the writer's buffer.
void WriteLongPage() {
  // The caller must have begun a file. Each move and line pair takes at least 41 bytes, so the
  // stream passes 800,000 bytes.
  PdfBeginPageStream(200, 100);
  for (int i = 0; i < 20000; ++i) {
    PdfMoveTo(i, 0);
    PdfLineTo(i, 50);
  }
  PdfStroke();
  PdfEndPageStream();
}

// Files cannot grow past the limit while it lasts: writes past it fail as on
// a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // By default this signal ends the process. Ignored, it lets the write return with EFBIG, which
    // the writer can report.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Only the soft limit is lowered; the hard one stays, so the destructor may raise it again
    // without privileges.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit is lifted before the handler returns, so no write can meet the limit with the
    // signal active again.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = SIG_DFL;
};

TEST_F(PdfWriterTest, AnOldFileStaysWholeUntilTheNewDocumentIsComplete) {
  const std::string old = "%PDF-1.4 the old document\n";
  const auto folderHoldsOnlyTheOldFile = [&] {
    EXPECT_EQ(zoltest::ReadBytes(out), old);
    int files = 0;
    // Counts every entry in the folder, so a leftover temporary file shows up under whatever name
    // it has.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++files;
    EXPECT_EQ(files, 1) << "nothing is left beside the old file";
  };
  PdfWriteBytes(out, old);
  {
    SCOPED_TRACE("abandoned");
    ASSERT_EQ(PdfBeginFile(out.c_str()), 1);
    WriteLongPage();
    EXPECT_EQ(zoltest::ReadBytes(out), old) << "the document is written beside the old file";
    PdfAbortFile();
    folderHoldsOnlyTheOldFile();
  }
  {
    SCOPED_TRACE("killed while writing");
    // The child gets its own copy of the writer's state, so the document it begins never appears
    // open in the parent.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      if (PdfBeginFile(out.c_str()) == 1) WriteLongPage();
      // SIGKILL cannot be caught: no destructor or exit handler runs, so the writer cannot tidy
      // up. It also keeps the child from removing the fixture's folder, which the parent still
      // uses.
      raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Makes sure the child really died from the signal and did not end in the ordinary way.
    EXPECT_TRUE(WIFSIGNALED(status));
    folderHoldsOnlyTheOldFile();
  }
  {
    SCOPED_TRACE("the disk fills up");
    // Lasts to the end of this block. 4096 bytes are far fewer than the long page needs, so
    // writing fails midway and PdfEndFile has to report it.
    const FileSizeLimit starved(4096);
    ASSERT_EQ(PdfBeginFile(out.c_str()), 1);
    WriteLongPage();
    EXPECT_FALSE(PdfEndFile());
    // The system's reason goes into the box.
    EXPECT_EQ(PdfWriteFailure(), std::strerror(EFBIG));
  }
  // Checked outside the block, once the limit is gone: the failed document must have left the old
  // file as it was.
  folderHoldsOnlyTheOldFile();
  // The same path is used once more without a reset, so a failure must not keep the writer from
  // starting again. This time the old content is replaced.
  ASSERT_EQ(PdfBeginFile(out.c_str()), 1);
  WriteLongPage();
  ASSERT_TRUE(PdfEndFile());
  const std::string written = zoltest::ReadBytes(out);
  // Searching backwards from position 0 can match only at the very start, so this checks the
  // prefix.
  EXPECT_EQ(written.rfind("%PDF-1.4\n", 0), 0u);
  EXPECT_NE(written.find("%%EOF"), std::string::npos);
}

}  // namespace
