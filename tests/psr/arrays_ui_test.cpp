// The subject titles of the PSR comment chooser, each clicked as the teacher clicks it: a
// title clears its own row's choice and no other.
#include "prcard_fixture.h"
#include "psr/psrcodes.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PsrArraysTest : public PRCardTest {
protected:
    // Clicks every enabled title in turn, its row given a choice first; gives how many
    // were clicked.
    static int clickEachTitle(frmPRCard& d, QLabel* (*title)(frmPRCard&, int), QComboBox* (*row)(frmPRCard&, int),
                              int last, int offset)
    {
        int clicked = 0;
        for (int i = 0; i <= last; ++i) {
            SCOPED_TRACE(i);
            if (!title(d, i)->isEnabled())
                continue;
            row(d, i)->setCurrentIndex(1);
            QVector<int> expected = choices(d);
            expected[offset + i] = -1;
            clickTitle(title(d, i));
            EXPECT_EQ(choices(d), expected);
            ++clicked;
        }
        return clicked;
    }
};

// Each term's page enables its own rows.
TEST_F(PsrArraysTest, EachTermTitleClearsItsOwnRow)
{
    int clicked = 0;
    for (const char* term : { "1", "2", "3" }) {
        SCOPED_TRACE(term);
        fenmark(QString::fromLatin1(term));
        show([&clicked](frmPRCard& d) {
            clicked += clickEachTitle(
                d, [](frmPRCard& c, int i) { return c.lblTFenmark(i); },
                [](frmPRCard& c, int i) { return c.cboTFenmark(i); }, 26, 0);
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        });
    }
    EXPECT_GE(clicked, 18);
}

TEST_F(PsrArraysTest, EachPsrTitleClearsItsOwnRow)
{
    qormod::District = QStringLiteral("hrna");
    qormod::CustomDefault = QStringLiteral("Primary");
    qormod::CustomTerm = QStringLiteral("3");
    qormod::PSRComment1 = psrcodes::IEPComment;
    qormod::PSRComment2 = psrcodes::IEPComment;
    show([](frmPRCard& d) {
        const int clicked = clickEachTitle(
            d, [](frmPRCard& c, int k) { return c.lblPSRFenmark(k); },
            [](frmPRCard& c, int k) { return c.cboPSR(k); }, 4, 27);
        EXPECT_EQ(clicked, 2);
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
}

} // namespace
