#include "classfolder/newclass.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

class NewClassGrowth : public ::testing::Test {
protected:
    qortest::Sandbox sandbox;

    void SetUp() override
    {
        qormod::ResetState();
        qormod::ClassPath = sandbox.programPath() + QStringLiteral("/Classes");
        qormod::CommentsPath = sandbox.programPath() + QStringLiteral("/Comments");
        QDir().mkpath(qormod::ClassPath + QStringLiteral("/Room12"));
        sandbox.copyFixture(QStringLiteral("commentbase/Grade 4"), QStringLiteral("Comments/Grade 4"));
        qormod::QorClass = QStringLiteral("Room12");
    }
    void TearDown() override { qormod::ResetState(); }

    // A class of n students with IDs of their own, checked whole; the time it took in ms.
    static double check(int n)
    {
        qormod::StudentCount = n;
        for (auto* a : {&qormod::StudentID, &qormod::StudentSurname, &qormod::StudentFirstname, &qormod::StudentUsed,
                        &qormod::StudentGender, &qormod::StudentGrade, &qormod::StudentPEN, &qormod::StudentCBase})
            a->redim(n);
        QList<int> all;
        for (int i = 1; i <= n; ++i) {
            qormod::StudentID(i) = QString::number(10000000 + i);
            qormod::StudentSurname(i) = QStringLiteral("Surname%1").arg(i);
            qormod::StudentFirstname(i) = QStringLiteral("First%1").arg(i);
            qormod::StudentUsed(i) = QStringLiteral("Used%1").arg(i);
            qormod::StudentGender(i) = QStringLiteral("F");
            qormod::StudentGrade(i) = QStringLiteral("5");
            qormod::StudentCBase(i) = QStringLiteral("Grade 4");
            all << i;
        }
        newclass::Build b(newclass::Mode::Clone, newclass::Option::Keep, QStringLiteral("Room13"), QString());
        QElapsedTimer t;
        t.start();
        const QStringList problems = b.Check(all);
        const double ms = t.nsecsElapsed() / 1e6;
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('|')).toStdString();
        return ms;
    }
};

TEST_F(NewClassGrowth, CheckingABigClassTakesTimeInProportionToItsStudents)
{
    check(100); // warms up
    const double small = std::max(check(400), 0.5);
    const double big = check(4000);
    // Ten times the students: comparing each with every one before would take a hundred times as long.
    EXPECT_LT(big / small, 40) << small << " ms for 400 students, " << big << " ms for 4000";
}

} // namespace
