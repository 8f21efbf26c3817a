/*
 * Supplies the sentences that warn of dark times, of messages that do not run and of overlapping
 * rules, from one constant table read by warning and language. The caller decides which warning
 * applies and puts its own dates, message numbers and rules in place of the markers; here the
 * sentence is only picked. The six rows stand in the order of the six enumerators, and that shared
 * order is all that ties a warning to its words.
 */
#include "texts/schedule_warning_texts.h"

#include <array>
#include <cstddef>

namespace signcast {
namespace {

// One row per text; columns English, French, German, Italian, Spanish.
constexpr std::array<std::array<std::string_view, 5>, 6> kTexts = {{
    {"Nothing runs from %1 to %2: the sign goes dark.",
     "Rien n'est diffusé du %1 au %2 : l'afficheur reste éteint.",
     "Von %1 bis %2 läuft nichts: das Display bleibt dunkel.",
     "Non scorre niente dal %1 al %2: il Display resta spento.",
     "No se muestra nada del %1 al %2: el display queda apagado."},
    {"Nothing runs from %1 on, nor in the coming year: the sign goes dark.",
     "Rien n'est diffusé à partir du %1, ni dans l'année à venir : l'afficheur reste éteint.",
     "Ab %1 läuft nichts, auch nicht im kommenden Jahr: das Display bleibt dunkel.",
     "Dal %1 non scorre niente, né nell'anno a venire: il Display resta spento.",
     "A partir del %1 no se muestra nada, ni en el próximo año: el display queda apagado."},
    {"Message %1 never runs: its dates are past.",
     "Le message %1 n'est jamais diffusé : ses dates sont passées.",
     "Mitteilung %1 läuft nie: ihre Daten sind vorbei.",
     "Il messaggio %1 non scorre mai: le sue date sono passate.",
     "El mensaje %1 nunca se muestra: sus fechas ya pasaron."},
    {"Message %1 never runs: its days never fall within its dates.",
     "Le message %1 n'est jamais diffusé : ses jours ne tombent jamais dans ses dates.",
     "Mitteilung %1 läuft nie: ihre Wochentage fallen nie in ihre Daten.",
     "Il messaggio %1 non scorre mai: i suoi giorni non cadono mai nelle sue date.",
     "El mensaje %1 nunca se muestra: sus días nunca caen dentro de sus fechas."},
    {"Message %1 does not run in the coming year.",
     "Le message %1 n'est pas diffusé dans l'année à venir.",
     "Mitteilung %1 läuft im kommenden Jahr nicht.",
     "Il messaggio %1 non scorre nell'anno a venire.",
     "El mensaje %1 no se muestra en el próximo año."},
    {"Message %1: the rules \"%2\" and \"%3\" overlap, first on %4.",
     "Message %1 : les règles « %2 » et « %3 » se chevauchent, d'abord le %4.",
     "Mitteilung %1: die Regeln \"%2\" und \"%3\" überschneiden sich, zuerst am %4.",
     "Messaggio %1: le regole \"%2\" e \"%3\" si sovrappongono, la prima volta il %4.",
     "Mensaje %1: las reglas \"%2\" y \"%3\" se solapan, por primera vez el %4."},
}};

}  // namespace

// The number of markers differs by warning: DarkForGood has only %1, Dark has %1 and %2, and
// Overlap goes up to %4. The translations of a warning carry the same set, so a caller can fill
// them without asking for the language. A changed sentence must keep its set, or a value would
// have no place to go.
std::string_view scheduleWarningText(Language language, ScheduleWarningText text) {
    // Overlap is the last name, so row 5, and DatesPast is row 2. There is no fallback row: a
    // value cast from some other number would read outside the table.
    return kTexts[static_cast<std::size_t>(text)][static_cast<std::size_t>(language)];
}

}  // namespace signcast
