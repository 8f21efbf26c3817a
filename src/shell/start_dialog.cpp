/*
 * Gives the user two ways to a workspace, opening an existing folder or making a new one. Both set
 * workspace_ just before accept(), while a refused input goes through fail() and leaves the dialog
 * open for another try. The constructor builds the groups first and then calls showModel, which
 * ties the picture, the note and the USB choice to the selected model. The recent list lives in
 * QSettings and is filtered each time it is read.
 */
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
#include <optional>

#include "settings/settings.h"
#include "texts/start_texts.h"
#include "transport/link_config.h"
#include "transport/network_address.h"
#include "workspace/shipped_models.h"
#include "workspace/workspace.h"

namespace signcast {
namespace {

constexpr int kRecentKept = 8;
constexpr const char* kRecentKey = "recentWorkspaces";
constexpr int kDefaultPort = 3001;

// The dialog takes its language from the system locale. The territory does not matter, so Canadian
// French is French too, and a language not listed falls back to English.
Language systemLanguage() {
    switch (QLocale::system().language()) {
        case QLocale::French:
            return Language::French;
        case QLocale::German:
            return Language::German;
        case QLocale::Italian:
            return Language::Italian;
        case QLocale::Spanish:
            return Language::Spanish;
        default:
            return Language::English;
    }
}

// A string_view need not end in a zero byte, so its size is passed along with its data.
QString text(StartText which) {
    const std::string_view words = startText(systemLanguage(), which);
    return QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size()));
}

std::filesystem::path pathOf(const QString& folder) {
    return std::filesystem::path(folder.toStdString());
}

// Picks a folder that a new workspace can have to itself. The suggestion is used only if it is
// named, holds no workspace and has no entries; a folder that does not exist yet counts as empty.
QString defaultNewFolder(const QString& suggested) {
    if (!suggested.isEmpty() && !holdsWorkspace(suggested) && QDir(suggested).isEmpty())
        return suggested;
    const QString base = QDir::home().filePath("Signcast");
    QString folder = base;
    // Each round starts from the base name, so with Signcast and Signcast-2 both in use the result
    // is Signcast-3. An existing but empty folder ends the search and is taken.
    for (int n = 2; QFileInfo::exists(folder) && !QDir(folder).isEmpty(); ++n)
        folder = base + "-" + QString::number(n);
    return folder;
}

}  // namespace

// An empty name is refused before a path is built from it. A directory called Editor.ini does not
// count, since isFile asks for a file.
bool holdsWorkspace(const QString& folder) {
    return !folder.isEmpty() &&
           QFileInfo(QString::fromStdString(editorIniPath(pathOf(folder)).string())).isFile();
}

// Filters a copy and leaves the stored list alone, so a folder on a drive that is absent now is
// offered again once the drive is back. Order is kept, and of two equal entries the first stays.
QStringList recentWorkspaces() {
    QStringList kept;
    for (const QString& folder : QSettings().value(kRecentKey).toStringList())
        if (holdsWorkspace(folder) && !kept.contains(folder)) kept.append(folder);
    return kept;
}

// The absolute path makes a folder named relatively and absolutely one entry. Removing it before
// prepending moves a known folder to the front; a ninth folder pushes out the oldest.
void rememberWorkspace(const QString& folder) {
    const QString absolute = QDir(folder).absolutePath();
    QStringList list = QSettings().value(kRecentKey).toStringList();
    list.removeAll(absolute);
    list.prepend(absolute);
    while (list.size() > kRecentKept) list.removeLast();
    QSettings().setValue(kRecentKey, list);
}

// Each dot gets a square cell of the largest whole pitch that fits both ways. For 120 by 16 dots
// in 320 by 80 pixels that is min(2, 5) = 2, and with a margin of one pixel all round the image is
// 242 by 34. The pitch never drops below 1, so a sign with more dots than the room has pixels
// gives a larger picture.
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
    // Taking the same third off both ends keeps the band centred: 16 rows light rows 5 to 10.
    const int litBottom = rows - rows / 3;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            // Leaves every third pair of columns dark and shifts the gap two columns to the left
            // with each row. In row 6 columns 0, 1, 6 and 7 are dark, in row 7 columns 4, 5, 10
            // and 11, which gives slanting stripes.
            const bool lit = y >= litTop && y < litBottom && (x / 2 + y) % 3 != 0;
            // An unlit dot is dark red rather than black, so the grid shows against the black
            // face.
            QColor colour(60, 0, 0);
            if (lit)
                colour = protocol > 3
                             ? QColor::fromHsv((x * 360 / std::max(columns, 1)) % 360, 255, 255)
                             : QColor(255, 40, 20);
            painter.setBrush(colour);
            // A dot fills 0.8 of its cell and is centred in it, leaving a gap to its neighbours;
            // at pitch 1 it takes the whole pixel.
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
    setWindowTitle(text(StartText::Title));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(text(StartText::Intro));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    QPushButton* open = addOpenGroup(layout);
    QPushButton* make = addMakeGroup(layout, suggested, serialDevices);
    addProblemAndQuit(layout);

    // The first model was selected before its change signal was connected, so its picture, note
    // and USB state are set here. This needs the widgets of the make group to exist already.
    showModel();
    (recent_->count() > 0 ? static_cast<QWidget*>(open) : make)->setFocus();
    // Enter opens the selected recent workspace when there is one, and otherwise makes a new one.
    if (recent_->count() > 0)
        open->setDefault(true);
    else
        make->setDefault(true);
}

