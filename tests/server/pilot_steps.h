#pragma once
// The steps of the sign-in conversation as a client takes them, for tests that need a pilot.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/records/client_records.h"
#include "foundation/records/server_records.h"
#include "test_client.h"

namespace nimbrel::server {

inline constexpr const char* kBuild = "10621";

struct Credentials {
  std::string id;
  std::string password;
};

inline std::shared_ptr<UserSystemInfo> Device(SystemLanguage language) {
  auto device = std::make_shared<UserSystemInfo>();
  device->systemLanguage = language;
  return device;
}

/// Says hello and gives back the session id.
inline std::string SayHello(TestClient& client) {
  ReqHello hello;
  hello.buildNumber = kBuild;
  client.Send(hello);
  const auto answer = client.Next<ResHello>();
  EXPECT_EQ(client.Next<ResUserStartSignIn>()->SessionId, answer->SessionId);
  return answer->SessionId;
}

inline Credentials Register(TestClient& client, SystemLanguage language = SystemLanguage::English) {
  ReqUserRegister request;
  request.systemInfo = Device(language);
  request.email = "";
  client.Send(request);
  const auto answer = client.Next<ResUserRegister>();
  return {answer->_id, answer->password};
}

inline uint16_t SignIn(TestClient& client, const Credentials& account) {
  ReqUserSignIn request;
  request._id = account.id;
  request.password = account.password;
  request.email = "";
  client.Send(request);
  return client.Next<ResUserSignIn>()->responseCode;
}

/// Answers each push after sign-in as the client does, up to the hangar's scene, and gives back the user
/// record.
inline std::shared_ptr<UserConfigClass> TakePushes(TestClient& client) {
  EXPECT_TRUE(client.Next<ResUserSetGameConfig>()->config);
  client.Send(ReqUserSetGameConfigResult());
  auto user = client.Next<ResUserSetUserConfig>()->config;
  client.Send(ReqUserSetUserConfigResult());
  ReqAssetsCacheResult cached;
  cached.id = client.Next<ResAssetsCache>()->id;
  client.Send(cached);
  ReqAssetsLoadResult loaded;
  loaded.id = client.Next<ResAssetsLoad>()->id;
  client.Send(loaded);
  EXPECT_EQ(client.Next<ResSceneLoad>()->scene, "Hangar");
  return user;
}

}  // namespace nimbrel::server
