#include "foundation/log/logger.h"

#include <gtest/gtest.h>

#include <mutex>
#include <regex>
#include <thread>
#include <utility>
#include <vector>

namespace nimbrel {
namespace {

constexpr long long kFrame = 1234;

/// Stands where the session would: keeps every line handed to the server.
struct FakeServer : LogServerSink {
  std::mutex lock;
  std::vector<std::pair<LogLevel, std::string>> lines;
  std::function<void()> whileSending;

  void SendLog(LogLevel level, const std::string& line) override {
    if (whileSending) whileSending();
    std::lock_guard guard(lock);
    lines.emplace_back(level, line);
  }
};

class LoggerTest : public testing::Test {
 protected:
  void SetUp() override {
    Logger::SetMainThread(std::this_thread::get_id());
    Logger::SetFrameCounter([] { return kFrame; });
    Logger::SetServerSink(server);
  }
  void TearDown() override {
    Logger::SetMainThread({});
    Logger::SetFrameCounter({});
    Logger::SetEngineSink({});
    Logger::SetServerSink({});
  }
  // A logger that writes to the fake server only.
  static Logger Quiet(std::string name, LogLevel level = LogLevel::DEBUG) {
    Logger log = Logger::Get(std::move(name), level);
    log.Config().EnableWriteToConsole = false;
    log.Config().EnableTimeStamp = false;
    return log;
  }
  std::vector<LogLevel> Levels() {
    std::vector<LogLevel> levels;
    for (const auto& entry : server->lines) levels.push_back(entry.first);
    return levels;
  }

