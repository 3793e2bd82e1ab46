/*
 * Checks the places of carousel cards and the wording of times and figures, with plain calls that
 * need no screen.
 */
#include <gtest/gtest.h>

#include "hangar/hangar_text.h"
#include "ui/ui_utils.h"

namespace nimbrel {
namespace {

TEST(Carousel, CardsTakeTheirSlotsAroundTheCentre) {
  const WarehouseScrollAnimationClass config;
  const float expected[] = {-1420, -950, -456, 0, 456, 950, 1420};
  // Card 3 is in the centre, and the others stand by their distance from it.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(UIUtils::SlotPosition(config, 3, i).x, expected[i]) << i;
  // Five cards away still takes the outermost place, that of three.
  EXPECT_EQ(UIUtils::SlotPosition(config, 0, 5).x, 1420);
  EXPECT_EQ(UIUtils::SlotPosition(config, 5, 0).x, -1420);
}

TEST(HangarText, TimesAndStatisticsAreWrittenAsTheScreensShowThem) {
  EXPECT_EQ(HangarText::HoursMinutesSeconds(3725), "01:02:05");
  EXPECT_EQ(HangarText::HoursMinutesSeconds(90000), "01:00:00");  // hours within the day
  EXPECT_EQ(HangarText::MinutesSeconds(90), "01:30");
  EXPECT_EQ(HangarText::MinutesSeconds(150), "02:30");
  // Minutes count within the hour, so a full hour reads zero.
  EXPECT_EQ(HangarText::MinutesSeconds(3600), "00:00");
  // Halves go to the even number.
  EXPECT_EQ(HangarText::Rounded(2.5f), "2");
  EXPECT_EQ(HangarText::Rounded(3.5f), "4");
  EXPECT_EQ(HangarText::Rounded(12.0f), "12");
  // Nothing to divide by gives 0.
  EXPECT_EQ(HangarText::Ratio(1, 0), 0);
  EXPECT_FLOAT_EQ(HangarText::Ratio(60, 180), 1.0f / 3);
}

}  // namespace
}  // namespace nimbrel
