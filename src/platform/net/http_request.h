#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nimbrel {

/// What a download may take.
struct HttpLimits {
  static constexpr size_t kDefaultMaxBytes = size_t{64} * 1024 * 1024;
  static constexpr std::chrono::seconds kDefaultStallTimeout{30};

  size_t maxBytes = kDefaultMaxBytes;
  /// A download that receives nothing for this long (or cannot connect in it) fails.
  std::chrono::seconds stallTimeout = kDefaultStallTimeout;
};

namespace detail {
struct HttpTransfer;
}

/// One download, such as the bundle manifest or a bundle. What it shows (progress, completion, error,
/// body) changes only inside HttpClient::Poll, on the main thread, so a frame sees one consistent
/// state. Dropping the last reference cancels it.
class HttpRequest {
 public:
  using Done = std::function<void(HttpRequest& request)>;

  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  const std::string& Url() const { return url; }
  /// From 0 to 1; stays 0 while the size is not known, and is 1 once it has succeeded.
  float Progress() const { return progress; }
  bool IsDone() const { return done; }
  /// Empty on success; otherwise why it failed, in words for the log.
  const std::string& Error() const { return error; }
  /// The HTTP status, or 0 when no answer came.
  long Status() const { return status; }
  const std::vector<uint8_t>& Body() const { return body; }
  std::vector<uint8_t> TakeBody() { return std::move(body); }
  std::string BodyText() const { return std::string(body.begin(), body.end()); }

  /// Stops the download at once: it is done with the error "Cancelled" and its completion is dropped.
  void Cancel();

 private:
  friend class HttpClient;
  HttpRequest() = default;

  std::shared_ptr<detail::HttpTransfer> transfer;
  Done onDone;
  std::string url;
  float progress = 0;
  bool done = false;
  std::string error;
  long status = 0;
  std::vector<uint8_t> body;
};

}  // namespace nimbrel
