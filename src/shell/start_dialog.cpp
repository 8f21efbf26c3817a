#include "shell/start_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>
#include <array>

#include "platform/profile_file.h"
#include "settings/settings.h"
#include "transport/network_address.h"
#include "workspace/workspace.h"

namespace signcast {
namespace {

constexpr int kRecentKept = 8;
constexpr const char* kRecentKey = "recentWorkspaces";
constexpr int kDefaultPort = 3001;

enum Text {
    kTitle,
    kIntro,
    kOpenGroup,
    kOpen,
    kChooseFolder,
    kMakeGroup,
    kFolder,
    kBrowse,
    kModel,
    kLink,
    kNetwork,
    kSerial,
    kUsb,
    kDemo,
    kMake,
    kQuit,
    kNoEditorIni,
    kNotMade,
    kNotAddress,
    kNoSerial,
    kNotUsbIds,
    kDots,
    kTextCount
};

// English, French, German, Italian, Spanish.
using Texts = std::array<const char*, 5>;
constexpr std::array<Texts, kTextCount> kTexts{{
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

std::size_t languageIndex() {
    switch (QLocale::system().language()) {
        case QLocale::French:
            return 1;
        case QLocale::German:
            return 2;
        case QLocale::Italian:
            return 3;
        case QLocale::Spanish:
            return 4;
        default:
            return 0;
    }
}

QString text(Text which) { return QString::fromUtf8(kTexts[which][languageIndex()]); }

std::filesystem::path pathOf(const QString& folder) {
    return std::filesystem::path(folder.toStdString());
}

struct Model {
    QString name;
    int columns = 0;
    int rows = 0;
    int protocol = 1;
    QString note;  // the profile's own first comment line
};

std::vector<Model> shippedModels(const std::filesystem::path& profiles) {
    std::vector<Model> models;
    const QDir folder(QString::fromStdString(profiles.string()));
    for (const QString& file : folder.entryList({"*.ini"}, QDir::Files, QDir::Name)) {
        if (file == "Editor.ini") continue;
        const ProfileFile profile = ProfileFile::open(profiles / file.toStdString());
        Model m{QFileInfo(file).completeBaseName(),
                profile.readInt("Display", "Xres", 0),
                profile.readInt("Display", "Yres", 0),
                profile.readInt("Display", "Protocol", 1),
                {}};
        if (m.columns <= 0 || m.rows <= 0) continue;
        QFile raw(folder.filePath(file));
        if (raw.open(QIODevice::ReadOnly)) {
            const QString first = QString::fromUtf8(raw.readLine(256)).trimmed();
            if (first.startsWith(';')) m.note = first.mid(1).trimmed();
        }
        models.push_back(std::move(m));
    }
    return models;
}

// "1a2b:3c4d" as the two hex ids Editor.ini keeps.
bool splitUsbIds(const QString& typed, QString& vendor, QString& product) {
    const QStringList parts = typed.trimmed().split(':');
    if (parts.size() != 2) return false;
    for (const QString& part : parts) {
        bool ok = false;
        if (part.size() < 1 || part.size() > 4 || (part.toUInt(&ok, 16), !ok)) return false;
    }
    vendor = parts[0];
    product = parts[1];
    return true;
}

QString defaultNewFolder(const QString& suggested) {
    if (!suggested.isEmpty() && !holdsWorkspace(suggested) && QDir(suggested).isEmpty())
        return suggested;
    const QString base = QDir::home().filePath("Signcast");
    QString folder = base;
    for (int n = 2; QFileInfo::exists(folder) && !QDir(folder).isEmpty(); ++n)
        folder = base + "-" + QString::number(n);
    return folder;
}

}  // namespace

bool holdsWorkspace(const QString& folder) {
    return !folder.isEmpty() &&
           QFileInfo(QString::fromStdString(editorIniPath(pathOf(folder)).string())).isFile();
}

QStringList recentWorkspaces() {
    QStringList kept;
    for (const QString& folder : QSettings().value(kRecentKey).toStringList())
        if (holdsWorkspace(folder) && !kept.contains(folder)) kept.append(folder);
    return kept;
}

void rememberWorkspace(const QString& folder) {
    const QString absolute = QDir(folder).absolutePath();
    QStringList list = QSettings().value(kRecentKey).toStringList();
    list.removeAll(absolute);
    list.prepend(absolute);
    while (list.size() > kRecentKept) list.removeLast();
    QSettings().setValue(kRecentKey, list);
}

QImage signFace(int columns, int rows, int protocol, QSize room) {
    const int pitch = std::max(
        1, std::min(room.width() / std::max(columns, 1), room.height() / std::max(rows, 1)));
    QImage face(columns * pitch + 2, rows * pitch + 2, QImage::Format_RGB32);
    face.fill(Qt::black);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A band of lit dots across the middle, in the colours the model shows: red for a palette
    // sign, a spread of hues for an RGB one.
    const int litTop = rows / 3;
    const int litBottom = rows - rows / 3;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const bool lit = y >= litTop && y < litBottom && (x / 2 + y) % 3 != 0;
            QColor colour(60, 0, 0);
            if (lit)
                colour = protocol > 3
                             ? QColor::fromHsv((x * 360 / std::max(columns, 1)) % 360, 255, 255)
                             : QColor(255, 40, 20);
            painter.setBrush(colour);
            const qreal d = std::max(1.0, pitch * 0.8);
            painter.drawEllipse(
                QRectF(1 + x * pitch + (pitch - d) / 2, 1 + y * pitch + (pitch - d) / 2, d, d));
        }
    }
    return face;
}

StartDialog::StartDialog(const ResourceFolder& resources, Ui& ui, const QString& suggested,
                         const std::vector<std::string>& serialDevices, QWidget* parent)
    : QDialog(parent), resources_(resources), ui_(ui) {
    setWindowTitle(text(kTitle));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(text(kIntro));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    QPushButton* open = addOpenGroup(layout);
    QPushButton* make = addMakeGroup(layout, suggested, serialDevices);
    addProblemAndQuit(layout);

    showModel();
    (recent_->count() > 0 ? static_cast<QWidget*>(open) : make)->setFocus();
    if (recent_->count() > 0)
        open->setDefault(true);
    else
        make->setDefault(true);
}

QPushButton* StartDialog::addOpenGroup(QVBoxLayout* layout) {
    auto* openGroup = new QGroupBox(text(kOpenGroup));
    auto* openLayout = new QVBoxLayout(openGroup);
    recent_ = new QListWidget;
    recent_->setObjectName("recentWorkspaces");
    recent_->addItems(recentWorkspaces());
    recent_->setCurrentRow(0);
    recent_->setVisible(recent_->count() > 0);
    recent_->setMaximumHeight(100);
    openLayout->addWidget(recent_);
    auto* openButtons = new QHBoxLayout;
    auto* open = new QPushButton(text(kOpen));
    open->setObjectName("openRecent");
    open->setVisible(recent_->count() > 0);
    auto* choose = new QPushButton(text(kChooseFolder));
    choose->setObjectName("chooseFolder");
    openButtons->addWidget(open);
    openButtons->addWidget(choose);
    openButtons->addStretch();
    openLayout->addLayout(openButtons);
    layout->addWidget(openGroup);
    connect(open, &QPushButton::clicked, this, &StartDialog::openRecent);
    connect(recent_, &QListWidget::itemActivated, this, &StartDialog::openRecent);
    connect(choose, &QPushButton::clicked, this, &StartDialog::chooseFolder);
    return open;
}

QPushButton* StartDialog::addMakeGroup(QVBoxLayout* layout, const QString& suggested,
                                       const std::vector<std::string>& serialDevices) {
    auto* makeGroup = new QGroupBox(text(kMakeGroup));
    auto* form = new QFormLayout(makeGroup);
    auto* folderRow = new QHBoxLayout;
    folder_ = new QLineEdit(defaultNewFolder(suggested));
    folder_->setObjectName("newFolder");
    auto* browse = new QPushButton(text(kBrowse));
    folderRow->addWidget(folder_);
    folderRow->addWidget(browse);
    form->addRow(text(kFolder), folderRow);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen =
            QFileDialog::getExistingDirectory(this, text(kFolder), folder_->text());
        if (!chosen.isEmpty()) folder_->setText(chosen);
    });

    model_ = new QComboBox;
    model_->setObjectName("signModel");
    for (const Model& m : shippedModels(resources_.root() / "profiles"))
        model_->addItem(m.name, QVariantList{m.columns, m.rows, m.protocol, m.note});
    // The two-line sign is the most common model; any other is one choice away.
    model_->setCurrentIndex(std::max(0, model_->findText("CAFE120")));
    form->addRow(text(kModel), model_);
    face_ = new QLabel;
    face_->setObjectName("signFace");
    face_->setMinimumSize(324, 84);
    modelNote_ = new QLabel;
    modelNote_->setWordWrap(true);
    form->addRow(QString(), face_);
    form->addRow(QString(), modelNote_);
    connect(model_, &QComboBox::currentIndexChanged, this, &StartDialog::showModel);

    form->addRow(text(kLink), linkChoice(serialDevices));

    demo_ = new QCheckBox(text(kDemo));
    demo_->setObjectName("demoMessages");
    demo_->setChecked(true);
    form->addRow(QString(), demo_);
    auto* make = new QPushButton(text(kMake));
    make->setObjectName("makeWorkspace");
    form->addRow(QString(), make);
    connect(make, &QPushButton::clicked, this, &StartDialog::createWorkspace);
    layout->addWidget(makeGroup);

    return make;
}

