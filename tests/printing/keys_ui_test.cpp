// The keys of the report print window, pressed where the teacher is in it.
#include "print_window_fixture.h"
#include <QPointer>
#include <QTest>

namespace {

// Escape leaves the window as Exit does, in both of its modes; Return and Enter press no button.
TEST_F(PrintWindow, EscapeLeavesAndReturnPressesNoButton)
{
    for (const bool batch : { false, true }) {
        if (batch)
            openBatch();
        else
            openForStudent(Amy);
        QPointer<frmReportPrint> shown(w);
        const QString title = w->windowTitle();
        for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter }) {
            qortest::PressInWindow(w, key);
            EXPECT_TRUE(w->isVisible()) << qortest::KeyName(key);
            EXPECT_EQ(w->windowTitle(), title) << qortest::KeyName(key);
        }
        EXPECT_TRUE(script.done());
        qortest::PressInWindow(w, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(shown.isNull() || !shown->isVisible()) << (batch ? "batch" : "report window");
        EXPECT_FALSE(frmReportPrint::exists()) << "the next opening makes a new window";
    }
}

} // namespace
