// The keys of the start window, pressed in it as the teacher does.
#include "startwindow_fixture.h"
#include <QLabel>
#include <QMenuBar>
#include <QTest>

namespace {

// Ctrl+W on the start window restores the screen resolution, whether its menu bar shows or not;
// Ctrl with a neighbouring letter does not.
TEST_F(StartWindow, CtrlWRestoresTheScreenResolution)
{
    qortest::DialogScript script;
    frmstart* start = Start(script);
    QMenuBar* bar = start->findChild<QMenuBar*>();
    for (const bool barShown : { true, false }) {
        if (bar)
            bar->setVisible(barShown);
        start->lblRestore->setVisible(true);
        for (const Qt::Key key : { Qt::Key_E, Qt::Key_S }) {
            qortest::PressInWindow(start, key, Qt::ControlModifier);
            EXPECT_TRUE(start->lblRestore->isVisible()) << qortest::KeyName(key);
        }
        qortest::PressInWindow(start, Qt::Key_W, Qt::ControlModifier);
        EXPECT_FALSE(start->lblRestore->isVisible()) << (barShown ? "bar shown" : "bar hidden");
    }
    EXPECT_TRUE(start->isVisible());
}

} // namespace
