/*
 * Gives the status line, the progress window and the send setting their words about the sign, by
 * reading one cell of a constant table. Where the sign is and when something was sent are not
 * known here; they go into the %1 that the text carries for them. The lookup keeps no state, so a
 * change of language shows as soon as a caller asks again with the new one.
 */
#include "texts/sign_texts.h"

#include <array>
#include <cstddef>

namespace signcast {
namespace {

// One row per text; columns English, French, German, Italian, Spanish.
constexpr std::array<std::array<std::string_view, 5>, 9> kTexts = {{
    {"Sign at %1", "Afficheur sur %1", "Display an %1", "Display su %1", "Display en %1"},
    {"Sign not found: click to search again", "Afficheur introuvable : cliquez pour le rechercher",
     "Display nicht gefunden: klicken, um erneut zu suchen",
     "Display non trovato: fare clic per cercarlo di nuovo",
     "Display no encontrado: haga clic para buscarlo de nuevo"},
    {"No sign search (COM 0)", "Pas de recherche d'afficheur (COM 0)", "Keine Displaysuche (COM 0)",
     "Nessuna ricerca del Display (COM 0)", "Sin búsqueda de display (COM 0)"},
    {"all messages sent at %1", "tous les messages envoyés à %1",
     "alle Mitteilungen gesendet um %1", "tutti i messaggi inviati alle %1",
     "todos los mensajes enviados a las %1"},
    {"this message sent at %1", "ce message envoyé à %1", "diese Mitteilung gesendet um %1",
     "questo messaggio inviato alle %1", "este mensaje enviado a las %1"},
    {"last send failed at %1", "échec du dernier envoi à %1", "letztes Senden fehlgeschlagen um %1",
     "ultimo invio fallito alle %1", "último envío fallido a las %1"},
    {"Waiting for the sign at %1 to take the transmission",
     "Attente de la réception par l'afficheur sur %1",
     "Warten, bis das Display an %1 die Übertragung annimmt",
     "In attesa che il Display su %1 riceva la trasmissione",
     "Esperando a que el display en %1 reciba la transmisión"},
    {"Send at each change time of the programme", "Envoyer à chaque changement du programme",
     "Bei jeder Änderung des Zeitplans senden", "Inviare a ogni cambio del programma",
     "Enviar en cada cambio del programa"},
    {"next send by the programme: %1", "prochain envoi programmé : %1",
     "nächstes Senden nach Zeitplan: %1", "prossimo invio programmato: %1",
     "próximo envío programado: %1"},
}};

}  // namespace

// What %1 stands for depends on the text: a place such as "COM 3" in FoundAt and WaitingForSign, a
// time in the four texts about sends. NotFound, NoSearch and SendAtChanges have no marker and can
// be shown as they come.
std::string_view signText(Language language, SignText text) {
    // The row is the position of the name in the header, counted from 0: AllSentAt is row 3, which
    // in English is "all messages sent at %1".
    return kTexts[static_cast<std::size_t>(text)][static_cast<std::size_t>(language)];
}

}  // namespace signcast
