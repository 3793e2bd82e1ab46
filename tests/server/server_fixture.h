/*
 * Gives each test a server of its own, with a data folder, a configuration and a clock that
 * outlive any single run, so a test can start the server again and find its earlier data.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/config/game_config.h"
#include "foundation/records/client_records.h"
#include "foundation/records/server_records.h"
#include "manual_clock.h"
#include "server/local_server.h"
#include "temp_folder.h"
#include "test_client.h"

namespace nimbrel::server {

/// A local server on a free port over a fresh data folder, with a clock that stands still.
class ServerTest : public testing::Test {
 protected:
  static constexpr std::chrono::seconds kStartOfTime{1'800'000'000};

  ServerTest() : folder(FreshFolder()), clock(std::make_shared<ManualClock>(kStartOfTime)) {}
  ~ServerTest() override {
    // The server must end before its data folder is removed.
    server.reset();
    std::filesystem::remove_all(folder);
  }

  void StartServer() {
    // The old server is gone before the new one opens the same folder.
    server.reset();
    LocalServer::Options options;
    options.dataDirectory = folder;
    options.gameConfig = config;
    options.clock = clock;
    server = std::make_unique<LocalServer>(options);
    server->Start();
  }

  // Needs a started server, whose port it asks for.
  std::unique_ptr<TestClient> Connect() const { return std::make_unique<TestClient>(server->Port()); }

  std::filesystem::path folder;
  std::shared_ptr<ManualClock> clock;
  std::shared_ptr<GameConfigClass> config;
  std::unique_ptr<LocalServer> server;
};

}  // namespace nimbrel::server
