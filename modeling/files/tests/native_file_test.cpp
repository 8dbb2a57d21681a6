/*
 * Saves small CAD documents, reads them back through FILE_ReadModel or FILE_OpenFile, and checks
 * what survived, down to the bytes in some tests. The usual path is to fill gEntList, save to a
 * name under the fixture's folder, empty the document, read the file and compare the entities with
 * the values that went in. An import adds to the list that is already there, so the list has to be
 * emptied first wherever Count or the first and last entity are meant to describe the file alone.
 * Other tests edit the saved bytes, or write records of a later version, to check what a refused
 * or partly understood file leaves behind. The tests share process-wide state such as gEntList,
 * gLayers, gWinView, gVarList and gPenStyles, and pointers to local objects are taken out of it
 * before those objects go out of scope.
 */
#include <cstring>
#include <string>
#include <utility>

#include "base/document/FileOpenDispatcher.h"
#include "base/document/FileSaveDispatcher.h"
#include "base/document/NativeDocument.h"
#include "cad_entities/core/DCMClass.h"
#include "cad_entities/core/LightClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PenStyles.h"
#include "cad_entities/misc/EquationRecord.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "files/GenericClass.h"
#include "files/NativeModel.h"
#include "cad_entities/curves/LineClass.h"
#include "drafting/HatchClass.h"
#include "drafting/HotButtonClass.h"
#include "drafting/LinePattern.h"
#include "drafting/SoundClass.h"
#include "drafting/PictClass.h"
#include "drafting/PolyClass.h"
#include "native_fixture.h"
#include "testing/log_capture.h"
#include "testing/ModelSaveTypes.h"

