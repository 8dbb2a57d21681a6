#pragma once
// A one-pass PDF 1.4 writer over one global output state: embedded files,
// JPEG image objects and page content streams in that order, then the fonts,
// catalog, outlines, page tree, pages, cross-reference table and trailer.
// Object numbers follow from the counts of attachments, images and pages, so
// the caller keeps that order (ZolPdfDocument does). Numbers are written in
// the C form whatever the process locale.
#include <cstdint>
#include <cstdio>
#include <string>

// The process holds one document at a time.
void PdfResetState();
// 1, or -1 when the file cannot be created. The document is written beside
// path and takes its place only when PdfEndFile completes it, so an old file
// of that name stays whole until then, whatever happens to the process.
int PdfBeginFile(const char* path);
// Writes what is left and puts the file in place; false when a write failed
// or the file could not take the old one's place (which is then untouched).
bool PdfEndFile();
// Why the last PdfEndFile failed: the system's text (a full disk says so),
// empty when it gives none.
std::string PdfWriteFailure();
// Drops the unfinished document; a file of its name stays as it was.
void PdfAbortFile();
bool PdfFileOpen();

// The four objects of an attached file: 0; -1 when the file cannot be read;
// -2 when compressing it failed (then nothing was written). Keys that repeat
// get a number so that the name tree stays sound.
int PdfEmbedFile(const char* path, const char* key, const char* name, const char* date, const char* size);
// The image object of a JPEG file, its bytes passed through: the object
// number, or -1 when the file cannot be read or holds no baseline or
// progressive frame. The width and height come from the frame when it has
// them.
int PdfAddImage(const char* path, int width, int height);

void PdfBeginPageStream(double width, double height);
void PdfEndPageStream();
int PdfPlaceImage(int object, int width, int height, int x, int y);

void PdfMoveTo(double x, double y);
void PdfLineTo(double x, double y);
void PdfCurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
void PdfRect(double x, double y, double w, double h);
void PdfStroke();
void PdfFillStroke();
void PdfSaveState();
void PdfRestoreState();
void PdfSetColor(double r, double g, double b);
void PdfSetFillColor(double r, double g, double b);
void PdfSetLineWidth(double w);
void PdfSetDash(int on, int off);
void PdfSetSolid();
void PdfSetLineCap(int n);
void PdfSetLineJoin(int n);
void PdfTranslate(double x, double y);
void PdfRotate(double c, double s);
// text holds the bytes of the string, escaped here.
void PdfShowText(const std::string& text, double x, double y);

// The fonts (see PdfFonts.h) use these to reach the output.
void PdfMarkObject();
int PdfCurrentObject();
void PdfWrite(const char* text, std::size_t size);
void PdfWrite(const std::string& text);
void PdfWriteInt(long long value);
// Like "%f": six decimals and a full stop; a value that is not finite is 0.
void PdfWriteReal(double value);
// "(" text ")" with "\", "(" and ")" escaped and control bytes as octal.
void PdfWriteString(const std::string& text);

// Counts of what was written so far.
int PdfAttachmentCount();
int PdfImageCount();
int PdfPageCount();

// Deflates the whole of in to out at the level: 0; -1 on a read or write
// error; zlib's code when it cannot start.
int PdfDeflateFile(std::FILE* in, std::FILE* out, int level);
// The same into memory.
int PdfDeflateToMemory(std::FILE* in, std::string& out, int level);
