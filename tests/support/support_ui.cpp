// The window side of the test harness: scripted runs of the program's modal windows.
#include "support.h"

#include <QDialog>
#include <QPointer>
#include <gtest/gtest.h>

namespace qortest {

int RunScriptedModal(DialogScript& script, QDialog& dlg)
{
    DialogScript::Step step;
    if (!script.take(DialogScript::Kind::Modal, QString::fromLatin1(typeid(dlg).name()), step))
        return QDialog::Rejected;

    // As QDialog::exec does: the result starts at Rejected and a delete-on-close dialog is
    // deleted only once the run is over.
    QPointer<QDialog> guard(&dlg);
    const bool deleteOnClose = dlg.testAttribute(Qt::WA_DeleteOnClose);
    dlg.setAttribute(Qt::WA_DeleteOnClose, false);
    dlg.setResult(QDialog::Rejected);
    dlg.show();
    try {
        step.drive(dlg);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "Dialog script: driving " << Demangled(step.text).toStdString() << " threw: " << e.what();
    }
    if (!guard)
        return QDialog::Rejected;
    if (dlg.isVisible())
        dlg.reject();
    const int result = dlg.result();
    if (deleteOnClose)
        delete &dlg;
    return result;
}

} // namespace qortest
