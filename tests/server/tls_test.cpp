// HTTPS: with --tls-cert and --tls-key the same scripts answer over TLS, and a client that
// checks the certificate accepts it.
#include <fstream>

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include "support.h"

namespace servertest {
namespace {

// A self-signed certificate for 127.0.0.1, written as PEM files.
void makeCertificate(const std::string& certFile, const std::string& keyFile) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // The version field counts from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Starting an hour back keeps a slightly different clock from finding the certificate not yet
    // valid.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equals subject, as a self-signed certificate needs.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    // The client checks the address it dials against the IP alternative name, not the CN. CA:TRUE
    // lets the same certificate act as the client's trust root.
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        X509_add_ext(cert, ext, -1);
        // X509_add_ext stored a copy, so this one is still ours to free.
        X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers everything set above.
    X509_sign(cert, key, EVP_sha256());
    BIO* c = BIO_new_file(certFile.c_str(), "w");
    PEM_write_bio_X509(c, cert);
    BIO_free(c);
    BIO* k = BIO_new_file(keyFile.c_str(), "w");
    // No cipher is given, so the key is written unencrypted and loads without a passphrase.
    PEM_write_bio_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    BIO_free(k);
    X509_free(cert);
    EVP_PKEY_free(key);
}

TEST(Tls, TheScriptsAnswerOverHttpsWithAVerifiedCertificate) {
    auto store = ScratchStore::make(Backend::Sqlite);
    std::string cert = (store->folder() / "cert.pem").string();
    std::string key = (store->folder() / "key.pem").string();
    std::string bank = (store->folder() / "bank.json").string();
    makeCertificate(cert, key);
    std::ofstream(bank) << fixtureBankJson();

    server::ManualClock clock;
    server::ServerConfig config;
    config.listen = "127.0.0.1:0";
    config.database = store->url();
    config.questions = bank;
    config.threads = 2;
    config.tlsCertificate = cert;
    config.tlsKey = key;
    config.log = [](std::string_view) {};
    auto server = server::GameServer::start(config, clock);
    ASSERT_TRUE(server.ok()) << server.error().message;

    // Passing the certificate as CA file is what switches this client to TLS.
    Client https("127.0.0.1", (*server)->port(), cert);
    EXPECT_EQ(https.post("grabarUsuarioNuevo.php", {{"usuario", playerId(1)}}, secretOf(1)).status, 200);
    Reply r = https.get("traerTodasLasPreguntas0822.php");
    EXPECT_EQ(r.status, 200);
    // The fixture bank holds four questions.
    EXPECT_EQ(r.maps().size(), 4u);
    EXPECT_EQ(https.post("leerDatosUsuario.php", {{"usuario", playerId(1)}}).maps()[0]["estrellas"], "3");

    // One server per SQLite file: the first one goes before the second tries.
    server->reset();
    // The certificate is still good and only the key path leads nowhere, so the start has to fail
    // on loading the key, with a message that mentions TLS.
    config.tlsKey = (store->folder() / "missing.pem").string();
    config.listen = "127.0.0.1:0";
    auto broken = server::GameServer::start(config, clock);
    ASSERT_FALSE(broken.ok());
    EXPECT_NE(broken.error().message.find("TLS"), std::string::npos) << broken.error().message;
}

}  // namespace
}  // namespace servertest