namespace {

// Bytes before the header of a binary file: an eight-character marker and seven more bytes, 8 + 7
// = 15. Files of the older save version have their version text at this same offset, although
// their marker differs. The text form has no such preamble and begins with the version.
constexpr std::size_t kPreamble = 15;

// One file form to run a test in: the type handed to the save and read calls, and a label.
// GoogleTest builds the test name from the label, so in the suite below it may hold only letters,
// digits and underscores.
struct NativeFileForm {
  short type;
  const char* name;
};

class NativeRoundTrip : public NativeFileTest, public ::testing::WithParamInterface<NativeFileForm> {};

// Compares whole files instead of fields, so a value that is lost, reordered or written
// differently shows up even if no expectation names it. The checks after the first read guard
// against a load that drops something and then saves consistently without it.
TEST_P(NativeRoundTrip, LoadedDocumentSavesToTheSameBytes) {
  const NativeFileForm form = GetParam();
  MakeDocument();
  AddEntity(EntKind::kEllipse);  // a kind without a class of its own: kept as it was read
  ASSERT_EQ(FILE_SaveFile(Spec("one"), form.type, kWholeModel), 1);
  ClearDocument();

  FileSpec first = Spec("one");
  ASSERT_EQ(FILE_ReadModel(&first, form.type, kOpenNewDocument), 1);
  // Two entities from MakeDocument and the ellipse. The ellipse was added last, so it is the one
  // LastEntity returns in the next check.
  ASSERT_EQ(Count(), 3);
  EXPECT_NE(dynamic_cast<GenericClass*>(gEntList->LastEntity()), nullptr);
  ASSERT_EQ(CurrentDocumentViews().views.size(), 1u);
  EXPECT_STREQ(CurrentDocumentViews().views[0].Name(), "Front");
  EXPECT_NE(gLayers->FindLayerByName("Parts", true, kRootLayer), kNoLayer);

  ASSERT_EQ(FILE_SaveFile(Spec("two"), form.type, kWholeModel), 1);
  EXPECT_EQ(zoltest::ReadFile(Path("two")), zoltest::ReadFile(Path("one")));

  // And once more, through a record that was itself read as a generic one.
  ClearDocument();
  FileSpec second = Spec("two");
  ASSERT_EQ(FILE_ReadModel(&second, form.type, kOpenNewDocument), 1);
  ASSERT_EQ(FILE_SaveFile(Spec("three"), form.type, kWholeModel), 1);
  // Compared with the first file, not the second, so small changes cannot add up unnoticed from
  // one pass to the next.
  EXPECT_EQ(zoltest::ReadFile(Path("three")), zoltest::ReadFile(Path("one")));
}

INSTANTIATE_TEST_SUITE_P(Forms, NativeRoundTrip,
                         ::testing::Values(NativeFileForm{kBinaryType, "Binary"}, NativeFileForm{kTextType, "Text"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NativeFileTest, BinaryFileStartsWithMarkerAndHeader) {
  AddEntity();
  ASSERT_EQ(FILE_SaveFile(Spec("m"), kBinaryType, kWholeModel), 1);
  const std::string bytes = zoltest::ReadFile(Path("m"));
  // The header is 96 bytes long. Without this check a short file would make substr throw once the
  // start offset lies past the end, instead of failing with a readable message.
  ASSERT_GT(bytes.size(), kPreamble + 96);
  EXPECT_EQ(bytes.substr(0, kPreamble), std::string("Duzevuru\x01\x02\x04\x04\x08\x04\x04", kPreamble));
  // The explicit length is needed because the fields are padded with zero bytes, at which a plain
  // literal would end. The version takes 4 + 4 = 8 bytes and the name field is compared for 6 + 4
  // = 10, which gives 18.
  EXPECT_EQ(bytes.substr(kPreamble, 18), std::string("8.63\0\0\0\0Solids\0\0\0\0", 18));
  // The header's last field: a number set to the right in eleven characters and closed by a zero
  // byte, 12 in all. It starts at 84, and 84 + 12 gives the header length of 96 that FirstRecord
  // also counts on.
  EXPECT_EQ(bytes.substr(kPreamble + 84, 12), std::string("          4\0", 12));
}

TEST_F(NativeFileTest, OlderSaveVersionWritesOldMarkerAndKernelBlockCode) {
  FILE_SetSaveVersion(5);
  ASSERT_EQ(FILE_SaveFile(Spec("v5"), kBinaryType, kWholeModel), 1);
  // The save version is a setting that outlasts one save, so it goes back to the default before
  // anything else is written.
  FILE_SetSaveVersion(kDefaultSaveVersion);
  const std::string bytes = zoltest::ReadFile(Path("v5"));
  EXPECT_EQ(bytes.substr(0, 8), "VUDE-VOV");
  EXPECT_EQ(bytes.substr(kPreamble, 4), "3.77");
  // No kernel bridge yet: the block says that no kernel data follows.
  EXPECT_EQ(bytes.substr(bytes.size() - 2), std::string("\xF8\x30", 2));
  FileSpec spec = Spec("v5");
  // The older form must also be readable, not just writable.
  EXPECT_EQ(FILE_ReadModel(&spec, kBinaryType, kOpenNewDocument), 1);
}

// A filled polygon comes back from either file form as a polygon with its
// fill, not as a record kept unread.
TEST_F(NativeFileTest, FilledPolygonsComeBackWithTheirFill) {
  // Both forms run in one test, so the list is emptied after the save and again at the end of the
  // pass. A polygon left over would make the count 2.
  for (const short type : {kTextType, kBinaryType}) {
    SCOPED_TRACE(type);
    AddFilledPolygon();
    ASSERT_EQ(FILE_SaveFile(Spec("poly"), type, kWholeModel), 1);
    gEntList->DeleteAll();
    FileSpec spec = Spec("poly");
    ASSERT_EQ(FILE_OpenFile(spec, type, kOpenImport), 1);
    ASSERT_EQ(Count(), 1);
    auto* read = dynamic_cast<PolyClass*>(gEntList->FirstEntity());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->FillColor(), (RGBColor{200, 40, 10}));
    EXPECT_EQ(read->FillPattern(), 27);
    EXPECT_EQ(read->Header.SubType, PolyClass::kSubtypeAlongCurves);
    // The points are checked besides the fill, since a record read out of step could still give a
    // polygon object with the right class.
    ASSERT_EQ(read->NumDefPts, 5);
    EXPECT_EQ(read->Pts[2].x, 4);
    gEntList->DeleteAll();
  }
}

// A file newer than the program is refused with both versions; a version
// no program ever wrote (a damaged header) as a damaged file.
TEST_F(NativeFileTest, NewerOrUnreadableVersionIsRefused) {
  // A version text to put into a good file, and a piece of the message that must then appear in
  // the log.
  struct Case {
    const char* version;
    const char* logged;
  };
  // The first text is one step above the program's own 8.63 and is reported as 864 against 863.
  // The second is a valid number, 6 times ten to the 74th, so a plain comparison would call it
  // newer; it has to count as damage instead. The third is not a number, and its trailing blank
  // keeps it at four characters so that the rest of the header does not move.
  const Case cases[] = {
      {"8.64", "(864 / 863)"},
      {"6E74", "#6395 new"},  // the text "The file %s is damaged."
      {"nan ", "#6395 new"},
  };
  AddEntity();
  ASSERT_EQ(FILE_SaveFile(Spec("new"), kTextType, kWholeModel), 1);
  const std::string saved = zoltest::ReadFile(Path("new"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    std::string text = saved;
    // The text form starts directly with the four characters of the version. The copy is taken
    // afresh from the good file for each case.
    text.replace(0, 4, c.version);
    zoltest::WriteFile(Path("new"), text);
    // Created inside the loop, so a message from an earlier case cannot satisfy the check of a
    // later one.
    zoltest::LogCapture log;
    FileSpec spec = Spec("new");
    EXPECT_EQ(FILE_ReadModel(&spec, kTextType, kOpenImport), 0);
    // The entity added before the save is still in the list, and nothing from the refused file has
    // joined it.
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(log.Contains(c.logged));
  }
}

// Damage applied to a good binary file; an import must leave the document's
// own entities and nothing else.
struct Damage {
  const char* name;
  // Edits the file's bytes in place and may also change their number. This is a plain function
  // pointer, so the lambdas in the table cannot capture anything.
  void (*apply)(std::string& bytes);
};

// Gives 15 + 96 + 21 = 132. The string passed in is not looked at, so the result fits files whose
// blocks before the records have exactly the sizes added up here; a change to one of those blocks
// has to be followed here.
std::size_t FirstRecord(const std::string&) {
  // Preamble, header and the eight blocks (4 + 1 + 4 + 2 * 4 + 4 bytes).
  return kPreamble + 96 + 21;
}

const Damage kDamages[] = {
    {"Truncated", [](std::string& b) { b.resize(b.size() / 2); }},
    {"CutAfterTheLastRecord", [](std::string& b) { b.resize(b.size() - 40); }},
    {"UnknownRecordKind", [](std::string& b) { b[FirstRecord(b)] = 0x2A; }},
    {"GenericLengthBeyondTheFile",
     [](std::string& b) {
       // The record of kind 9 is the last; its length field follows the
       // common record and is patched to promise far more than is there.
       const std::size_t at = b.rfind(std::string("\x3F\xB9\x99\x99", 4));
       // GoogleTest's ASSERT macros return from the function they stand in, which must return
       // void. Here that is the lambda, so a failure is recorded but the calling test goes on.
       ASSERT_NE(at, std::string::npos);
       std::memcpy(&b[at - 4], "\x7F\xFF\xFF\xF0", 4);
     }},
    {"HugePointCount",
     [](std::string& b) { std::memcpy(&b[FirstRecord(b) + 4], "\x7F\xFF\xFF\xFF", 4); }},
};

class DamagedFile : public NativeFileTest, public ::testing::WithParamInterface<Damage> {};

// Saves a good file, spoils its bytes and imports the result into a document with two entities of
// its own. Comparing the pointer of the first one shows that the document was left alone, not
// emptied and built again.
TEST_P(DamagedFile, ImportLeavesTheDocumentAsItWas) {
  AddEntity(EntKind::kUnclassed, "source");
  // This has to be the last entity added: the damage to the generic length looks for its record
  // from the end of the file.
  AddEntity(9);
  ASSERT_EQ(FILE_SaveFile(Spec("good"), kBinaryType, kWholeModel), 1);
  std::string bytes = zoltest::ReadFile(Path("good"));
  GetParam().apply(bytes);
  zoltest::WriteFile(Path("bad"), bytes);

  gEntList->DeleteAll();
  EntData* mine = AddEntity(EntKind::kUnclassed, "mine");
  AddEntity();
  FileSpec bad = Spec("bad");
  EXPECT_EQ(FILE_OpenFile(bad, kBinaryType, kOpenImport), 0);
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(gEntList->FirstEntity(), mine);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedFile, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NativeFileTest, ImportIsOneUndoGroupAndKeepsTheDocumentsFile) {
  AddEntity();
  ASSERT_EQ(FILE_SaveFile(Spec("part"), kBinaryType, kWholeModel), 1);
  // CurrentFileSpec gives a reference, so this names the document's file directly. It must happen
  // after the save and before the import for the last check to show that importing does not take
  // over the name.
  CurrentFileSpec() = Spec("mine");
  FileSpec part = Spec("part");
  ASSERT_EQ(FILE_OpenFile(part, kBinaryType, kOpenImport), 1);
  // The entity that was there and the one read from the file.
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(gUndo->CountUndoGroups(), 1);
  EXPECT_EQ(CurrentFileSpec().Name(), "mine");
}

TEST_F(NativeFileTest, FailedOpenLeavesTheWindowUntitled) {
  zoltest::WriteFile(Path("junk"), "not a model file at all");
  // Static so that the hook below can reach it without a capture and its address stays valid after
  // the test returns. Because it keeps its value between runs in one process, it is reset on the
  // next line.
  static FileSpec window;
  window = FileSpec();
  FileDocumentHooks hooks;
  hooks.windowFile = []() { return &window; };
  FILE_SetDocumentHooks(hooks);
  FileSpec junk = Spec("junk");
  // The text is no model file, so the open fails early. The window must then be marked untitled
  // and carry no name, not even that of the file that was tried.
  EXPECT_EQ(FILE_OpenFile(junk, kBinaryType, kOpenNewDocument), 0);
  EXPECT_EQ(window.Untitled, 1);
  EXPECT_TRUE(window.Name().empty());
  EXPECT_TRUE(CurrentFileSpec().Name().empty());
}

TEST_F(NativeFileTest, RevertKeepsTheDocumentWhenTheFileCannotBeRead) {
  FileDocumentHooks hooks;
  // Answers yes to any question, so the revert goes ahead without a user.
  hooks.ask = [](int, const char*, const char*) { return true; };
  FILE_SetDocumentHooks(hooks);
  MakeDocument();
  ASSERT_EQ(FILE_SaveFile(Spec("doc"), kBinaryType, kWholeModel), 1);
  // Added after the save, which makes the two states easy to tell apart: three entities mean the
  // document was kept, two mean the file was loaded.
  AddEntity();
  ASSERT_EQ(Count(), 3);

  zoltest::WriteFile(Path("junk"), "junk");
  EXPECT_EQ(FILE_RevertDocument(Spec("junk")), 0);
  EXPECT_EQ(Count(), 3);
  std::string bytes = zoltest::ReadFile(Path("doc"));
  // Cut from the bytes while they are still intact; the damaged variant below changes the same
  // string. The three bad files fail at different points: no usable start, a missing end, and a
  // bad record in between.
  zoltest::WriteFile(Path("cut"), bytes.substr(0, bytes.size() - 30));
  EXPECT_EQ(FILE_RevertDocument(Spec("cut")), 0);
  EXPECT_EQ(Count(), 3);
  // A file that opens but whose records cannot be read.
  bytes[FirstRecord(bytes)] = 0x2A;
  zoltest::WriteFile(Path("damaged"), bytes);
  EXPECT_EQ(FILE_RevertDocument(Spec("damaged")), 0);
  EXPECT_EQ(Count(), 3);
  EXPECT_NE(gLayers->FindLayerByName("Parts", true, kNoLayer), kNoLayer) << "the document keeps its layers";
  // Created only now, after the failed attempts, so that the successful revert can show that
  // layers which are not in the file disappear.
  gLayers->CreateLayer("Unsaved", kRootLayer, false);

  EXPECT_EQ(FILE_RevertDocument(Spec("doc")), 1);
  EXPECT_EQ(Count(), 2);
  EXPECT_NE(gLayers->FindLayerByName("Parts", true, kNoLayer), kNoLayer);
  EXPECT_EQ(gLayers->FindLayerByName("Unsaved", true, kNoLayer), kNoLayer) << "the file's layers replace them";
}

}  // namespace

// Pictures travel through the model file with their pixels; a picture
// record the picture class cannot read is kept as it was.
TEST_F(NativeFileTest, PicturesRoundTripAndUnreadableOnesAreKept) {
  struct Case {
    const char* name;
    short type;
  };
  // The names serve as trace text and as file names, so the two passes do not overwrite each
  // other's file.
  const Case cases[] = {{"binary", kBinaryType}, {"text", kTextType}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gEntList->DeleteAll();
    BmpPicture bitmap;
    bitmap.width = 6;
    bitmap.height = 4;
    // The first 12 of the 24 pixels share one value and the other 12 all differ, from 12 * 9999 =
    // 119988 to 23 * 9999 = 229977. Long equal runs and changing pixels therefore both pass
    // through the file, and a shifted row would be noticed.
    for (int i = 0; i < 24; ++i) bitmap.pixels.push_back(i < 12 ? 0x00FF8000u : static_cast<std::uint32_t>(i * 9999));
    auto* picture = new PictClass(&bitmap);
    ASSERT_FALSE(picture->Failed());
    gEntList->Append(picture);
    // Appended second, so after the load the first entity must be the real picture and the last
    // the one kept unread.
    AddEntity(EntKind::kPicture);  // class data the picture class refuses
    ASSERT_EQ(FILE_SaveFile(Spec(c.name), c.type, kWholeModel), 1);

    gEntList->DeleteAll();
    FileSpec spec = Spec(c.name);
    ASSERT_EQ(FILE_OpenFile(spec, c.type, kOpenImport), 1);
    ASSERT_EQ(Count(), 2);
    auto* loaded = dynamic_cast<PictClass*>(gEntList->FirstEntity());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Width, 6);
    EXPECT_EQ(loaded->Height, 4);
    EXPECT_EQ(loaded->ToBitmap().pixels, bitmap.pixels);
    EXPECT_EQ(loaded->NumDefPts, 4);
    // The second point lies at x = 6, the picture's width in pixels.
    EXPECT_EQ(loaded->Pts[1].x, 6.0);
    EXPECT_EQ(dynamic_cast<PictClass*>(gEntList->LastEntity()), nullptr);
    // The stored kind is still that of a picture although the object is not a PictClass, so the
    // record can be written back under its own kind.
    EXPECT_EQ(gEntList->LastEntity()->StoredKind(), EntKind::kPicture);
  }
}

// A hot-button record of a later version than the class reads.
class LaterHotButton : public EntData {
 public:
  LaterHotButton() { Header.SetKind(EntKind::kHotButton); }
  // Writes the class data inside a length field, with 2 as its version and twenty numbers after
  // it. The length is what lets a reader that does not know the version step over the rest;
  // ModelWriteLengthEnd needs the position that ModelWriteLengthBegin returned.
  short SaveData(ModelStream* stream, short mode, short) override {
    const long field = ModelWriteLengthBegin(stream, mode);
    ModelWriteShort(stream, mode, 2);
    for (int i = 0; i < 20; ++i) ModelWriteLong(stream, mode, i);
    ModelWriteLengthEnd(stream, mode, field);
    return kEntKeep;
  }
};

// Hot buttons are read back as hot buttons; a record of a later version is
// kept as it was, and what follows it still loads.
TEST_F(NativeFileTest, HotButtonsRoundTripAndLaterVersionsAreKept) {
  for (short type : {kBinaryType, kTextType}) {
    SCOPED_TRACE(type);
    gEntList->DeleteAll();
    auto* button = new HotButtonClass({1, 2, 3});
    button->SetLabel("Top");
    button->Own.ActionFlags = HotButtonClass::kStandardView;
    button->Own.ViewChoice = 4;
    gEntList->Append(button);
    // Placed between two readable buttons on purpose: if the reader skipped too few or too many
    // bytes here, the last button would not come back with its x of 4.
    gEntList->Append(new LaterHotButton);
    gEntList->Append(new HotButtonClass({4, 5, 6}));
    ASSERT_EQ(FILE_SaveFile(Spec("buttons"), type, kWholeModel), 1);

    gEntList->DeleteAll();
    FileSpec spec = Spec("buttons");
    ASSERT_EQ(FILE_OpenFile(spec, type, kOpenImport), 1);
    ASSERT_EQ(Count(), 3);
    auto* first = dynamic_cast<HotButtonClass*>(gEntList->FirstEntity());
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->Own.Label, "Top");
    EXPECT_EQ(first->Own.ViewChoice, 4);
    ASSERT_TRUE(first->HasCentre());
    EXPECT_EQ(first->Pts[0].z, 3.0);
    auto* last = dynamic_cast<HotButtonClass*>(gEntList->LastEntity());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Pts[0].x, 4.0);
    int generic = 0;
    // Counts the records that kept the hot-button kind without becoming a HotButtonClass, which
    // must be the one from LaterHotButton.
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (!dynamic_cast<HotButtonClass*>(e->GetEnt()) && e->GetEnt()->StoredKind() == EntKind::kHotButton) ++generic;
    EXPECT_EQ(generic, 1);
  }
}

