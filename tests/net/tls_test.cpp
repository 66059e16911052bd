// HTTPS on loopback: the server's certificate is checked, against the CA file when one is set.
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <string>

#include "net/api.h"
#include "test_server.h"

namespace {

using nettest::TestServer;

// A self-signed certificate for 127.0.0.1, made fresh for the test, and its key.
struct TestCertificate {
    TestCertificate() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        // Version numbers count from zero, so 2 means X.509 v3, the version that allows the
        // extensions added below.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Validity starts a minute in the past and lasts an hour from now, so the certificate is
        // already valid at the first handshake even if clocks differ slightly.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("sondeo test"), -1,
                                   -1, 0);
        // Using the subject as issuer, and the certificate's own key for the signature, makes it
        // self-signed. name belongs to cert and must not be freed here.
        X509_set_issuer_name(cert, name);
        X509V3_CTX v3;
        X509V3_set_ctx_nodb(&v3);
        X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &v3, nid, value);
            X509_add_ext(cert, ext, -1);
            // X509_add_ext stores a copy, so this one is freed on each round.
            X509_EXTENSION_free(ext);
        }
        // Signing comes after every field is set, because the signature covers them all: a later
        // change would make it invalid.
        X509_sign(cert, key, EVP_sha256());

        ctx = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(ctx, cert);
        SSL_CTX_use_PrivateKey(ctx, key);

        // The process id keeps test programs that run side by side from overwriting each other's
        // file. Only the certificate is written, not the key.
        caFile = ::testing::TempDir() + "sondeo_net_test_ca_" + std::to_string(::getpid()) + ".pem";
        FILE* f = std::fopen(caFile.c_str(), "w");
        PEM_write_X509(f, cert);
        std::fclose(f);
    }
    ~TestCertificate() {
        std::remove(caFile.c_str());
        // The context holds its own references to the certificate and key, so the three can be
        // freed in this order.
        SSL_CTX_free(ctx);
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    SSL_CTX* ctx = nullptr;
    std::string caFile;
};

// Runs one call through a real client. The client is local and ends on return while the Request
// lives on, so the tests check done() before they look at the outcome.
net::Request leerNivelOver(const std::string& baseUrl, const std::string& caFile) {
    net::Settings s;
    s.baseUrl = baseUrl;
    s.caFile = caFile;
    s.timeoutSeconds = 5;
    net::Client client(s);
    client.setSecretProvider([] { return std::string("clave-7f3a"); });
    net::Api api(client);
    return api.leerNivel("9f1c0e7a2b3d4c5e6f708192a3b4c5d6");
}

TEST(Https, AnUnknownCertificateIsRefusedBeforeAnythingIsSent) {
    // Declared before the server so that it is destroyed after it: the server keeps a plain
    // pointer to ctx and its threads may use it until they are joined.
    TestCertificate c;
    TestServer server([](const TestServer::Seen&) { return TestServer::Answer{}; }, c.ctx);
    net::Request r = leerNivelOver(server.url(), "");
    ASSERT_TRUE(r.done());
    EXPECT_FALSE(r.error().empty());
    // The client breaks off during the handshake, so serve() returns before it reads a request. An
    // empty list therefore shows that the header with the secret was not sent.
    EXPECT_TRUE(server.seen().empty()) << "the secret must not reach an unverified server";
}

TEST(Https, TheOperatorsCaFileLetsItsCertificateThroughWithTheSecret) {
    TestCertificate c;
    TestServer server([](const TestServer::Seen&) { return TestServer::Answer{200, R"({"list":[{"level":"4"}]})"}; },
                      c.ctx);
    net::Request r = leerNivelOver(server.url(), c.caFile);
    ASSERT_TRUE(r.done());
    EXPECT_EQ(r.error(), "");
    EXPECT_EQ(r.text(), R"({"list":[{"level":"4"}]})");
    // No waitSeen() is needed: the server records a request before it answers, and the answer has
    // arrived.
    ASSERT_EQ(server.seen().size(), 1u);
    EXPECT_EQ(server.seen()[0].headers["authorization"], "Bearer clave-7f3a");
}

TEST(Https, ACertificateForAnotherHostNameIsRefusedEvenFromTheTrustedCa) {
    TestCertificate c;  // made for 127.0.0.1 only
    TestServer server([](const TestServer::Seen&) { return TestServer::Answer{}; }, c.ctx);
    // Same server, same port and a CA file that vouches for the certificate. Only the name
    // differs: localhost is not among the certificate's names, which hold just the IP address, so
    // trust in the issuer is not enough.
    net::Request r = leerNivelOver("https://localhost:" + std::to_string(server.port()), c.caFile);
    ASSERT_TRUE(r.done());
    EXPECT_FALSE(r.error().empty());
    EXPECT_TRUE(server.seen().empty());
}

}  // namespace
