#pragma once
// The print format editor over the print preferences fixture, format 1 in use.
#include "platform/ui.h"
#include "printing/frmsr2_print.h"
#include "printformats_fixture.h"
#include <QTest>
#include <functional>

class PrintEditor : public PrintFormats {
protected:
    // Opens the editor modally and lets drive work it; gives the dialog's result.
    int open(std::function<void(frmSR2_Print&)> drive)
    {
        script.onModal<frmSR2_Print>([drive](frmSR2_Print& w) {
            w.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w, qortest::kPatienceMs));
            drive(w);
        });
        return platform::ShowModal(*frmSR2_Print::instance());
    }
};
