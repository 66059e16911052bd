// The player's identity on this device: the id (`idPlayer`, the preference "name") and the
// secret "clave". It lives in a file of its own beside the preferences, written once at
// registration with its own backup and never by a save, so a damaged progress file never costs
// the player.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/result.h"

namespace game {

struct Identidad {
    std::string idPlayer;
    std::string clave;
};

// The identity file in a data folder, and its backup.
std::filesystem::path archivoDeIdentidad(const std::filesystem::path& carpeta);
std::filesystem::path copiaDeIdentidad(const std::filesystem::path& carpeta);

// The identity kept in `carpeta`: the main file, else its backup; nothing when neither can be
// read (a file without an id counts as damaged). A missing or damaged copy is written again
// from the other, so one damage never leaves a single copy for good.
std::optional<Identidad> recuperarIdentidad(const std::filesystem::path& carpeta);

// Writes both files, each replaced whole and readable by its owner only.
base::Result<void> guardarIdentidad(const std::filesystem::path& carpeta, const Identidad& identidad);

}  // namespace game
