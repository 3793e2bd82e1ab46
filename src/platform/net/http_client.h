#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/http_request.h"

namespace nimbrel {

/// Fetches http and https addresses on one worker thread, any number at once, and hands their progress
/// and completion to the main thread at each Poll. Certificates are always checked; any other scheme,
/// also one reached by a redirect, is refused; every download has a size limit and a stall time-out.
/// Get and Poll are for the main thread; the worker is joined when the client goes.
class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Starts a GET. `onDone` runs inside the Poll that completes the request.
  std::shared_ptr<HttpRequest> Get(std::string url, HttpLimits limits = {}, HttpRequest::Done onDone = {});
  /// Brings every request up to date with the worker and runs the completions that are due.
  void Poll();

  struct Worker;

 private:
  std::shared_ptr<Worker> worker;
  std::vector<std::weak_ptr<HttpRequest>> requests;
  std::thread thread;
};

}  // namespace nimbrel
