// The grade records Grades.rec: fixed records of 162 characters, one per student, all in
// one line ended by a CR. Each record: the 8-character grade ID, then the 14 values of
// T1Grade (2 each), T1Effort (1), T2Grade, T2Effort, T3Grade, T3Effort and FinalGrade.
#include "platform/strings.h"
#include "platform/textstream.h"
#include "shared/qormod.h"

using namespace platform;

namespace qormod {

namespace {

// 8 for the ID plus 14 values in each column: the column widths must add up to 11, as 8 + 14 × 11
// = 162.
constexpr int RecordLength = 162;

// Exactly width characters: padded with blanks or cut, so one wrong value cannot shift
// the records after it.
QString fit(const QString& text, int width) { return Left(Pad(text, width), width); }

// Gives a null item when no usable class is open; callers test for it before going on.
FolderItem classFolder()
{
    if (ClassPath.isEmpty() || !IsSafeFileName(QorClass))
        return FolderItem();
    return FolderItem(ClassPath).Child(QorClass);
}

} // namespace

FolderItem GradesFile()
{
    const FolderItem folder = classFolder();
    return folder.IsNull() ? folder : folder.Child(QStringLiteral("Grades.rec"));
}

// Only lengthens: "AB" padded to 4 gains two blanks, while text already at or over the length
// comes back unchanged.
QString Pad(const QString& text, qint32 length)
{
    QString out = text;
    for (qint32 i = Len(text) + 1; i <= length; ++i)
        out += QLatin1Char(' ');
    return out;
}

bool SaveRecordDB(QString* failure)
{
    // Declared outside the try so the error message can name the record reached; 0 means that it
    // failed before the first one.
    int i = 0;
    try {
        const FolderItem folder = classFolder();
        if (folder.IsNull() || !folder.Directory())
            throw NilObjectException(QStringLiteral("No class folder"));
        QString text;
        for (i = 1; i <= RecordDB.ubound(); ++i) {
            Stugrades& rec = RecordDB(i);
            // The padded ID stays in RecordDB after a save, whereas ReadGradeRecords trims it.
            rec.GradesID = fit(rec.GradesID, 8);
            text += rec.GradesID;
            for (const StugradesColumn& c : StugradesColumns) {
                Array<QString>& values = rec.*c.values;
                for (int j = 1; j <= 14; ++j) {
                    values(j) = fit(values(j), c.width);
                    text += values(j);
                }
            }
        }
        // The file is opened only after every record has been formatted, so an error in a record
        // leaves the old file alone.
        FolderItem file = folder.Child(QStringLiteral("Grades.rec"));
        auto out = TextOutputStream::Create(file, Encoding::WindowsANSI, QStringLiteral("\r"));
        out->WriteLine(text);
        out->Close(QStringLiteral("Qor2"));
        checkdiskspace(StriptoVol(file.AbsolutePath()));
        return true;
    } catch (const std::exception& e) {
        const QString context = QStringLiteral("QorMod: File Error Saving RecordDB(") + QString::number(i) + QStringLiteral(")");
        if (failure)
            *failure = ErrorText(context, e);
        else
            ShowError(context, e);
        return false;
    }
}

Array<Stugrades> ReadGradeRecords(const FolderItem& file)
{
    if (file.IsNull() || !file.Exists() || file.Directory())
        throw NilObjectException(QStringLiteral("Grades.rec not found"));
    const QString text = Decode(ReadFileBytes(file, ClassFileMaxBytes), Encoding::WindowsANSI);
    Array<Stugrades> records(0);
    // Whole-number division drops the closing CR and any incomplete last record: 25 students give
    // 4051 characters, and 4051 / 162 is 25.
    const int count = Len(text) / RecordLength;
    for (int i = 1; i <= count; ++i) {
        // Mid counts from 1, so record 2 starts at character 163.
        const QString rec = Mid(text, RecordLength * (i - 1) + 1, RecordLength);
        Stugrades g;
        g.GradesID = Trim(Left(rec, 8));
        // Values follow the 8-character ID. Reading and saving both walk StugradesColumns, so the
        // table's order is the file's layout.
        int pos = 9;
        for (const StugradesColumn& c : StugradesColumns) {
            for (int j = 1; j <= 14; ++j) {
                (g.*c.values)(j) = Mid(rec, pos, c.width);
                pos += c.width;
            }
        }
        records.append(g);
    }
    return records;
}

void LoadRecordDB()
{
    // Emptied before anything can throw, so a failed load does not leave another class's grades in
    // memory.
    RecordDB = Array<Stugrades>(0);
    const FolderItem file = GradesFile();
    if (file.IsNull())
        throw NilObjectException(QStringLiteral("No class folder"));
    RecordDB = ReadGradeRecords(file);
}

} // namespace qormod
