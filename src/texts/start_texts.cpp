/*
 * Delivers the labels, explanations and complaints of the window that opens or makes a workspace,
 * each read straight from a constant table by text and language. The table covers both halves of
 * that window, opening a folder and making a new one, and ends with the messages for input that
 * was refused and a line describing a sign's size. The window fills the markers itself, so a text
 * with %1 is not ready to show when it leaves here. Row order follows the enum in the header and
 * column order follows the language values, and the two must be kept in step by hand.
 */
#include "texts/start_texts.h"

#include <array>
#include <cstddef>

namespace signcast {
namespace {

// One row per text; columns English, French, German, Italian, Spanish.
constexpr std::array<std::array<std::string_view, 5>, 22> kTexts = {{
    {"Signcast: open or make a workspace", "Signcast : ouvrir ou créer un espace de travail",
     "Signcast: Arbeitsordner öffnen oder anlegen", "Signcast: apri o crea una cartella di lavoro",
     "Signcast: abrir o crear una carpeta de trabajo"},
    {"There is no workspace here. A workspace is a folder that holds Editor.ini, your sign's "
     "profile and fonts, and your messages.",
     "Il n'y a pas d'espace de travail ici. Un espace de travail est un dossier qui contient "
     "Editor.ini, le profil et les polices de votre afficheur, et vos messages.",
     "Hier gibt es keinen Arbeitsordner. Ein Arbeitsordner enthält Editor.ini, das Profil und die "
     "Schriften Ihres Displays und Ihre Meldungen.",
     "Qui non c'è una cartella di lavoro. Una cartella di lavoro contiene Editor.ini, il profilo e "
     "i caratteri del display e i vostri messaggi.",
     "Aquí no hay carpeta de trabajo. Una carpeta de trabajo contiene Editor.ini, el perfil y las "
     "fuentes de su letrero y sus mensajes."},
    {"Open a workspace", "Ouvrir un espace de travail", "Arbeitsordner öffnen",
     "Apri una cartella di lavoro", "Abrir una carpeta de trabajo"},
    {"Open", "Ouvrir", "Öffnen", "Apri", "Abrir"},
    {"Choose a folder…", "Choisir un dossier…", "Ordner wählen…", "Scegli una cartella…",
     "Elegir una carpeta…"},
    {"Make a new workspace", "Créer un espace de travail", "Neuen Arbeitsordner anlegen",
     "Crea una nuova cartella di lavoro", "Crear una carpeta de trabajo nueva"},
    {"Folder:", "Dossier :", "Ordner:", "Cartella:", "Carpeta:"},
    {"Browse…", "Parcourir…", "Durchsuchen…", "Sfoglia…", "Examinar…"},
    {"Sign model:", "Modèle d'afficheur :", "Displaymodell:", "Modello di display:",
     "Modelo de letrero:"},
    {"Link:", "Liaison :", "Verbindung:", "Collegamento:", "Conexión:"},
    {"Network address", "Adresse réseau", "Netzwerkadresse", "Indirizzo di rete",
     "Dirección de red"},
    {"Serial port", "Port série", "Serielle Schnittstelle", "Porta seriale", "Puerto serie"},
    {"USB (vendor:product, hexadecimal)", "USB (fabricant:produit, hexadécimal)",
     "USB (Hersteller:Produkt, hexadezimal)", "USB (produttore:prodotto, esadecimale)",
     "USB (fabricante:producto, hexadecimal)"},
    {"Add the demo messages", "Ajouter les messages de démonstration",
     "Beispielmeldungen hinzufügen", "Aggiungi i messaggi dimostrativi",
     "Añadir los mensajes de demostración"},
    {"Make the workspace", "Créer l'espace de travail", "Arbeitsordner anlegen",
     "Crea la cartella di lavoro", "Crear la carpeta de trabajo"},
    {"Quit", "Quitter", "Beenden", "Esci", "Salir"},
    {"This folder holds no Editor.ini: %1", "Ce dossier ne contient pas Editor.ini : %1",
     "Dieser Ordner enthält keine Editor.ini: %1", "Questa cartella non contiene Editor.ini: %1",
     "Esta carpeta no contiene Editor.ini: %1"},
    {"The workspace was not made: %1", "L'espace de travail n'a pas été créé : %1",
     "Der Arbeitsordner wurde nicht angelegt: %1", "La cartella di lavoro non è stata creata: %1",
     "La carpeta de trabajo no se creó: %1"},
    {"Not a network address: %1 (for example 192.168.1.20, sign.local:3001 or [::1]:3001)",
     "Adresse réseau invalide : %1 (par exemple 192.168.1.20, sign.local:3001 ou [::1]:3001)",
     "Keine Netzwerkadresse: %1 (zum Beispiel 192.168.1.20, sign.local:3001 oder [::1]:3001)",
     "Indirizzo di rete non valido: %1 (per esempio 192.168.1.20, sign.local:3001 o [::1]:3001)",
     "Dirección de red no válida: %1 (por ejemplo 192.168.1.20, sign.local:3001 o [::1]:3001)"},
    {"Choose or type a serial device, such as /dev/ttyUSB0",
     "Choisissez ou tapez un périphérique série, comme /dev/ttyUSB0",
     "Wählen oder tippen Sie ein serielles Gerät, etwa /dev/ttyUSB0",
     "Scegliete o digitate un dispositivo seriale, come /dev/ttyUSB0",
     "Elija o escriba un dispositivo serie, como /dev/ttyUSB0"},
    {"Type the USB vendor and product as four hexadecimal digits each, such as 1a2b:3c4d",
     "Tapez le fabricant et le produit USB en quatre chiffres hexadécimaux, comme 1a2b:3c4d",
     "Tippen Sie USB-Hersteller und -Produkt als je vier Hexadezimalziffern, etwa 1a2b:3c4d",
     "Digitate produttore e prodotto USB come quattro cifre esadecimali, come 1a2b:3c4d",
     "Escriba el fabricante y el producto USB con cuatro cifras hexadecimales, como 1a2b:3c4d"},
    {"%1 × %2 dots, %3", "%1 × %2 points, %3", "%1 × %2 Punkte, %3", "%1 × %2 punti, %3",
     "%1 × %2 puntos, %3"},
}};

}  // namespace

// The table's row count is written out as 22, the number of names in the enum. With a new name
// both the count and the rows have to grow: a row too many does not compile, but a row too few
// does, and the last one is then an empty text that shows as a blank label. Long texts are written
// in pieces that the compiler joins with nothing between them, so the space at the end of a piece
// is part of the sentence and must stay when the lines are broken differently.
std::string_view startText(Language language, StartText text) {
    // Title is row 0 and Dots is row 21, the last. For Dots the caller has three values to fill
    // in: with 96, 16 and a note "red", the English "%1 × %2 dots, %3" reads "96 × 16 dots, red".
    // The view refers to the literal itself, so filling the markers means making a new string; the
    // table stays as it is. Both indexes are used unchecked and must come from real enumerators.
    return kTexts[static_cast<std::size_t>(text)][static_cast<std::size_t>(language)];
}

}  // namespace signcast
