#include "foundation/json/json_utils.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

using Texts = std::vector<std::string>;

TEST(JsonUtils, WrapsAListInAnObject) {
  EXPECT_EQ(JsonUtils::ToJson(Texts{"Hangar", "Battle"}), R"({"array":["Hangar","Battle"]})");
  EXPECT_EQ(JsonUtils::ToJson(Texts{}), R"({"array":[]})");
  EXPECT_EQ(JsonUtils::ToJson(std::vector<int32_t>{3, -7}), R"({"array":[3,-7]})");
  EXPECT_EQ(JsonUtils::ToJson(std::vector<bool>{true, false}), R"({"array":[true,false]})");
}

TEST(JsonUtils, ReadsBackWhatItWrote) {
  const Texts cases[] = {
      {"Hangar", "Battle"},
      {},
      {"", "quote \" and backslash \\", "line\nbreak", "\u0645\u0631\u062d\u0628\u0627", "tab\there"},
  };
  for (const Texts& texts : cases)
    EXPECT_EQ(JsonUtils::FromArray<std::string>(JsonUtils::ToJson(texts)), texts);
  const std::vector<float> speeds{1.5f, -0.25f, 100};
  EXPECT_EQ(JsonUtils::FromArray<float>(JsonUtils::ToJson(speeds)), speeds);
}

TEST(JsonUtils, WrapperWithoutItsListIsEmpty) {
  for (const char* text : {"{}", R"({"array":null})", "null", R"({"other":[1]})"})
    EXPECT_TRUE(JsonUtils::FromArray<std::string>(text).empty()) << text;
}

TEST(JsonUtils, TextOfAnotherShapeIsAnError) {
  for (const char* text : {"", "not json", R"(["Hangar"])", R"({"array":"Hangar"})", R"({"array":{"a":1}})",
                           R"({"array":[1,2]})", R"({"array":["a",null]})", R"({"array":["a")"})
    EXPECT_THROW(JsonUtils::FromArray<std::string>(text), JsonError) << text;
  EXPECT_THROW(JsonUtils::FromArray<int32_t>(R"({"array":[4294967296]})"), JsonError);
  EXPECT_THROW(JsonUtils::FromArray<int32_t>(R"({"array":[1.5]})"), JsonError);
}

}  // namespace
}  // namespace nimbrel