// Sounds, with and without a picture, come back as sounds with their
// pictures' bytes.
TEST_F(NativeFileTest, SoundsRoundTripWithTheirPictures) {
  for (short type : {kBinaryType, kTextType}) {
    SCOPED_TRACE(type);
    gEntList->DeleteAll();
    BmpPicture picture;
    picture.width = 2, picture.height = 1;
    picture.pixels = {0x123456, 0x654321};
    const Pt3D points[2] = {{1, 2, 3}, {4, 5, 6}};
    auto* withPicture = new SoundClass(std::make_shared<const std::vector<std::uint8_t>>(EncodeBmp(picture)), 8);
    withPicture->AssignPoints(points, 2);
    withPicture->Own.SoundFile = FileSpec("/sounds/", "bell.wav");
    gEntList->Append(withPicture);
    auto* without = new SoundClass(FileSpec("/sounds/", "horn.wav"));
    without->AssignPoints(points, 2);
    gEntList->Append(without);
    ASSERT_EQ(FILE_SaveFile(Spec("sounds"), type, kWholeModel), 1);

    gEntList->DeleteAll();
    FileSpec spec = Spec("sounds");
    ASSERT_EQ(FILE_OpenFile(spec, type, kOpenImport), 1);
    ASSERT_EQ(Count(), 2);
    auto* first = dynamic_cast<SoundClass*>(gEntList->FirstEntity());
    auto* last = dynamic_cast<SoundClass*>(gEntList->LastEntity());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    ASSERT_NE(first->Own.Picture, nullptr);
    // Compares the bytes, not the pointers. The picture is encoded again from the same pixels, so
    // the test needs no copy of the original data.
    EXPECT_EQ(*first->Own.Picture, EncodeBmp(picture));
    EXPECT_EQ(first->Own.SoundFile.Name(), "bell.wav");
    // A sound saved without a picture must come back with a null pointer and not with an empty
    // picture.
    EXPECT_EQ(last->Own.Picture, nullptr);
    EXPECT_EQ(last->Own.SoundFile.Name(), "horn.wav");
    EXPECT_EQ(last->Pts[1].z, 6.0);
  }
}

