/*
 * Holds the wording for copying a message to another workspace as a fixed table and looks up one
 * entry by text and language. The rows must stand in the order of CopyText, and the columns in the
 * order of Language, because the enum values are used directly as indexes. A new CopyText value
 * needs its row at the same place and a larger row count. The %1, %2 and %3 marks are returned
 * unfilled, and translations may order them differently: the German "Copied" text has %3 before
 * %2.
 */
#include "texts/copy_texts.h"

#include <array>
#include <cstddef>

namespace signcast {
namespace {

// One row per text; columns English, French, German, Italian, Spanish.
constexpr std::array<std::array<std::string_view, 5>, 8> kTexts = {{
    {"Copy to another workspace...", "Copier dans un autre espace de travail...",
     "In einen anderen Arbeitsordner kopieren...", "Copia in un'altra cartella di lavoro...",
     "Copiar a otra carpeta de trabajo..."},
    {"Other folder...", "Autre dossier...", "Anderer Ordner...", "Altra cartella...",
     "Otra carpeta..."},
    {"Copy to another workspace", "Copier dans un autre espace de travail",
     "In einen anderen Arbeitsordner kopieren", "Copia in un'altra cartella di lavoro",
     "Copiar a otra carpeta de trabajo"},
    {"%1 already holds a message %2. Replace it?", "%1 contient déjà un message %2. Le remplacer ?",
     "%1 enthält bereits eine Mitteilung %2. Ersetzen?",
     "%1 contiene già un messaggio %2. Sostituirlo?",
     "%1 ya contiene un mensaje %2. ¿Reemplazarlo?"},
    {"Message %1 was copied to %2 as message %3.",
     "Le message %1 a été copié dans %2 comme message %3.",
     "Mitteilung %1 wurde als Mitteilung %3 nach %2 kopiert.",
     "Il messaggio %1 è stato copiato in %2 come messaggio %3.",
     "El mensaje %1 se copió en %2 como mensaje %3."},
    {"Changed for the other sign:", "Modifié pour l'autre afficheur :",
     "Für das andere Display geändert:", "Modificato per l'altro display:",
     "Cambiado para el otro display:"},
    {"The message was not copied: %1", "Le message n'a pas été copié : %1",
     "Die Mitteilung wurde nicht kopiert: %1", "Il messaggio non è stato copiato: %1",
     "El mensaje no se copió: %1"},
    {"This is the workspace being edited; choose another one.",
     "C'est l'espace de travail en cours d'édition ; choisissez-en un autre.",
     "Das ist der Arbeitsordner, der gerade bearbeitet wird; wählen Sie einen anderen.",
     "Questa è la cartella di lavoro in modifica; sceglietene un'altra.",
     "Esta es la carpeta de trabajo que se está editando; elija otra."},
}};

}  // namespace

// Neither index is checked, so both values must be real enumerators. The view points at a string
// literal and stays valid for the whole run.
std::string_view copyText(Language language, CopyText text) {
    return kTexts[static_cast<std::size_t>(text)][static_cast<std::size_t>(language)];
}

}  // namespace signcast
