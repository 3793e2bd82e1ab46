#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "foundation/config/game_config.h"

namespace nimbrel {

/// What the player or the deployment asks of one run of the game, from its command line. The server,
/// self-test, games sign-in and input method are deployment settings: they are laid over every built-in
/// game configuration (the client's, at boot and at each restart, and the local server's), while the
/// records' own defaults stay as they are.
struct Options {
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
  static constexpr uint16_t kDefaultPort = 4320;

  /// The server to play against; without one the game starts its own on loopback.
  std::optional<std::string> serverHost;
  std::optional<uint16_t> serverPort;
  /// Where everything the game writes goes; the user's data, cache and state directories without one.
  std::optional<std::filesystem::path> dataDir;
  int windowWidth = kDefaultWidth;
  int windowHeight = kDefaultHeight;
  bool fullscreen = false;
  bool headless = false;
  InputMethodEnum input = InputMethodEnum::KEYBOARD;
  bool selfTest = false;
  bool gamesSignIn = false;

  /// Lays the deployment settings over a built-in game configuration.
  void ApplyTo(GameConfigClass& config) const;
};

/// The outcome of reading a command line: the options, or the exit status and the text to print
/// (the help, or one line that says what is wrong).
struct ParsedOptions {
  static constexpr int kBadOption = 2;

  std::optional<Options> options;
  int exitStatus = 0;
  std::string message;
};

ParsedOptions ParseOptions(int argc, const char* const* argv);

}  // namespace nimbrel