// A constraint comes back as one, still tied to its two lines, in both
// forms; a record of a later version is kept as it was.
TEST_F(NativeFileTest, ConstraintsRoundTripLinkedToTheirGeometry) {
  for (short type : {kBinaryType, kTextType}) {
    SCOPED_TRACE(type);
    gEntList->DeleteAll();
    LineClass* lines[2] = {};
    for (int i = 0; i < 2; ++i) {
      lines[i] = LineClass::ConstructEmpty();
      // Line i runs from (0, i, 0) to (5, i, 0), so the y value alone tells the two lines apart
      // after loading.
      const Pt3D ends[2] = {{0, double(i), 0}, {5, double(i), 0}};
      lines[i]->AssignPoints(ends, 2);
      gEntList->Append(lines[i]);
    }
    auto* parallel = new DCMClass(21);
    parallel->ParamB = 0.5;
    // Set on the B side only; the A side must still be null after the load, which shows that the
    // file records for each side whether a reference exists.
    parallel->FeatureRefB = std::make_unique<FeatureRef>();
    parallel->FeatureRefB->TopoId = 77;
    gEntList->Append(parallel);
    // Linked in the order of the lines. The checks below rely on it when they ask for link 1 and
    // link 2, whose numbering starts at 1.
    for (LineClass* line : lines) LINK_AddLink(line, parallel, LINK_CONSTRAINTS, 0, LinkFlag::kDependency);
    gEntList->Append(new LaterHotButton);
    // Reuses the later hot-button record under another kind. SaveData writes the same version 2
    // data whatever the kind is, so the constraint reader meets a version it does not read.
    gEntList->LastEntity()->Header.SetKind(EntKind::kConstraint);
    ASSERT_EQ(FILE_SaveFile(Spec("constraints"), type, kWholeModel), 1);

    gEntList->DeleteAll();
    FileSpec spec = Spec("constraints");
    ASSERT_EQ(FILE_OpenFile(spec, type, kOpenImport), 1);
    ASSERT_EQ(Count(), 4);
    DCMClass* read = nullptr;
    int generic = 0;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      if (auto* c = dynamic_cast<DCMClass*>(e->GetEnt()))
        read = c;
      else if (e->GetEnt()->StoredKind() == EntKind::kConstraint)
        ++generic;
    }
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ConstraintCode, 21);
    EXPECT_EQ(read->ParamB, 0.5);
    ASSERT_NE(read->FeatureRefB, nullptr);
    EXPECT_EQ(read->FeatureRefB->TopoId, 77);
    EXPECT_EQ(read->FeatureRefA, nullptr);
    EntData* first = nullptr;
    EntData* second = nullptr;
    ASSERT_TRUE(LINK_GetPLink(read->Links, LINK_CONSTRAINTS, 1, &first));
    ASSERT_TRUE(LINK_GetPLink(read->Links, LINK_CONSTRAINTS, 2, &second));
    EXPECT_EQ(first->Header.Kind, EntKind::kLine);
    // A y of 1 belongs to the second line, so the links point at the right lines in the right
    // order and not merely at two lines.
    EXPECT_EQ(second->Pts[0].y, 1.0);
    EXPECT_EQ(generic, 1);
  }
}

