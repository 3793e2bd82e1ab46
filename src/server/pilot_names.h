#pragma once

#include <functional>
#include <string>

namespace nimbrel::server {

/// The call signs a new pilot is given until they choose a name of their own.
namespace PilotNames {

/// A call sign with a number of four digits, such as "Kestrel4821", for which `taken` says false.
std::string Pick(const std::function<bool(const std::string&)>& taken);

}  // namespace PilotNames
}  // namespace nimbrel::server
