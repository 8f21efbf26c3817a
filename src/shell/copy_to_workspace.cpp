/*
 * Builds the submenu of target folders and carries out the copy that its entries start. The recent
 * folders and the folder picker both end in copyToWorkspace. It saves the edited message first,
 * because copyMessage reads from the editor's files and not from its buffer, then opens the
 * target, settles the number to write, asks before replacing and reports the outcome in a box.
 */
#include "shell/copy_to_workspace.h"

#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <algorithm>
#include <memory>

#include "shell/start_dialog.h"
#include "texts/copy_texts.h"
#include "texts/workspace_texts.h"
#include "workspace/message_copy.h"

namespace signcast {
namespace {

// Canonical paths resolve links and "..", so two spellings of one folder compare equal.
bool sameFolder(const QString& a, const std::filesystem::path& b) {
    return QDir(a).canonicalPath() == QDir(QString::fromStdString(b.string())).canonicalPath();
}

}  // namespace

void addCopyToWorkspace(QMenu& menu, Editor& editor, const ResourceFolder& resources,
                        QWidget* parent) {
    const Language language = editor.settings().language();
    auto text = [language](CopyText t) { return QString::fromUtf8(copyText(language, t)); };
    QMenu* folders = menu.addMenu(text(CopyText::MenuEntry));
    for (const QString& folder : recentWorkspaces()) {
        if (sameFolder(folder, editor.workspace())) continue;
        // The action runs long after the loop, so it holds copies of the folder and the resources;
        // the editor is held by reference and must outlive the menu.
        folders->addAction(folder, &menu, [&editor, resources, folder] {
            copyToWorkspace(editor, resources, folder);
        });
    }
    if (!folders->isEmpty()) folders->addSeparator();
    folders->addAction(text(CopyText::OtherFolder), &menu, [&editor, resources, parent, text] {
        const QString folder = QFileDialog::getExistingDirectory(parent, text(CopyText::Caption));
        if (!folder.isEmpty()) copyToWorkspace(editor, resources, folder);
    });
}

void copyToWorkspace(Editor& editor, const ResourceFolder& resources, const QString& folder) {
    const Language language = editor.settings().language();
    Ui& ui = editor.reports().ui();
    const std::string caption(copyText(language, CopyText::Caption));
    auto say = [&](const std::string& text, BoxIcon icon) {
        ui.showBox({caption, text, BoxButtons::Ok, icon});
    };
    auto notCopied = [&](const std::string& why) {
        say(filled(copyText(language, CopyText::NotCopied), {why}), BoxIcon::Stop);
    };
    if (sameFolder(folder, editor.workspace())) {
        say(std::string(copyText(language, CopyText::SameWorkspace)), BoxIcon::Warning);
        return;
    }
    // A failed save ends the copy, which would otherwise take the older text from the file.
    if (editor.saveEdited() == SaveStatus::Failed) return;

    const std::string folderText = folder.toStdString();
    OpenedWorkspace target(folderText, resources.templates(), editor.reports());
    std::string problem;
    const auto to = openForCopy(target, problem);
    const auto animations = offeredAnimations(editor.settings(), resources.templates());
    // A problem with the target comes first; the palette is named only when the target opened.
    if (problem.empty() && !animations)
        problem = "cannot read the animation palette " + animationTemplateName(editor.settings());
    if (!problem.empty()) return notCopied(problem);

    const int number = editor.buffer().currentMessage;
    // Numbers count from 0 and may go one past the target's last. With a last message of 4, number
    // 9 becomes 5, a new message, while 3 stays 3 and needs the question below. The boxes show the
    // number plus one.
    const int as = std::min(number, target.files().lastMessageNumber() + 1);
    if (as <= target.files().lastMessageNumber() &&
        ui.showBox(
            {caption,
             filled(copyText(language, CopyText::Replace), {folderText, std::to_string(as + 1)}),
             BoxButtons::YesNo, BoxIcon::Warning}) != BoxAnswer::Yes)
        return;

    // A buffer apart from the editor's, so the message on screen is not used as working space.
    auto scratch = std::make_unique<MessageBuffer>(editor.settings().colourModel());
    const CopyOutcome outcome =
        copyMessage({editor.files(), editor.fonts(), *animations}, *to, *scratch, editor.reports(),
                    {number, as, CopyCheck::Adapt, HeaderFit::Cut});
    // The changes are listed after a failure as well as after a success.
    std::string changes;
    if (!outcome.mappings.empty()) {
        changes = "\n\n" + std::string(copyText(language, CopyText::Changes));
        for (const Mapping& mapping : outcome.mappings) changes += "\n" + mappingLine(mapping);
    }
    if (!outcome.problem.empty()) return notCopied(outcome.problem + changes);
    say(filled(copyText(language, CopyText::Copied),
               {std::to_string(number + 1), folderText, std::to_string(as + 1)}) +
            changes,
        BoxIcon::None);
}

}  // namespace signcast
