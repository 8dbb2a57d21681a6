#include "files/RhinoImport.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>

#include "base/DataFolders.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/ProgressReport.h"
#include "base/msglog.h"
#include "cad_entities/core/EntApi.h"
#include "files/RhinoModel.h"

namespace {

enum : std::uint32_t {
  kObjectCountText = 4528,
  kConvertingObjectText = 4529,
  kFinishedText = 4530,
  kDoneText = 4531,
  kSummaryText = 4532,
  kMaterialsText = 4533,
  kRhinoImportLayersText = 4534,
  kLightsText = 4535,
  kGroupsText = 4536,
  kObjectsText = 4537,
  kCurvesText = 4538,
  kSurfacesText = 4539,
  kBrepsText = 4540,
  kPointsText = 4541,
  kAnnotationsText = 4542,
  kMeshesText = 4543,
  kImportingText = 4544,
  kReadingText = 4545,
  kReportTitle = 746,
  // The layer text 745 names the lost-layers layer; the report's line for
  // other objects has a text of its own.
  kOtherObjectsText = 6999,
};

constexpr const char* kSummaryName = "3dmInputResults.txt";
constexpr std::size_t kReportLineMax = 63;
constexpr std::size_t kReportMax = 1023;

RhinoTally& Tally() {
  static RhinoTally tally;
  return tally;
}

int& ObjectsUnread() {
  static int unread = 0;
  return unread;
}

ImportLosses& Losses() {
  static ImportLosses losses;
  return losses;
}

std::string Number(double value) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("nan");
}

// The summary as a text log: lines indented two blanks per level.
class SummaryLog {
 public:
  explicit SummaryLog(const std::string& path) : out_(path, std::ios::binary | std::ios::trunc) {}
  void Print(const std::string& text) {
    // Indent at the start of every line the text begins.
    for (char ch : text) {
      if (lineStart_ && ch != '\n') out_ << std::string(static_cast<std::size_t>(indent_) * 2, ' ');
      lineStart_ = ch == '\n';
      out_ << ch;
    }
  }
  void PushIndent() { ++indent_; }
  void PopIndent() {
    if (indent_ > 0) --indent_;
  }

 private:
  std::ofstream out_;
  int indent_ = 0;
  bool lineStart_ = true;
};

// The two lines and bars of the import's progress, each line over its bar.
class ImportProgress {
 public:
  ImportProgress() : scope_(kProgressDialog) { RhinoImportShow(); }
  void First(const std::string& line, double bar) {
    first_ = line;
    firstBar_ = bar;
    RhinoImportShow();
  }
  void Second(const std::string& line, double bar) {
    second_ = line;
    secondBar_ = bar;
    RhinoImportShow();
  }
  const std::string& FirstLine() const { return first_; }
  const std::string& SecondLine() const { return second_; }

 private:
  void RhinoImportShow() {
    const auto clamped = [](double bar) { return bar < 0 ? 0.0 : bar > 1 ? 1.0 : bar; };
    ReportProgressLines(first_.c_str(), clamped(firstBar_), second_.c_str(), clamped(secondBar_));
  }
  ProgressScope scope_;
  std::string first_ = LanguageText(kImportingText);
  std::string second_ = LanguageText(kReadingText);
  double firstBar_ = 0, secondBar_ = 0;
};

void Trace(const std::string& text) { TraceNoop("3DM", text.c_str(), 0); }

