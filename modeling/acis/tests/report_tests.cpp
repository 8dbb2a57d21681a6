#include <gtest/gtest.h>

#include <string>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "acis_fixture.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/Topology.h"
#include "testing/log_capture.h"

namespace {

// While the failure box is up, a redraw rebuilds the same feature and fails
// again: the box is a warning record of the log, so an appender plays the redraw.
struct ShownState {
  int boxes = 0;
  int regenerate = -1;
  int hidden = -1;
};

class FailAgainWhileShown : public Log::IAppender {
 public:
  FailAgainWhileShown(const kern::Outcome& outcome, EntData* entity, ShownState& state)
      : outcome_(outcome), entity_(entity), state_(state) {}
  void SetLevel(int) override {}
  void Append(Log::IFormatter&, const Log::Record& record) override {
    if (record.text.find("message box") == std::string::npos) return;
    ++state_.boxes;
    state_.regenerate = globals->RegenerateEnabled;
    state_.hidden = entity_->Header.Member;
    AcisReportOutcome(outcome_, entity_, nullptr);
  }

 private:
  kern::Outcome outcome_;
  EntData* entity_;
  ShownState& state_;
};

class Report : public acistest::AcisTest {
 protected:
  // A solid whose failing edge was made by the feature solid "Boss".
  void SetUp() override {
    AcisTest::SetUp();
    solid_.SetName("Shell1");
    feature_.SetName("Boss");
    ReplaceAcisEntity(&solid_, Box(), 0);
    const kern::Ref edge = kern::Edges(*solid_.data.body)[3];
    feature_.data.idsA.push_back(GetTopologyId(edge));
    LINK_AddLink(&feature_, &solid_, 1, 1, 1);
    failure_ = kern::Fail(kern::err::AlgorithmError, {}, edge);
  }
  void TearDown() override {
    LINK_RemoveLinks(&solid_, false, false);
    LINK_RemoveLinks(&feature_, false, false);
    AcisTest::TearDown();
  }

  SolidClass solid_, feature_;
  kern::Outcome failure_;
};

TEST_F(Report, TwoFailuresOfOneFeatureGiveOneReportAndRestoreTheSwitch) {
  globals->RegenerateEnabled = 0;
  ShownState shown;
  auto* sink = new Log::Sink(new FailAgainWhileShown(failure_, &solid_, shown), new Log::LineFormatter);
  Log::Manager::Instance()->AddAppender(sink);
  zoltest::LogCapture log(Log::Level::Warning);
  AcisReportOutcome(failure_, &solid_, nullptr);
  Log::Manager::Instance()->RemoveAppender(sink);

  EXPECT_EQ(shown.boxes, 1);
  EXPECT_EQ(shown.regenerate, 0);
  EXPECT_EQ(shown.hidden, 1);
  EXPECT_EQ(globals->RegenerateEnabled, 0);
  EXPECT_EQ(solid_.Header.Member, 0);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find(".\nShell1: "), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find(" Boss"), std::string::npos) << log.Lines()[0];
  globals->RegenerateEnabled = 1;
}

TEST_F(Report, NamesNoFeatureWithoutOneAndNothingWhileSilenced) {
  zoltest::LogCapture log(Log::Level::Warning);
  AcisReportOutcome(kern::Fail(kern::err::Failed), &solid_, "Blend failed");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("Blend failed\nShell1"), std::string::npos) << "the name on a line of its own";
  EXPECT_EQ(log.Lines()[0].find("Boss"), std::string::npos);
  EXPECT_EQ(globals->RegenerateEnabled, 1);

  AcisSetErrorReporting(0);
  AcisReportOutcome(failure_, &solid_, nullptr);
  AcisSetErrorReporting(1);
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace

namespace {

TEST_F(Report, ASuccessHandedToAFailureRoadIsToldAsAFailure) {
  zoltest::LogCapture log(Log::Level::Warning);
  AcisReportOutcome(kern::Outcome{}, &solid_, nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].find(kern::ErrorText(kern::err::Success)), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find(kern::ErrorText(kern::err::Failed)), std::string::npos) << log.Lines()[0];
}

}  // namespace

