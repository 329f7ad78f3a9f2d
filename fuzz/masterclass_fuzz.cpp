// A new class from the schoolwide master file: any bytes give student lines and lines left
// out, and the class list written of those students reads back with every student in place.
// seeds: classfolder/Master*.dat
#include "classfolder/masterclass.h"
#include "fuzz_support.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    const QByteArray bytes = qorfuzz::Bytes(data, size);
    for (const char* district : {"hrna", "tvj", "westhaven", "fenmark"}) {
        for (bool oneDivision : {false, true}) {
            const masterclass::MasterRead read = masterclass::ReadStudents(bytes, QString::fromLatin1(district), oneDivision);
            ClassList list;
            list.signature = CListSignature;
            for (const newstudents::Candidate& c : read.students) {
                if (c.fields < masterclass::MasterFieldsNeeded)
                    std::abort(); // a line without a student's fields is never offered
                masterclass::TeacherOf(c, QString::fromLatin1(district));
                list.students << masterclass::ClassListStudent(c, oneDivision);
            }
            for (const QString& division : masterclass::DivisionList(read.students))
                if (masterclass::Roster(read.students, division).isEmpty())
                    std::abort(); // every division listed has students
            masterclass::BadLinesMessage(read.badLines);
            if (list.students.size() > CListMaxStudents)
                continue;
            const ClassList back = ParseClassList(ComposeClassList(list));
            if (back.students.size() != list.students.size())
                std::abort();
            for (qsizetype i = 0; i < back.students.size(); ++i)
                if (back.students[i].ID != CListSafeValue(list.students[i].ID) ||
                    back.students[i].PEN != CListSafeValue(list.students[i].PEN))
                    std::abort(); // no value moves into another field or student
        }
    }
    return 0;
}