std::string ObjectDump(const RhinoObject& object) {
  std::string out;
  const RhinoAttributes& a = object.attributes;
  out += "Attributes: layer " + std::to_string(a.layerIndex) + ", colour source " + std::to_string(a.colorSource) +
         ", mode " + std::to_string(a.mode) + (a.name.empty() ? "" : ", name \"" + a.name + "\"") + "\n";
  switch (object.kind) {
    case RhinoObject::Kind::Curve: {
      const RhinoCurve& c = object.curve;
      if (c.kind == RhinoCurve::Kind::Nurbs)
        out += "NURBS curve: degree " + std::to_string(c.order - 1) + (c.rational ? ", rational" : "") + ", " +
               std::to_string(c.controlPoints.size()) + " control points\n";
      else if (c.kind == RhinoCurve::Kind::Line)
        out += "Line: (" + Number(c.start.x) + ", " + Number(c.start.y) + ", " + Number(c.start.z) + ") to (" +
               Number(c.end.x) + ", " + Number(c.end.y) + ", " + Number(c.end.z) + ")\n";
      else if (c.kind == RhinoCurve::Kind::PolyCurve)
        out += "Polycurve: " + std::to_string(c.segments.size()) + " segments\n";
      else
        out += "Curve\n";
      break;
    }
    case RhinoObject::Kind::Surface:
      out += object.subKind == "nurbs"
                 ? "NURBS surface: " + std::to_string(object.surface.countU) + " x " +
                       std::to_string(object.surface.countV) + " control points\n"
                 : "Surface (" + object.subKind + ")\n";
      break;
    case RhinoObject::Kind::Brep:
      out += std::string("Brep: ") + std::to_string(object.brep.faces.size()) + " faces, " +
             std::to_string(object.brep.edges.size()) + " edges" + (object.brep.solid ? ", closed" : "") + "\n";
      break;
    case RhinoObject::Kind::Mesh:
      out += "Mesh: " + std::to_string(object.mesh.vertices.size()) + " vertices, " +
             std::to_string(object.mesh.faces.size()) + " faces\n";
      break;
    case RhinoObject::Kind::Annotation:
      out += object.subKind == "text" ? "Text: \"" + object.text.text + "\"\n" : "Annotation\n";
      break;
    case RhinoObject::Kind::Point:
      out += "Point: (" + Number(object.point.x) + ", " + Number(object.point.y) + ", " + Number(object.point.z) + ")\n";
      break;
    case RhinoObject::Kind::Other:
      out += "Object (" + object.subKind + ")\n";
      break;
  }
  return out;
}

void MakeLayer(const RhinoLayer& layer) {
  const int state = !layer.visible ? 1 : !layer.changeable ? 2 : 0;
  EntApi::AddLayer(layer.name.substr(0, 255).c_str(), state != 1 ? 1 : 0, state == 2 ? 1 : 0, 255);
}

void DumpAndConvertObjects(const RhinoModel& model, SummaryLog& log, RhinoConversion& c, ImportProgress& progress) {
  const int n = static_cast<int>(model.objects.size());
  if (n < 1) return;
  for (int i = 0; i < n; ++i) {
    char line[300];
    std::snprintf(line, sizeof line, "%s %d of %d", LanguageText(kObjectCountText).c_str(), i + 1, n);
    progress.First(line, static_cast<double>(i + 1) / n);
    progress.Second(LanguageText(kConvertingObjectText), 0);
    log.Print("Object " + std::to_string(i) + ":\n");
    log.PushIndent();
    const RhinoObject& object = model.objects[static_cast<std::size_t>(i)];
    log.Print(ObjectDump(object));
    ConvertRhinoObject(c, object);
    log.PopIndent();
  }
  progress.First(LanguageText(kFinishedText), 1);
  progress.Second(LanguageText(kDoneText), 1);
}

void DumpRhinoModel(const RhinoModel& model, SummaryLog& log, RhinoConversion& c, ImportProgress& progress) {
  const auto section = [&](std::uint32_t text, const char* title) {
    progress.Second(LanguageText(text), 0);
    log.Print(title);
    log.PushIndent();
  };
  const auto end = [&](bool newline) {
    log.PopIndent();
    if (newline) log.Print("\n");
  };

  section(kSummaryText, "Model summary:\n");
  Trace("File version: " + std::to_string(model.version));
  if (model.fileLength > 0) Trace("File length: " + std::to_string(model.fileLength) + " bytes");
  if (!model.comments.empty()) {
    Trace("Start section comments:");
    Trace(model.comments);
  }
  log.Print("Application: " + model.application + "\nCreated by: " + model.createdBy + "\nLast edited by: " +
            model.lastEditedBy + "\nRevision: " + std::to_string(model.revision) + "\n");
  log.Print("\n");
  log.Print("Unit system: " + std::to_string(model.unitSystem) + "\nAbsolute tolerance: " + Number(model.tolerance) +
            "\n");
  log.Print("\n");
  Trace("Contents:");
  Trace(std::to_string(model.bitmapCount) + " embedded bitmaps");
  Trace(std::to_string(model.materials.size()) + " render material definitions");
  Trace(std::to_string(model.layers.size()) + " layers");
  Trace(std::to_string(model.lightCount) + " render lights");
  Trace(std::to_string(model.groups.size()) + " groups");
  Trace(std::to_string(model.objects.size()) + " objects");
  Trace(std::to_string(model.userTableCount) + " user data objects");
  end(true);

  section(kMaterialsText, "Material table:\n");
  for (std::size_t i = 0; i < model.materials.size(); ++i) {
    Trace("Material " + std::to_string(i) + ":");
    log.PushIndent();
    log.Print("Material name: \"" + model.materials[i] + "\"\n");
    log.PopIndent();
  }
  end(true);

  section(kRhinoImportLayersText, "Layer table:\n");
  for (std::size_t i = 0; i < model.layers.size(); ++i) {
    const RhinoLayer& layer = model.layers[i];
    log.Print("Layer " + std::to_string(i) + ":\n");
    log.PushIndent();
    log.Print("Layer name: \"" + layer.name + "\"\n" + (layer.visible ? "visible" : "hidden") +
              (layer.changeable ? "" : ", locked") + "\ncolour: " + std::to_string(layer.color.r) + " " +
              std::to_string(layer.color.g) + " " + std::to_string(layer.color.b) + "\n");
    log.PopIndent();
    MakeLayer(layer);
  }
  end(true);

  section(kLightsText, "Light table:\n");
  for (int i = 0; i < model.lightCount; ++i) log.Print("Light " + std::to_string(i) + ":\n");
  end(true);

  section(kGroupsText, "Group table:\n");
  for (std::size_t i = 0; i < model.groups.size(); ++i) {
    log.Print("Group " + std::to_string(i) + ":\n");
    log.PushIndent();
    log.Print("Group name: \"" + model.groups[i] + "\"\n");
    log.PopIndent();
  }
  end(true);

  section(kObjectsText, "Object table:\n");
  DumpAndConvertObjects(model, log, c, progress);
  end(false);
}

