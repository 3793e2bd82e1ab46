/*
 * Downloads over HTTP on one worker thread and delivers the results on the thread that calls Poll.
 * Get queues a transfer, the worker drives it through curl's multi interface and puts it on the
 * finished list, and Poll moves the result into the request and runs its callback. The two lists
 * and the stop flag are shared under the worker's lock; cancellation and progress cross through
 * atomics. The worker leaves a transfer's result alone once it is on the finished list, which is
 * why Poll can move the body out after releasing the lock.
 */
#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <deque>

namespace nimbrel {
namespace detail {

/// The part of a download the worker thread owns, shared with the request that shows it.
struct HttpTransfer {
  std::string url;
  HttpLimits limits;
  // Set from the request's side; the worker sees it and frees the curl handle itself.
  std::atomic<bool> cancelled{false};
  std::atomic<int64_t> received{0};
  // Stays 0 until curl reports a total size, and Poll leaves the progress alone until then.
  std::atomic<int64_t> expected{0};
  std::function<void()> wake;

  // Written by the worker before it marks the transfer finished; read by Poll after that.
  std::vector<uint8_t> body;
  std::string error;
  long status = 0;
  bool tooLarge = false;
  bool stalled = false;
  // First set when the worker takes the transfer up, so time spent connecting counts toward a
  // stall too.
  std::chrono::steady_clock::time_point lastActivity;
  // Used by the worker alone, and null except while the transfer runs.
  CURL* easy = nullptr;
  char curlError[CURL_ERROR_SIZE] = {};
};

}  // namespace detail

namespace {

using detail::HttpTransfer;

constexpr int kWorkerWaitMillis = 100;
constexpr long kMostRedirects = 5;
constexpr const char* kAllowedSchemes = "http,https";
constexpr long kFirstHttpError = 400;

bool HasAllowedScheme(const std::string& url) {
  std::string start = url.substr(0, url.find(':') + 1);
  std::transform(start.begin(), start.end(), start.begin(), [](unsigned char c) { return std::tolower(c); });
  return (start == "http:" || start == "https:") && url.compare(start.size(), 2, "//") == 0;
}

// Curl's global setup has to precede its other calls and is done once, however many clients are
// made.
void StartCurlOnce() {
  static std::once_flag started;
  std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t Receive(char* data, size_t size, size_t count, void* context) {
  auto* transfer = static_cast<HttpTransfer*>(context);
  const size_t bytes = size * count;
  // With a limit of 1000 bytes and 900 held, a block of 200 is refused whole. The flag is kept
  // because curl itself reports only a failed write.
  if (transfer->body.size() + bytes > transfer->limits.maxBytes) {
    transfer->tooLarge = true;
    return 0;  // aborts the transfer
  }
  transfer->body.insert(transfer->body.end(), data, data + bytes);
  transfer->received = static_cast<int64_t>(transfer->body.size());
  transfer->lastActivity = std::chrono::steady_clock::now();
  return bytes;
}

// Curl calls this even while no data arrives, so stalls and cancellation are noticed here and not
// in Receive. A nonzero result ends the transfer.
int Progress(void* context, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<HttpTransfer*>(context);
  if (total > 0) transfer->expected = total;
  // Measured from the last byte, not as an average speed, which would hide a stall behind a fast start.
  if (std::chrono::steady_clock::now() - transfer->lastActivity > transfer->limits.stallTimeout) {
    transfer->stalled = true;
    return 1;
  }
  return transfer->cancelled ? 1 : 0;
}

// Curl keeps pointers to the transfer and its error buffer, so the transfer must stay alive until
// its handle is cleaned up; the worker's running list holds it that long.
void Configure(HttpTransfer& transfer) {
  CURL* easy = transfer.easy;
  const long stallSeconds = static_cast<long>(transfer.limits.stallTimeout.count());
  curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedSchemes);
  // Redirects get the same limit as the first address, so a server cannot send the download on to
  // another scheme.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedSchemes);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMostRedirects);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // Acts on the size the server announces; Receive counts the bytes that actually come.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.limits.maxBytes));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, stallSeconds);
  // Keeps curl from using signals for timeouts, which do not suit a program with several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Receive);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
  // Progress is not called by default; this switches it on.
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.curlError);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
}

// The flags are checked before the code, since a transfer ended by a callback carries only a
// general curl error. An empty string means success.
std::string Describe(const HttpTransfer& transfer, CURLcode code) {
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    return "The download is larger than its limit of " + std::to_string(transfer.limits.maxBytes) + " bytes";
  }
  if (transfer.stalled || code == CURLE_OPERATION_TIMEDOUT) {
    return "The download stalled for " + std::to_string(transfer.limits.stallTimeout.count()) + " seconds";
  }
  if (code == CURLE_UNSUPPORTED_PROTOCOL) return "Only http and https addresses can be fetched";
  if (code != CURLE_OK) return transfer.curlError[0] ? transfer.curlError : curl_easy_strerror(code);
  // Curl counts a 404 as a completed transfer, so the status has to be checked separately.
  if (transfer.status >= kFirstHttpError) return "HTTP error " + std::to_string(transfer.status);
  return {};
}

}  // namespace

/// The worker's side: downloads waiting to start, those running, and those finished but not yet seen
/// by the main thread.
struct HttpClient::Worker {
  std::mutex lock;
  std::deque<std::shared_ptr<HttpTransfer>> starting;
  std::vector<std::shared_ptr<HttpTransfer>> finished;
  bool stopping = false;
  CURLM* multi = nullptr;

  // Unlike curl's other calls on this handle, the wakeup may come from another thread.
  void Wake() {
    if (multi) curl_multi_wakeup(multi);
  }

