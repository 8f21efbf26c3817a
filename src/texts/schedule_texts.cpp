#include "texts/schedule_texts.h"

#include <array>
#include <cstddef>

namespace signcast {
namespace {

// One row per text; columns English, French, German, Italian, Spanish.
constexpr std::array<std::array<std::string_view, 5>, 3> kTexts = {{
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
}};

}  // namespace

std::string_view scheduleText(Language language, ScheduleText text) {
    return kTexts[static_cast<std::size_t>(text)][static_cast<std::size_t>(language)];
}

}  // namespace signcast
