#pragma once

class QDialog;

namespace ui {

// Whoever runs modal windows: QDialog::exec in the program, a script in the tests.
class ModalHost {
public:
    virtual ~ModalHost() = default;
    virtual int exec(QDialog& dialog) = 0;
};

// Shows a window modally and returns its result (QDialog::Accepted, Rejected or done()'s value).
// Every modal window of the system opens through here.
int execModal(QDialog& dialog);

ModalHost& modalHost();
// Replaces the host (tests); nullptr restores QDialog::exec. The caller keeps ownership.
void setModalHost(ModalHost* host);

} // namespace ui
