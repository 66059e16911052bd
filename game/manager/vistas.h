// Typed views over the manager's flat lists. The start-up downloads keep their rows one after
// another as text (row k of a list begins at k × its entries per row); code reads a row through
// its view, by name, and never indexes the list with arithmetic of its own.
//
//   VistaPregunta    a row of listaDePreguntas: id, pregunta, levell
//   VistaRespuesta   a row of listaDeRespuestas: id, pregunta, palabra, palabra1 … palabra10, valor
//   VistaPosicion    a row of the leaderboard lists (listaDeLasPosiciones…): nombre, puntaje, usuario
//   VistaAmigo       a row of listaDeAmighosYEnemigos: usuario, nombre
//   VistaPartida     a match of listaDeMisPartidasJugando, listaContrincantePendiente or
//                    listaDeMisPartidasPendiente: the sixteen members of net::Partida
//   filas<Vista>     every complete row of a list, in list order
//
// The entries of a row follow the declared order of its wire record (net::Pregunta,
// net::Respuesta, net::PosicionTabla, net::AmigoYEnemigo, net::Partida), the order
// net::appendRows writes.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/wire.h"

namespace game {

// Row `fila` of a flat list whose rows have `Entradas` texts each. A view holds the list by
// reference: it is valid while the list is not changed.
template <std::size_t Entradas>
class VistaDeFila {
public:
    static constexpr std::size_t kEntradas = Entradas;

    // The complete rows of `lista` (a short last row is not one).
    static std::size_t cuantas(const std::vector<std::string>& lista) { return lista.size() / Entradas; }

    // Throws std::out_of_range past the last complete row.
    VistaDeFila(const std::vector<std::string>& lista, std::size_t fila) : lista_(&lista), fila_(fila) {
        if (fila >= cuantas(lista))
            throw std::out_of_range("row " + std::to_string(fila) + " of a list of " +
                                    std::to_string(cuantas(lista)) + " rows");
    }
    // The row's number in its list.
    std::size_t fila() const { return fila_; }

protected:
    const std::string& entrada(std::size_t k) const { return (*lista_)[fila_ * Entradas + k]; }

private:
    const std::vector<std::string>* lista_;
    std::size_t fila_;
};

namespace detail {
// Where each member of a row sits in it.
enum EntradaPregunta : std::size_t { kPreguntaId, kPreguntaTexto, kPreguntaLevell, kEntradasPregunta };
enum EntradaRespuesta : std::size_t {
    kRespuestaId,
    kRespuestaPregunta,
    kRespuestaPalabra,
    kRespuestaPalabra1,
    kRespuestaValor = kRespuestaPalabra1 + 10,
    kEntradasRespuesta
};
enum EntradaPosicion : std::size_t { kPosicionNombre, kPosicionPuntaje, kPosicionUsuario, kEntradasPosicion };
enum EntradaAmigo : std::size_t { kAmigoUsuario, kAmigoNombre, kEntradasAmigo };
}  // namespace detail

// A question of listaDePreguntas.
class VistaPregunta : public VistaDeFila<detail::kEntradasPregunta> {
public:
    using VistaDeFila::VistaDeFila;
    const std::string& id() const { return entrada(detail::kPreguntaId); }
    const std::string& pregunta() const { return entrada(detail::kPreguntaTexto); }
    // The level tag ("1" for the questions of level 1).
    const std::string& levell() const { return entrada(detail::kPreguntaLevell); }
};

// An answer of listaDeRespuestas.
class VistaRespuesta : public VistaDeFila<detail::kEntradasRespuesta> {
public:
    using VistaDeFila::VistaDeFila;
    const std::string& id() const { return entrada(detail::kRespuestaId); }
    // The id of the question it answers.
    const std::string& idPregunta() const { return entrada(detail::kRespuestaPregunta); }
    // The main word.
    const std::string& palabra() const { return entrada(detail::kRespuestaPalabra); }
    // Alternative form k, from 1 to 10; throws std::out_of_range for any other k.
    const std::string& forma(int k) const {
        if (k < 1 || k > 10) throw std::out_of_range("form " + std::to_string(k) + " of an answer (1 to 10)");
        return entrada(detail::kRespuestaPalabra1 + static_cast<std::size_t>(k - 1));
    }
    // The points, as text.
    const std::string& valor() const { return entrada(detail::kRespuestaValor); }
    // The answer as a slot takes it: main word, the ten forms in order, points.
    net::Respuestas respuesta() const {
        return net::Respuestas{.palabra = palabra(),
                               .palabra1 = forma(1),
                               .palabra2 = forma(2),
                               .palabra3 = forma(3),
                               .palabra4 = forma(4),
                               .palabra5 = forma(5),
                               .palabra6 = forma(6),
                               .palabra7 = forma(7),
                               .palabra8 = forma(8),
                               .palabra9 = forma(9),
                               .palabra10 = forma(10),
                               .valor = valor()};
    }
};

// A player of a leaderboard list.
class VistaPosicion : public VistaDeFila<detail::kEntradasPosicion> {
public:
    using VistaDeFila::VistaDeFila;
    const std::string& nombre() const { return entrada(detail::kPosicionNombre); }
    // The score, as text.
    const std::string& puntaje() const { return entrada(detail::kPosicionPuntaje); }
    // The player's id.
    const std::string& usuario() const { return entrada(detail::kPosicionUsuario); }
};

// A person of listaDeAmighosYEnemigos.
class VistaAmigo : public VistaDeFila<detail::kEntradasAmigo> {
public:
    using VistaDeFila::VistaDeFila;
    const std::string& usuario() const { return entrada(detail::kAmigoUsuario); }
    const std::string& nombre() const { return entrada(detail::kAmigoNombre); }
};

// A match of the flattened match lists, read as its record.
class VistaPartida : public VistaDeFila<net::membersOf<net::Partida>().size()> {
public:
    using VistaDeFila::VistaDeFila;
    // The row as the record it was written from, member by member in the record's order.
    net::Partida partida() const {
        net::Partida p;
        const auto& miembros = net::membersOf<net::Partida>();
        for (std::size_t k = 0; k < miembros.size(); ++k) p.*miembros[k].field = entrada(k);
        return p;
    }
};

// Every complete row of a list as its view, in list order:
//     for (VistaRespuesta r : filas<VistaRespuesta>(m.listaDeRespuestas)) ...
template <class Vista>
class filas {
public:
    explicit filas(const std::vector<std::string>& lista) : lista_(lista) {}

    class iterator {
    public:
        iterator(const std::vector<std::string>& lista, std::size_t fila) : lista_(&lista), fila_(fila) {}
        Vista operator*() const { return Vista(*lista_, fila_); }
        iterator& operator++() {
            ++fila_;
            return *this;
        }
        bool operator==(const iterator& o) const { return fila_ == o.fila_; }

    private:
        const std::vector<std::string>* lista_;
        std::size_t fila_;
    };
    iterator begin() const { return iterator(lista_, 0); }
    iterator end() const { return iterator(lista_, Vista::cuantas(lista_)); }
    std::size_t size() const { return Vista::cuantas(lista_); }

private:
    const std::vector<std::string>& lista_;
};

}  // namespace game
