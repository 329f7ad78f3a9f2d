#pragma once
#include "platform/messages.h"

class QDialog;

// The window side of the dialog layer: modal runs of the program's own windows, and the
// real Qt dialogs behind the message interface of platform/messages.h.
namespace platform {

// Shows dlg modally (or window-modal over its parent when sheet is true) and returns
// its result code (QDialog::Accepted / Rejected or what the dialog set with done()).
int ShowModal(QDialog& dlg, bool sheet = false);

// Puts the real message boxes and file dialogs behind the message interface; the program
// calls it once at start-up.
void InstallSystemDialogs();

} // namespace platform
