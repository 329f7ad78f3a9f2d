/*
 * Counts the text comparisons made while a class is checked, by defining Qt's own compareStrings
 * in the test program, adding to a counter there and passing the call on. The fixture's check(n)
 * fills the shared student arrays and returns how far the counter moved during Build::Check. The
 * test holds that number to a linear bound, then shows that the counter does see comparisons,
 * since a count stuck at zero would also meet the bound.
 */
#include "classfolder/newclass.h"
#include "classfolder/newstudents.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QDir>
#include <gtest/gtest.h>
#include <atomic>

namespace {

std::atomic<qint64> comparisons{0};

} // namespace

// Every comparison of two texts (the check compares students' IDs this way) is counted, then made.
int QtPrivate::compareStrings(QStringView lhs, QStringView rhs, Qt::CaseSensitivity cs) noexcept
{
    ++comparisons;
    using Compare = int (*)(QStringView, QStringView, Qt::CaseSensitivity);
    // The lookup runs once, at the first call. The string is the mangled name of this very
    // signature and has to change with it; calling the function by name here would only recurse.
    static const auto compare =
        qortest::NextDefinition<Compare>("_ZN9QtPrivate14compareStringsE11QStringViewS0_N2Qt15CaseSensitivityE");
    return compare(lhs, rhs, cs);
}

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

    // A class of n students with IDs of their own, checked whole; the texts it compared.
    static qint64 check(int n)
    {
        qormod::StudentCount = n;
        // StudentPEN is sized with the others but gets no value below.
        for (auto* a : {&qormod::StudentID, &qormod::StudentSurname, &qormod::StudentFirstname, &qormod::StudentUsed,
                        &qormod::StudentGender, &qormod::StudentGrade, &qormod::StudentPEN, &qormod::StudentCBase})
            a->redim(n);
        QList<int> all;
        for (int i = 1; i <= n; ++i) {
            // The IDs run from 10000001 and differ in their eight digits, so no two students
            // clash.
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
        // Read after the arrays are filled and the Build exists, so that only the comparisons of
        // Check are counted.
        const qint64 before = comparisons;
        const QStringList problems = b.Check(all);
        const qint64 compared = comparisons - before;
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('|')).toStdString();
        return compared;
    }
};

// For 4000 students the bound allows 40000 comparisons, where checking by pairs would need about 8
// million; for 400 it is 4000 against 80000.
TEST_F(NewClassGrowth, CheckingABigClassComparesInProportionToItsStudents)
{
    // Comparing each student with every one before would make n * n / 2 comparisons.
    for (const int n : {400, 4000})
        EXPECT_LE(check(n), 10 * n) << n << " students";
    // The count sees the comparisons a student's check makes with the students before it.
    CListStudent known;
    known.ID = QStringLiteral("10000001");
    known.Surname = QStringLiteral("Surname");
    // The other student differs from these fifty in ID and surname, so no early match can end the
    // search and at least one comparison falls to each.
    const QList<CListStudent> before(50, known);
    const qint64 counted = comparisons;
    CListStudent other;
    other.ID = QStringLiteral("10000002");
    other.Surname = QStringLiteral("Other");
    EXPECT_TRUE(newstudents::Problem(other, before).isEmpty());
    EXPECT_GE(comparisons - counted, 50);
}

} // namespace
