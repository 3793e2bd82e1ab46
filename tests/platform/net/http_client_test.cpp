/*
 * Runs HttpClient against a local test server and checks results, size limits, stalls, cancelling
 * and the refusal of unverified certificates. Get hands back a shared request at once, and the
 * request finishes while the test's own thread keeps calling Poll, which is why the tests wait
 * through a polling loop. Cancel is the exception and finishes a request directly. One server
 * route stops halfway through its body until the test calls Release, which gives the tests a
 * transfer that is reliably still running.
 */
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <gtest/gtest.h>

#include "platform/net/http_client.h"
#include "temp_folder.h"
#include "test_server.h"

namespace nimbrel {
namespace {

// The limit test spells out 65535, this value minus one, in its expected message, so the two must
// change together. It must also stay even, as one route sends it in two halves.
constexpr size_t kBodyBytes = 64 * 1024;

class Http : public ::testing::Test {
 protected:
  // Routes are registered before the server starts, so no request can arrive ahead of its handler.
  void SetUp() override {
    (*server).Get("/manifest.json", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(R"({"BundlesInfo":[]})", "application/json");
    });
    (*server).Get("/missing",
                  [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    (*server).Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
      // The first address is plain http here, so this route shows whether the scheme is checked
      // again on a redirect.
      response.set_redirect("file:///etc/hostname");
    });
    (*server).Get("/big", [](const httplib::Request&, httplib::Response& response) {
      // A body set this way is sent with its length in the headers, so a client can know the size
      // before the data arrives.
      response.set_content(std::string(kBodyBytes, 'b'), "application/octet-stream");
    });
    (*server).Get("/big-chunked", [](const httplib::Request&, httplib::Response& response) {
      // A chunked body announces no length, so a limit can only be kept by counting the bytes as
      // they come in. The loop sends 64 pieces of 1024 bytes, the same total as the other big
      // route.
      response.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
        const std::string piece(1024, 'c');
        for (size_t sent = 0; sent < kBodyBytes; sent += piece.size()) sink.write(piece.data(), piece.size());
        sink.done();
        return true;
      });
    });
    // Half the body, then nothing until the test lets it go.
    (*server).Get("/half-then-wait", [this](const httplib::Request&, httplib::Response& response) {
      // The provider is called again until the announced length has been sent. At offset 0 it
      // writes 32768 bytes; at offset 32768 it first blocks in Hold, so the client has exactly
      // half the body and an open connection.
      response.set_content_provider(kBodyBytes, "application/octet-stream",
                                    [this](size_t offset, size_t, httplib::DataSink& sink) {
                                      const std::string half(kBodyBytes / 2, 'h');
                                      if (offset == kBodyBytes / 2) server.Hold();
                                      sink.write(half.data(), half.size());
                                      return true;
                                    });
    });
    server.Start();
  }

  // Requests finish inside Poll, so waiting without calling it would never end well. Callers
  // assert the result before they read a request that might still be running.
  bool Wait(const std::function<bool()>& condition) {
    return PollUntil([&] { client.Poll(); }, condition);
  }

  TestServer server;
  // Declared after the server, so it is destroyed first and the server outlives the client's
  // transfers.
  HttpClient client;
};

TEST_F(Http, FetchesTheBodyAndCompletesOnThePollingThread) {
  int completions = 0;
  const auto polling = std::this_thread::get_id();
  auto request = client.Get(server.Url("/manifest.json"), {}, [&](HttpRequest& done) {
    ++completions;
    EXPECT_EQ(std::this_thread::get_id(), polling);
    EXPECT_TRUE(done.IsDone());
  });
  // Nothing has polled yet, so the request cannot be done, however quickly the server answered.
  EXPECT_FALSE(request->IsDone());
  ASSERT_TRUE(Wait([&] { return request->IsDone(); }));
  EXPECT_EQ(request->Error(), "");
  EXPECT_EQ(request->Status(), 200);
  EXPECT_EQ(request->BodyText(), R"({"BundlesInfo":[]})");
  EXPECT_EQ(request->Progress(), 1);
  // One more Poll after completion shows that the callback is not run a second time.
  client.Poll();
  EXPECT_EQ(completions, 1);
}

TEST_F(Http, AnHttpErrorIsAFailure) {
  auto request = client.Get(server.Url("/missing"));
  ASSERT_TRUE(Wait([&] { return request->IsDone(); }));
  EXPECT_EQ(request->Status(), 404);
  EXPECT_EQ(request->Error(), "HTTP error 404");
  // Progress reaches 1 only on success, so a failed request cannot be mistaken for a finished
  // download.
  EXPECT_LT(request->Progress(), 1);
}

TEST_F(Http, OnlyHttpAndHttpsAreFetched) {
  // A refusal is reported as an error on the request, in the same words for a wrong first address,
  // a missing slash and a redirect. The last row shows that the scheme is matched without regard
  // to case.
  const struct {
    std::string url;
    bool fetched;
  } cases[] = {
      {"file:///etc/hostname", false},
      {"ftp://127.0.0.1/manifest.json", false},
      {"gopher://127.0.0.1/", false},
      {"http:/127.0.0.1/manifest.json", false},
      {server.Url("/to-file"), false},  // a redirect to another scheme
      {server.Url("/manifest.json", "HTTP"), true},
  };
  for (const auto& c : cases) {
    auto request = client.Get(c.url);
    ASSERT_TRUE(Wait([&] { return request->IsDone(); })) << c.url;
    EXPECT_EQ(request->Error().empty(), c.fetched) << c.url << ": " << request->Error();
    if (!c.fetched) {
      EXPECT_EQ(request->Error(), "Only http and https addresses can be fetched") << c.url;
      // The error alone is not enough: no content of a refused address may reach the caller.
      EXPECT_TRUE(request->Body().empty()) << c.url;
    }
  }
}

