/*
 * Looks up the wording of a box and puts file names, reasons or counts into it. A caller first
 * fetches a text with its %1 and %2 marks, then passes it with the details to the second function,
 * which builds a new string. The table's rows follow the order of WorkspaceText and its columns
 * the order of Language, so a change to either enum has to be matched here. No state is kept
 * between calls.
 */
#include "texts/workspace_texts.h"

#include <array>
#include <cstddef>

namespace signcast {
namespace {

// One row per text; columns English, French, German, Italian, Spanish.
constexpr std::array<std::array<std::string_view, 5>, 7> kTexts = {{
    {"File error", "Erreur de fichier", "Dateifehler", "Errore di file", "Error de archivo"},
    {"Cannot read %1: %2\nThe file is kept as it is.",
     "Impossible de lire %1 : %2\nLe fichier est conservé tel quel.",
     "%1 kann nicht gelesen werden: %2\nDie Datei bleibt unverändert.",
     "Impossibile leggere %1: %2\nIl file viene conservato così com'è.",
     "No se puede leer %1: %2\nEl archivo se conserva tal como está."},
    {"%1 could not be read, so it is not overwritten. The text stays in the editor; make the file "
     "readable, or delete it, and leave the message again.",
     "%1 n'a pas pu être lu, il n'est donc pas écrasé. Le texte reste dans l'éditeur ; rendez le "
     "fichier lisible, ou supprimez-le, puis quittez à nouveau le message.",
     "%1 konnte nicht gelesen werden und wird daher nicht überschrieben. Der Text bleibt im "
     "Editor; machen Sie die Datei lesbar oder löschen Sie sie und verlassen Sie die Mitteilung "
     "erneut.",
     "%1 non è stato letto, quindi non viene sovrascritto. Il testo resta nell'editor; rendete il "
     "file leggibile, o cancellatelo, e lasciate di nuovo il messaggio.",
     "%1 no se pudo leer, así que no se sobrescribe. El texto queda en el editor; haga legible el "
     "archivo, o bórrelo, y vuelva a salir del mensaje."},
    {"%1 holds %2 control codes that the sign would misread. They are shown as \"?\": delete them "
     "or keep them as question marks.",
     "%1 contient %2 codes de contrôle que l'afficheur interpréterait mal. Ils apparaissent comme "
     "\"?\" : supprimez-les ou gardez-les comme points d'interrogation.",
     "%1 enthält %2 Steuerzeichen, die das Display falsch verstehen würde. Sie erscheinen als "
     "\"?\": löschen Sie sie oder behalten Sie sie als Fragezeichen.",
     "%1 contiene %2 codici di controllo che il Display leggerebbe male. Appaiono come \"?\": "
     "cancellateli o teneteli come punti interrogativi.",
     "%1 contiene %2 códigos de control que el display leería mal. Se muestran como \"?\": "
     "bórrelos o consérvelos como signos de interrogación."},
    {"The message could not be saved. Close without saving it?",
     "Le message n'a pas pu être enregistré. Fermer sans l'enregistrer ?",
     "Die Mitteilung konnte nicht gespeichert werden. Ohne Speichern schließen?",
     "Il messaggio non è stato salvato. Chiudere senza salvarlo?",
     "No se pudo guardar el mensaje. ¿Cerrar sin guardarlo?"},
    {"Cannot save the settings in %1: %2\nThe file is kept as it is.",
     "Impossible d'enregistrer les paramètres dans %1 : %2\nLe fichier est conservé tel quel.",
     "Die Einstellungen können nicht in %1 gespeichert werden: %2\nDie Datei bleibt unverändert.",
     "Impossibile salvare le impostazioni in %1: %2\nIl file viene conservato così com'è.",
     "No se pueden guardar los ajustes en %1: %2\nEl archivo se conserva tal como está."},
    {"Cancel", "Annuler", "Abbrechen", "Annulla", "Cancelar"},
}};

}  // namespace

// Both enum values serve directly as indexes, with no range check: UnreadableKept is 2 and German
// is 2, which gives the third row's third text. The view points at a string literal, so it stays
// valid for the whole run.
std::string_view workspaceText(Language language, WorkspaceText text) {
    return kTexts[static_cast<std::size_t>(text)][static_cast<std::size_t>(language)];
}

// Makes one pass over the text and appends arguments straight to the result, so an inserted
// argument is not scanned again: a file named "a%2.txt" keeps its "%2". The same mark may appear
// more than once.
std::string filled(std::string_view text, std::initializer_list<std::string_view> arguments) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The last character has no successor, so 0 stands in for it and a "%" at the very end is
        // copied as it is.
        const char next = i + 1 < text.size() ? text[i + 1] : 0;
        // A character below '1' wraps round to a huge index; the digit test below rejects it
        // before the index is used.
        const auto index = static_cast<std::size_t>(next - '1');
        // Just one digit counts, so "%12" is the first argument followed by "2". A mark without an
        // argument stays visible: given one argument, "%2" is copied unchanged.
        if (text[i] == '%' && next >= '1' && next <= '9' && index < arguments.size()) {
            out += *(arguments.begin() + index);
            // Steps over the digit; the loop's own increment steps over the "%".
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace signcast
