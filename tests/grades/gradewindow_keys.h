// The keyboard check both grade windows share.
#pragma once
#include "support/a11ycheck.h"
#include "support/keyboardwalk.h"
#include <QKeySequence>
#include <QLineEdit>

namespace gradestest {

// Checks a grade window from the field that has the focus, drawn: Tab stops on its fields
// alone, in reading order; each button is pressed by a key the window binds, which the window's
// description names; and every control has a name.
template <class Window>
void ExpectFieldsAloneAndKeyedButtons(Window* g)
{
    qortest::ExpectFocusShown(g);
    const qortest::FocusWalk walk = qortest::TabWalk(g);
    EXPECT_TRUE(walk.cameRound);
    for (QWidget* w : walk.reached)
        EXPECT_TRUE(qobject_cast<QLineEdit*>(w)) << qortest::Describe(w);
    qortest::ExpectKeyboardReachable(g, { { g->CMDdir(0), QKeySequence(Qt::Key_Home) },
                                          { g->CMDdir(1), QKeySequence(Qt::Key_PageDown) },
                                          { g->CMDdir(2), QKeySequence(Qt::Key_PageUp) },
                                          { g->CMDdir(3), QKeySequence(Qt::Key_End) },
                                          { g->cmdEscape, QKeySequence(Qt::Key_Escape) } });
    qortest::ExpectReadingOrder(g);
    qortest::ExpectAccessibleNames(g);
    qortest::ExpectOwnNames(g);
    qortest::ExpectKeysDescribed(g, {QStringLiteral("Page Up"), QStringLiteral("Page Down"), QStringLiteral("Home"),
                                     QStringLiteral("End"), QStringLiteral("Escape")});
}

} // namespace gradestest
