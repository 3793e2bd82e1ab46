/*
 * Turns the command line into Options and lays the deployment settings among them over a game
 * configuration. The parser writes flags straight into the options, while options with a value
 * land in strings that the Read functions check and convert afterwards. Those functions report bad
 * text by throwing std::invalid_argument, which ParseOptions turns into a message and an exit
 * status, so a caller sees either complete options or none.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <array>
#include <charconv>
#include <stdexcept>
#include <string_view>

namespace nimbrel {
namespace {

// Also keeps both sides well inside an int, which the casts in ReadWindow rely on.
constexpr int kLargestWindowSide = 16384;

struct InputName {
  std::string_view name;
  InputMethodEnum method;
};
constexpr std::array kInputMethods{
    InputName{"keyboard", InputMethodEnum::KEYBOARD},
    InputName{"touch-fire", InputMethodEnum::UITouchFire},
    InputName{"touch-pad", InputMethodEnum::TOUCH_PAD},
    InputName{"accelerometer", InputMethodEnum::ACCELEROMETER},
};

// The whole text must be one number that fits a long: "12a", " 12", "+12" and an empty text all
// give nothing. A minus sign is accepted, so callers check the lower bound themselves.
std::optional<long> WholeNumber(std::string_view text) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

/// HOST, HOST:PORT, or [IPv6] and [IPv6]:PORT.
void ReadServer(const std::string& text, Options& options) {
  std::string host = text;
  std::string port;
  // Brackets keep the address's own colons apart from the port's: "[::1]:4320" has its ] at 4,
  // which gives host "::1", rest ":4320" and port "4320".
  if (!text.empty() && text.front() == '[') {
    const size_t close = text.find(']');
    if (close == std::string::npos) throw std::invalid_argument("--server: the address has no closing ]");
    host = text.substr(1, close - 1);
    const std::string rest = text.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') throw std::invalid_argument("--server: expected :PORT after the address");
      port = rest.substr(1);
      if (port.empty()) throw std::invalid_argument("--server: the port is missing after ':'");
    }
  } else if (const size_t colon = text.rfind(':'); colon != std::string::npos) {
    // The first and last colon differ, so there is more than one. Without this test "::1" would be
    // split into host ":" and port "1".
    if (text.find(':') != colon)
      throw std::invalid_argument("--server: write an IPv6 address as [ADDRESS]:PORT");
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (port.empty()) throw std::invalid_argument("--server: the port is missing after ':'");
  }
  if (host.empty()) throw std::invalid_argument("--server: the host is missing");
  options.serverHost = host;
  // Without a port serverPort stays empty, and ApplyTo then leaves the configuration's ports as
  // they are.
  if (!port.empty()) {
    const auto number = WholeNumber(port);
    if (!number || *number < 1 || *number > UINT16_MAX)
      throw std::invalid_argument("--server: the port must be a number from 1 to 65535, not " + port);
    options.serverPort = static_cast<uint16_t>(*number);
  }
}

void ReadWindow(const std::string& text, Options& options) {
  // Splits at the first x: "1280x720" gives 1280 and 720, while in "1280x720x2" the second part is
  // "720x2", which is no whole number and is refused.
  const size_t x = text.find('x');
  const auto width = x == std::string::npos ? std::nullopt : WholeNumber(std::string_view(text).substr(0, x));
  const auto height =
      x == std::string::npos ? std::nullopt : WholeNumber(std::string_view(text).substr(x + 1));
  if (!width || !height || *width < 1 || *height < 1 || *width > kLargestWindowSide ||
      *height > kLargestWindowSide)
    throw std::invalid_argument("--window: expected WIDTHxHEIGHT in pixels, such as 1280x720, not " + text);
  options.windowWidth = static_cast<int>(*width);
  options.windowHeight = static_cast<int>(*height);
}

void ReadInput(const std::string& text, Options& options) {
  for (const auto& entry : kInputMethods) {
    // The match is exact, so a name in capitals is refused.
    if (entry.name == text) {
      options.input = entry.method;
      return;
    }
  }
  throw std::invalid_argument("--input: expected keyboard, touch-fire, touch-pad or accelerometer, not " +
                              text);
}

}  // namespace

// Missing records are created before they are written to. Host and ports change only when an
// option names them.
void Options::ApplyTo(GameConfigClass& config) const {
  if (!config.Connection) config.Connection = std::make_shared<ConnectionClass>();
  if (serverHost) config.Connection->Host = *serverHost;
  if (serverPort) {
    config.Connection->TcpPort = *serverPort;
    config.Connection->UdpPort = *serverPort;
  }
  // This flag and the sign-in flag can only switch a setting on; left out, they keep what the
  // configuration says.
  if (selfTest) config.Connection->SelfTest = true;
  if (gamesSignIn) {
    if (!config.GooglePlayGames) config.GooglePlayGames = std::make_shared<GooglePlayGamesClass>();
    config.GooglePlayGames->EnableGoogleLogin = true;
  }
  if (!config.Settings) config.Settings = std::make_shared<SettingsClass>();
  // Written every time, so the default, keyboard, replaces the configuration's input method even
  // when no --input was given.
  config.Settings->InputMethod = input;
}

ParsedOptions ParseOptions(int argc, const char* const* argv) {
  CLI::App app("Nimbrel: space combat, against a server of your own or one you name.", "nimbrel");
  std::string server, dataDir, window, input;
  Options options;
  app.add_option("--server", server, "Play against this server; one port for TCP and UDP (default 4320)")
      ->type_name("HOST[:PORT]");
  app.add_option("--data-dir", dataDir, "Write everything under this directory")->type_name("DIR");
  app.add_option("--window", window, "The window's size")->type_name("WxH");
  app.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
  app.add_flag("--headless", options.headless, "No window and no sound device");
  app.add_option("--input", input, "keyboard (the default), touch-fire, touch-pad or accelerometer")
      ->type_name("METHOD");
  app.add_flag("--self-test", options.selfTest, "Run the server's self-test");
  app.add_flag("--games-sign-in", options.gamesSignIn, "Keep the account in the games service's saved game");

  ParsedOptions parsed;
  try {
    app.parse(argc, argv);
    // The count tells an option given with an empty value from one left out, so the empty value is
    // reported rather than ignored.
    if (!server.empty() || app.count("--server")) ReadServer(server, options);
    if (app.count("--data-dir")) {
      if (dataDir.empty()) throw std::invalid_argument("--data-dir: the directory is missing");
      options.dataDir = dataDir;
    }
    if (app.count("--window")) ReadWindow(window, options);
    if (app.count("--input")) ReadInput(input, options);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so it has to be caught first. The exit status stays 0,
    // which makes main print the help to standard output.
    parsed.message = app.help();
    return parsed;
  } catch (const CLI::ParseError& error) {
    parsed.exitStatus = ParsedOptions::kBadOption;
    parsed.message = std::string("nimbrel: ") + error.what();
    return parsed;
  } catch (const std::invalid_argument& error) {
    // std::invalid_argument is no ParseError, so errors from the Read functions need this handler
    // of their own.
    parsed.exitStatus = ParsedOptions::kBadOption;
    parsed.message = std::string("nimbrel: ") + error.what();
    return parsed;
  }
  // Set only on full success; main takes empty options as the sign to print the message and stop.
  parsed.options = options;
  return parsed;
}

}  // namespace nimbrel
