#pragma once
// The styled text editor over the class Room12, with the module's quotation marks and bullet
// set; it is closed after each test.
#include "../studentreport/reportfixture.h"
#include "text/frmmagicspellerta.h"
#include "text/frmsr12_edtext.h"
#include "text/rtfform.h"
#include <QApplication>
#include <QCoreApplication>
#include <QTextDocument>
#include <gtest/gtest.h>

class EdTextTest : public ::testing::Test {
protected:
    ReportFixture f;
    qortest::DialogScript script;

    void SetUp() override
    {
        qormod::Qleft = QString(QChar(0x201C));
        qormod::Qright = QString(QChar(0x201D));
        qormod::BigBULLET = QString(QChar(0x2022));
        qormod::ExitSafe = true;
    }
    void TearDown() override
    {
        if (frmSR12_EdText::exists())
            delete frmSR12_EdText::instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    frmSR12_EdText* open(int mode)
    {
        qormod::EdTextType = mode;
        return frmSR12_EdText::instance();
    }
    // Opens the editor on the heading "Kept", shown and active, the caret at the text's end.
    frmSR12_EdText* openAtEndOfKept()
    {
        qormod::Shead = QStringLiteral("Kept");
        frmSR12_EdText* w = open(2);
        w->show();
        QApplication::setActiveWindow(w);
        w->txtLeft->setFocus();
        w->txtLeft->moveCursor(QTextCursor::End);
        return w;
    }
    // Replaces the editor's text with plain text.
    static void type(frmSR12_EdText* w, const QString& text) { w->txtLeft->setPlainText(text); }
    static QString plainOf(const QString& rtf)
    {
        QTextDocument doc;
        EXPECT_EQ(RtfForm::Read(rtf.toLatin1(), doc), QString());
        return doc.toPlainText();
    }
};