TEST_F(Http, ADownloadPastItsLimitFails) {
  for (const char* path : {"/big", "/big-chunked"}) {
    // The limit is inclusive: 65536 bytes fail against 65535 and pass against 65536. Both routes
    // are tried because one announces its size and the other does not.
    auto request = client.Get(server.Url(path), {kBodyBytes - 1, HttpLimits::kDefaultStallTimeout});
    ASSERT_TRUE(Wait([&] { return request->IsDone(); })) << path;
    EXPECT_EQ(request->Error(), "The download is larger than its limit of 65535 bytes") << path;
    auto whole = client.Get(server.Url(path), {kBodyBytes, HttpLimits::kDefaultStallTimeout});
    ASSERT_TRUE(Wait([&] { return whole->IsDone(); })) << path;
    EXPECT_EQ(whole->Error(), "") << path;
    EXPECT_EQ(whole->Body().size(), kBodyBytes) << path;
  }
}

TEST_F(Http, AStalledDownloadFails) {
  // The server sends half the body and then goes quiet, so the one second stall limit runs out on
  // an open connection.
  auto request =
      client.Get(server.Url("/half-then-wait"), {HttpLimits::kDefaultMaxBytes, std::chrono::seconds(1)});
  ASSERT_TRUE(Wait([&] { return request->IsDone(); }));
  EXPECT_EQ(request->Error(), "The download stalled for 1 seconds");
  server.Release();
}

TEST_F(Http, ShowsProgressAndCanBeCancelled) {
  bool completed = false;
  auto request = client.Get(server.Url("/half-then-wait"), {}, [&](HttpRequest&) { completed = true; });
  // The first half may arrive in several pieces; wait until all of it is in.
  ASSERT_TRUE(Wait([&] { return request->Progress() >= 0.49f; }));
  EXPECT_FALSE(request->IsDone());
  EXPECT_NEAR(request->Progress(), 0.5f, 0.01f);
  // Cancel takes effect at once, with no Poll in between.
  request->Cancel();
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), "Cancelled");
  server.Release();
  // A later download on the same client still completes, and the cancelled one never does.
  auto next = client.Get(server.Url("/manifest.json"));
  // Waiting for another download keeps Poll running, which gives a late completion of the
  // cancelled request the chance to show up.
  ASSERT_TRUE(Wait([&] { return next->IsDone(); }));
  EXPECT_FALSE(completed);
  EXPECT_EQ(request->Error(), "Cancelled");
}

TEST_F(Http, ARequestMayOutliveItsClient) {
  std::shared_ptr<HttpRequest> request;
  {
    // The client is destroyed at the end of this block while its transfer is held halfway. The
    // request is shared, so it stays usable, is not marked done by the client's end, and can still
    // be cancelled.
    HttpClient shortLived;
    request = shortLived.Get(server.Url("/half-then-wait"));
  }
  EXPECT_FALSE(request->IsDone());
  request->Cancel();
  EXPECT_TRUE(request->IsDone());
  server.Release();
}

// A certificate that nobody vouches for, as an attacker between the game and its content server would show.
void MakeSelfSignedCertificate(const std::filesystem::path& certificate, const std::filesystem::path& key) {
  EVP_PKEY* pair = EVP_EC_gen("P-256");
  X509* made = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(made), 1);
  // Valid from now for one hour, so the dates give no reason to refuse the certificate.
  X509_gmtime_adj(X509_getm_notBefore(made), 0);
  X509_gmtime_adj(X509_getm_notAfter(made), 3600);
  X509_set_pubkey(made, pair);
  // This points into the certificate itself, so the entry is added in place and the name must not
  // be freed separately.
  X509_NAME* name = X509_get_subject_name(made);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                             -1, -1, 0);
  // Using the subject as issuer is what makes the certificate self-signed.
  X509_set_issuer_name(made, name);
  // The signature covers the fields set above, so it has to come after them.
  X509_sign(made, pair, EVP_sha256());
  BIO* out = BIO_new_file(certificate.c_str(), "w");
  PEM_write_bio_X509(out, made);
  // Freeing the BIO flushes and closes the file, which must happen before the server reads it.
  BIO_free(out);
  out = BIO_new_file(key.c_str(), "w");
  // No cipher is given, so the key is written unencrypted and can be loaded without a passphrase.
  PEM_write_bio_PrivateKey(out, pair, nullptr, nullptr, 0, nullptr, nullptr);
  BIO_free(out);
  X509_free(made);
  EVP_PKEY_free(pair);
}

TEST(Https, RefusesACertificateItCannotVerify) {
  // Declared before the server, so the certificate files outlive it.
  TempFolder folder;
  MakeSelfSignedCertificate(folder / "server.pem", folder / "server.key");
  TestServer server(
      std::make_unique<httplib::SSLServer>((folder / "server.pem").c_str(), (folder / "server.key").c_str()));
  bool served = false;
  (*server).Get("/manifest.json", [&](const httplib::Request&, httplib::Response& response) {
    served = true;
    response.set_content("{}", "application/json");
  });
  server.Start();
  HttpClient client;
  auto request = client.Get(server.Url("/manifest.json", "https"));
  ASSERT_TRUE(PollUntil([&] { client.Poll(); }, [&] { return request->IsDone(); }));
  EXPECT_NE(request->Error().find("certificate"), std::string::npos) << request->Error();
  EXPECT_TRUE(request->Body().empty());
  // The handler never ran, so the connection was refused before any HTTP request went out.
  EXPECT_FALSE(served);
}

}  // namespace
}  // namespace nimbrel
