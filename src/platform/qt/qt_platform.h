#pragma once
// Installs the Qt implementations of the platform interfaces: message boxes, input boxes, file and
// colour dialogs, opening a file with its desktop program and the event-loop yield. Called once by
// the application after QApplication exists.
class QWidget;

namespace platform {

void installQtPlatform();

// The window that dialogs are shown over (the main window once it exists).
void setDialogParent(QWidget* parent);
QWidget* dialogParent();

}  // namespace platform
