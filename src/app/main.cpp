// The game. Closing its window, SIGINT and SIGTERM end the run cleanly with status 0; a bad option
// prints one line and ends with status 2.

#include <iostream>

#include "app/game_run.h"
#include "app/options.h"

int main(int argc, char** argv) {
  const nimbrel::ParsedOptions parsed = nimbrel::ParseOptions(argc, argv);
  if (!parsed.options) {
    (parsed.exitStatus == 0 ? std::cout : std::cerr) << parsed.message << std::endl;
    return parsed.exitStatus;
  }
  return nimbrel::RunGame(*parsed.options);
}
