// A student's report file as the report window loads and saves it, in a class of one student
// with a comment base of three topics: any bytes load or are refused, and a report saved from
// what was loaded loads and saves again to the same file.
// seeds: studentreport/*.stu studentreport/Room12/*.stu
#include "classfolder/clist.h"
#include "fuzz_support.h"
#include "shared/qormod.h"
#include "studentreport/reportloader.h"

namespace {

platform::FolderItem Folder(const QString& parent, const QString& name)
{
    platform::FolderItem folder = qorfuzz::Scratch().Child(parent).Child(name);
    folder.CreateAsFolder();
    return folder;
}

// The class "Fuzz" and its comment base, made once.
void MakeClass()
{
    static bool made = false;
    if (made)
        return;
    made = true;
    const platform::FolderItem cls = Folder(QStringLiteral("Classes"), QStringLiteral("Fuzz"));
    qorfuzz::WriteFile(cls.Child(QStringLiteral("CList.txt")),
                       "\"Quorlane\"\r4\r\"10234567\",\"Lefevre\",\"Amelie\",\"Amy\",\"F\",\"5\",\"123456789\",\"Fuzz\"\r");
    qorfuzz::WriteFile(cls.Child(QStringLiteral("Heading.txt")), "0\r\"Brindle School\"\r");
    const platform::FolderItem base = Folder(QStringLiteral("Comments"), QStringLiteral("Fuzz"));
    qorfuzz::WriteFile(base.Child(QStringLiteral("Topics.txt")),
                       "Quorlane 2.0\r4\r3\r\"Reading\"\r1\r1\r3\r\"Writing\"\r2\r2\r5\r\"Work Habits\"\r7\r3\r2\r"
                       "#TRUE#\r#FALSE#\r#TRUE#\r");
    qorfuzz::WriteFile(base.Child(QStringLiteral("1.txt")), "\xb7 [name] reads well.\rHe/She enjoys stories.\r");
    qorfuzz::WriteFile(base.Child(QStringLiteral("2.txt")), "A\rB\rC\rD\rE\r");
    qorfuzz::WriteFile(base.Child(QStringLiteral("7.txt")), "Works hard.\rListens well.\r");
}

// Loads the student as the report window does, every warning answered Continue, and saves.
QByteArray loadAndSave(const platform::FolderItem& file)
{
    qorfuzz::ResetModule();
    qormod::QorProfile = qormod::New<profile>();
    qormod::QorProfile->ClassListDisplay = QStringLiteral("Lastname");
    LoadClassListIntoModule(ReadClassList(file.Parent().Child(QStringLiteral("CList.txt"))));
    qormod::MakeMasterList();
    const studentreport::LoadWarnings warnings{ [] { return true; }, [](int) { return true; } };
    if (studentreport::LoadStudent(1, warnings, QStringLiteral("Fuzz")) != studentreport::LoadOutcome::Loaded)
        return {};
    studentreport::SaveStudentReport(qormod::Student);
    return qorfuzz::ReadFile(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    MakeClass();
    const platform::FolderItem file =
        qorfuzz::Scratch().Child(QStringLiteral("Classes")).Child(QStringLiteral("Fuzz")).Child(QStringLiteral("10234567.stu"));
    qorfuzz::WriteFile(file, qorfuzz::Bytes(data, size));
    const QByteArray first = loadAndSave(file);
    if (!first.isEmpty())
        qorfuzz::CheckStable("student report", first, loadAndSave(file));
    return 0;
}