// With no recent workspace the list and its Open button are hidden and only the folder choice
// remains. The Open button is returned all the same, for the constructor to choose the default.
QPushButton* StartDialog::addOpenGroup(QVBoxLayout* layout) {
    auto* openGroup = new QGroupBox(text(StartText::OpenGroup));
    auto* openLayout = new QVBoxLayout(openGroup);
    recent_ = new QListWidget;
    recent_->setObjectName("recentWorkspaces");
    recent_->addItems(recentWorkspaces());
    // Selects the newest, so Open works without a click in the list. On an empty list there is
    // still no current item, which openRecent checks for.
    recent_->setCurrentRow(0);
    recent_->setVisible(recent_->count() > 0);
    recent_->setMaximumHeight(100);
    openLayout->addWidget(recent_);
    auto* openButtons = new QHBoxLayout;
    auto* open = new QPushButton(text(StartText::Open));
    open->setObjectName("openRecent");
    open->setVisible(recent_->count() > 0);
    auto* choose = new QPushButton(text(StartText::ChooseFolder));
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
    auto* makeGroup = new QGroupBox(text(StartText::MakeGroup));
    auto* form = new QFormLayout(makeGroup);
    auto* folderRow = new QHBoxLayout;
    folder_ = new QLineEdit(defaultNewFolder(suggested));
    folder_->setObjectName("newFolder");
    auto* browse = new QPushButton(text(StartText::Browse));
    folderRow->addWidget(folder_);
    folderRow->addWidget(browse);
    form->addRow(text(StartText::Folder), folderRow);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen =
            QFileDialog::getExistingDirectory(this, text(StartText::Folder), folder_->text());
        // A cancelled folder dialog returns an empty string, and the folder already typed then
        // stays.
        if (!chosen.isEmpty()) folder_->setText(chosen);
    });

    model_ = new QComboBox;
    model_->setObjectName("signModel");
    // Each item carries columns, rows, protocol and note in this order. showModel reads them by
    // index and ignores data that is not four long, so the two must change together.
    for (const ShippedModel& m : shippedModels(resources_.root() / "profiles"))
        model_->addItem(
            QString::fromStdString(m.name),
            QVariantList{m.columns, m.rows, m.protocol, QString::fromStdString(m.note)});
    // The two-line sign is the most common model; any other is one choice away.
    model_->setCurrentIndex(std::max(0, model_->findText("CAFE120")));
    form->addRow(text(StartText::Model), model_);
    face_ = new QLabel;
    face_->setObjectName("signFace");
    // Holds the 320 by 80 room that showModel gives signFace, plus the two pixels of margin, so
    // that changing between models that fit does not shift the form.
    face_->setMinimumSize(324, 84);
    modelNote_ = new QLabel;
    modelNote_->setWordWrap(true);
    form->addRow(QString(), face_);
    form->addRow(QString(), modelNote_);
    // Connected only after the list is filled and the first model chosen. Those steps change the
    // index too, and showModel would then use link_ and usbIds_, which linkChoice creates further
    // down.
    connect(model_, &QComboBox::currentIndexChanged, this, &StartDialog::showModel);

    form->addRow(text(StartText::Link), linkChoice(serialDevices));

    demo_ = new QCheckBox(text(StartText::Demo));
    demo_->setObjectName("demoMessages");
    demo_->setChecked(true);
    form->addRow(QString(), demo_);
    auto* make = new QPushButton(text(StartText::Make));
    make->setObjectName("makeWorkspace");
    form->addRow(QString(), make);
    connect(make, &QPushButton::clicked, this, &StartDialog::createWorkspace);
    layout->addWidget(makeGroup);

    return make;
}

