// A restart throws the whole client away while its threads may be busy: nothing of it may outlive it.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "foundation/records/client_records.h"
#include "foundation/records/server_records.h"
#include "transport_fixture.h"

namespace nimbrel::test {
namespace {

size_t ThreadCount() {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
  return count;
}

TEST(Lifetime, FiftyClientsComeAndGoWithoutLeavingAThread) {
  constexpr int kClients = 50;
  LoopbackServer server;
  std::atomic<int> heard = 0;
  size_t before = 0;

  // The count is taken after the first client: a sanitizer starts a helper thread of its own with
  // the process's first thread.
  for (int i = 0; i <= kClients; ++i) {
    if (i == 1) before = ThreadCount();
    std::unique_ptr<Peer> peer;
    {
      Client client(server.Settings());
      // Half hear records on the network thread itself, while the client is being dropped.
      client.SetUseQueueLock(i % 2 == 0);
      client.OnMessage.Add([&heard](const auto&, const auto&) { ++heard; });
      client.OnDisconnect.Add([&heard](const auto&) { ++heard; });
      peer = ConnectTo(server, client);
      client.SetSessionId("abc");
      peer->Write(Joined({FrameOf(ResPing()), FrameOf(ResPing())}));  // still in flight at the drop
      client.Send(ReqPing(), true, ProtocolType::Tcp);
      client.SendUdp(ReqPing());
      client.UpdateTime(0);
      if (i % 3 == 0) client.Disconnect();
    }
    EXPECT_TRUE(WaitUntil([&] { return peer->Pull(); })) << "client " << i << " closed its connection";
  }

  EXPECT_TRUE(WaitUntil([&] { return ThreadCount() == before; }))
      << ThreadCount() << " threads, " << before << " before";
}

TEST(Lifetime, ADroppedClientsConnectionReadsAsClosed) {
  LoopbackServer server;
  std::shared_ptr<TcpConnection> kept;
  {
    Client client(server.Settings());
    const auto connected = client.OnConnect.Subscribe([&](const auto& connection) { kept = connection; });
    auto peer = ConnectTo(server, client);
    ASSERT_TRUE(WaitUntil([&] {
      client.UpdateTime(0);
      return kept != nullptr;
    }));
    EXPECT_TRUE(kept->Connected());
  }
  EXPECT_FALSE(kept->Connected());
  const ByteArray bytes{1, 2, 3};
  EXPECT_THROW(kept->Write(bytes), std::exception);
}

}  // namespace
}  // namespace nimbrel::test
