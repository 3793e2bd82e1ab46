#include "ai/pilot/module.h"

#include <algorithm>

#include "battle/player.h"
#include "platform/core/random.h"

namespace nimbrel {

namespace {
constexpr double kConfidenceLevel = 0.8;
}

Module::Module(Memory& memory, const char* name) : Log(Logger::Get(name, LogLevel::DEBUG)), memory(memory) {
  Log.SetContext(memory.MePlayer()->Name());
}

float Module::RandNormal(float min, float max) {
  // The ends come from the server's configuration, where a lower end above the upper one is no
  // reason for a pilot to stop flying: like every random range of the game, they are taken in order.
  const auto [low, high] = std::minmax(min, max);
  return Random::Shared().NormalWithin(low, high, kConfidenceLevel);
}

}  // namespace nimbrel
