// Certificate checks against a loopback TLS server with a certificate made for the test.
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

#include "platform/net/http.h"
#include "support/standin_fixture.h"

namespace {

using namespace std::chrono_literals;

// These deleters let unique_ptr release OpenSSL objects, which must go through the library's own
// free functions.
struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
  void operator()(X509* c) const { X509_free(c); }
};

// A self-signed certificate for 127.0.0.1 (subject alternative name IP:127.0.0.1).
struct SelfSigned {
  std::unique_ptr<EVP_PKEY, KeyFree> key{EVP_EC_gen("P-256")};
  std::unique_ptr<X509, CertFree> cert{X509_new()};

  SelfSigned() {
    X509* x = cert.get();
    // The version field counts from zero, so 2 means X.509 v3, the version that allows the
    // extensions added below.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    // Validity starts a minute in the past, so the certificate is already valid at the first
    // handshake, and ends an hour from now.
    X509_gmtime_adj(X509_getm_notBefore(x), -60);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600);
    X509_set_pubkey(x, key.get());
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Issuer and subject are the same name, and the certificate's own key signs it, which makes it
    // self-signed.
    X509_set_issuer_name(x, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    // The address entry is what a client compares with the host it asked for. CA:TRUE lets this
    // same certificate serve as the root in a client's CA file.
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                              std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
      X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
      // X509_add_ext stores a copy, so the extension created here still has to be freed.
      X509_add_ext(x, ext, -1);
      X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers every field set above; a later change would
    // invalidate it.
    X509_sign(x, key.get(), EVP_sha256());
  }

  void WritePem(const std::filesystem::path& file) const {
    FILE* f = std::fopen(file.c_str(), "w");
    // A failed assertion leaves only this function, so the calling test carries on without the
    // file.
    ASSERT_NE(f, nullptr);
    PEM_write_X509(f, cert.get());
    std::fclose(f);
  }
};

class NetTlsTest : public bgtest::StandinTest {
 protected:
  void SetUp() override {
    bgtest::StandinTest::SetUp();
    server_ = std::make_unique<httplib::SSLServer>(certificate_.cert.get(), certificate_.key.get());
    ASSERT_TRUE(server_->is_valid());
    // Curl keeps connections open; a kept-alive one would hold up stop() for seconds.
    server_->set_keep_alive_max_count(1);
    server_->Get("/secret", [this](const httplib::Request&, httplib::Response& res) {
      // The handler runs on a server thread while the test reads the counter, hence the atomic.
      ++served_;
      res.set_content("secret", "text/plain");
    });
    // Sends the client on to the plain-text stand-in.
    server_->Get("/down", [this](const httplib::Request&, httplib::Response& res) {
      res.status = 302;
      res.set_header("Location", Url("/main/plain"));
    });
    // Binding before the thread starts makes the port known to the test, and the system picks a
    // free one.
    port_ = server_->bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(1ms);
  }

  void TearDown() override {
    // stop() makes the listening call return, so the join can finish. Both checks matter because
    // TearDown also runs when SetUp stopped early, before the server or the thread existed.
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
    bgtest::StandinTest::TearDown();
  }

  std::string SecretUrl() const { return "https://127.0.0.1:" + std::to_string(port_) + "/secret"; }

  SelfSigned certificate_;
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> served_{0};
};

TEST_F(NetTlsTest, UntrustedCertificateIsRefusedAndATrustedOneAccepted) {
  platform::HttpHandle untrusted = Http().Send(platform::HttpRequest::Get(SecretUrl(), 10));
  ASSERT_TRUE(PumpUntil([&] { return untrusted.IsDone(); }));
  EXPECT_EQ(untrusted.Reply().outcome, platform::HttpOutcome::ConnectionError);
  EXPECT_EQ(untrusted.Reply().error, std::string(platform::http_errors::kSsl));
  // The handshake fails before any request is sent, so the handler has not run.
  EXPECT_EQ(served_, 0);

  // The same server once its certificate is trusted: the check is real, not a broken handshake.
  certificate_.WritePem(DataDir() / "ca.pem");
  Http().Settings().caFile = (DataDir() / "ca.pem").string();
  platform::HttpHandle trusted = Http().Send(platform::HttpRequest::Get(SecretUrl(), 10));
  ASSERT_TRUE(PumpUntil([&] { return trusted.IsDone(); }));
  EXPECT_EQ(trusted.Reply().status, 200);
  EXPECT_EQ(trusted.Reply().body, "secret");

  // Trusted, but not for this name: the host check is on too.
  platform::HttpHandle wrongName =
      Http().Send(platform::HttpRequest::Get("https://localhost:" + std::to_string(port_) + "/secret", 10));
  ASSERT_TRUE(PumpUntil([&] { return wrongName.IsDone(); }));
  EXPECT_EQ(wrongName.Reply().error, std::string(platform::http_errors::kSsl));
  // Only the second request reached the handler. The third used the same port and CA file, so the
  // host name alone made it fail.
  EXPECT_EQ(served_, 1);
}

TEST_F(NetTlsTest, RedirectFromHttpsToHttpIsRefused) {
  certificate_.WritePem(DataDir() / "ca.pem");
  Http().Settings().caFile = (DataDir() / "ca.pem").string();
  const std::string down = "https://127.0.0.1:" + std::to_string(port_) + "/down";
  platform::HttpHandle handle = Http().Send(platform::HttpRequest::Get(down, 10));
  ASSERT_TRUE(PumpUntil([&] { return handle.IsDone(); }));
  // The refused redirect keeps the 302 status and also carries an error. The empty request list
  // below shows that the plain-text address was never contacted.
  EXPECT_EQ(handle.Reply().status, 302);
  ASSERT_TRUE(handle.Reply().error.has_value());
  EXPECT_EQ(*handle.Reply().error,
            std::string(platform::http_errors::kRedirectRefused) + ": from https to http");
  EXPECT_TRUE(Backend().RequestsTo("/main/plain").empty());
}

}  // namespace
