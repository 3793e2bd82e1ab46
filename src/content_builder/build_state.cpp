/*
 * Reads and writes the build record as JSON under one "units" key: Load fills the map of units
 * that Save writes out again.
 */
#include "content_builder/build_state.h"

#include <nlohmann/json.hpp>

#include "content_builder/content_error.h"
#include "content_builder/files.h"

namespace nimbrel {

using Json = nlohmann::json;

BuildState BuildState::Load(const std::filesystem::path& file) {
  BuildState state;
  if (!std::filesystem::exists(file)) return state;
  try {
    const Json root = Json::parse(ReadText(file));
    for (const auto& [id, unit] : root.at("units").items()) {
      Unit& loaded = state.units[id];
      loaded.inputs = unit.at("inputs").get<std::string>();
      for (const auto& [path, digest] : unit.at("outputs").items())
        loaded.outputs[path] = digest.get<std::string>();
    }
  } catch (const std::exception&) {
    // A fresh state, not the partly filled one: units read before the damage are dropped as well.
    return {};
  }
  return state;
}

void BuildState::Save(const std::filesystem::path& file) const {
  Json units = Json::object();
  for (const auto& [id, unit] : this->units) units[id] = {{"inputs", unit.inputs}, {"outputs", unit.outputs}};
  // The units come from sorted maps, so equal states give equal text.
  WriteFileAtomically(file, Json{{"units", units}}.dump(1) + "\n");
}

}  // namespace nimbrel
