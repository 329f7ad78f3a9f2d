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
        EXPECT_GE(caption->height(), caption->heightForWidth(caption->width())) << "option " << i + 1;
        EXPECT_EQ(caption->width(), 209);
    }
    EXPECT_GT(d->cmdOK->y(), d->lblOpt(3)->geometry().bottom());
    EXPECT_LE(d->cmdNewClass(0)->geometry().bottom(), d->height());
    delete d;
    qormod::ResetState();
}

TEST(NewClassDialogs, TheClonePathShowsThreeLinesFromItsTop)
{
    qortest::Sandbox sandbox;
    qormod::ResetState();
    qormod::ClassPath = QStringLiteral("/home/teacher/Documents/School Year 2026 Term Two Reports and Records of the Grade Seven Class/Quorlane4/Classes");
    frmNewClone* d = frmNewClone::instance();
    ASSERT_GT(d->lblPath->heightForWidth(d->lblPath->width()), 2 * d->lblPath->fontMetrics().lineSpacing() + 1)
        << "the path of this test takes three lines";
    EXPECT_GE(d->lblPath->height(), d->lblPath->heightForWidth(d->lblPath->width()));
    EXPECT_LE(d->lblPath->geometry().bottom(), d->lblInstr->y());
    EXPECT_TRUE(d->lblPath->alignment() & Qt::AlignTop);
    delete d;
    qormod::ResetState();
}

} // namespace
