#include "plat/path_request.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "plat/ipc.h"
#include "testing/test_env.h"
#include "path_standin.h"

using namespace plat;
using namespace std::string_literals;

namespace {

// Runs requests against the scripted stand-in, which reports what it got in
// a log file.
class PathRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log_ = zoltest::MakeTempFolder("pathrequest") + "standin.log";
    setenv("STANDIN_LOG", log_.c_str(), 1);
    TearDown();
    // Set again because the TearDown call above, which drops settings left in the environment,
    // also removes STANDIN_LOG.
    setenv("STANDIN_LOG", log_.c_str(), 1);
  }
  void TearDown() override {
    for (const char* v : {"STANDIN_LOG", "STANDIN_ANSWER", "STANDIN_ANSWER_SIZE", "STANDIN_SILENT",
                          "STANDIN_NEVER_CONNECT", "STANDIN_UNTERMINATED"})
      unsetenv(v);
  }
  // Counts the idle calls RequestPath makes while it waits, so a test can tell that the caller was
  // not blocked throughout.
  PathRequestResult Ask(const PathRequestTexts& request, std::string& answer) {
    return RequestPath(ZOL_PATH_STANDIN, request, answer, [this] { ++idles_; });
  }
  // The stand-in's log: the socket's mode and path, then the request bytes.
  std::string Logged() const { return zoltest::ReadFile(log_); }

  std::string log_;
  int idles_ = 0;
};

