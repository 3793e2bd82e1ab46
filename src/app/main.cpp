// The game. Closing it, SIGINT and SIGTERM end the run cleanly with status 0; a bad option prints one
// line and ends with status 2.

#include <csignal>
#include <cstdio>
#include <iostream>

#include "app/game_run.h"
#include "app/options.h"

namespace {

std::atomic<bool> quitRequested{false};

extern "C" void RequestQuit(int) {
  quitRequested.store(true);
}

}  // namespace

int main(int argc, char** argv) {
  const nimbrel::ParsedOptions parsed = nimbrel::ParseOptions(argc, argv);
  if (!parsed.options) {
    (parsed.exitStatus == 0 ? std::cout : std::cerr) << parsed.message << std::endl;
    return parsed.exitStatus;
  }
  struct sigaction action {};
  action.sa_handler = RequestQuit;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  return nimbrel::RunGame(*parsed.options, quitRequested);
}
