#include "text/rtfform.h"
#include "text/rtfeditfield.h"
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

TEST(RtfForm, Smoke)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    c.insertText("Hello ", f);
    c.insertText("world\u00e9\u4e2d", QTextCharFormat());
    c.insertBlock();
    c.insertText("second");
    const QByteArray rtf = RtfForm::Write(doc);
    std::cout << rtf.constData() << std::endl;
    QTextDocument back;
    EXPECT_EQ(RtfForm::Read(rtf, back), QString());
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());
}
