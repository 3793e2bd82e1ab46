// The device description: built once, after the platform answers for the advertising identifier.

#include <gtest/gtest.h>

#include <mutex>

#include "client/device/user_system_info_source.h"
#include "support/device_stand_ins.h"

namespace nimbrel::test {
namespace {

class Description : public ::testing::Test {
 protected:
  // The sink captures this fixture, so the destructor has to remove it before `warnings` is gone.
  Description() {
    Logger::SetEngineSink([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::WARN) warnings.push_back(line);
    });
  }
  ~Description() override { Logger::SetEngineSink({}); }

  // Static, so that its address can be handed to the source as a plain function.
  static DeviceFacts Facts() {
    DeviceFacts facts;
    facts.language = "EN";
    facts.deviceModel = "Bench";
    facts.screenWidth = 1080;
    facts.screenHeight = 1920;
    facts.screenDpi = 420;
    return facts;
  }

  std::vector<std::string> warnings;
};

TEST_F(Description, IsBuiltOnceTheAdvertisingIdArrivesAndThenHandedOutAtOnce) {
  HeldAdvertisingId held = HoldingAdvertisingId();
  UserSystemInfoSource source(&Facts, held.service);
  std::vector<std::shared_ptr<UserSystemInfo>> answers;
  source.Request([&](const auto& info) { answers.push_back(info); });
  EXPECT_TRUE(answers.empty());
  // The request is parked until the service answers, and no description is given out before that.
  ASSERT_EQ(held.waiting(), 1u);
  held.answer("ad-42", true, "");
  ASSERT_EQ(answers.size(), 1u);
  source.Request([&](const auto& info) { answers.push_back(info); });
  ASSERT_EQ(answers.size(), 2u);
  // The second answer is the same object, not an equal copy, and the service isn't asked again.
  EXPECT_EQ(answers[1], answers[0]);
  EXPECT_EQ(held.waiting(), 0u);

  const UserSystemInfo& info = *answers[0];
  EXPECT_EQ(info.advertisingId, "ad-42");
  EXPECT_TRUE(info.trackingEnabled);
  // The facts give the code in capitals, so the lookup must not depend on case.
  EXPECT_EQ(info.systemLanguage, SystemLanguage::English);
  EXPECT_EQ(info.deviceModel, "Bench");
  // The diagonal is about 2203 pixels; at 420 to the inch that is 5.2, cut to 5.
  EXPECT_EQ(info.deviceScreenSizeInches, 5);
  EXPECT_EQ(info.time, -1.0f);
}

TEST_F(Description, AnErrorOfThreeCharactersOrMoreLeavesTheIdentifierOut) {
  const struct {
    const char* error;
    const char* id;
    bool tracking;
    size_t warnings;
  } cases[] = {{"", "ad-1", true, 0}, {"no", "ad-1", true, 0}, {"off", "non", false, 1}};
  // The service sends the same identifier and tracking flag each time, so only the error's length
  // makes a difference: "no" is ignored, while "off" gives "non", turns tracking off and logs one
  // warning.
  for (const auto& c : cases) {
    // The list belongs to the fixture and would otherwise carry over from the case before.
    warnings.clear();
    HeldAdvertisingId held = HoldingAdvertisingId();
    UserSystemInfoSource source(&Facts, held.service);
    std::shared_ptr<UserSystemInfo> info;
    source.Request([&](const auto& answer) { info = answer; });
    held.answer("ad-1", true, c.error);
    ASSERT_TRUE(info) << c.error;
    EXPECT_EQ(info->advertisingId, c.id) << c.error;
    EXPECT_EQ(info->trackingEnabled, c.tracking) << c.error;
    ASSERT_EQ(warnings.size(), c.warnings) << c.error;
    if (c.warnings) {
      EXPECT_NE(warnings[0].find(c.error), std::string::npos);
    }
  }
}

TEST_F(Description, ADeviceWithoutTheServiceStillGetsItsDescription) {
  // With a null service there is nothing to wait for, so the answer comes before Request returns.
  UserSystemInfoSource source(&Facts, nullptr);
  std::shared_ptr<UserSystemInfo> info;
  source.Request([&](const auto& answer) { info = answer; });
  ASSERT_TRUE(info);
  EXPECT_EQ(info->advertisingId, "non");
}

TEST(DeviceDescription, ScreenDiagonalInWholeInches) {
  const struct {
    int32_t width, height;
    float dpi;
    int32_t inches;
  } cases[] = {{1080, 1920, 420, 5}, {1920, 1080, 96, 22}, {1080, 1920, 0, 0}, {0, 0, 160, 0}};
  // Fractions are dropped, not rounded: 1920 by 1080 at 96 is about 22.9 and gives 22. A density
  // of zero gives 0 instead of a division by zero.
  for (const auto& c : cases)
    EXPECT_EQ(ScreenSizeInches(c.width, c.height, c.dpi), c.inches) << c.width << " " << c.dpi;
}

TEST(DeviceDescription, LanguageCodes) {
  const struct {
    const char* code;
    SystemLanguage language;
  } cases[] = {{"ar", SystemLanguage::Arabic},    {"en", SystemLanguage::English},
               {"nb", SystemLanguage::Norwegian}, {"he", SystemLanguage::Hebrew},
               {"", SystemLanguage::Unknown},     {"tlh", SystemLanguage::Unknown}};
  // Codes outside the table, the empty one included, give Unknown; "nb" shows that a code need not
  // be the language's usual short form.
  for (const auto& c : cases) EXPECT_EQ(LanguageOfCode(c.code), c.language) << c.code;
}

}  // namespace
}  // namespace nimbrel::test
