/*
 * Runs dialogs modally through a replaceable ModalHost: QDialog::exec by default, else the host
 * last set, which must outlive its use because only its pointer is kept.
 */
#include "platform/ui/Modal.h"

#include <QDialog>

namespace ui {

namespace {

class ExecModalHost : public ModalHost {
public:
    int exec(QDialog& dialog) override { return dialog.exec(); }
};

ExecModalHost& execHost() {
    static ExecModalHost host;
    return host;
}

ModalHost* currentModalHost = nullptr;

} // namespace

int execModal(QDialog& dialog) { return modalHost().exec(dialog); }

ModalHost& modalHost() { return currentModalHost ? *currentModalHost : execHost(); }
void setModalHost(ModalHost* host) { currentModalHost = host; }

} // namespace ui
