/*
 * Supplies the common starting point for tests of the grade sheet: global student and subject
 * tables, a class folder in a sandbox, and a Grades.rec built byte by byte. Record makes the
 * expected bytes independently of the code that saves them, so a test can compare whole files.
 * SetUp resets the globals before filling them and TearDown resets them again.
 */
#pragma once
// A class "Div 3" of three students and a report template, its subjects and Grades.rec.
#include "grades/graderules.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <gtest/gtest.h>
#include <QDir>
#include <tuple>

namespace gradestest {

using grades::Column;

struct Value {
    Column column;
    int row;
    const char* text;
};

// One record of Grades.rec: the ID padded to 8, every value blank but those given.
inline QByteArray Record(const char* id, std::initializer_list<Value> values = {})
{
    // Offset of each column's row 1, indexed by Column. Grade columns take 14 rows of 2 characters
    // and effort columns 14 of 1, after the 8 of the ID. Final row 5 lies at 134 + 4 * 2 = 142.
    static const int starts[] = { 8, 36, 50, 78, 92, 120, 134 };
    QByteArray rec = QByteArray(id).leftJustified(8, ' ', true) + QByteArray(154, ' ');
    for (const Value& v : values) {
        const int width = grades::Width(v.column);
        // Texts must fit the column width: padding does not cut, so a longer one would shift all
        // later values.
        rec.replace(starts[v.column] + (v.row - 1) * width, width, QByteArray(v.text).leftJustified(width, ' '));
    }
    return rec;
}

class GradesClass : public ::testing::Test {
protected:
    void SetUp() override
    {
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        qormod::ClassPath = box.programPath() + QStringLiteral("/Classes");
        qormod::QorClass = QStringLiteral("Div 3");
        box.write(QStringLiteral("Classes/Div 3/CList.txt"), "\"Quorlane\"\r");
        // The order is Adams (2), Brown (4), Zane (1); the template has no place in it.
        students({ { "10000001", "Zane", "Yves", "5" },
                   { "10000002", "Adams", "Xena", "4" },
                   { "Tem1", "Report Template", "", "" },
                   { "SYSTEM01", "Brown", "Bo", "5" } });
        const char* const subjects[] = { "Mathematics", "Science", "Core French", "Art", "Music" };
        for (int r = 1; r <= 5; ++r)
            qormod::CustomSubject(r) = QString::fromLatin1(subjects[r - 1]);
        qormod::CustomTerm = QStringLiteral("1");
        // Record order differs from student order: Adams is student 2 with record 1, Zane student
        // 1 with record 2. Brown has none.
        stored = Record("10000002", { { grades::T1Grade, 1, "A" }, { grades::T1Effort, 1, "G" }, { grades::Final, 5, "C+" } }) +
                 Record("10000001", { { grades::T2Grade, 2, "B" } });
        writeGrades(stored + "\r");
    }
    void TearDown() override { qormod::ResetState(); }

    void students(std::initializer_list<std::array<const char*, 4>> list)
    {
        qormod::StudentCount = static_cast<int>(list.size());
        // Fresh arrays replace the old ones, so a shorter list leaves no earlier students behind.
        for (auto* a : { &qormod::StudentID, &qormod::StudentSurname, &qormod::StudentUsed, &qormod::StudentGrade })
            *a = platform::Array<QString>(qormod::StudentCount);
        int i = 0;
        for (const auto& s : list) {
            ++i;
            qormod::StudentID(i) = QString::fromLatin1(s[0]);
            qormod::StudentSurname(i) = QString::fromLatin1(s[1]);
            qormod::StudentUsed(i) = QString::fromLatin1(s[2]);
            qormod::StudentGrade(i) = QString::fromLatin1(s[3]);
        }
    }

    QByteArray grades() const { return box.read(QStringLiteral("Classes/Div 3/Grades.rec")); }
    void writeGrades(const QByteArray& bytes) const { box.write(QStringLiteral("Classes/Div 3/Grades.rec"), bytes); }
    QString gradesPath() const { return box.programPath() + QStringLiteral("/Classes/Div 3/Grades.rec"); }

    qortest::Sandbox box;
    qortest::DialogScript script;
    // The records as set up, without the closing "\r"; tests compare against it to show that
    // nothing was written.
    QByteArray stored;
};

} // namespace gradestest
