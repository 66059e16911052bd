/*
 * Chooses the address of the privacy page and has the runtime open it. A configured address is
 * used as it stands; otherwise the shipped page's absolute path is escaped into a file address.
 */
#include "game/startup/verPoliticas.h"

#include <cctype>
#include <filesystem>

#include "engine/runtime.h"

#ifndef SONDEO_POLITICA_URL
#define SONDEO_POLITICA_URL ""
#endif

namespace game {

void verPoliticas::registerOperations(engine::Operations& ops) {
    ops.add("verPoliticasFuncion", &verPoliticas::verPoliticasFuncion);
}

std::string verPoliticas::direccion() const {
    const std::string configurada = SONDEO_POLITICA_URL;
    if (!configurada.empty()) return configurada;
    std::error_code ec;
    // The error_code form reports failure without throwing.
    const auto pagina = std::filesystem::absolute(runtime().settings().assetsDir / "privacidad.html", ec);
    // Spaces and the like are escaped: the address goes to the browser as one argument.
    std::string url = "file://";
    // Unsigned, because isalnum must not get a negative value and the shift below must give 0 to
    // 15.
    for (unsigned char c : pagina.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += static_cast<char>(c);
        } else {
            static constexpr char hex[] = "0123456789ABCDEF";
            url += '%';
            // A space is 32: 32 >> 4 is 2 and 32 & 15 is 0, giving "%20".
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

void verPoliticas::verPoliticasFuncion() { runtime().openUrl(direccion()); }

}  // namespace game
