#pragma once

// The window the editor opens where there is no workspace: open one (the last ones first, or any
// folder), or make one for a shipped sign model and its link, as `signcast-cli init` makes it.

#include <QDialog>
#include <QStringList>
#include <filesystem>

#include "shell/resource_folder.h"
#include "texts/ui.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QLayout;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace signcast {

// The workspaces opened last, newest first, kept in the user's settings; only folders that still
// hold an Editor.ini are offered.
QStringList recentWorkspaces();
void rememberWorkspace(const QString& folder);

// A folder holds a workspace when it holds Editor.ini.
bool holdsWorkspace(const QString& folder);

class StartDialog : public QDialog {
    Q_OBJECT
public:
    // `suggested` is where a new workspace goes unless the user names another folder; `ui` takes
    // the reports of making one. The serial devices are the ones this machine has.
    StartDialog(const ResourceFolder& resources, Ui& ui, const QString& suggested,
                const std::vector<std::string>& serialDevices, QWidget* parent = nullptr);

    // The workspace to open once the dialog is accepted.
    QString workspace() const { return workspace_; }

    enum class Link { Network, Serial, Usb };

private:
    // The parts of the window, each returning its default button where it has one.
    QPushButton* addOpenGroup(QVBoxLayout* layout);
    QPushButton* addMakeGroup(QVBoxLayout* layout, const QString& suggested,
                              const std::vector<std::string>& serialDevices);
    QLayout* linkChoice(const std::vector<std::string>& serialDevices);
    void addProblemAndQuit(QVBoxLayout* layout);

    void openRecent();
    void chooseFolder();
    void createWorkspace();
    void showModel();
    void fail(const QString& text);

    const ResourceFolder& resources_;
    Ui& ui_;
    QString workspace_;
    QListWidget* recent_ = nullptr;
    QLineEdit* folder_ = nullptr;
    QComboBox* model_ = nullptr;
    QLabel* face_ = nullptr;
    QLabel* modelNote_ = nullptr;
    QButtonGroup* link_ = nullptr;
    QLineEdit* address_ = nullptr;
    QComboBox* serial_ = nullptr;
    QLineEdit* usbIds_ = nullptr;
    QCheckBox* demo_ = nullptr;
    QLabel* problem_ = nullptr;
};

// A picture of a sign model's face: its dots at their count and colour.
QImage signFace(int columns, int rows, int protocol, QSize room);

}  // namespace signcast