  void Finish(std::shared_ptr<HttpTransfer> transfer) {
    std::lock_guard guard(lock);
    finished.push_back(std::move(transfer));
  }

  void Run() {
    std::vector<std::shared_ptr<HttpTransfer>> running;
    for (;;) {
      std::deque<std::shared_ptr<HttpTransfer>> fresh;
      {
        std::lock_guard guard(lock);
        // Leaves before taking the queue, so downloads still waiting never start.
        if (stopping) break;
        // Swapping keeps the lock short: the curl work below runs without it and does not hold up
        // Get or Poll.
        fresh.swap(starting);
      }
      for (auto& transfer : fresh) {
        transfer->easy = curl_easy_init();
        transfer->lastActivity = std::chrono::steady_clock::now();
        Configure(*transfer);
        curl_multi_add_handle(multi, transfer->easy);
        running.push_back(std::move(transfer));
      }
      // Comes after the new transfers are added, so one cancelled while waiting is dropped before
      // it is performed. It skips the finished list, as its request is already done.
      std::erase_if(running, [&](const std::shared_ptr<HttpTransfer>& transfer) {
        if (!transfer->cancelled) return false;
        curl_multi_remove_handle(multi, transfer->easy);
        curl_easy_cleanup(transfer->easy);
        transfer->easy = nullptr;
        return true;
      });
      int active = 0;
      curl_multi_perform(multi, &active);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        HttpTransfer* done = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
        curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &done->status);
        // The message must be read before the handle is removed, which makes it invalid.
        done->error = Describe(*done, message->data.result);
        curl_multi_remove_handle(multi, done->easy);
        curl_easy_cleanup(done->easy);
        done->easy = nullptr;
        const auto found = std::find_if(running.begin(), running.end(),
                                        [&](const auto& transfer) { return transfer.get() == done; });
        // Passes a copy of the shared pointer, so the transfer outlives its removal from the
        // running list.
        Finish(*found);
        running.erase(found);
      }
      // Sleeps for at most 100 ms, less if a socket has work or Wake is called.
      curl_multi_poll(multi, nullptr, 0, kWorkerWaitMillis, nullptr);
    }
    // Handles have to leave the multi handle before the client's destructor cleans that up.
    for (auto& transfer : running) {
      curl_multi_remove_handle(multi, transfer->easy);
      curl_easy_cleanup(transfer->easy);
      transfer->easy = nullptr;
    }
  }
};

HttpRequest::~HttpRequest() {
  if (transfer && !done) Cancel();
}

void HttpRequest::Cancel() {
  // Cleared before the test below, so a request that Poll has completed but not yet called back
  // loses its callback too.
  onDone = nullptr;
  if (done) return;
  done = true;
  error = "Cancelled";
  body.clear();
  if (transfer) {
    transfer->cancelled = true;
    if (transfer->wake) transfer->wake();
  }
}

HttpClient::HttpClient() : worker(std::make_shared<Worker>()) {
  StartCurlOnce();
  worker->multi = curl_multi_init();
  thread = std::thread([worker = worker] { worker->Run(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard guard(worker->lock);
    worker->stopping = true;
  }
  worker->Wake();
  // The worker uses the multi handle until its loop ends, so cleanup has to wait for the join.
  thread.join();
  curl_multi_cleanup(worker->multi);
  worker->multi = nullptr;
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url, HttpLimits limits, HttpRequest::Done onDone) {
  std::shared_ptr<HttpRequest> request(new HttpRequest);
  request->url = url;
  request->onDone = std::move(onDone);
  request->transfer = std::make_shared<HttpTransfer>();
  request->transfer->url = std::move(url);
  request->transfer->limits = limits;
  requests.push_back(request);
  if (!HasAllowedScheme(request->url)) {
    // Completes at the next Poll, like any other failure.
    request->transfer->error = "Only http and https addresses can be fetched";
    worker->Finish(request->transfer);
    return request;
  }
  // A request may outlive its client; a cancel after that has nobody to wake.
  request->transfer->wake = [weak = std::weak_ptr<Worker>(worker)] {
    if (const auto alive = weak.lock()) alive->Wake();
  };
  {
    std::lock_guard guard(worker->lock);
    worker->starting.push_back(request->transfer);
  }
  worker->Wake();
  return request;
}

void HttpClient::Poll() {
  std::vector<std::shared_ptr<HttpTransfer>> finished;
  {
    std::lock_guard guard(worker->lock);
    finished.swap(worker->finished);
  }
  // Shares ownership, so a request lives through its callback even if its other owners let go.
  std::vector<std::shared_ptr<HttpRequest>> completed;
  std::erase_if(requests, [&](const std::weak_ptr<HttpRequest>& weak) {
    const auto request = weak.lock();
    // Requests that were let go or cancelled leave the list here without a callback.
    if (!request || request->done) return true;
    const auto& transfer = request->transfer;
    if (std::find(finished.begin(), finished.end(), transfer) == finished.end()) {
      const int64_t expected = transfer->expected;
      // With 500 of 2000 bytes received, progress is 0.25.
      if (expected > 0)
        request->progress =
            std::min(1.0f, static_cast<float>(transfer->received) / static_cast<float>(expected));
      return false;
    }
    request->done = true;
    request->status = transfer->status;
    request->error = std::move(transfer->error);
    request->body = std::move(transfer->body);
    if (request->error.empty()) request->progress = 1;
    completed.push_back(request);
    return true;
  });
  // Completions run last, so that one which starts a new download leaves the list whole.
  for (const auto& request : completed) {
    // Moved out so that it runs once and a callback may cancel its own request. It is empty if an
    // earlier callback in this loop cancelled this one.
    auto done = std::move(request->onDone);
    if (done) done(*request);
  }
}

}  // namespace nimbrel
