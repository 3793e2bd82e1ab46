/*
 * Keeps one table for the whole process from class name to component type, filled by Register and
 * read by Find and Names. Each of them holds the table's lock while it works.
 */
#include "platform/scene/component_types.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

namespace nimbrel::ComponentTypes {
namespace {

struct Table {
  std::mutex lock;
  std::map<std::string, const ComponentType*, std::less<>> byName;
};

// Built on first use, so registration does not depend on the order in which static objects are
// initialised.
Table& Shared() {
  static Table table;
  return table;
}

}  // namespace

void Register(const ComponentType& type) {
  Table& table = Shared();
  std::lock_guard guard(table.lock);
  const auto [at, added] = table.byName.emplace(std::string(type.Name()), &type);
  // Registering the same type again is harmless; on a clash the earlier entry stays in place.
  if (!added && at->second != &type)
    throw std::logic_error("two component classes are named " + std::string(type.Name()));
}

const ComponentType* Find(std::string_view name) {
  Table& table = Shared();
  std::lock_guard guard(table.lock);
  const auto found = table.byName.find(name);
  return found == table.byName.end() ? nullptr : found->second;
}

std::vector<std::string_view> Names() {
  Table& table = Shared();
  std::lock_guard guard(table.lock);
  std::vector<std::string_view> names;
  for (const auto& [name, type] : table.byName) names.push_back(type->Name());
  return names;
}

}  // namespace nimbrel::ComponentTypes
