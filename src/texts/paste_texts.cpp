/*
 * Holds the wording of the boxes about pasted and typed characters as a fixed table and looks up
 * one entry by text and language. The enum values serve as row and column numbers, so the table
 * has to follow the order of PasteText and of Language; a row moved on its own would put the wrong
 * text in a box. Marks such as %1 come back unfilled for the caller to replace.
 */
#include "texts/paste_texts.h"

#include <array>
#include <cstddef>

namespace signcast {
namespace {

// One row per text; columns English, French, German, Italian, Spanish.
constexpr std::array<std::array<std::string_view, 5>, 5> kTexts = {{
    {"Paste", "Coller", "Einfügen", "Incolla", "Pegar"},
    {"The sign cannot show some of the pasted characters; they were replaced: %1",
     "L'afficheur ne peut pas montrer certains des caractères collés ; ils ont été remplacés : %1",
     "Das Display kann einige der eingefügten Zeichen nicht zeigen; sie wurden ersetzt: %1",
     "Il display non può mostrare alcuni dei caratteri incollati; sono stati sostituiti: %1",
     "El display no puede mostrar algunos de los caracteres pegados; se han sustituido: %1"},
    {"Nothing was pasted: the sign cannot show the character %1 (character %2 of the text).",
     "Rien n'a été collé : l'afficheur ne peut pas montrer le caractère %1 (caractère %2 du "
     "texte).",
     "Nichts wurde eingefügt: Das Display kann das Zeichen %1 nicht zeigen (Zeichen %2 des "
     "Textes).",
     "Non è stato incollato nulla: il display non può mostrare il carattere %1 (carattere %2 del "
     "testo).",
     "No se ha pegado nada: el display no puede mostrar el carácter %1 (carácter %2 del texto)."},
    {"Typing", "Saisie", "Eingabe", "Digitazione", "Escritura"},
    {"The sign cannot show the character you typed; it was replaced: %1",
     "L'afficheur ne peut pas montrer le caractère tapé ; il a été remplacé : %1",
     "Das Display kann das eingegebene Zeichen nicht zeigen; es wurde ersetzt: %1",
     "Il display non può mostrare il carattere digitato; è stato sostituito: %1",
     "El display no puede mostrar el carácter escrito; se ha sustituido: %1"},
}};

}  // namespace

// The row is chosen first, then the column, both without a range check. The result views a
// literal, so callers may hold on to it without copying.
std::string_view pasteText(Language language, PasteText text) {
    return kTexts[static_cast<std::size_t>(text)][static_cast<std::size_t>(language)];
}

}  // namespace signcast
