/*
 * Gives each test a visible, focused MagicSpellerTA and turns document positions into the colour
 * or the pixel found there.
 */
#pragma once
// A spell-checking text area alone in a window, with the fixture's word lists open and inline
// checking on.
#include "spell_fixture.h"
#include "text/frmmagicspellerta.h"
#include "text/magicspeller.h"
#include <QTextCursor>
#include <QTextCharFormat>

class CheckingArea : public SpellFixture {
protected:
    void SetUp() override
    {
        SpellFixture::SetUp();
        openWords(fixtureWords());
        MagicSpeller::gDisableInlineChecking = false;
        ta = new MagicSpellerTA;
        ta->resize(400, 100);
        ta->show();
        ta->setFocus();
    }
    void TearDown() override
    {
        delete ta;
        SpellFixture::TearDown();
    }
    QColor colourAt(int pos) const
    {
        QTextCursor c(ta->document());
        // QTextCursor::charFormat describes the character before the cursor, so the one at pos is
        // read from pos + 1.
        c.setPosition(pos + 1);
        return c.charFormat().foreground().color();
    }
    QPoint pointAt(int pos) const
    {
        QTextCursor c(ta->document());
        c.setPosition(pos);
        return ta->cursorRect(c).center();
    }
    MagicSpellerTA* ta = nullptr;
};
