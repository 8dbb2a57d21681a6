#pragma once
// Imports damaged copies of a reader's seed files into an empty document
// each, as a user's File > Open or File > Import would, and judges each
// against what the undamaged seed brought in (testing/mutants.h). A
// failure names the mutant's file, kind and seed, so that a case can be
// made of it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/document/FileOpenDispatcher.h"
#include "base/tests/staged_strings.h"
#include "files/filters/tests/drawing_exchange_fixture.h"
#include "testing/mutants.h"

class MutationTest : public DrawingExchangeTest {
 protected:
  void SetUp() override {
    DrawingExchangeTest::SetUp();
    strings_ = std::make_unique<StagedStrings>();
    ASSERT_TRUE(strings_->Loaded());
  }
  void TearDown() override {
    strings_.reset();
    DrawingExchangeTest::TearDown();
  }

  using Importer = std::function<void(FileSpec&)>;

  // The dispatcher's import of the file type into the current document.
  static Importer ImportAsType(short type) {
    return [type](FileSpec& file) { FILE_OpenFile(file, type, 102); };
  }

  // The bytes as file name imported into an emptied document: the live
  // top-level entities of each kind that came in (a group counts as one, as
  // the record that made it), and the boxes shown.
  zoltest::ImportOutcome ImportBytes(const std::string& name, const std::string& bytes, const Importer& import) {
    ClearDocument();
    boxes.clear();
    {
      std::ofstream out(dir + name, std::ios::binary | std::ios::trunc);
      out << bytes;
    }
    FileSpec file = Spec(name);
    import(file);
    zoltest::ImportOutcome outcome;
    if (gEntList)
      for (EntListElement* e = gEntList->Head(); e; e = e->Next())
        if (!e->GetEnt()->Header.Deleted && (countMembers_ || e->GetEnt()->Header.Member == 0))
          ++outcome.byKind["kind " + std::to_string(e->GetEnt()->Header.Kind)];
    // The note naming the import's log file tells nothing of the file.
    for (const std::string& box : boxes)
      if (box.rfind("The log of this run was written to", 0) != 0) outcome.boxes.push_back(box);
    return outcome;
  }

  // Imports every seed whole, then each mutant (the made ones after the
  // kept cases), and fails for each whose outcome is unsound.
  // otherFile: whether a mutant is a file as sound as its seed, of other
  // content, that no reader can tell from one written so; it is imported
  // and not judged.
  using OtherFile = std::function<bool(const std::string& seed, const zoltest::Mutant&)>;
  // The seeds of mutants known to lose more than their boxes count, which
  // the reader cannot tell yet: each is told, and one that passes fails the
  // test until it leaves the list.
  void KnownShort(std::set<std::uint32_t> seeds) { knownShort_ = std::move(seeds); }
  // Members of groups count too: for a reader that places its file as one group.
  void CountMembers() { countMembers_ = true; }
  // A cut copy of a file brings what came before the cut: the cut copies of
  // each seed are judged against one another and against the seed less its
  // last byte (zoltest::CutsVerdict). Off for a format whose entities need
  // what its file holds after them.
  void CutsNotKept() { cutsKept_ = false; }

  void CheckMutants(const zoltest::SeedFiles& seeds, const std::vector<zoltest::Mutant>& mutants,
                    const Importer& import, const zoltest::LeftOutCount& leftOut = zoltest::LeftOutAfterColon,
                    const OtherFile& otherFile = nullptr) {
    std::map<std::string, zoltest::ImportOutcome> whole;
    std::map<std::string, std::string> bytesOf;
    int came = 0;
    for (const auto& [name, bytes] : seeds) {
      whole[name] = ImportBytes(name, bytes, import);
      bytesOf[name] = bytes;
      came += whole[name].Total();
    }
    ASSERT_GT(came, 0) << "no seed came in: the mutants would test nothing";
    std::map<std::string, std::vector<std::pair<std::size_t, int>>> cuts;
    for (const zoltest::Mutant& m : mutants) {
      const auto seed = whole.find(m.seedName);
      ASSERT_NE(seed, whole.end()) << m.seedName;
      const zoltest::ImportOutcome got = ImportBytes(m.seedName, m.bytes, import);
      if (m.kind == zoltest::MutantKind::kCut) cuts[m.seedName].emplace_back(m.bytes.size(), got.Total());
      if (otherFile && otherFile(bytesOf[m.seedName], m)) continue;
      const std::string verdict = zoltest::MutantVerdict(seed->second, got, leftOut);
      if (knownShort_.count(m.seed)) {
        if (verdict.empty()) ADD_FAILURE() << m.Describe() << ": passes now; take its seed out of the known list";
        else std::printf("known: %s: %s\n", m.Describe().c_str(), verdict.substr(0, verdict.find('\n')).c_str());
        continue;
      }
      if (verdict.empty()) continue;
      ADD_FAILURE() << m.Describe() << ": " << verdict;
      // ZOL_MUTANT_KEEP names a folder that keeps the failing mutants' bytes.
      if (const char* keep = std::getenv("ZOL_MUTANT_KEEP"))
        std::ofstream(std::string(keep) + "/" + std::to_string(m.seed) + "-" + m.seedName, std::ios::binary) << m.bytes;
    }
    if (!cutsKept_) return;
    for (const auto& [name, bytes] : seeds) {
      if (bytes.size() <= 2 * zoltest::kLastBytes) continue;
      const int lastByte = ImportBytes(name, bytes.substr(0, bytes.size() - 1), import).Total();
      const int lastBytes = ImportBytes(name, bytes.substr(0, bytes.size() - zoltest::kLastBytes), import).Total();
      const std::string verdict = zoltest::CutsVerdict(cuts[name], whole[name].Total(), lastByte, lastBytes);
      if (!verdict.empty()) ADD_FAILURE() << name << ", cut: " << verdict;
    }
  }

 private:
  std::unique_ptr<StagedStrings> strings_;
  std::set<std::uint32_t> knownShort_;
  bool countMembers_ = false;
  bool cutsKept_ = true;
};
