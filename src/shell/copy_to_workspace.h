#pragma once

// "Copy to another workspace...", on the message bar's menu: the message being edited and its
// header go into another workspace, adapted to that workspace's sign, with a report of what had
// to change for it.

#include <QString>

#include "editing/editor.h"
#include "shell/resource_folder.h"

class QMenu;
class QWidget;

namespace signcast {

// Adds the entry to `menu`: a submenu of the workspaces opened last and "Other folder...", which
// asks for a folder with `parent` as the picker's owner.
void addCopyToWorkspace(QMenu& menu, Editor& editor, const ResourceFolder& resources,
                        QWidget* parent);

// Saves what is being edited and copies the current message into the workspace in `folder` as
// the same number (or as the next new message when the other set is shorter), asking before it
// replaces a message there; the outcome and each change are shown through the editor's Ui.
void copyToWorkspace(Editor& editor, const ResourceFolder& resources, const QString& folder);

}  // namespace signcast
