// 3DM files are read by the model reader script under Node.js in a process
// of its own: the library that understands the format is not ours, so a
// file that crashes it or makes it run away costs only that process. The
// script writes a plain text of the model (RhinoModelParse.cpp) into a
// folder of this run only.
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "base/ChildProcess.h"
#include "base/Log.h"
#include "base/PrivateTempFolder.h"
#include "base/ShellFolders.h"
#include "base/LanguageText.h"
#include "files/ExchangeReaders.h"
#include "files/RhinoChunks.h"
#include "files/RhinoModel.h"

namespace {

constexpr const char* kRhinoReaderScriptName = "read3dm/read3dm.js";
constexpr auto kFixedTime = std::chrono::milliseconds(20000);
constexpr auto kTimePerMegabyte = std::chrono::milliseconds(10000);
// The work the reader program may do, in processor time: a sound file takes
// about 0.35 s to start the library and 0.2 s a megabyte; the format's
// library, given a damaged file, can search it for many seconds.
constexpr auto kFixedWork = std::chrono::milliseconds(3000);
constexpr auto kWorkPerMegabyte = std::chrono::milliseconds(2000);
// The chunks are looked over in memory up to this size.
constexpr std::uintmax_t kLargestLook = std::uintmax_t{1} << 30;
constexpr std::uint32_t kTextDamaged = 6393;

// Whether the file's chunks fit it (RhinoChunks.h), and the object records
// it holds (0 when it is not looked over).
bool ChunksFit(const std::string& path, std::uintmax_t size, std::size_t& objects) {
  objects = 0;
  if (size > kLargestLook) return true;
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return true;
  if (!RhinoChunksFit(bytes)) return false;
  objects = RhinoObjectRecords(bytes);
  return true;
}
// The model text of a file is a few times its size; beyond this it is not read.
constexpr std::uintmax_t kLargestText = std::uintmax_t{2} << 30;

std::string& RhinoReaderScriptOverride() {
  static std::string path;
  return path;
}

std::chrono::milliseconds& FixedWork() {
  static std::chrono::milliseconds fixed = kFixedWork;
  return fixed;
}

bool Unavailable(std::string& reason, const std::string& why) {
  reason = ReaderMissingText("3DM", why);
  Log::Warning(reason);
  return false;
}

}  // namespace

RhinoModel& TheRhinoModel() {
  static RhinoModel model;
  return model;
}

void SetRhinoReaderScript(const std::string& path) { RhinoReaderScriptOverride() = path; }

void SetRhinoReaderFixedWork(std::chrono::milliseconds fixed) { FixedWork() = fixed.count() > 0 ? fixed : kFixedWork; }

std::string RhinoReaderScript() {
  if (!RhinoReaderScriptOverride().empty()) return RhinoReaderScriptOverride();
  return GetExeFolder() + kRhinoReaderScriptName;
}

bool ReadRhinoModel(const std::string& path, RhinoModel& model, std::string& reason) {
  model.Reset();
  reason.clear();
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    reason = "The file cannot be opened.";
    return false;
  }
  std::size_t objectRecords = 0;
  if (!ChunksFit(path, size, objectRecords)) {
    reason = LanguageText(kTextDamaged);
    Log::Warning("The 3DM file " + path + " has a chunk whose length does not fit the file.");
    return false;
  }
  const std::string script = RhinoReaderScript();
  const std::filesystem::path library = std::filesystem::path(script).parent_path() / "node_modules" / "rhino3dm";
  if (!std::filesystem::exists(script, ec) || !std::filesystem::exists(library, ec))
    return Unavailable(reason, "the 3DM reader script or its library is not installed");
  const std::string node = NodeProgram();
  if (node.empty()) return Unavailable(reason, "Node.js is not installed");

  PrivateTempFolder folder("read3dm");
  if (folder.Path().empty()) {
    reason = "No temporary folder could be made for the 3DM reader.";
    return false;
  }
  const std::string out = folder.Path() + "/model.txt";
  const auto limit = kFixedTime + kTimePerMegabyte * static_cast<long>(size >> 20);
  ChildBounds bounds;
  bounds.cpuTime = FixedWork() + kWorkPerMegabyte * static_cast<long>(size >> 20);
  const ChildResult run = RunChildProcess(node, {script, path, out}, limit, {}, bounds);
  if (run.outcome == ChildOutcome::NotStarted) return Unavailable(reason, "Node.js could not be started: " + run.error);
  if (run.cpuExceeded) {
    reason = "The 3DM reader needed more work than a sound file of this size takes: the file is damaged, and nothing "
             "of it could be read.";
    Log::Warning("The 3DM reader was stopped after " + std::to_string(bounds.cpuTime.count()) +
                 " ms of processor time on " + path + ".");
    return false;
  }
  if (run.outcome == ChildOutcome::TimedOut) {
    reason = "The 3DM reader took too long.";
    return false;
  }
  if (run.outcome != ChildOutcome::Exited || (run.exitCode != 0 && run.exitCode != 2)) {
    reason = "The 3DM reader stopped on this file.";
    return false;
  }
  const std::uintmax_t textSize = std::filesystem::file_size(out, ec);
  if (ec || textSize > kLargestText) {
    reason = "The 3DM reader gave no model.";
    return false;
  }
  std::ifstream in(out, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string problem;
  if (!ParseRhinoDump(text, size, model, problem)) {
    reason = "The file is not a 3DM model that can be read: " + problem;
    return false;
  }
  model.objectRecords = objectRecords;
  return true;
}
