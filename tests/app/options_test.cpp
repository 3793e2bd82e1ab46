// The command line: what each option lays over the built-in configuration, and one clear line for a
// bad one.

#include <gtest/gtest.h>

#include "app/options.h"

namespace nimbrel {
namespace {

// Runs ParseOptions on a made-up command line, with "nimbrel" put in front as argv[0], so a test
// lists just what follows the program name. The result carries either options or a message with an
// exit status; the tests read the options directly or lay them over a fresh GameConfigClass with
// ApplyTo.
ParsedOptions Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "nimbrel");
  return ParseOptions(static_cast<int>(arguments.size()), arguments.data());
}

TEST(Options, AreLaidOverTheBuiltInConfiguration) {
  const ParsedOptions parsed =
      Parse({"--server", "game.example:5000", "--self-test", "--games-sign-in", "--input", "touch-pad",
             "--window", "800x600", "--fullscreen", "--headless", "--data-dir", "/tmp/somewhere"});
  // Stops the test here on failure, since the next line dereferences the optional.
  ASSERT_TRUE(parsed.options) << parsed.message;
  const Options& options = *parsed.options;
  EXPECT_EQ(options.windowWidth, 800);
  EXPECT_EQ(options.windowHeight, 600);
  EXPECT_TRUE(options.fullscreen);
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.dataDir, std::filesystem::path("/tmp/somewhere"));

  GameConfigClass config;
  options.ApplyTo(config);
  EXPECT_EQ(config.Connection->Host, "game.example");
  EXPECT_EQ(config.Connection->TcpPort, 5000);
  // One port in --server serves both protocols: "game.example:5000" sets TCP and UDP alike to
  // 5000.
  EXPECT_EQ(config.Connection->UdpPort, 5000);
  EXPECT_TRUE(config.Connection->SelfTest);
  EXPECT_TRUE(config.GooglePlayGames->EnableGoogleLogin);
  EXPECT_EQ(config.Settings->InputMethod, InputMethodEnum::TOUCH_PAD);
}

TEST(Options, WithoutAnyTheRecordsKeepTheirDefaultsButTheKeyboardSteers) {
  const ParsedOptions parsed = Parse({});
  ASSERT_TRUE(parsed.options);
  EXPECT_FALSE(parsed.options->serverHost);
  GameConfigClass config;
  // The host is compared with an untouched configuration, so a new built-in host needs no change
  // here; the port is written out as 4320 and would.
  const GameConfigClass defaults;
  parsed.options->ApplyTo(config);
  EXPECT_EQ(config.Connection->Host, defaults.Connection->Host);
  EXPECT_EQ(config.Connection->TcpPort, 4320);
  EXPECT_FALSE(config.Connection->SelfTest);
  EXPECT_FALSE(config.GooglePlayGames->EnableGoogleLogin);
  EXPECT_EQ(config.Settings->InputMethod, InputMethodEnum::KEYBOARD);
}

TEST(Options, ReadTheServersAddress) {
  const struct {
    const char* given;
    const char* host;
    // Stays nullopt when the address names no port, so "not given" differs from any number.
    std::optional<uint16_t> port;
  } cases[] = {{"localhost", "localhost", std::nullopt},
               {"10.0.0.2:4321", "10.0.0.2", 4321},
               {"[::1]:4320", "::1", 4320},
               {"[fe80::1]", "fe80::1", std::nullopt}};
  for (const auto& c : cases) {
    const ParsedOptions parsed = Parse({"--server", c.given});
    ASSERT_TRUE(parsed.options) << c.given << ": " << parsed.message;
    EXPECT_EQ(parsed.options->serverHost, c.host) << c.given;
    EXPECT_EQ(parsed.options->serverPort, c.port) << c.given;
  }
}

TEST(Options, ABadOneIsOneLineAndStatusTwo) {
  // Ports 0 and 70000 fall outside 1 to 65535, and "a:b:c" has two colons without brackets.
  const std::vector<std::vector<const char*>> cases = {
      {"--bogus"},           {"--server", ":4320"}, {"--server", "host:0"},    {"--server", "host:70000"},
      {"--server", "a:b:c"}, {"--window", "800"},   {"--window", "0x600"},     {"--input", "joystick"},
      {"--server"},          {"--data-dir", ""},    {"--window", "800x600x2"},
  };
  for (const auto& arguments : cases) {
    const ParsedOptions parsed = Parse(arguments);
    EXPECT_FALSE(parsed.options) << arguments[0];
    EXPECT_EQ(parsed.exitStatus, 2) << arguments[0];
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(parsed.message.rfind("nimbrel: ", 0), 0u) << parsed.message;
    EXPECT_EQ(parsed.message.find('\n'), std::string::npos) << parsed.message;
  }
}

TEST(Options, HelpIsNoError) {
  const ParsedOptions parsed = Parse({"--help"});
  // Help leaves the options empty just as a bad argument does; the exit status, 0 against 2, tells
  // them apart.
  EXPECT_FALSE(parsed.options);
  EXPECT_EQ(parsed.exitStatus, 0);
  EXPECT_NE(parsed.message.find("--server"), std::string::npos);
}

}  // namespace
}  // namespace nimbrel
