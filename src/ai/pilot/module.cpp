#include "ai/pilot/module.h"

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
  return Random::Shared().NormalWithin(min, max, kConfidenceLevel);
}

}  // namespace nimbrel
