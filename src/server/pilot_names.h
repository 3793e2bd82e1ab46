#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace nimbrel::server {

/// The call signs a new pilot is given until they choose a name of their own.
namespace PilotNames {

/// The call signs, each short enough that a number of four digits still keeps the whole name
/// within the twelve characters a username may have.
std::span<const std::string_view> CallSigns();

/// A call sign with a number of four digits, such as "Kestrel4821", for which `taken` says false.
std::string Pick(const std::function<bool(const std::string&)>& taken);

}  // namespace PilotNames
}  // namespace nimbrel::server
