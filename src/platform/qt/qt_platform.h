#pragma once
// Installs the Qt implementations of the platform interfaces: message boxes, input boxes, file and
// colour dialogs, opening a file with its desktop program and the event-loop yield. Called once by
// the application after QApplication exists.
#include "platform/file_dialog.h"

class QWidget;

namespace platform {

void installQtPlatform();

// The file dialog that installQtPlatform installs.
FileDialogResult showQtFileDialog(const FileDialogRequest& request);

// The window that dialogs are shown over (the main window once it exists).
void setDialogParent(QWidget* parent);
QWidget* dialogParent();

}  // namespace platform
