/*
 * Picks the wording for a workspace's programme out of two tables built into the program: whole
 * texts by purpose and language, and short day names by language and weekday. Both lookups use
 * plain array positions, so the order of the table rows and columns is the contract with the enums
 * and nothing is searched for. The %1 and %2 markers are handed over as they stand; filling them
 * in is the caller's part. Nothing here is stored or changed after compile time, so the functions
 * need no setting up and can be called in any order, from several threads at once.
 */
#include "texts/schedule_texts.h"

#include <array>
#include <cstddef>

namespace signcast {
namespace {

// One row per text; columns English, French, German, Italian, Spanish.
constexpr std::array<std::array<std::string_view, 5>, 22> kTexts = {{
    {"The schedule %1 cannot be read: %2\nThe file is kept as it is; mend it, or remove it to run "
     "every message that is on.",
     "Le programme %1 ne peut pas être lu : %2\nLe fichier est conservé tel quel ; corrigez-le, ou "
     "supprimez-le pour diffuser chaque message activé.",
     "Der Zeitplan %1 kann nicht gelesen werden: %2\nDie Datei bleibt unverändert; berichtigen Sie "
     "sie oder löschen Sie sie, damit jede eingeschaltete Mitteilung läuft.",
     "Il programma %1 non può essere letto: %2\nIl file viene conservato così com'è; correggetelo, "
     "o cancellatelo per far scorrere ogni messaggio attivo.",
     "El programa %1 no se puede leer: %2\nEl archivo se conserva tal como está; corríjalo, o "
     "bórrelo para mostrar cada mensaje activado."},
    {"Messages left out, not due now: %1, until %2.",
     "Messages omis, pas prévus maintenant : %1, jusqu'au %2.",
     "Ausgelassene Mitteilungen, jetzt nicht fällig: %1, bis %2.",
     "Messaggi omessi, non previsti ora: %1, fino al %2.",
     "Mensajes omitidos, no previstos ahora: %1, hasta el %2."},
    {"Messages left out, not due now: %1, nor in the coming year.",
     "Messages omis, pas prévus maintenant : %1, ni dans l'année à venir.",
     "Ausgelassene Mitteilungen, jetzt nicht fällig: %1, auch nicht im kommenden Jahr.",
     "Messaggi omessi, non previsti ora: %1, né nell'anno a venire.",
     "Mensajes omitidos, no previstos ahora: %1, ni en el próximo año."},
    {"The schedule %1 cannot be written: %2\nThe rules stay as they were.",
     "Le programme %1 ne peut pas être écrit : %2\nLes règles restent telles qu'elles étaient.",
     "Der Zeitplan %1 kann nicht geschrieben werden: %2\nDie Regeln bleiben, wie sie waren.",
     "Il programma %1 non può essere scritto: %2\nLe regole restano come erano.",
     "El programa %1 no se puede escribir: %2\nLas reglas quedan como estaban."},
    {"Runs of message %1", "Diffusion du message %1", "Laufzeiten der Mitteilung %1",
     "Orari del messaggio %1", "Horarios del mensaje %1"},
    {"Runs: when this message comes on and goes off (F6)",
     "Diffusion : quand ce message s'allume et s'éteint (F6)",
     "Laufzeiten: wann diese Mitteilung läuft (F6)",
     "Orari: quando questo messaggio si accende e si spegne (F6)",
     "Horarios: cuándo se enciende y se apaga este mensaje (F6)"},
    {"From", "De", "Von", "Dalle", "Desde"},
    {"to", "à", "bis", "alle", "hasta"},
    {"Any date", "Toute date", "Jedes Datum", "Ogni data", "Cualquier fecha"},
    {"Dates in one year", "Dates d'une année", "Daten eines Jahres", "Date di un anno",
     "Fechas de un año"},
    {"Every year", "Chaque année", "Jedes Jahr", "Ogni anno", "Cada año"},
    {"Add a rule", "Ajouter une règle", "Regel hinzufügen", "Aggiungi una regola",
     "Añadir una regla"},
    {"Remove", "Supprimer", "Entfernen", "Rimuovi", "Quitar"},
    {"No rule: the message runs whenever it is on.",
     "Aucune règle : le message est diffusé chaque fois qu'il est activé.",
     "Keine Regel: Die Mitteilung läuft, wann immer sie eingeschaltet ist.",
     "Nessuna regola: il messaggio scorre ogni volta che è attivo.",
     "Ninguna regla: el mensaje se muestra siempre que está activado."},
    {"Rule %1 cannot be read at '%2'.", "La règle %1 ne peut pas être lue à « %2 ».",
     "Regel %1 kann bei „%2“ nicht gelesen werden.", "La regola %1 non può essere letta a '%2'.",
     "La regla %1 no se puede leer en '%2'."},
    {"Rule %1 has no day.", "La règle %1 n'a aucun jour.", "Regel %1 hat keinen Tag.",
     "La regola %1 non ha alcun giorno.", "La regla %1 no tiene ningún día."},
    {"The week: each message that is on, now in red",
     "La semaine : chaque message activé, maintenant en rouge",
     "Die Woche: jede eingeschaltete Mitteilung, jetzt in Rot",
     "La settimana: ogni messaggio attivo, ora in rosso",
     "La semana: cada mensaje activado, ahora en rojo"},
    {"OK", "OK", "OK", "OK", "Aceptar"},
    {"The programme has changed. Write the timer installed for this workspace again, so that the "
     "sign gets the new change times?",
     "Le programme a changé. Réécrire le minuteur installé pour ce dossier, afin que l'enseigne "
     "reçoive les nouvelles heures de changement ?",
     "Der Zeitplan hat sich geändert. Den für diesen Ordner eingerichteten Timer neu schreiben, "
     "damit die Anzeige zu den neuen Wechselzeiten gesendet wird?",
     "Il programma è cambiato. Riscrivere il timer installato per questa cartella, perché "
     "l'insegna riceva i nuovi orari di cambio?",
     "El programa ha cambiado. ¿Volver a escribir el temporizador instalado para esta carpeta, "
     "para que el letrero reciba las nuevas horas de cambio?"},
    {"The timer could not be written: %1", "Le minuteur n'a pas pu être écrit : %1",
     "Der Timer konnte nicht geschrieben werden: %1", "Il timer non ha potuto essere scritto: %1",
     "No se pudo escribir el temporizador: %1"},
}};

// Sunday first, as weekdays are counted.
constexpr std::array<std::array<std::string_view, 7>, 5> kDayNames = {{
    {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
    {"dim", "lun", "mar", "mer", "jeu", "ven", "sam"},
    {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"},
    {"dom", "lun", "mar", "mer", "gio", "ven", "sab"},
    {"dom", "lun", "mar", "mié", "jue", "vie", "sáb"},
}};

}  // namespace

// The enumerators have no values of their own, so they count up from 0 and the position of a name
// in the header is its row here. A new text has to go at the same place in both; put in the middle
// of one only, it would shift the later texts, and the compiler would not object, since every cell
// has the same type. The view points at a string literal, which lives as long as the program, so
// callers may keep it.
std::string_view scheduleText(Language language, ScheduleText text) {
    // The text picks the row first and the language the column: To is the eighth name, so row 7,
    // and with French, the second column, the result is "à". Neither index is tested, so both
    // arguments must be proper enumerators. Both casts are needed because a scoped enum does not
    // turn into an index by itself.
    return kTexts[static_cast<std::size_t>(text)][static_cast<std::size_t>(language)];
}

// Unlike the texts, the day names have the language as the outer index and the day as the inner
// one; swapping the two would mix up languages and days. The weekday comes as a plain number, so
// it is checked here, while the language is taken as it is.
std::string_view dayName(Language language, int weekday) {
    // A number outside 0 to 6 becomes 0, which gives Sunday, and it does not wrap round the week:
    // with English, 3 gives "Wed", 7 gives "Sun", and 8 gives "Sun" too, not "Mon". The test runs
    // on the signed number before the cast, because -1 cast first would be a huge index far past
    // the row.
    return kDayNames[static_cast<std::size_t>(language)]
                    [static_cast<std::size_t>(weekday >= 0 && weekday < 7 ? weekday : 0)];
}

}  // namespace signcast