// Builds the three links as one exclusive choice, each with the field that describes it.
QLayout* StartDialog::linkChoice(const std::vector<std::string>& serialDevices) {
    link_ = new QButtonGroup(this);
    auto* network = new QRadioButton(text(StartText::Network));
    network->setObjectName("linkNetwork");
    address_ = new QLineEdit("127.0.0.1:3001");
    address_->setObjectName("networkAddress");
    auto* serial = new QRadioButton(text(StartText::Serial));
    serial->setObjectName("linkSerial");
    serial_ = new QComboBox;
    serial_->setObjectName("serialDevice");
    // Editable, so a device that is not in the list can be typed, also when the list is empty.
    serial_->setEditable(true);
    for (const std::string& device : serialDevices)
        serial_->addItem(QString::fromStdString(device));
    auto* usb = new QRadioButton(text(StartText::Usb));
    usb->setObjectName("linkUsb");
    usbIds_ = new QLineEdit;
    usbIds_->setObjectName("usbIds");
    // The button ids are the Link values: createWorkspace casts the checked id back, and showModel
    // finds the USB button by it.
    link_->addButton(network, static_cast<int>(Link::Network));
    link_->addButton(serial, static_cast<int>(Link::Serial));
    link_->addButton(usb, static_cast<int>(Link::Usb));
    // One button is checked from the start and an exclusive group keeps one checked, so
    // checkedId() is always a Link.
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

// The problem label takes no room until fail() shows it. Quit rejects the dialog, and workspace()
// is then empty.
void StartDialog::addProblemAndQuit(QVBoxLayout* layout) {
    problem_ = new QLabel;
    problem_->setObjectName("problem");
    problem_->setWordWrap(true);
    problem_->setStyleSheet("color: #b00000");
    problem_->hide();
    layout->addWidget(problem_);
    auto* quitRow = new QHBoxLayout;
    quitRow->addStretch();
    auto* quit = new QPushButton(text(StartText::Quit));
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
    // With no model in the list the current data is empty, so picture, note and link choice stay
    // as they are.
    if (m.size() != 4) return;
    const int columns = m[0].toInt(), rows = m[1].toInt(), protocol = m[2].toInt();
    face_->setPixmap(QPixmap::fromImage(signFace(columns, rows, protocol, QSize(320, 80))));
    // The note goes in last, so a percent sign and digit inside it are not taken for a
    // placeholder.
    modelNote_->setText(text(StartText::Dots).arg(columns).arg(rows).arg(m[3].toString()));
    // Only an RGB sign has a USB link.
    QAbstractButton* usb = link_->button(static_cast<int>(Link::Usb));
    usb->setEnabled(protocol > 3);
    usbIds_->setEnabled(protocol > 3);
    // Disabling a radio button does not uncheck it. Without this step createWorkspace would still
    // take the USB branch after a change to a model without that link.
    if (!usb->isEnabled() && usb->isChecked())
        link_->button(static_cast<int>(Link::Network))->setChecked(true);
}

void StartDialog::openRecent() {
    if (recent_->currentItem() == nullptr) return;
    workspace_ = recent_->currentItem()->text();
    accept();
}

// Cancelling leaves the dialog as it was, without a message. A folder with no Editor.ini is named
// in the problem text.
void StartDialog::chooseFolder() {
    const QString chosen =
        QFileDialog::getExistingDirectory(this, text(StartText::OpenGroup), QDir::homePath());
    if (chosen.isEmpty()) return;
    if (!holdsWorkspace(chosen)) return fail(text(StartText::NoEditorIni).arg(chosen));
    workspace_ = chosen;
    accept();
}

// Checks the chosen link before anything is made, so a mistyped address or id creates no
// workspace. Only the options of that link are set; the others keep their defaults.
void StartDialog::createWorkspace() {
    WorkspaceOptions options;
    options.display = model_->currentText().toStdString();
    switch (static_cast<Link>(link_->checkedId())) {
        case Link::Network: {
            auto address =
                parseNetworkAddress(address_->text().trimmed().toStdString(), kDefaultPort);
            if (!address) return fail(text(StartText::NotAddress).arg(address_->text()));
            options.ipHost = address->host;
            options.ipPort = address->port;
            break;
        }
        case Link::Serial:
            if (serial_->currentText().trimmed().isEmpty()) return fail(text(StartText::NoSerial));
            // Serial and USB both set port 1; they differ in whether the device name or the two
            // ids are filled in.
            options.comPort = 1;
            options.serialDevice = serial_->currentText().trimmed().toStdString();
            break;
        case Link::Usb: {
            std::optional<TypedUsbIds> ids = typedUsbIds(usbIds_->text().toStdString());
            if (!ids) return fail(text(StartText::NotUsbIds));
            options.comPort = 1;
            options.usbVendor = std::move(ids->vendor);
            options.usbProduct = std::move(ids->product);
            break;
        }
    }
    const QString folder = QDir(folder_->text().trimmed()).absolutePath();
    // The qualified name is needed because this method hides the free function of the same name.
    // That function returns an empty string on success and the problem's text otherwise.
    const std::string problem = signcast::createWorkspace(
        pathOf(folder), resources_.root(), options,
        demo_->isChecked() ? DemoMessages::Add : DemoMessages::Leave, ui_);
    if (!problem.empty())
        return fail(text(StartText::NotMade).arg(QString::fromStdString(problem)));
    workspace_ = folder;
    accept();
}

}  // namespace signcast