QLayout* StartDialog::linkChoice(const std::vector<std::string>& serialDevices) {
    link_ = new QButtonGroup(this);
    auto* network = new QRadioButton(text(kNetwork));
    network->setObjectName("linkNetwork");
    address_ = new QLineEdit("127.0.0.1:3001");
    address_->setObjectName("networkAddress");
    auto* serial = new QRadioButton(text(kSerial));
    serial->setObjectName("linkSerial");
    serial_ = new QComboBox;
    serial_->setObjectName("serialDevice");
    serial_->setEditable(true);
    for (const std::string& device : serialDevices)
        serial_->addItem(QString::fromStdString(device));
    auto* usb = new QRadioButton(text(kUsb));
    usb->setObjectName("linkUsb");
    usbIds_ = new QLineEdit;
    usbIds_->setObjectName("usbIds");
    link_->addButton(network, static_cast<int>(Link::Network));
    link_->addButton(serial, static_cast<int>(Link::Serial));
    link_->addButton(usb, static_cast<int>(Link::Usb));
    network->setChecked(true);
    auto* networkRow = new QHBoxLayout;
    networkRow->addWidget(network);
    networkRow->addWidget(address_);
    auto* serialRow = new QHBoxLayout;
    serialRow->addWidget(serial);
    serialRow->addWidget(serial_, 1);
    auto* usbRow = new QHBoxLayout;
    usbRow->addWidget(usb);
    usbRow->addWidget(usbIds_);
    auto* links = new QVBoxLayout;
    links->addLayout(networkRow);
    links->addLayout(serialRow);
    links->addLayout(usbRow);
    return links;
}