class LaterHatch : public EntData {
 public:
  LaterHatch() { Header.SetKind(EntKind::kHatch); }
  // Framed like the later hot-button record, with nine doubles after the version instead of twenty
  // whole numbers.
  short SaveData(ModelStream* stream, short mode, short) override {
    const long field = ModelWriteLengthBegin(stream, mode);
    ModelWriteShort(stream, mode, 2);
    for (int i = 0; i < 9; ++i) ModelWriteDouble(stream, mode, i);
    ModelWriteLengthEnd(stream, mode, field);
    return kEntKeep;
  }
};

// A hatch comes back with its pattern and its links to the boundary, and
// makes its lines again from them; a record of a later version is kept as
// it was.
TEST_F(NativeFileTest, HatchesComeBackLinkedToTheirBoundary) {
  for (short type : {kBinaryType, kTextType}) {
    SCOPED_TRACE(type);
    gEntList->DeleteAll();
    HatchData data;
    data.SetName("Iron");
    data.Layers.emplace_back();
    data.Layers.back().Angle = 45;
    auto* hatch = new HatchClass(data);
    hatch->Header.SubType = HatchClass::kSubtypeLinked;
    const Pt3D c[4] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
    for (int i = 0; i < 4; ++i) {
      LineClass* side = LineClass::ConstructEmpty();
      // The remainder closes the square: side 3 runs from corner 3 to corner (3 + 1) % 4 = 0.
      const Pt3D ends[2] = {c[i], c[(i + 1) % 4]};
      side->AssignPoints(ends, 2);
      gEntList->Append(side);
      hatch->AddBoundary(side);
    }
    gEntList->Append(hatch);
    gEntList->Append(new LaterHatch);
    ASSERT_TRUE(hatch->Regenerate());
    // Kept as a plain number before the list is emptied, since the hatch itself is not used after
    // that. It must be above zero, or the comparison at the end would also hold for a hatch that
    // drew nothing.
    const int lines = hatch->NumDispPts;
    ASSERT_GT(lines, 0);
    ASSERT_EQ(FILE_SaveFile(Spec("hatch"), type, kWholeModel), 1);

    gEntList->DeleteAll();
    FileSpec spec = Spec("hatch");
    ASSERT_EQ(FILE_OpenFile(spec, type, kOpenImport), 1);
    // Four sides, the hatch and the record of the later version.
    ASSERT_EQ(Count(), 6);
    HatchClass* read = nullptr;
    int kept = 0;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      if (auto* h = dynamic_cast<HatchClass*>(e->GetEnt())) read = h;
      else if (e->GetEnt()->StoredKind() == EntKind::kHatch) ++kept;
    }
    EXPECT_EQ(kept, 1);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetPatternName(), "Iron");
    std::vector<EntData*> boundary;
    ASSERT_TRUE(read->CollectBoundaries(&boundary));
    EXPECT_EQ(boundary.size(), 4u);
    // Builds the lines again from the boundary found through the links. The same number as before
    // the save shows that pattern, angle and boundary all arrived.
    read->BuildDisplayPoints(2, 0, 0);
    EXPECT_EQ(read->NumDispPts, lines);
  }
}