  std::shared_ptr<FakeServer> server = std::make_shared<FakeServer>();
};

TEST_F(LoggerTest, FormatsEachPieceInOrder) {
  const struct {
    bool timeStamp;
    bool onMainThread;
    const char* context;
    LogLevel level;
    const char* pattern;  // {n} stands for the writing thread's number
  } cases[] = {
      {false, false, nullptr, LogLevel::WARN, "WARN Thread{n} MessageBase : hello"},
      {false, true, nullptr, LogLevel::WARN, "1234 WARN Thread{n} MessageBase : hello"},
      {false, true, "Pilot 3", LogLevel::INFO, "1234 INFO Thread{n} MessageBase \\[Pilot 3\\]  : hello"},
      {false, false, "", LogLevel::TRACE, "TRACE Thread{n} MessageBase \\[\\]  : hello"},
      {true, false, nullptr, LogLevel::ERROR,
       "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} ERROR Thread{n} MessageBase : hello"},
      {true, true, nullptr, LogLevel::DEBUG,
       "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} 1234 DEBUG Thread{n} MessageBase : hello"},
  };
  for (const auto& c : cases) {
    Logger log = Logger::Get("MessageBase");
    log.Config().EnableTimeStamp = c.timeStamp;
    if (c.context) log.SetContext(std::string(c.context));
    std::string line;
    int thread = 0;
    const auto format = [&] {
      line = log.FormateLogMessage(c.level, "hello");
      thread = Logger::ThreadNumber();
    };
    if (c.onMainThread) {
      format();
    } else {
      std::thread worker(format);
      worker.join();
    }
    std::string pattern = c.pattern;
    pattern.replace(pattern.find("{n}"), 3, std::to_string(thread));
    EXPECT_TRUE(std::regex_match(line, std::regex(pattern))) << line << " !~ " << pattern;
  }
}

TEST_F(LoggerTest, ThreadNumbersAreSmallAndStable) {
  EXPECT_EQ(Logger::ThreadNumber(), 1);  // the process's first thread
  int first = 0, second = 0;
  std::thread worker([&] {
    first = Logger::ThreadNumber();
    second = Logger::ThreadNumber();
  });
  worker.join();
  EXPECT_GT(first, 1);
  EXPECT_EQ(first, second);
}

TEST_F(LoggerTest, DropsLinesBelowItsLevel) {
  Logger log = Quiet("Gate", LogLevel::WARN);
  log.t("t"), log.d("d"), log.i("i"), log.w("w"), log.e("e");
  EXPECT_EQ(Levels(), (std::vector{LogLevel::WARN, LogLevel::ERROR}));

  log.SetLogLevel(LogLevel::TRACE);
  log.t("t");
  EXPECT_EQ(server->lines.size(), 3u);

  Logger::Disabled = true;
  log.e("dropped");
  Logger::Disabled = false;
  EXPECT_EQ(server->lines.size(), 3u);
}

TEST_F(LoggerTest, ChildCopiesTheSettings) {
  Logger parent = Logger::Get("Parent", LogLevel::INFO);
  parent.Config().EnableTimeStamp = false;
  parent.SetContext(std::string("ctx"));

  Logger child = parent.GetChild("Child");
  EXPECT_EQ(child.Name(), "Child");
  EXPECT_EQ(child.Config().Level, LogLevel::INFO);
  EXPECT_FALSE(child.Config().EnableTimeStamp);
  EXPECT_EQ(parent.GetChild("Other", LogLevel::TRACE).Config().Level, LogLevel::TRACE);

  child.SetLogLevel(LogLevel::ERROR);
  child.Config().EnableWriteToServer = false;
  EXPECT_EQ(parent.Config().Level, LogLevel::INFO);
  EXPECT_TRUE(parent.Config().EnableWriteToServer);
  parent.Config().EnableWriteToConsole = false;
  EXPECT_TRUE(child.Config().EnableWriteToConsole);
  // The context belongs to the parent alone.
  EXPECT_EQ(child.FormateLogMessage(LogLevel::ERROR, "x"), "1234 ERROR Thread1 Child : x");
}

TEST_F(LoggerTest, MessageIsTheValuesTextsWithoutSeparators) {
  Logger log = Quiet("Values");
  const std::shared_ptr<std::string> noRecord;
  const std::optional<int> noNumber;
  const char* noText = nullptr;
  log.d("a", noRecord, noNumber, noText, "b");
  log.d("id=", 7, " ok=", true, " speed=", 1.5f, " ", std::optional<int>(-3));
  ASSERT_EQ(server->lines.size(), 2u);
  EXPECT_EQ(server->lines[0].second, "1234 DEBUG Thread1 Values : ab");
  EXPECT_EQ(server->lines[1].second, "1234 DEBUG Thread1 Values : id=7 ok=True speed=1.5 -3");
}

TEST_F(LoggerTest, ServerGetsEveryPassingLineWhileItsSessionLives) {
  Logger log = Quiet("Net");
  log.e("lost");
  ASSERT_EQ(server->lines.size(), 1u);
  EXPECT_EQ(server->lines[0].first, LogLevel::ERROR);
  EXPECT_EQ(server->lines[0].second, "1234 ERROR Thread1 Net : lost");

  log.Config().EnableWriteToServer = false;
  log.e("kept home");
  EXPECT_EQ(server->lines.size(), 1u);

  log.Config().EnableWriteToServer = true;
  std::weak_ptr<FakeServer> gone = server;
  server.reset();  // the session ends: its sink goes with it
  log.e("nobody listens");
  EXPECT_TRUE(gone.expired());
}

TEST_F(LoggerTest, LineLoggedInsideASinkIsNotSentOnAgain) {
  Logger log = Quiet("Udp");
  server->whileSending = [&] { log.w("sending from the transport"); };
  int engineLines = 0;
  Logger::SetEngineSink([&](LogLevel, const std::string&) {
    ++engineLines;
    log.w("the console hook saw it");
  });
  log.i("once");
  EXPECT_EQ(Levels(), std::vector{LogLevel::INFO});
  EXPECT_EQ(engineLines, 1);
}

TEST_F(LoggerTest, FailingSinkNeverReachesTheCaller) {
  Logger log = Quiet("Hardy");
  Logger::SetEngineSink([](LogLevel, const std::string&) { throw std::runtime_error("engine log full"); });
  server->whileSending = [] { throw std::runtime_error("socket closed"); };
  EXPECT_NO_THROW(log.e("still here"));
  server->whileSending = nullptr;
  log.e("and again");
  EXPECT_EQ(server->lines.size(), 1u);
}

TEST_F(LoggerTest, ConsoleEntryEndsWithALineBreak) {
  Logger log = Logger::Get("Console");
  log.Config().EnableTimeStamp = false;
  testing::internal::CaptureStdout();
  log.w("shown");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "1234 WARN Thread1 Console : shown\n");
}

}  // namespace
}  // namespace nimbrel
