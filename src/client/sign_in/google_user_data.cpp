#include "client/sign_in/google_user_data.h"

#include <exception>
#include <string_view>

#include "foundation/json/json_value.h"

namespace nimbrel {
namespace {

constexpr std::string_view kIdMember = "UserId";
constexpr std::string_view kPasswordMember = "UserPassword";

}  // namespace

std::vector<uint8_t> GoogleUserData::ToBytes() const {
  JsonWriter json;
  json.BeginObject();
  json.Key(kIdMember);
  json.Text(UserId);
  json.Key(kPasswordMember);
  json.Text(UserPassword);
  json.EndObject();
  const std::string text = json.Dump();
  return std::vector<uint8_t>(text.begin(), text.end());
}

std::optional<GoogleUserData> GoogleUserData::FromBytes(std::span<const uint8_t> bytes) {
  try {
    const JsonValue root =
        JsonValue::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!root.IsObject()) return std::nullopt;
    GoogleUserData data;
    if (root.Has(kIdMember)) data.UserId = root.Get(kIdMember).AsText();
    if (root.Has(kPasswordMember)) data.UserPassword = root.Get(kPasswordMember).AsText();
    return data;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace nimbrel