// Lights travel through the model file with their settings; a light record
// whose shape the light class does not read is kept as it was.
TEST_F(NativeFileTest, LightsRoundTripAndUnreadShapesAreKept) {
  struct Case {
    const char* name;
    short type;
  };
  const Case cases[] = {{"lights binary", kBinaryType}, {"lights text", kTextType}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gEntList->DeleteAll();
    auto* spot = new LightClass(LightKind::kSpot, {0, 0, 10}, {0, 1, -1}, 0.6);
    spot->Block.ConeAngle = 25;
    spot->Block.ProjectorFile = "Beam.bmp";
    spot->SetColor(10, 20, 30);
    gEntList->Append(spot);
    EntData* shaped = AddEntity(EntKind::kLight);  // class data the light class does not take
    // The subtype is set after the entity is already in the list but before the save, so the file
    // holds a light record of a shape that is kept generic.
    shaped->Header.SubType = LightKind::kArea;
    ASSERT_EQ(FILE_SaveFile(Spec(c.name), c.type, kWholeModel), 1);

    gEntList->DeleteAll();
    FileSpec spec = Spec(c.name);
    ASSERT_EQ(FILE_OpenFile(spec, c.type, kOpenImport), 1);
    ASSERT_EQ(Count(), 2);
    auto* loaded = dynamic_cast<LightClass*>(gEntList->FirstEntity());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Kind(), LightKind::kSpot);
    EXPECT_DOUBLE_EQ(loaded->Block.ConeAngle, 25);
    EXPECT_DOUBLE_EQ(loaded->Block.Intensity, 0.6);
    EXPECT_EQ(loaded->Block.ProjectorFile, "Beam.bmp");
    EXPECT_EQ(loaded->GetColor(), (RGBColor{10, 20, 30}));
    ASSERT_EQ(loaded->NumDefPts, 2);
    EXPECT_DOUBLE_EQ(loaded->Pts[0].z, 10);
    EXPECT_EQ(dynamic_cast<LightClass*>(gEntList->LastEntity()), nullptr);
    EXPECT_EQ(gEntList->LastEntity()->StoredKind(), EntKind::kLight);
  }
}

