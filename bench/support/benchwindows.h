#pragma once
// The windows a benchmark opens as the teacher opens them.
#include "classfolder/frmsr1.h"
#include "studentreport/frmsr2.h"
#include <QApplication>
#include <QListWidget>

namespace benchclass {

// The class folder window shown, and the report of its first student opened by a click on its
// row; nullptr when the report did not open.
inline frmSR2* OpenFirstReport()
{
    frmSR1* classWindow = frmSR1::instance();
    classWindow->show();
    QApplication::processEvents();
    classWindow->lstFiles->setCurrentRow(0);
    emit classWindow->lstFiles->clicked(classWindow->lstFiles->model()->index(0, 0));
    QApplication::processEvents();
    return frmSR2::exists() ? frmSR2::instance() : nullptr;
}

} // namespace benchclass
