// The keys of the report print window, pressed where the teacher is in it.
#include "print_window_fixture.h"
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Escape leaves the window as Exit does, in both of its modes; Return and Enter press the framed
// button, "Print Report" as a student's window opens, and no other.
TEST_F(PrintWindow, EscapeLeavesAndReturnPressesTheFramedButtonAlone)
{
    for (const bool batch : { false, true }) {
        if (batch)
            openBatch();
        else
            openForStudent(Amy);
        QPointer<frmReportPrint> shown(w);
        const QString title = w->windowTitle();
        for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter }) {
            if (batch)
                continue; // a student's window, which opens on "Print Report"
            QApplication::setActiveWindow(w);
            ASSERT_EQ(QApplication::focusWidget(), w->cmdbutton(4));
            script.answerPrintDialog(std::nullopt);
            QTest::keyClick(w->cmdbutton(4), key);
            EXPECT_TRUE(script.done()) << qortest::KeyName(key) << " does not print";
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
