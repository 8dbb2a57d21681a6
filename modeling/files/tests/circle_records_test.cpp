// Circles and arcs through the native file in both forms: each subtype
// comes back with its points and derived data; a circle record of an
// unknown version is passed over by its length and the records after it
// still load.
#include <string>
#include <vector>

#include "base/document/FileOpenDispatcher.h"
#include "base/document/FileSaveDispatcher.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/LineClass.h"
#include "files/NativeModel.h"
#include "native_fixture.h"
#include "testing/ModelSaveTypes.h"

namespace {

struct Form {
  short type;
  const char* name;
};
const Form kForms[] = {{kBinaryType, "binary"}, {kTextType, "text"}};

// A circle whose record claims a version this build does not know.
class LaterCircle : public CircleClass {
 public:
  short SaveData(ModelStream* stream, short mode, short) override {
    const long field = ModelWriteLengthBegin(stream, mode);
    ModelWriteShort(stream, mode, 3);
    ModelWriteSectionBegin(stream, mode, "Circle");
    for (int i = 0; i < 12; ++i) ModelWriteDouble(stream, mode, 1e300);
    ModelWriteSectionEnd(stream, mode);
    ModelWriteLengthEnd(stream, mode, field);
    return kEntKeep;
  }
};

class CircleFileTest : public NativeFileTest {
 protected:
  CircleClass* Add(std::uint8_t subType, std::vector<Pt3D> points, double angle = 360) {
    auto* c = new CircleClass;
    c->Header.SetSubType(subType);
    c->SetAngle(angle);
    c->AssignPoints(points.data(), static_cast<int>(points.size()));
    c->Regenerate();
    gEntList->Append(c);
    return c;
  }
  std::vector<EntData*> Reload(const Form& form, const std::string& file) {
    EXPECT_EQ(FILE_SaveFile(Spec(file), form.type, kWholeModel), 1);
    gEntList->DeleteAll();
    FileSpec spec = Spec(file);
    EXPECT_EQ(FILE_OpenFile(spec, form.type, kOpenImport), 1);
    std::vector<EntData*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) out.push_back(e->GetEnt());
    return out;
  }
};

TEST_F(CircleFileTest, EverySubtypeComesBackInBothForms) {
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.name);
    gEntList->DeleteAll();
    std::vector<CircleData> written;
    std::vector<std::uint8_t> subTypes;
    std::vector<int> counts;
    auto keep = [&](CircleClass* c) {
      written.push_back(c->GetCircleData());
      subTypes.push_back(c->Header.SubType);
      counts.push_back(c->NumDefPts);
    };
    keep(Add(2, {{1.0 / 3, 2, 3}, {4, 2, 3}}));
    keep(Add(3, {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}}));
    keep(Add(4, {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}}));
    keep(Add(5, {{0, 0, 0}, {0, 2, 0}}, 37.5));
    keep(Add(6, {{0, 0, 0}, {0, -1, 0}, {1, 1, 0}}));
    keep(Add(7, {{-1, 3, 0}, {3, 3, 0}}));
    keep(Add(8, {{1, 0, 0}, {0, -1, 0}, {0, 1, 0}}));
    keep(Add(9, {{0, 0, 5}, {2, 0, 5}, {0, 2, 5}}));
    keep(Add(10, {{1, 0, 0}, {1, 1, 0}, {-1, 0, 0}}));
    const std::vector<EntData*> loaded = Reload(form, form.name);
    ASSERT_EQ(loaded.size(), written.size());
    for (std::size_t i = 0; i < loaded.size(); ++i) {
      SCOPED_TRACE(i);
      auto* c = dynamic_cast<CircleClass*>(loaded[i]);
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->Header.SubType, subTypes[i]);
      EXPECT_EQ(c->NumDefPts, counts[i]);
      const CircleData& d = c->GetCircleData();
      EXPECT_DOUBLE_EQ(d.Angle, written[i].Angle);
      EXPECT_DOUBLE_EQ(d.Radius, written[i].Radius);
      EXPECT_DOUBLE_EQ(d.Center.x, written[i].Center.x);
      EXPECT_DOUBLE_EQ(d.Center.z, written[i].Center.z);
      EXPECT_DOUBLE_EQ(d.Normal.z, written[i].Normal.z);
      EXPECT_DOUBLE_EQ(d.StartAngle, written[i].StartAngle);
      EXPECT_DOUBLE_EQ(d.EndAngle, written[i].EndAngle);
    }
  }
}

TEST_F(CircleFileTest, AnUnknownRecordVersionIsPassedOver) {
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.name);
    gEntList->DeleteAll();
    Add(2, {{0, 0, 0}, {1, 0, 0}});
    auto* later = new LaterCircle;
    later->Header.SetSubType(2);
    const Pt3D points[2] = {{0, 0, 0}, {2, 0, 0}};
    later->AssignPoints(points, 2);
    gEntList->Append(later);
    Add(2, {{0, 0, 0}, {3, 0, 0}});
    auto* line = LineClass::ConstructFromTwoPoints({0, 0, 0}, {4, 0, 0});
    gEntList->Append(line);
    const std::vector<EntData*> loaded = Reload(form, std::string(form.name) + " later");
    ASSERT_GE(loaded.size(), 3u);
    auto* first = dynamic_cast<CircleClass*>(loaded.front());
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->GetRadius(), 1);
    // The records after the unknown one are read as they were written.
    auto* third = dynamic_cast<CircleClass*>(loaded[loaded.size() - 2]);
    ASSERT_NE(third, nullptr);
    EXPECT_DOUBLE_EQ(third->GetRadius(), 3);
    EXPECT_NE(dynamic_cast<LineClass*>(loaded.back()), nullptr);
  }
}

}  // namespace