namespace {

// One open that fails on many items says so once, each failure with its count.
TEST_F(Report, FailuresWhileGatheringAreToldInOneBoxWhenTheOutermostEnds) {
  zoltest::LogCapture log(Log::Level::Warning);
  {
    AcisReportGathering outer;
    {
      AcisReportGathering inner;
      for (int i = 0; i < 7; ++i) AcisReportOutcome(kern::Fail(kern::err::BadArgument, "The wire is not flat."), nullptr, nullptr);
    }
    AcisReportOutcome(kern::Fail(kern::err::Failed), &solid_, "Blend failed");
    EXPECT_TRUE(log.Lines().empty()) << "nothing is shown while the gathering lives";
  }
  ASSERT_EQ(log.Lines().size(), 1u);
  const std::string& box = log.Lines()[0];
  EXPECT_NE(box.find("7 \xC3\x97 " + kern::ErrorText(kern::err::BadArgument) + " (The wire is not flat.)"), std::string::npos) << box;
  EXPECT_NE(box.find("Blend failed\nShell1"), std::string::npos) << box;
  { AcisReportGathering nothing; }
  EXPECT_EQ(log.Lines().size(), 1u) << "a gathering without failures shows nothing";
}

}  // namespace

namespace {

// A kernel reason too long for the report's room gives way after a whole word
// (or a whole character where it has no spaces), so that the bracket closes and
// the solid's name and feature stay whole.
TEST_F(Report, ALongReasonIsCutToFitAndTheNameStaysWhole) {
  std::string words, accents;
  for (int i = 0; i < 40; ++i) words += "na\xC3\xAFve ";
  for (int i = 0; i < 200; ++i) accents += "\xC3\xA9";
  for (const std::string& reason : {words, accents}) {
    zoltest::LogCapture log(Log::Level::Warning);
    AcisReportOutcome(kern::Fail(kern::err::AlgorithmError, reason, failure_.culprit), &solid_, nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0];
    const std::size_t open = line.find(" (na"), open2 = line.find(" (\xC3\xA9");
    const std::size_t from = std::min(open, open2) + 2;
    const std::size_t cut = line.find("\xE2\x80\xA6)\nShell1: ");
    ASSERT_NE(cut, std::string::npos) << line;
    const std::string kept = line.substr(from, cut - from);
    EXPECT_EQ(reason.compare(0, kept.size(), kept), 0) << "the reason's start is kept as it is";
    EXPECT_TRUE(reason[kept.size()] == ' ' || (static_cast<unsigned char>(reason[kept.size()]) & 0xC0) != 0x80)
        << "cut at a word or a whole character: " << kept;
    EXPECT_NE(line.find(" Boss", cut), std::string::npos) << line;
    const std::size_t start = line.find(kern::ErrorText(kern::err::AlgorithmError));
    ASSERT_NE(start, std::string::npos) << line;
    EXPECT_LE(line.size() - start, 255u) << line;
  }
}

// A note told with the kernel's reason keeps its own text whole and cuts
// the reason to the box's room, closing its bracket.
TEST_F(Report, ANoteKeepsItsTextWholeAndCutsItsReason) {
  const std::string note(150, 'n');
  std::string reason;
  for (int i = 0; i < 40; ++i) reason += "reason ";
  zoltest::LogCapture log(Log::Level::Warning);
  AcisReportWithReason(note.c_str(), reason);
  ASSERT_EQ(log.Lines().size(), 1u);
  const std::string& line = log.Lines()[0];
  const std::size_t start = line.find(note + " (reason");
  ASSERT_NE(start, std::string::npos) << line;
  const std::size_t cut = line.find("reason\xE2\x80\xA6)", start);
  ASSERT_NE(cut, std::string::npos) << line;
  EXPECT_LE(line.size() - start, 255u) << line;
  zoltest::LogCapture quiet(Log::Level::Warning);
  AcisReportWithReason(note.c_str(), "short");
  ASSERT_EQ(quiet.Lines().size(), 1u);
  EXPECT_NE(quiet.Lines()[0].find(note + " (short)"), std::string::npos) << quiet.Lines()[0];
}

}  // namespace
