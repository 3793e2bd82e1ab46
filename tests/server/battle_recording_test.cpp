#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/records/client_records.h"
#include "foundation/records/server_records.h"
#include "foundation/serialization/serialization.h"
#include "pilot_steps.h"
#include "server/battle/battle_recording.h"
#include "server_fixture.h"

namespace nimbrel::server {
namespace {

std::vector<std::shared_ptr<MessageBase>> Replayed(const ByteArray& sessionData) {
  std::vector<std::shared_ptr<MessageBase>> records;
  const auto list = Serialization::FromByteArray<std::vector<ByteArray>>(sessionData);
  if (list)
    for (const ByteArray& encoded : *list) records.push_back(MessageBase::Read(encoded));
  return records;
}

ReqBattlePlayerControl Step(const std::string& ship, float time, float x) {
  ReqBattlePlayerControl control;
  control.UserId = ship;
  control.time = time;
  control.position = Vector3(x, 0, 0);
  return control;
}

TEST(BattleRecording, KeepsTheCoursesOnTheClientsClockAndThinsThemEvenlyToFit) {
  BattleRecording recording("session", "pilot");
  ResSceneLoad load;
  load.scene = "Battle";
  recording.Sent(load);
  for (int step = 0; step < 8; ++step) {
    recording.Heard(Step("AI1", 10.0f + step, static_cast<float>(step)));
    recording.Heard(Step("AI2", 10.0f + step, static_cast<float>(-step)));
  }
  ResBattleStart start;
  recording.Sent(start);

  // Whole, it opens with the session's hello, at the time asked for, and keeps the distances.
  const auto whole = Replayed(recording.SessionData(100, 1 << 20));
  ASSERT_EQ(whole.size(), 1u + 1 + 16 + 1);
  const auto* hello = dynamic_cast<const ResHello*>(whole[0].get());
  ASSERT_TRUE(hello);
  EXPECT_EQ(hello->SessionId, "session");
  EXPECT_FLOAT_EQ(whole[0]->time, 100);
  EXPECT_FLOAT_EQ(whole[2]->time, 110);
  // A record of the server is put at the client's time as last heard.
  EXPECT_FLOAT_EQ(whole.back()->time, 117);
  for (size_t n = 1; n < whole.size(); ++n) EXPECT_LE(whole[n - 1]->time, whole[n]->time);

  // Too large, every ship keeps every other step, and the server's records stay.
  ResUserSessionDetails details;
  details.sessionData = recording.SessionData(100, 1 << 20);
  const auto thinned = Replayed(recording.SessionData(100, details.Bytes().size() - 1));
  ASSERT_EQ(thinned.size(), 1u + 1 + 8 + 1);
  std::vector<float> course;
  for (const auto& record : thinned)
    if (const auto* control = dynamic_cast<const ReqBattlePlayerControl*>(record.get());
        control && control->UserId == "AI1")
      course.push_back(control->position.x);
  EXPECT_EQ(course, (std::vector<float>{0, 2, 4, 6}));
  EXPECT_TRUE(dynamic_cast<const ResBattleStart*>(thinned.back().get()));

  // And nothing when not even the server's records fit.
  EXPECT_TRUE(recording.SessionData(100, 8).empty());
}

TEST_F(ServerTest, GivesAPilotTheirOwnRecordedBattleAndNobodyElse) {
  StartServer();
  auto client = Connect();
  const std::string sessionId = SayHello(*client);
  const Credentials account = Register(*client);
  ASSERT_EQ(SignIn(*client, account), 0);
  TakePushes(*client);
  ReqDesignEvent click;
  click.name = "PointerClick_ToBattle";
  client->Send(click);
  client->Next<ResUserSetUserConfig>();
  ASSERT_EQ(client->Next<ResSceneLoad>()->scene, "BattleTutorial");

  // Another pilot asks for it in vain: the next answer is to that pilot's own click.
  auto other = Connect();
  SayHello(*other);
  const Credentials stranger = Register(*other);
  ASSERT_EQ(SignIn(*other, stranger), 0);
  TakePushes(*other);
  ReqUserSessionDetails asked;
  asked.sessionId = sessionId;
  other->Send(asked);
  other->Send(click);
  EXPECT_TRUE(other->Next<ResUserSetUserConfig>());

  // Its own pilot gets it, from the scene on.
  asked.time = 30;
  client->Send(asked);
  const auto records = Replayed(client->Next<ResUserSessionDetails>()->sessionData);
  ASSERT_EQ(records.size(), 2u);
  const auto* load = dynamic_cast<const ResSceneLoad*>(records[1].get());
  ASSERT_TRUE(load);
  EXPECT_EQ(load->scene, "BattleTutorial");
  EXPECT_GT(records[0]->time, 30);
}

}  // namespace
}  // namespace nimbrel::server