// Whether a process keeps a pen-style table must not change the file: a
// model saved without one opens where one is kept, and the other way round.
TEST_F(NativeFileTest, FilesReadAlikeWithAndWithoutAPenStyleTable) {
  PenStyles styles(Path("PenStyles.ini"));
  // Each case gives the table in force while saving and the one while opening, with null for none.
  // Every pair has the table on exactly one side, in both forms.
  const struct {
    const char* name;
    short type;
    PenStyles *onSave, *onOpen;
  } cases[] = {
      {"without binary", kBinaryType, nullptr, &styles}, {"with binary", kBinaryType, &styles, nullptr},
      {"without text", kTextType, nullptr, &styles},     {"with text", kTextType, &styles, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearDocument();
    MakeDocument();
    gPenStyles = c.onSave;
    ASSERT_EQ(FILE_SaveFile(Spec(c.name), c.type, kWholeModel), 1);
    ClearDocument();
    gPenStyles = c.onOpen;
    FileSpec spec = Spec(c.name);
    EXPECT_EQ(FILE_OpenFile(spec, c.type, kOpenImport), 1);
    EXPECT_EQ(Count(), 2);
    // The table is a local object, so the global pointer must not outlive it. Clearing it here
    // also lets the next pass build its document without a table.
    gPenStyles = nullptr;
  }
}

namespace {

TEST_F(NativeFileTest, AnImportPurgesTheDeletedEntitiesItReadAndNothingBefore) {
  AddEntity(EntKind::kUnclassed, "live in file");
  AddEntity(EntKind::kUnclassed, "deleted in file")->Header.Deleted = 2;
  ASSERT_EQ(FILE_SaveFile(Spec("with-deleted"), kBinaryType, kWholeModel), 1);
  ClearDocument();

  EntData* earlier = AddEntity(EntKind::kUnclassed, "earlier");
  earlier->Header.Deleted = 2;  // undo of this document may still revive it
  FileSpec spec = Spec("with-deleted");
  ASSERT_EQ(FILE_OpenFile(spec, kBinaryType, kOpenImport), 1);
  ASSERT_EQ(gEntList->FirstEntity(), earlier) << "what was there before the load stays";
  EXPECT_EQ(earlier->Header.Deleted, 2);
  int deletedLoaded = 0;
  // Starts behind the earlier entity, whose own mark would otherwise be counted.
  for (EntListElement* e = gEntList->NextAfter(earlier); e; e = e->Next()) deletedLoaded += e->GetEnt()->Header.Deleted ? 1 : 0;
  EXPECT_EQ(deletedLoaded, 0) << "the loaded part holds no deleted entity";
  // Count includes entities marked as deleted: the earlier one is marked and still makes up half
  // of the 2.
  EXPECT_EQ(Count(), 2) << "the earlier entity and the one live entity of the file";
}

}  // namespace

namespace {

// The page setup and the PDF options come back into the current window's
// data; a page setup of a later version ends the tables but keeps the model.
short WriteLaterPageSetup(ModelStream* stream, const ModelSectionWrite& c) {
  // The version comes first, so a reader that knows only another version can tell before it takes
  // in any values.
  ModelWriteShort(stream, c.kind, 2);
  ModelWriteDouble(stream, c.kind, 8.5);
  ModelWriteShort(stream, c.kind, 1234);  // no length: nothing after can be found
  return 1;
}

// Variable records as another writer leaves them in the variables block.
short WriteTwoVariables(ModelStream* stream, const ModelSectionWrite& c) {
  // The number of records goes ahead of them and has to match the names in the loop below.
  ModelWriteShort(stream, c.kind, 2);
  Equation record;
  for (const char* name : {"D1", "Width"}) {
    record.name = name;
    record.dimensionId = 1;
    WriteEquationRecord(stream, c.kind, record);
  }
  return 1;
}

TEST_F(NativeFileTest, VariableRecordsOfAFileAreReadThroughWithoutChangingTheVariables) {
  for (short type : {kBinaryType, kTextType}) {
    SCOPED_TRACE(type);
    ClearDocument();
    MakeDocument();
    // Replaces the writing half alone; the reading half stays the one already installed, so the
    // file is read by the normal code.
    ModelSetSectionHandler(ModelSection::Variables,
                           {WriteTwoVariables, ModelGetSectionHandler(ModelSection::Variables).read});
    ASSERT_EQ(FILE_SaveFile(Spec("variables"), type, kWholeModel), 1);
    // Done before the file is read, so the replaced writer cannot reach later saves.
    ModelResetSectionHandlers();
    ClearDocument();
    EquationList variables;
    // An empty list stands in for the document's variables while the file is read. It must still
    // be empty afterwards, while the entities behind the variables block have loaded; the pointer
    // is then cleared because the list is local to this pass.
    gVarList = &variables;
    FileSpec spec = Spec("variables");
    EXPECT_EQ(FILE_ReadModel(&spec, type, kOpenNewDocument), 1);
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(variables.Count(), 0);
    gVarList = nullptr;
  }
}

TEST_F(NativeFileTest, WindowDataComesBackAndALaterPageSetupKeepsTheModel) {
  for (short type : {kBinaryType, kTextType}) {
    SCOPED_TRACE(type);
    ClearDocument();
    MakeDocument();
    WindowModelData saved;
    saved.pageSetup.SetScale(48);
    saved.pageSetup.SetWidth(17);
    saved.pdf.index = 3;
    saved.pdf.pageSets = {ShortSet{1, 4}};
    SetCurrentWindowData(&saved);
    ASSERT_EQ(FILE_SaveFile(Spec("window"), type, kWholeModel), 1);
    ClearDocument();
    // A fresh object, so the values checked below can only have come from the file and not from
    // the data that was saved.
    WindowModelData opened;
    SetCurrentWindowData(&opened);
    FileSpec spec = Spec("window");
    ASSERT_EQ(FILE_ReadModel(&spec, type, kOpenNewDocument), 1);
    EXPECT_DOUBLE_EQ(opened.pageSetup.GetScale(), 48);
    EXPECT_DOUBLE_EQ(opened.pageSetup.GetWidth(false), 17);
    EXPECT_EQ(opened.pdf.index, 3);
    EXPECT_EQ(opened.pdf.pageSets, saved.pdf.pageSets);

    // The document saved here is the one just read back. Only its page setup is written by the
    // replacement, with no length to skip by.
    ModelSetSectionHandler(ModelSection::PageSetup,
                           {WriteLaterPageSetup, ModelGetSectionHandler(ModelSection::PageSetup).read});
    ASSERT_EQ(FILE_SaveFile(Spec("later"), type, kWholeModel), 1);
    ModelResetSectionHandlers();
    ClearDocument();
    WindowModelData later;
    SetCurrentWindowData(&later);
    zoltest::LogCapture log;
    FileSpec laterSpec = Spec("later");
    EXPECT_EQ(FILE_ReadModel(&laterSpec, type, kOpenNewDocument), 1);
    EXPECT_EQ(Count(), 2) << "the entities stay";
    // A new window starts at scale 1, while the earlier page setup had 48, so a value carried over
    // from either would be noticed.
    EXPECT_DOUBLE_EQ(later.pageSetup.GetScale(), 1) << "the window keeps its page setup";
    bool told = false;
    for (const std::string& line : log.Lines()) told = told || line.find("page setup of the file is of another") != std::string::npos;
    EXPECT_TRUE(told);
    // The window data are local to this pass, so the current pointer is cleared before they go.
    SetCurrentWindowData(nullptr);
  }
}

}  // namespace

namespace {

// The window view comes back with the document: the view it showed, found
// again among the listed ones, in the box it showed.
TEST_F(NativeFileTest, TheWindowViewComesBackInBothForms) {
  // The view to save: its subtype, and the name of a user view, or null for a standard one.
  struct Case {
    const char* what;
    short subtype;
    const char* userView;
  } cases[] = {{"a standard view", 5, nullptr}, {"a user view", ViewData::kUserView, "Detail"}};
  for (short type : {kBinaryType, kTextType}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (type == kTextType ? " in text" : " in binary"));
      ClearDocument();
      MakeDocument();
      ViewClass window;
      // The window that opens the file gets the same 400 by 400 screen. With another shape the
      // same box could give different window limits.
      window.SetScreenRect(0, 400, 0, 400);
      gWinView = &window;
      CreateStandardViews(0);
      if (c.userView) {
        // A user view is made in three steps: go to standard view 4, store it under the name, then
        // switch to it by that name. The last step makes the window show the stored view and not
        // just the standard view it came from.
        ASSERT_EQ(SwitchView(1, 4, nullptr), 4);
        StoreView(window, c.userView);
        ASSERT_EQ(SwitchView(2, 0, c.userView), ViewData::kUserView);
      } else {
        ASSERT_EQ(SwitchView(1, c.subtype, nullptr), c.subtype);
      }
      // Frames a box 40 by 40 by 2 that is not centred on the origin, so the window limits differ
      // from what switching to the view alone would give.
      ASSERT_TRUE(window.SetWindowFromBox(2, 3, -1, 42, 43, 1));
      ASSERT_EQ(FILE_SaveFile(Spec("view"), type, kWholeModel), 1);

      ClearDocument();
      ViewClass opened;
      opened.SetScreenRect(0, 400, 0, 400);
      gWinView = &opened;
      CreateStandardViews(0);
      FileSpec spec = Spec("view");
      ASSERT_EQ(FILE_ReadModel(&spec, type, kOpenNewDocument), 1);
      EXPECT_EQ(opened.subType, c.subtype);
      EXPECT_EQ(opened.name, window.name);
      for (const auto& [got, want] : {std::pair{opened.eye, window.eye}, std::pair{opened.up, window.up}}) {
        EXPECT_NEAR(got.x, want.x, 1e-9);
        EXPECT_NEAR(got.y, want.y, 1e-9);
        EXPECT_NEAR(got.z, want.z, 1e-9);
      }
      EXPECT_NEAR(opened.windowMin.x, window.windowMin.x, 1e-9);
      EXPECT_NEAR(opened.windowMin.y, window.windowMin.y, 1e-9);
      EXPECT_NEAR(opened.windowMax.x, window.windowMax.x, 1e-9);
      EXPECT_NEAR(opened.windowMax.y, window.windowMax.y, 1e-9);
      // MakeDocument brings one user view and the user case adds "Detail". A view added a second
      // time on loading, instead of being found in the list, would raise the count.
      EXPECT_EQ(CountUserViews(), c.userView ? 2 : 1);
      gWinView = nullptr;
    }
  }
}

}  // namespace

