// Models saved by the builds of mid-December, through their own save, open
// as the document they saved, in both forms: corpus/every-kind-400d6fc2.*
// holds every record kind those builds saved, window-400d6fc2.* the same as
// a drawing window saves it (its work plane, window view and a pen style of
// the user's), variants-400d6fc2.* the other forms of their records, and
// model-400d6fc2-* two models of those builds' users: one written without a
// pen-style block (a process without a style table left it out), one with a
// line record kept unread in the form of a record of no known class.
#include <string>

#include "base/document/NativeDocument.h"
#include "files/NativeModel.h"
#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "kernel/Topology.h"
#include "native_fixture.h"
#include "test_paths.h"
#include "testing/log_capture.h"
#include "testing/ModelSaveTypes.h"

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Each entity by kind, subtype, name, defining points and kernel faces,
// then the layers and the views.
std::string EarliestDocument() {
  std::string text;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    text += std::to_string(entity->Header.Kind) + "/" + std::to_string(entity->Header.SubType);
    if (entity->Name) text += " \"" + std::string(entity->Name) + "\"";
    text += " points " + std::to_string(entity->NumDefPts);
    if (kern::Body* body = GetAcisEntity(entity)) text += " faces " + std::to_string(kern::Faces(*body).size());
    if (auto* group = dynamic_cast<GroupClass*>(entity)) text += " members " + std::to_string(group->Members().size());
    text += "\n";
  }
  text += "layer Parts " + std::to_string(gLayers->FindLayerByName("Parts", true, kRootLayer) != kNoLayer) + "\n";
  for (const ViewData& view : CurrentDocumentViews().views) text += "view " + std::string(view.Name()) + "\n";
  return text;
}

class EarliestFiles : public NativeFileTest {};

TEST_F(EarliestFiles, OpenAsTheDocumentTheySaved) {
  ASSERT_EQ(KernelStart(), 1);
  const std::string corpus = std::string(ZOL_DATA_SOURCE_DIR) + "/../modeling/files/tests/corpus/";
  // Two unclassed entities, a line, circle, ellipse, conic, B-spline,
  // spline, point, polygon, picture, light, work plane, mesh, the two lines
  // of a group and the group, a solid, a kernel surface and a kernel curve.
  const std::string everyKind =
      "27/0 \"first\" points 2\n27/0 points 2\n9/1 \"a line\" points 2\n10/0 points 2\n13/5 points 1\n"
      "11/2 points 3\n17/3 points 4\n12/3 points 8\n8/0 points 1\n7/6 points 5\n26/2 points 4\n25/2 points 2\n"
      "24/0 \"Slanted\" points 13\n3/1 points 3\n9/1 points 2\n9/1 points 2\n22/0 points 8 members 2\n"
      "4/16 points 0 faces 6\n15/225 points 0 faces 1\n16/0 points 0 faces 0\nlayer Parts 1\nview Front\n";
  // A light of each kind, an arc, the global and a named work plane, a
  // polygon through points, a block and a sphere of their sizes, and a
  // hidden line on a layer of its own.
  const std::string variants =
      "25/0 points 2\n25/1 points 2\n25/2 points 2\n25/4 points 2\n25/5 points 2\n25/6 points 2\n10/0 points 2\n"
      "24/1 points 13\n24/10 \"Named plane\" points 13\n7/5 points 4\n4/120 points 1\n4/100 points 1\n"
      "9/1 points 2\nlayer Parts 0\n";
  // Three unclassed entities, a named work plane, a solid, a kernel surface
  // and a kernel curve; the binary form also keeps the line record it
  // could not read.
  const std::string users =
      "27/0 \"first\" points 2\n27/0 points 2\n27/0 \"third \xC3\xA9\" points 2\n24/10 \"Plane Alpha\" points 13\n"
      "4/16 \"block solid\" points 0 faces 6\n15/225 points 0 faces 1\n16/0 points 0 faces 0\n";
  const std::string usersBinary = users + "18/0 points 2\nlayer Parts 1\nview Front\n";
  const std::string usersText = users + "layer Parts 1\nview Front\n";
  const struct {
    const char* file;
    short type;
    const std::string& saved;
  } files[] = {{"every-kind-400d6fc2.bin", kBinaryType, everyKind},
               {"every-kind-400d6fc2.txt", kTextType, everyKind},
               {"window-400d6fc2.bin", kBinaryType, everyKind},
               {"window-400d6fc2.txt", kTextType, everyKind},
               {"variants-400d6fc2.bin", kBinaryType, variants},
               {"variants-400d6fc2.txt", kTextType, variants},
               {"model-400d6fc2-binary.pn", kBinaryType, usersBinary},
               {"model-400d6fc2-text.asc", kTextType, usersText}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.file);
    ClearDocument();
    zoltest::LogCapture log;
    FileSpec spec(corpus.c_str(), f.file);
    ASSERT_EQ(FILE_ReadNativeModel(&spec, f.type, kOpenNewDocument), 1) << Joined(log.Bodies());
    EXPECT_EQ(EarliestDocument(), f.saved);
    // A file that reads whole logs no error on the way (the kept line
    // record once logged a header of a wrong version).
    zoltest::LogCapture errors(Log::Level::Error);
    ClearDocument();
    ASSERT_EQ(FILE_ReadNativeModel(&spec, f.type, kOpenNewDocument), 1);
    EXPECT_TRUE(errors.Lines().empty()) << Joined(errors.Bodies());
  }
}

}  // namespace
