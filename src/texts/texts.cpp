/*
 * Turns a language and a kind into the words for error boxes, hints, readability warnings and the
 * Play window, and a colour number into its name. The texts with translations go through one
 * shared lookup, which falls back to the first row when the kind is out of range, so a wrong
 * number gives a wrong text but no read outside the table. The three message families are reached
 * through a single function that chooses the table; Reports passes its current language to it at
 * each call. All tables are constant and the results are views into them, so nothing has to be
 * loaded first or freed afterwards.
 */
#include "texts/texts.h"

#include <array>
#include <cstddef>

namespace signcast {
namespace {

// One row per kind; columns English, French, German, Italian, Spanish.
template <std::size_t N>
using LanguageTable = std::array<std::array<std::string_view, 5>, N>;

// The number at the end of a row is its kind, and callers reach the row by that number, so rows
// must not be sorted or taken out. Row 0 is the general heading and also what an unknown kind
// gets: kind 12 in English reads "Fatal Error". Rows 1 and 2 are the same in English but differ in
// the other columns, so they cannot be merged. A space or colon at the end of a text is handed
// over with it, and trimming it changes what anything put after it looks like.
constexpr LanguageTable<7> kFatalTexts = {{
    {"Fatal Error", "Erreur fatale", "Fataler Fehler", "Errore fatale", "Error fatal"},  // 0
    {"Corrupted file\nPlease re-install software", "Mauvais paramètre booléen",
     "Ungültiger bool´scher Parameter", "Errato parametro booleano", "Parametro ilogico"},  // 1
    {"Corrupted file\nPlease re-install software", "Mauvais paramètre entier",
     "Ungültiger Integer-Parameter", "Errato parametro intero", "Parametro no entero"},  // 2
    {"Configuration utility has not been run\nPlease run it from the start menu of Orion Signcast",
     "Mauvais paramètre texte", "Ungültiger String-Parameter", "Errata stringa ",
     "Secuancia errada"},  // 3
    {"Too many messages ", "Trop de messages", "Zu viele Mitteilungen", "Troppi messaggi",
     "Mensaje muy largo"},  // 4
    {"Data error: ", "Erreur de données: ", "Datenfehler",
     "Errore di dati: ", "Error de transmision"},  // 5
    {"Bad display name", "Mauvais nom d'afficheur", "Ungültiger Displayname", "Errato nome Display",
     "Direccion erronea"},  // 6
}};

// Kinds are counted afresh in each family: 1 is "Display not connected" here but "Corrupted file"
// among the fatal texts, so a kind means nothing without its family. Rows 8 and 9 say only their
// own number. A kind of 10 or more, or a negative one, gives the plain "Error" of row 0.
constexpr LanguageTable<10> kErrorTexts = {{
    {"Error", "Erreur", "Fehler", "Errore", "Error"},  // 0
    {"Display not connected", "Afficheur non connecté", "Display nicht angeschlossen",
     "Display non collegato", "Display desconectado"},  // 1
    {"Incorrect display type selected", "Type d'afficheur incorrect", "Unzulässiger Display-Typ",
     "Modello di Display errato", "Error in display seleccionado"},  // 2
    {"Too many messages to send.", "Trop de messages", "Zu viele Mitteilungen", "Troppi messaggi",
     "Mensaje muy largo"},  // 3
    {"Check communication port", "Erreur de communication sur le port", "Kommunikationsfehler Port",
     "Errore di comunicazione sulla porta", "Erro in puerto de comunicacion"},  // 4
    {"Too many characters in message ", "Trop de caractères dans le message ",
     "Zu viele Zeichen in Mitteilung", "Troppi caratteri nel messaggio ",
     "Muchos caracteres en el mensaje"},  // 5
    {"Too much data to send to display", "Trop de caractères à transferer",
     "Zu viele Daten zu versenden", "Troppi dati da inviare", "Mucha informacion"},  // 6
    {"Too many configurations", "Trop de données de configuration", "Zu viele Konfigurationsdaten",
     "Troppi dati di configurazione ", "Configuracion muy larga"},  // 7
    {"Error 8", "Erreur 8", "Fehler 8", "Error 8", "Error 8"},      // 8
    {"Error 9", "Erreur 9", "Fehler 9", "Error 9", "Error 9"},      // 9
}};

// Box texts and the short hints for the editor's commands share this one numbering. Rows 3, 6, 7
// and 8 hold only their number, which keeps the rows after them in place: without them
// "Communication to display failure" would no longer be 9. Row 4 ends in a line break in all five
// languages, so that a text put after it, such as the explanation in row 5, starts on a new line.
// New texts belong at the end, with the row count raised.
constexpr LanguageTable<34> kInfoTexts = {{
    {"Info", "Info", "Info", "Info", "Info"},  // 0
    {"Send all other messages ?", "Voulez vous transférer aussi les autres messages ?",
     "Auch alle anderen Mitteilungen senden ? ", "Volete trasferire anche gli altri messaggi?",
     "Enviar todos los mensajes"},                                                           // 1
    {"Press F1 for Help", "F1: aide", "F1 für Hilfe", "F1: aiuto", "Pulsar F1 para ayuda"},  // 2
    {"Info 3", "Info 3", "Info 3", "Info 3", "Info 3"},                                      // 3
    {"All active messages have been sent to your sign.\n",
     "Tous les messages actifs ont été envoyés à l'afficheur.\n",
     "Alle aktive Mitteilungen sind an das Display gesendet worden.\n",
     "Tutti i messaggi attivi sono stati inviati al Display.\n",
     "Todos los mensajes activos estan siendo enviados\n"},  // 4
    {"(A message is active only if its On/Off light is green).", "(indicateur au vert)",
     "(Eine Mitteilung ist aktiv, wenn die Kontrollampe grün leuchtet). ",
     "(Un messaggio è attivo se l'indicatore ON/OFF è verde)",
     "Un mensaje esta activo solamente si la luz on/off esta verde"},  // 5
    {"Info 6", "Info 6", "Info 6", "Info 6", "Info 6"},                // 6
    {"Info 7", "Info 7", "Info 7", "Info 7", "Info 7"},                // 7
    {"Info 8", "Info 8", "Info 8", "Info 8", "Info 8"},                // 8
    {"Communication to display failure\nCheck your connection", "Pas de communication",
     "Keine Kommunikation mit Display", "Nessuna comunicazione",
     "No hay comunicacion con el display"},  // 9
    {"Set message On/off", "Valide/Invalide le message", "Mitteilung ein/ausschalten",
     "Abilita/Disabilita il messaggio", "Grupe de mensajes"},  // 10
    {"First message", "Premier message", "Erste Mitteilung", "Primo messaggio",
     "Primer mensaje"},  // 11
    {"Previous message", "Message précédent", "Vorherige Mitteilung", "Messaggio precedente",
     "Mensaje previo"},  // 12
    {"Next message", "Message suivant", "Nächste Mitteilung", "Messaggio seguente",
     "Proximo mensaje"},  // 13
    {"Last message", "Dernier message", "Letzte Mitteilung", "Ultimo messaggio",
     "Ultimo mensaje"},  // 14
    {"New message", "Nouveau message", "Neue Mitteilung", "Nuovo messaggio",
     "Mensaje nuevo"},  // 15
    {"Preview this message", "Apercu de ce message", "Mitteilugs-Vorschau",
     "Anteprima del messaggio", "Vista previa del mensaje"},  // 16
    {"Send all messages", "Envoie ce message", "Alle Mitteilungen senden", "Invia tutti i messaggi",
     "Enviar todo el mensaje"},                                   // 17
    {"Cut", "Couper", "Schneiden", "Taglia", "Cortar"},           // 18
    {"Copy", "Copier", "Kopieren", "Copia", "Copiar"},            // 19
    {"Paste", "Coller", "Einfügen", "Incolla", "Pegar"},          // 20
    {"Header", "Entête", "Kopfzeile", "Intestazione", "Titulo"},  // 21
    {"Animation/time/date", "Animation/heure/date", "Animation/Zeit/Datum", "Animatione/ora/data",
     "Animacion/Hora/Fecha"},  // 22
    {"Align left", "Aligné à gauche", "Linksbündig", "Allinea a sinistra",
     "Alinear izquierda"},                                                // 23
    {"Align center", "Centré", "Zentriert", "Centra", "Alinear centro"},  // 24
    {"Align right", "Aligné à droite", "Rechtsbündig", "Allinea a destra",
     "Alinear derecha"},  // 25
    {"Text style (fonts)", "Polices de caractères", "Schriftart", "Font caratteri",
     "Tipo de letre"},                                                             // 26
    {"Text color", "Couleur du texte", "Textfarbe", "Colore del testo", "Color"},  // 27
    {"Text flashing", "Texte clignotant", "Text binkend", "Testo lampeggiante",
     "Intermitente"},                                          // 28
    {"Zoom control", "Zoom", "Zoom", "Zoom", "Acercamiento"},  // 29
    {"Pause duration", "Temporisation", "Anzeigedauer", "Temporizzazione",
     "Tiempo de la pausa"},  // 30
    {"Special effects (modes)", "Effets spéciaux (modes)", "Spezialeffekte",
     "Effetti speciali (modi)", "Efectos especiales"},  // 31
    {"Text size", "Taille du texte", "Schriftgröße", "Taglia dei caratteri",
     "Tamano del texto"},  // 32
    {"Text rainbow color", "Text rainbow color", "Text rainbow color", "Text rainbow color",
     "Text rainbow color"},  // 33
}};

// The position is the colour number, from 0 for "red" to 31, and these names exist in English
// only. The last three places are filled with "not used", so that each number from 0 to 31 has
// some name to show. Names are not unique for that reason, and a number cannot be found back from
// its name in all cases.
constexpr std::array<std::string_view, 32> kColourNames = {
    "red",          "dim red",      "green",      "dim green",    "amber",        "brown",
    "orange",       "yellow",       "blue",       "dim blue",     "aqua",         "light aqua",
    "cyan",         "light cyan",   "magenta",    "purple",       "light purple", "violet",
    "light violet", "redish white", "full white", "bluish white", "white",        "grey",
    "pink",         "rainbow1",     "rainbow2",   "mix color",    "auto color",   "not used",
    "not used",     "not used",
};

// The readability warnings of the Player, by ReadabilityKind.
constexpr LanguageTable<5> kReadabilityTexts = {{
    {"Up for less than 0.3 s a word", "Affichée moins de 0,3 s par mot",
     "Weniger als 0,3 s pro Wort zu sehen", "Visibile meno di 0,3 s per parola",
     "Visible menos de 0,3 s por palabra"},
    {"Flashes more than three times a second", "Clignote plus de trois fois par seconde",
     "Blinkt öfter als dreimal pro Sekunde", "Lampeggia più di tre volte al secondo",
     "Parpadea más de tres veces por segundo"},
    {"A character has no dots in its font", "Un caractère n'a aucun point dans sa police",
     "Ein Zeichen hat in seiner Schrift keinen Punkt", "Un carattere non ha punti nel suo font",
     "Un carácter no tiene puntos en su fuente"},
    {"Shows nothing", "N'affiche rien", "Zeigt nichts an", "Non mostra nulla", "No muestra nada"},
    {"One loop takes more than 5 minutes", "Une boucle dure plus de 5 minutes",
     "Ein Durchlauf dauert über 5 Minuten", "Un ciclo dura più di 5 minuti",
     "Un ciclo dura más de 5 minutos"},
}};

// The Play window, by PlayTextKind.
constexpr LanguageTable<16> kPlayTexts = {{
    {"Play", "Lecture", "Wiedergabe", "Riproduzione", "Reproducción"},
    {"Play", "Lire", "Abspielen", "Riproduci", "Reproducir"},
    {"Pause", "Pause", "Pause", "Pausa", "Pausa"},
    {"Step", "Image suivante", "Einzelbild", "Fotogramma", "Fotograma"},
    {"Speed", "Vitesse", "Tempo", "Velocità", "Velocidad"},
    {"Message", "Message", "Mitteilung", "Messaggio", "Mensaje"},
    {"page", "page", "Seite", "pagina", "página"},
    {"Whole loop", "Boucle entière", "Ganzer Durchlauf", "Ciclo intero", "Ciclo completo"},
    {"Pages", "Pages", "Seiten", "Pagine", "Páginas"},
    {"Warnings", "Avertissements", "Warnungen", "Avvisi", "Advertencias"},
    {"Nothing hard to read", "Rien de difficile à lire", "Nichts schwer lesbar",
     "Niente di difficile da leggere", "Nada difícil de leer"},
    {"Nothing to play", "Rien à lire", "Nichts abzuspielen", "Niente da riprodurre",
     "Nada que reproducir"},
    {"Play this message (F5), all messages (Shift+F5)",
     "Lire ce message (F5), tous les messages (Maj+F5)",
     "Diese Mitteilung abspielen (F5), alle Mitteilungen (Umschalt+F5)",
     "Riproduci questo messaggio (F5), tutti i messaggi (Maiusc+F5)",
     "Reproducir este mensaje (F5), todos los mensajes (Mayús+F5)"},
    {"At:", "À :", "Zeitpunkt:", "Alle:", "A las:"},
    {"now", "maintenant", "jetzt", "adesso", "ahora"},
    {"this day and time:", "ce jour à cette heure :", "an diesem Tag um:",
     "in questo giorno e ora:", "este día a esta hora:"},
}};

// The row count is deduced from the table passed in, so the range check fits each table by itself
// and no caller has to give a size that could go out of date. The kind is a plain int because some
// callers hold numbers and others enums.
template <std::size_t N>
std::string_view lookup(const LanguageTable<N>& table, Language language, int kind) {
    // Row 0 stands in for a kind below 0 or past the end. For the error table, with 10 rows, 9 is
    // still read as itself while 10 and -1 both become 0. The size is at least 1 in the tables
    // used here, so row 0 exists.
    std::size_t row =
        (kind >= 0 && static_cast<std::size_t>(kind) < N) ? static_cast<std::size_t>(kind) : 0;
    // Only the row has been checked. The language is used directly as the column, so its values
    // must run from 0 to 4 in the order English, French, German, Italian, Spanish.
    return table[row][static_cast<std::size_t>(language)];
}

}  // namespace

// Only the four capital letters below are told apart, by exact match: 'G' gives German, but 'g'
// and 'D' both give English.
Language languageFromLetter(char letter) {
    switch (letter) {
        case 'F':
            return Language::French;
        case 'G':
            return Language::German;
        case 'I':
            return Language::Italian;
        case 'S':
            return Language::Spanish;
        // English has no case of its own: 'E', a null character and an unknown letter all arrive
        // here, so the result is a usable table column whatever the letter was.
        default:
            return Language::English;
    }
}

// The family chooses the table and the kind the row in it. Kind 1 in English is "Corrupted file"
// with its second line for Fatal, "Display not connected" for Error and "Send all other messages
// ?" for Info. The switch has no default, so a compiler that warns of unhandled enumerators can
// point here when a family is added.
std::string_view familyText(Language language, Family family, int kind) {
    switch (family) {
        case Family::Fatal:
            return lookup(kFatalTexts, language, kind);
        case Family::Error:
            return lookup(kErrorTexts, language, kind);
        case Family::Info:
            return lookup(kInfoTexts, language, kind);
    }
    // Reached only with a family value outside the three cases. The result is then an empty view
    // whose data pointer is null, unlike a table text, so it must be used by its length and not as
    // a C string.
    return {};
}

// The rows have no numbers beside them, so their order must follow the values of the enum. An
// unknown kind gets row 0, which is a real warning, "Up for less than 0.3 s a word", and not a
// neutral text; the caller cannot tell the two apart.
std::string_view readabilityText(Language language, ReadabilityKind kind) {
    return lookup(kReadabilityTexts, language, static_cast<int>(kind));
}

// Some rows look alike in English but are separate on purpose of the other languages: rows 0 and 1
// are both "Play", yet in French they are "Lecture" and "Lire". Callers must therefore choose by
// kind and not by the English word. An unknown kind gives row 0.
std::string_view playText(Language language, PlayTextKind kind) {
    return lookup(kPlayTexts, language, static_cast<int>(kind));
}

// Takes no language, since there is one list of names. A number outside 0 to 31 gives "red", the
// same answer as 0, so a caller that must tell a bad number from red has to check it beforehand.
std::string_view colourName(int index) {
    // Both halves of the test are needed, as the comparison is done on the signed number: -1 is
    // less than 32 and would pass the second half alone, then turn into a huge index in the cast.
    // So 24 gives "pink", and 32 and -1 give "red". The 32 has to be changed together with the
    // size of the table.
    return kColourNames[(index >= 0 && index < 32) ? static_cast<std::size_t>(index) : 0];
}

}  // namespace signcast