void StartDialog::addProblemAndQuit(QVBoxLayout* layout) {
    problem_ = new QLabel;
    problem_->setObjectName("problem");
    problem_->setWordWrap(true);
    problem_->setStyleSheet("color: #b00000");
    problem_->hide();
    layout->addWidget(problem_);
    auto* quitRow = new QHBoxLayout;
    quitRow->addStretch();
    auto* quit = new QPushButton(text(kQuit));
    quit->setObjectName("quit");
    quitRow->addWidget(quit);
    layout->addLayout(quitRow);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

void StartDialog::fail(const QString& problem) {
    problem_->setText(problem);
    problem_->show();
}

void StartDialog::showModel() {
    const QVariantList m = model_->currentData().toList();
    if (m.size() != 4) return;
    const int columns = m[0].toInt(), rows = m[1].toInt(), protocol = m[2].toInt();
    face_->setPixmap(QPixmap::fromImage(signFace(columns, rows, protocol, QSize(320, 80))));
    modelNote_->setText(text(kDots).arg(columns).arg(rows).arg(m[3].toString()));
    // Only an RGB sign has a USB link.
    QAbstractButton* usb = link_->button(static_cast<int>(Link::Usb));
    usb->setEnabled(protocol > 3);
    usbIds_->setEnabled(protocol > 3);
    if (!usb->isEnabled() && usb->isChecked())
        link_->button(static_cast<int>(Link::Network))->setChecked(true);
}

void StartDialog::openRecent() {
    if (recent_->currentItem() == nullptr) return;
    workspace_ = recent_->currentItem()->text();
    accept();
}

void StartDialog::chooseFolder() {
    const QString chosen =
        QFileDialog::getExistingDirectory(this, text(kOpenGroup), QDir::homePath());
    if (chosen.isEmpty()) return;
    if (!holdsWorkspace(chosen)) return fail(text(kNoEditorIni).arg(chosen));
    workspace_ = chosen;
    accept();
}

void StartDialog::createWorkspace() {
    WorkspaceOptions options;
    options.display = model_->currentText().toStdString();
    switch (static_cast<Link>(link_->checkedId())) {
        case Link::Network: {
            auto address =
                parseNetworkAddress(address_->text().trimmed().toStdString(), kDefaultPort);
            if (!address) return fail(text(kNotAddress).arg(address_->text()));
            options.ipHost = address->host;
            options.ipPort = address->port;
            break;
        }
        case Link::Serial:
            if (serial_->currentText().trimmed().isEmpty()) return fail(text(kNoSerial));
            options.comPort = 1;
            options.serialDevice = serial_->currentText().trimmed().toStdString();
            break;
        case Link::Usb: {
            QString vendor, product;
            if (!splitUsbIds(usbIds_->text(), vendor, product)) return fail(text(kNotUsbIds));
            options.comPort = 1;
            options.usbVendor = vendor.toStdString();
            options.usbProduct = product.toStdString();
            break;
        }
    }
    const QString folder = QDir(folder_->text().trimmed()).absolutePath();
    const std::string problem = signcast::createWorkspace(
        pathOf(folder), resources_.root(), options,
        demo_->isChecked() ? DemoMessages::Add : DemoMessages::Leave, ui_);
    if (!problem.empty()) return fail(text(kNotMade).arg(QString::fromStdString(problem)));
    workspace_ = folder;
    accept();
}

}  // namespace signcast
