#pragma once
// DWG drawings are read by the DWG reader script under Node.js, on
// LibreDWG, in a process of its own within limits of time and memory, and
// Esc stops it: a damaged or hostile file costs only that process. The
// script sends the drawing as DXF text, which the drawing database reads as
// any DXF file, and its own count of what the file holds (DwgHeld.h), which
// tells what the text did not carry.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/dxf/DwgHeld.h"

class OdDbDatabase;

struct DwgReaderLimits {
  std::chrono::milliseconds fixedTime{20000};
  std::chrono::milliseconds timePerMegabyte{10000};
  std::uint64_t residentBytes = std::uint64_t{3} << 30;
  // The DXF text may be this many times the file and a fixed part more.
  std::uint64_t textPerFileByte = 512;
  std::uint64_t textFixed = std::uint64_t{64} << 20;
};

struct DwgReadSettings {
  // Seconds gone and seconds allowed, about every 20 ms while the reader runs.
  std::function<void(double gone, double limit)> waiting;
  // The share of its work the reader says it has done.
  std::function<void(double share)> progress;
  // Answering true stops the reader (Esc).
  std::function<bool()> cancelled;
  DwgReaderLimits limits;
};

// The settings of a read the user watches: the reader's share of its work
// over the progress box's bar, the seconds gone of those allowed under it
// once a second, and Esc stops it.
DwgReadSettings DwgReadSettingsShown();

// The lines of the import box that name the library that read the drawing
// when it was not the first, and what it does not carry; none for the
// first.
std::vector<std::string> DwgLibraryNotes(const DwgHeld& held);

struct DwgDrawing {
  std::unique_ptr<OdDbDatabase> database;
  DwgHeld held;
};

// Reads the DWG file; false with the reason a box shows (which names the
// version of a file older than R13, refused before any library reads it,
// and says when a drawing asks for its password). The reader's files are
// read only as the regular files it made, never through a link, and it is
// stopped as soon as one passes the bound of the file's size.
bool ReadDwgDrawing(const std::string& path, DwgDrawing& drawing, std::string& reason,
                    const DwgReadSettings& settings = {});

// Whether the file begins as a DWG drawing does ("AC10..", "AC1.", "AC2.",
// "MC0.0").
bool LooksLikeDwg(const std::string& path);

// The engine flags the reader runs under here: baseline code only, and all
// of it compiled at the start where there are cores enough to spare.
std::vector<std::string> DwgReaderEngineFlags();

// The reader script run: the one beside the program file, unless a path is
// set here (empty goes back to that one).
void SetDwgReaderScript(const std::string& path);
std::string DwgReaderScript();