TEST_F(PathRequestTest, FramesOpenAndSaveRequests) {
  // The mode is one byte without a terminator; the texts after it end in NUL, with the owner in
  // decimal. An open request leaves the proposed name out, so "ignored" is missing from the
  // expected bytes. The literals are split before the owner's digits because "\017" would be read
  // as one octal escape, and the s suffix keeps the embedded NULs.
  struct Case {
    PathRequestTexts request;
    std::string bytes;
  } cases[] = {
      {{'O', "A|*.a|", "", "/home/x/", 17, "ignored"}, "OA|*.a|\0\0/home/x/\0" "17\0"s},
      {{'S', "", "", "", 0, "model.rev"}, "S\0\0\0" "0\0model.rev\0"s},
  };
  setenv("STANDIN_ANSWER", "/tmp/chosen file.pn", 1);
  for (const Case& c : cases) {
    std::string answer;
    ASSERT_EQ(Ask(c.request, answer), PathRequestResult::Answered);
    EXPECT_EQ(answer, "/tmp/chosen file.pn");
    const std::string logged = Logged();
    // The log starts with a line such as "600 /path/of/socket", so the path begins at index 4 and
    // the request begins after the newline. Only the first newline counts, as the request is raw
    // bytes.
    const std::size_t newline = logged.find('\n');
    ASSERT_NE(newline, std::string::npos);
    EXPECT_EQ(logged.substr(newline + 1), c.bytes);
    EXPECT_EQ(logged.substr(0, 4), "600 ") << "the socket is the owner's alone";
    const std::string socket = logged.substr(4, newline - 4);
    EXPECT_EQ(socket.rfind(RuntimeFolder(), 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(socket)) << "the socket goes with its request";

    PathRequestTexts decoded;
    ASSERT_TRUE(DecodePathRequest(c.bytes.data(), c.bytes.size(), decoded));
    EXPECT_EQ(decoded.initialFolder, c.request.initialFolder);
    EXPECT_EQ(decoded.owner, c.request.owner);
    // The name was not sent for an open request, so it decodes as empty even though the request
    // had one.
    EXPECT_EQ(decoded.proposedName, c.request.mode == 'S' ? c.request.proposedName : "");
  }
  EXPECT_GT(idles_, 0) << "the caller keeps painting while it waits";
}

TEST_F(PathRequestTest, EveryRequestHasItsOwnSocket) {
  std::string answer;
  ASSERT_EQ(Ask({}, answer), PathRequestResult::Answered);
  const std::string first = Logged().substr(0, Logged().find('\n'));
  ASSERT_EQ(Ask({}, answer), PathRequestResult::Answered);
  EXPECT_NE(Logged().substr(0, Logged().find('\n')), first);
}

TEST_F(PathRequestTest, AnswersAndFailures) {
  struct Case {
    const char* answerSize;  // null: answer STANDIN_ANSWER
    bool silent;
    PathRequestResult expected;
  } cases[] = {
      {"0", false, PathRequestResult::Answered},      // cancelled
      {"1023", false, PathRequestResult::Answered},   // the longest the record holds
      {"1024", false, PathRequestResult::Refused},    // one more: refused, not cut
      {"100000", false, PathRequestResult::Refused},
      {nullptr, true, PathRequestResult::NoProgram},  // ended without answering
  };
  for (const Case& c : cases) {
    if (c.answerSize)
      setenv("STANDIN_ANSWER_SIZE", c.answerSize, 1);
    else
      unsetenv("STANDIN_ANSWER_SIZE");
    if (c.silent)
      setenv("STANDIN_SILENT", "1", 1);
    else
      unsetenv("STANDIN_SILENT");
    // Starts non-empty to show that a refusal or a missing answer also clears the caller's string.
    std::string answer = "stale";
    EXPECT_EQ(Ask({}, answer), c.expected) << (c.answerSize ? c.answerSize : "silent");
    // atoi is reached only for Answered rows, and those have a size; the row with a null size
    // expects NoProgram.
    const std::size_t expectedSize =
        c.expected == PathRequestResult::Answered ? static_cast<std::size_t>(std::atoi(c.answerSize)) : 0;
    EXPECT_EQ(answer.size(), expectedSize);
  }
}

// Requests the exchange cannot serve end as a cancel or a refusal, never a
// wait without end or a cut answer.
TEST_F(PathRequestTest, StandInsThatMisbehave) {
  // The last row fills the limit exactly: 1 mode byte, 1994 filter characters, three NULs for the
  // filters and two empty texts, and 2 bytes for the owner "0" with its NUL make 2000.
  struct Case {
    const char* what;
    const char* variable;  // set to "1" for the stand-in
    std::size_t filterSize;
    PathRequestResult expected;
    bool logged;  // the stand-in connected and logged the request
  } cases[] = {
      {"never connects", "STANDIN_NEVER_CONNECT", 10, PathRequestResult::Cancelled, false},
      {"answer without its NUL", "STANDIN_UNTERMINATED", 10, PathRequestResult::Refused, true},
      {"request of 3000 bytes", nullptr, 3000, PathRequestResult::Cancelled, false},
      {"request of exactly 2000 bytes", nullptr, 2000 - 1 - 1 - 1 - 1 - 2, PathRequestResult::Answered, true},
  };
  setenv("STANDIN_ANSWER", "/tmp/chosen.qm6", 1);
  for (const Case& c : cases) {
    std::filesystem::remove(log_);
    if (c.variable) setenv(c.variable, "1", 1);
    PathRequestTexts request;
    request.filters.assign(c.filterSize, 'f');
    std::string answer = "stale";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RequestPath(ZOL_PATH_STANDIN, request, answer, {}, 300), c.expected) << c.what;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8)) << c.what;
    EXPECT_EQ(answer, c.expected == PathRequestResult::Answered ? "/tmp/chosen.qm6" : "") << c.what;
    EXPECT_EQ(std::filesystem::exists(log_), c.logged) << c.what;
    if (c.variable) unsetenv(c.variable);
  }
  // Ties the hand-counted 2000 of the last row to the encoder and its limit: 1994 filter
  // characters plus 6 other bytes.
  EXPECT_EQ(EncodePathRequest([] {
              PathRequestTexts r;
              r.filters.assign(2000 - 6, 'f');
              return r;
            }()).size(),
            kPathRequestBytes);
}

TEST_F(PathRequestTest, AMissingProgramIsReported) {
  std::string answer;
  EXPECT_EQ(RequestPath("/nonexistent/comdialog", {}, answer, {}), PathRequestResult::NoProgram);
}