namespace {

// A dashed line saved by one installation and opened by another whose
// "cadd.lin" lists its pattern at another place keeps its dashes.
TEST_F(NativeFileTest, DashedLinesKeepTheirPatternAcrossPatternTables) {
  const std::string lin = Path("cadd.lin");
  for (const NativeFileForm form : {NativeFileForm{kBinaryType, "binary"}, NativeFileForm{kTextType, "text"}}) {
    SCOPED_TRACE(form.name);
    ClearDocument();
    // Two lines describe one pattern: name with sample, then its lengths. Pens refer to patterns
    // by place, counted from 1, so Dashed is 1 and Center is 2.
    zoltest::WriteFile(lin, "Dashed,__ __\nA,0.25,-0.125\nCenter,____ _\nA,0.75,-0.125,0.125,-0.125\n");
    LinePattern::Load(lin);
    MakeDocument();
    gEntList->Head()->GetEnt()->Header.Pen.Pattern = 2;
    gEntList->Head()->Next()->GetEnt()->Header.Pen.Pattern = 1;
    ASSERT_EQ(FILE_SaveFile(Spec("dashed"), form.type, kWholeModel), 1);
    ClearDocument();
    // In the second table Dotted takes place 1 and Dashed is absent. A file that carried the
    // number alone would turn the dashed line into a dotted one.
    zoltest::WriteFile(lin, "Dotted,. . .\nA,0,-0.1\nCenter,____ _\nA,0.75,-0.125,0.125,-0.125\n");
    LinePattern::Load(lin);
    FileSpec spec = Spec("dashed");
    zoltest::LogCapture log;
    ASSERT_EQ(FILE_OpenFile(spec, form.type, kOpenImport), 1) << ::testing::PrintToString(log.Lines());
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(gEntList->Head()->GetEnt()->Header.Pen.GetPattern(), 2) << "Center stays at 2";
    const std::uint8_t dashed = gEntList->Head()->Next()->GetEnt()->Header.Pen.GetPattern();
    // With places 1 and 2 taken, the pattern read from the file goes to the end. The second pass
    // expects 3 again, which holds because loading the file starts the table anew.
    ASSERT_EQ(dashed, 3) << "Dashed joins the table";
    // The first slot holds the number of lengths and the lengths follow, hence one element more
    // than the maximum. For Dashed at scale 1 that is 2, then 0.25.
    double dashes[LinePattern::kMaxDashes + 1];
    LinePattern::GetDashes(dashed, 1.0, dashes);
    EXPECT_EQ(dashes[0], 2);
    EXPECT_DOUBLE_EQ(dashes[1], 0.25);
  }
  // The table is shared by the whole process, so it is released here and not left for later tests.
  LinePattern::Free();
}

}  // namespace
