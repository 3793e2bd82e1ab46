#include "server/content_server.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "server/server_log.h"

namespace nimbrel::server {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr const char* kManifest = "manifest.json";
constexpr size_t kLongestName = 128;

Logger& Log() {
  static Logger log = ServerLogger("ContentServer");
  return log;
}

/// A bundle's file name as the build writes it: letters, digits, '.', '_' and '-', not starting with
/// a dot. Nothing else can name a file outside the folder.
bool IsPlainName(const std::string& name) {
  if (name.empty() || name.size() > kLongestName || name.front() == '.') return false;
  for (const char c : name) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                         c == '.' || c == '_' || c == '-';
    if (!allowed) return false;
  }
  return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  const auto size = std::filesystem::file_size(file, error);
  if (error) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // Read whole, not a character at a time: the skies alone are tens of megabytes.
  std::string bytes(static_cast<size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return std::nullopt;
  return bytes;
}

std::string Filled(std::string manifest, const std::string& base) {
  const std::string marker = ContentServer::kContentBase;
  for (size_t at = manifest.find(marker); at != std::string::npos;
       at = manifest.find(marker, at + base.size()))
    manifest.replace(at, marker.size(), base);
  return manifest;
}

}  // namespace

struct ContentServer::Impl {
  std::filesystem::path folder;
  httplib::Server http;
  std::thread thread;
  int port = 0;

  void Serve(const httplib::Request& request, httplib::Response& response) {
    const std::string name = request.matches[1];
    if (!IsPlainName(name)) {
      response.status = 404;
      return;
    }
    std::optional<std::string> bytes = ReadFile(folder / name);
    if (!bytes) {
      Log().w("Asked for ", name, ", which the content does not have");
      response.status = 404;
      return;
    }
    if (name == kManifest) {
      response.set_content(Filled(std::move(*bytes), BaseUrl()), "application/json");
    } else {
      Log().d("Serving ", name, ", ", bytes->size(), " bytes");
      response.set_content(*bytes, "application/octet-stream");
    }
  }
  std::string BaseUrl() const { return "http://" + std::string(kLoopback) + ":" + std::to_string(port); }
};

ContentServer::ContentServer(std::filesystem::path folder) : impl(std::make_unique<Impl>()) {
  impl->folder = std::move(folder);
}

ContentServer::~ContentServer() {
  Stop();
}

void ContentServer::Start() {
  Impl& s = *impl;
  s.http.Get(R"(/([^/]+))", [&s](const httplib::Request& request, httplib::Response& response) {
    s.Serve(request, response);
  });
  // The game asks for every bundle at once, each on a connection of its own: one that stayed open
  // idle would hold a worker, and the bundles after them would wait for it to time out.
  s.http.set_keep_alive_max_count(1);
  s.port = s.http.bind_to_any_port(kLoopback);
  if (s.port <= 0) throw std::runtime_error("the content server cannot listen on loopback");
  s.thread = std::thread([&s] { s.http.listen_after_bind(); });
  // A stop asked for before the thread is listening would be missed, and the thread would wait for
  // connections for ever: Start returns only once it listens.
  while (!s.http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Log().i("Serving the content of ", s.folder.string(), " at ", s.BaseUrl());
}

void ContentServer::Stop() {
  if (!impl->thread.joinable()) return;
  impl->http.stop();
  impl->thread.join();
}

std::set<std::string> ContentServer::ListedBundles() const {
  std::set<std::string> names;
  const std::optional<std::string> manifest = ReadFile(impl->folder / kManifest);
  if (!manifest) return names;
  const nlohmann::json parsed = nlohmann::json::parse(*manifest, nullptr, false);
  if (!parsed.is_object() || !parsed.contains("BundlesInfo") || !parsed["BundlesInfo"].is_array())
    return names;
  for (const auto& entry : parsed["BundlesInfo"]) {
    if (entry.is_object() && entry.contains("Name") && entry["Name"].is_string())
      names.insert(entry["Name"].get<std::string>());
  }
  return names;
}

std::string ContentServer::BaseUrl() const {
  return impl->port > 0 ? impl->BaseUrl() : std::string();
}

}  // namespace nimbrel::server
