// The New Class dialogs show their whole texts in the program's fonts.
#include "classfolder/frmnewclassoptions.h"
#include "classfolder/frmnewclone.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <gtest/gtest.h>

namespace {

TEST(NewClassDialogs, OptionCaptionsAreWholeAndClearOfTheButtons)
{
    qortest::Sandbox sandbox;
    qormod::ResetState();
    qormod::QorPath = sandbox.programPath() + QStringLiteral("/");
    frmNewClassOptions* d = frmNewClassOptions::instance();
    for (int i = 0; i <= 3; ++i) {
        QLabel* caption = d->lblOpt(i);
        // heightForWidth is the height the wrapped text needs at the caption's present width, so
        // anything less would cut off its last line.
        EXPECT_GE(caption->height(), caption->heightForWidth(caption->width())) << "option " << i + 1;
        // The width is pinned as well, since a caption that grew sideways would pass the height
        // check however long its text.
        EXPECT_EQ(caption->width(), 209);
    }
    // The bottom of a QRect is the last pixel row inside it, so the button has to begin strictly
    // below that row.
    EXPECT_GT(d->cmdOK->y(), d->lblOpt(3)->geometry().bottom());
    EXPECT_LE(d->cmdNewClass(0)->geometry().bottom(), d->height());
    delete d;
    qormod::ResetState();
}

TEST(NewClassDialogs, WithoutAMasterFileTheSchoolwideOptionsShowGreyedAndStayUnpicked)
{
    qortest::Sandbox sandbox;
    // The order counts: the sandbox outlives both passes, so the master file must first appear in
    // the second one.
    for (const bool master : {false, true}) {
        qormod::ResetState();
        qormod::QorPath = sandbox.programPath() + QStringLiteral("/");
        qormod::DistrictMasterFile = QStringLiteral("Master.dat");
        if (master)
            sandbox.write(QStringLiteral("Master.dat"), "1\r");
        frmNewClassOptions* d = frmNewClassOptions::instance();
        for (int i = 0; i <= 3; ++i) {
            // Indexes 0 and 1 need no master file; 2 and 3 do.
            const bool usable = master || i < 2;
            EXPECT_EQ(d->optNewClass(i)->isEnabled(), usable) << "option " << i + 1;
            // The caption greys with its button, as disabled text does.
            EXPECT_EQ(d->lblOpt(i)->isEnabled(), usable) << "option " << i + 1;
        }
        // A click on a greyed caption picks nothing; the answer stays the class list's.
        qortest::SaveScreenshot(d, master ? QStringLiteral("frmNewClassOptions-master") : QStringLiteral("frmNewClassOptions"));
        // Index 2 is the third option. With the master file the click leaves 3 in anon, one more
        // than the index; without it anon stays at 2.
        d->lblOpt_MouseUp(2, 5, 5);
        EXPECT_EQ(qormod::anon, master ? 3 : 2);
        delete d;
    }
    qormod::ResetState();
}

TEST(NewClassDialogs, TheClonePathShowsThreeLinesFromItsTop)
{
    qortest::Sandbox sandbox;
    qormod::ResetState();
    qormod::ClassPath = QStringLiteral("/home/teacher/Documents/School Year 2026 Term Two Reports and Records of the Grade Seven Class/Quorlane4/Classes");
    frmNewClone* d = frmNewClone::instance();
    // A path that fitted on two lines would pass the checks below without putting the third line
    // to the test.
    ASSERT_GT(d->lblPath->heightForWidth(d->lblPath->width()), 2 * d->lblPath->fontMetrics().lineSpacing() + 1)
        << "the path of this test takes three lines";
    EXPECT_GE(d->lblPath->height(), d->lblPath->heightForWidth(d->lblPath->width()));
    EXPECT_LE(d->lblPath->geometry().bottom(), d->lblInstr->y());
    EXPECT_TRUE(d->lblPath->alignment() & Qt::AlignTop);
    delete d;
    qormod::ResetState();
}

} // namespace
