#pragma once
// Real bundles served from loopback into a real bundle cache, and a scene on a hand-turned clock whose
// host behaviour runs the downloads and loads.

#include <zip.h>

#include <atomic>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "assets/asset_hooks.h"
#include "assets/asset_loader.h"
#include "foundation/log/logger.h"
#include "platform/audio/audio_system.h"
#include "platform/bundles/bundle_cache.h"
#include "platform/bundles/version_hash.h"
#include "platform/net/http_client.h"
#include "platform/scene/scene.h"
#include "temp_folder.h"
#include "test_server.h"

namespace nimbrel::testing {

using Entries = std::vector<std::pair<std::string, std::string>>;

inline std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

/// A bundle file as the content builder makes one.
inline std::string MakeBundle(const Entries& entries) {
  TempFolder folder;
  const auto path = folder / "bundle.zip";
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  for (const auto& [name, content] : entries) {
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  }
  zip_close(archive);
  const auto bytes = ReadFile(path);
  return {bytes.begin(), bytes.end()};
}

inline std::string HashOf(const std::string& bytes) {
  return VersionHash::Of({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}).ToString();
}

/// A mono WAV file of silence, a tenth of a second unless told otherwise.
inline std::string Wav(float seconds = 0.1f) {
  constexpr uint32_t kRate = 8000;
  const auto samples = static_cast<uint32_t>(seconds * kRate);
  std::string out;
  auto put = [&out](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  out += "RIFF";
  put(36 + samples * 2, 4);
  out += "WAVEfmt ";
  put(16, 4), put(1, 2), put(1, 2), put(kRate, 4), put(kRate * 2, 4), put(2, 2), put(16, 2);
  out += "data";
  put(samples * 2, 4);
  out += std::string(samples * 2, '\0');
  return out;
}

/// A component that only hosts the bundles' tasks.
class BundleHost : public Component {
 public:
  NIMBREL_COMPONENT(BundleHost, Component)
};

class BundleTest : public ::testing::Test {
 protected:
  BundleTest() : time(std::make_shared<ManualTimeSource>()), scene(time), cache(folder.path, http) {
    host = &scene.CreateObject("Host").AddComponent<BundleHost>();
    audio = AudioSystem::OpenGameClock();
    AssetHooks::Set({&cache, audio.get(), [this] { return host; },
                     [this](const std::string& reason) { restarts.push_back(reason); }});
    // The session's sender threads log too.
    Logger::SetEngineSink([this](LogLevel, const std::string& line) {
      std::lock_guard guard(linesLock);
      lines.push_back(line);
    });
  }
  ~BundleTest() override {
    Logger::SetEngineSink({});
    AssetHooks::Set({});
  }

  /// Serves a bundle under /<name>, counting its downloads.
  void Serve(const std::string& name, std::string bytes) {
    served[name] = std::move(bytes);
    (*server).Get("/" + name, [this, name](const httplib::Request&, httplib::Response& response) {
      ++downloads;
      response.set_content(served.at(name), "application/octet-stream");
    });
  }
  /// A manifest entry whose hash is that of `bytes`.
  std::string Entry(const std::string& listed, const std::string& path, const std::string& bytes) {
    return R"({"Name":")" + listed + R"(","Hash":")" + HashOf(bytes) + R"(","Url":")" +
           server.Url("/" + path) + R"("})";
  }
  void Publish(const std::vector<std::string>& entries) {
    std::string list;
    for (const auto& entry : entries) list += (list.empty() ? "" : ",") + entry;
    AssetLoader::UpdateBundleManifest(R"({"BundlesInfo":[)" + list + "]}");
  }

  /// Serves each bundle under its name, listed under that name too, and publishes them after `more`.
  void ServeAndPublish(const std::vector<std::pair<std::string, std::string>>& bundles,
                       std::vector<std::string> more = {}) {
    for (const auto& [name, bytes] : bundles) Serve(name, bytes);
    server.Start();
    std::vector<std::string> entries;
    for (const auto& [name, bytes] : bundles) entries.push_back(Entry(name, name, bytes));
    entries.insert(entries.end(), more.begin(), more.end());
    Publish(entries);
  }

  void Frame() {
    http.Poll();
    cache.Poll();
    time->Advance(1.0 / 60);
    scene.Frame();
  }
  template <class Condition>
  bool RunUntil(Condition condition) {
    return PollUntil([this] { Frame(); }, condition);
  }
  bool Logged(const std::string& text) const {
    std::lock_guard guard(linesLock);
    for (const auto& line : lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  TempFolder folder;
  std::shared_ptr<ManualTimeSource> time;
  Scene scene;
  HttpClient http;
  BundleCache cache;
  // What the server hands out outlives it: a request may still be in flight when a test ends.
  std::map<std::string, std::string> served;
  std::atomic<int> downloads = 0;
  TestServer server;
  std::unique_ptr<AudioSystem> audio;
  Component* host = nullptr;
  std::vector<std::string> restarts;
  mutable std::mutex linesLock;
  std::vector<std::string> lines;
};

}  // namespace nimbrel::testing