void AppendLine(std::string& text, const std::string& line) {
  text += line.substr(0, kReportLineMax);
}

}  // namespace

std::string RhinoSummaryPath() { return FILE_GetTempFilePath("") + kSummaryName; }

const RhinoTally& LastRhinoTally() { return Tally(); }

int LastRhinoObjectsUnread() { return ObjectsUnread(); }

const ImportLosses& LastRhinoLosses() { return Losses(); }

std::string UnconvertedObjectsText(const RhinoTally& tally) {
  if (tally.Empty()) return {};
  std::string text;
  char line[512];
  if (tally.curves) {
    std::snprintf(line, sizeof line, "%s:\t\t%4d", LanguageText(kCurvesText).c_str(), tally.curves);
    AppendLine(text, line);
  }
  const struct {
    int count;
    std::uint32_t id;
  } rest[] = {{tally.surfaces, kSurfacesText},       {tally.breps, kBrepsText},   {tally.points, kPointsText},
              {tally.annotations, kAnnotationsText}, {tally.meshes, kMeshesText}, {tally.other, kOtherObjectsText}};
  for (const auto& entry : rest) {
    if (!entry.count) continue;
    std::snprintf(line, sizeof line, "%c%s:\t%4d", '\n', LanguageText(entry.id).c_str(), entry.count);
    AppendLine(text, line);
  }
  return text.substr(0, kReportMax);
}

bool ReadRhinoFile(const FileSpec& file, std::string& reason) {
  const std::string path = file.Folder() + file.Name();
  return ReadRhinoModel(path, TheRhinoModel(), reason);
}

int PlaceRhinoModel(const FileSpec& file, const ImportRhinoOptions& options) {
  RhinoModel& model = TheRhinoModel();
  RhinoConversion c;
  c.model = &model;
  c.preferParamTrims = options.curveOption == 0 ? 1 : 0;
  c.autoHeal = options.autoHeal ? 1 : 0;
  c.trace = [](const char* text) { Trace(text); };
  {
    ImportProgress progress;
    c.progress = [&progress](const std::string& line, double bar) { progress.Second(line, bar); };
    SummaryLog log(RhinoSummaryPath());
    log.Print("FILE: " + file.Folder() + file.Name() + "\n");
    log.PushIndent();
    DumpRhinoModel(model, log, c, progress);
    // Objects the file's table holds that the reader program gave none of.
    ObjectsUnread() = model.objectRecords > model.objects.size()
                          ? static_cast<int>(model.objectRecords - model.objects.size())
                          : 0;
    model.Reset();
    log.PopIndent();
  }
  Tally() = c.tally;
  Losses() = c.losses;
  Losses().Add("objects", "the reader program gave nothing of their records", ObjectsUnread());
  const std::string report = UnconvertedObjectsText(c.tally);
  if (!report.empty()) ShowMessageBox(kMessageBoxInformation, report.c_str(), LanguageText(kReportTitle).c_str());
  return c.appended;
}

std::int16_t ImportRhino(FileSpec& file, const ImportRhinoOptions& options, std::string& reason) {
  if (!ReadRhinoFile(file, reason)) return 0;
  if (PlaceRhinoModel(file, options) > 0) return 1;
  reason = "The file held nothing that could be added to the model.";
  return 0;
}