// A process that is not the started program (here the test itself) finds
// the socket and connects first: it is turned away, and the real program is
// still served.
TEST_F(PathRequestTest, AStrangerIsTurnedAway) {
  setenv("STANDIN_ANSWER", "/tmp/real.pn", 1);
  int stranger = -1;
  bool strangerGotRequest = false;
  std::string answer;
  // The idle callback plays the stranger, as it runs while RequestPath waits. It looks for the
  // socket until it has one of its own, and on later calls only checks whether any request bytes
  // arrived.
  const auto result = RequestPath(ZOL_PATH_STANDIN, {}, answer, [&] {
    if (stranger >= 0) {
      char buffer[64];
      // MSG_DONTWAIT keeps the callback from blocking the request it runs inside. A closed
      // connection gives 0 and no data gives -1, so neither counts as a received request.
      if (::recv(stranger, buffer, sizeof buffer, MSG_DONTWAIT) > 0) strangerGotRequest = true;
      return;
    }
    for (const auto& entry : std::filesystem::directory_iterator(RuntimeFolder())) {
      if (entry.path().filename().string().rfind("pathrequest-", 0) != 0) continue;
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      // The copy stops one byte short of the zeroed array, which leaves the path terminated.
      std::strncpy(address.sun_path, entry.path().c_str(), sizeof address.sun_path - 1);
      stranger = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
      ::connect(stranger, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
  });
  EXPECT_EQ(result, PathRequestResult::Answered);
  EXPECT_EQ(answer, "/tmp/real.pn");
  EXPECT_FALSE(strangerGotRequest);
  if (stranger >= 0) ::close(stranger);
}

TEST(PathRequestDecode, RefusesMalformedMessages) {
  const std::string cases[] = {
      ""s,
      "X\0\0\0" "0\0"s,
      "O\0\0\0" "0"s,           // last text unterminated
      "O\0\0\0" "zz\0"s,        // owner not a number
      "S\0\0\0" "0\0"s,         // save without its name
      "O\0\0\0" "0\0extra\0"s,  // one text too many
  };
  for (const std::string& bytes : cases) {
    PathRequestTexts request;
    EXPECT_FALSE(DecodePathRequest(bytes.data(), bytes.size(), request)) << bytes.size();
  }
}

// The first pattern supplies the extension, and one with a wildcard in it adds none. A name keeps
// an ending that matches any pattern, ignoring case, or another spelling of the same type, such as
// .jpeg for *.jpg or .step for *.stp. Other endings count as part of the name, so "part.pn"
// becomes "part.pn.asc".
TEST(PathRequestSaveName, ABareNameTakesTheChosenTypesExtension) {
  const struct {
    const char* path;
    const char* patterns;
    const char* expected;
  } cases[] = {
      {"/d/part", "*.pn", "/d/part.pn"},
      {"/d/part", "*.asc", "/d/part.asc"},
      {"/d/part.asc", "*.asc", "/d/part.asc"},
      {"/d/part.ASC", "*.asc", "/d/part.ASC"},
      {"/d/part.pn", "*.asc", "/d/part.pn.asc"},
      {"/d/part.x_b", "*.x_t *.x_b", "/d/part.x_b"},
      {"/d/part", "*.jpg;*.jpeg", "/d/part.jpg"},
      {"/d/render2.jpg", "*.jpeg", "/d/render2.jpg"},
      {"/d/render2.JPE", "*.jpeg", "/d/render2.JPE"},
      {"/d/render2.jpeg", "*.jpg", "/d/render2.jpeg"},
      {"/d/scan.tiff", "*.tif", "/d/scan.tiff"},
      {"/d/scan.jpg", "*.tif", "/d/scan.jpg.tif"},
      {"/d/part", "*.stp", "/d/part.stp"},
      {"/d/part.step", "*.stp", "/d/part.step"},
      {"/d/part.STEP", "*.stp", "/d/part.STEP"},
      {"/d/part", "*.igs", "/d/part.igs"},
      {"/d/part.Iges", "*.igs", "/d/part.Iges"},
      {"/d/part.step", "*.igs", "/d/part.step.igs"},
      {"/d/part", "*.*", "/d/part"},
      {"/d/part", "*.prt*", "/d/part"},
      {"/d/part", "", "/d/part"},
      {"/d/", "*.pn", "/d/"},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::WithChosenExtension(c.path, c.patterns), c.expected) << c.path << " " << c.patterns;

  // With the dialog's other types known, a name that ends in one of their
  // extensions keeps it whatever type is chosen.
  const char* const offered = "*.pn *.asc *.*";
  // Without the offered list a foreign ending gets the chosen extension added, as "/d/part.pn"
  // with "*.asc" shows above; here "*.pn" is among the offered types and "part.PN" stays whole.
  EXPECT_EQ(plat::WithChosenExtension("/d/part.asc", "*.pn", offered), "/d/part.asc");
  EXPECT_EQ(plat::WithChosenExtension("/d/part.PN", "*.asc", offered), "/d/part.PN");
  EXPECT_EQ(plat::WithChosenExtension("/d/part", "*.asc", offered), "/d/part.asc");
  EXPECT_EQ(plat::WithChosenExtension("/d/part.txt", "*.pn", offered), "/d/part.txt.pn") << "*.* is no type of its own";
}

}  // namespace
