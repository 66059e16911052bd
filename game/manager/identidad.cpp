#include "game/manager/identidad.h"

#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/atomic_file.h"

namespace game {
namespace fs = std::filesystem;

namespace {

// The same keys the preferences use for the two values.
constexpr const char* kId = "name";
constexpr const char* kClave = "clave";

std::optional<Identidad> leerArchivo(const fs::path& archivo) {
    std::ifstream in(archivo, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    const nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, /*allow_exceptions=*/false);
    if (!j.is_object()) return std::nullopt;
    auto id = j.find(kId), clave = j.find(kClave);
    if (id == j.end() || !id->is_string() || id->get<std::string>().empty()) return std::nullopt;
    if (clave == j.end() || !clave->is_string()) return std::nullopt;
    return Identidad{id->get<std::string>(), clave->get<std::string>()};
}

}  // namespace

fs::path archivoDeIdentidad(const fs::path& carpeta) { return carpeta / "identidad.json"; }
fs::path copiaDeIdentidad(const fs::path& carpeta) { return carpeta / "identidad.json.bak"; }

std::optional<Identidad> recuperarIdentidad(const fs::path& carpeta) {
    const std::optional<Identidad> principal = leerArchivo(archivoDeIdentidad(carpeta));
    const std::optional<Identidad> copia = leerArchivo(copiaDeIdentidad(carpeta));
    const std::optional<Identidad> leida = principal ? principal : copia;
    const bool iguales = principal && copia && principal->idPlayer == copia->idPlayer && principal->clave == copia->clave;
    // Mending is best effort: the copy that reads stays as it is if the disk refuses.
    if (leida && !iguales) (void)guardarIdentidad(carpeta, *leida);
    return leida;
}

base::Result<void> guardarIdentidad(const fs::path& carpeta, const Identidad& identidad) {
    std::error_code ec;
    fs::create_directories(carpeta, ec);
    ::chmod(carpeta.c_str(), 0700);
    nlohmann::json j = nlohmann::json::object();
    j[kId] = identidad.idPlayer;
    j[kClave] = identidad.clave;
    const std::string texto = j.dump() + "\n";
    // Each file is whole at every moment, so one of the two always reads.
    if (auto r = base::writeFileAtomically(archivoDeIdentidad(carpeta), texto, {.mode = 0600}); !r) return r;
    return base::writeFileAtomically(copiaDeIdentidad(carpeta), texto, {.mode = 0600});
}

}  // namespace game
