/*
 * Builds a new class folder from the students held in the qormod globals, in one of three modes.
 * Check reports problems without writing; Begin makes a working folder under a random name,
 * AddStudent writes one report into it, and Finish adds the class list and renames the folder
 * last, so an incomplete class never carries the chosen name. The globals also steer the save
 * routines, so Begin copies a set of them and Abandon restores that set. StudentList holds the
 * ticks from which students are picked.
 */
#include "classfolder/newclass.h"
#include "classfolder/classdefaults.h"
#include "classfolder/newstudents.h"
#include "classfolder/termfiles.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "settings/customprefs.h"
#include "shared/qormod.h"
#include "studentreport/stufile.h"
#include <QDir>
#include <QSet>
#include <QRandomGenerator>
#include <QRegularExpression>

using namespace platform;

namespace newclass {

namespace {

const QString kCreator = QStringLiteral("Qor2");

FolderItem Classes()
{
    if (qormod::ClassPath.isEmpty())
        throw NilObjectException(QStringLiteral("No classes folder"));
    return FolderItem(qormod::ClassPath);
}

FolderItem SourceFolder()
{
    if (!IsSafeFileName(qormod::QorClass))
        throw NilObjectException(QStringLiteral("No class is open."));
    return Classes().Child(qormod::QorClass);
}

bool IsFenmark()
{
    return SameText(qormod::District, QStringLiteral("fenmark"));
}

// A student's report in the source class folder; none when the ID names no file there.
std::optional<stufile::Report> ReadSourceReport(const FolderItem& source, const QString& id)
{
    const QString fileName = stufile::FileName(id);
    if (!IsSafeFileName(id) || !IsSafeFileName(fileName))
        return std::nullopt;
    const std::optional<QByteArray> bytes = ReadFileIfThere(source.Child(fileName), ClassFileMaxBytes);
    if (!bytes)
        return std::nullopt;
    return stufile::read(*bytes).report;
}

std::optional<int> ReadRevision(const QString& commentBase)
{
    try {
        return newstudents::CommentBaseRevision(commentBase);
    } catch (const NilObjectException&) {
        return std::nullopt;
    }
}

const QString kMissingTopics = QStringLiteral("File Error ... Can't find Comment Base topics file");

} // namespace

// What a build changes in the module, put back when it is abandoned.
struct Build::Saved {
    // The initialisers read the globals at the moment the object is made, so it must exist before
    // the first change. A field added here also needs its line in Restore.
    QString QorClass = qormod::QorClass;
    QString CustomTerm = qormod::CustomTerm;
    bool Custom = qormod::Custom;
    QString CustomSchool = qormod::CustomSchool;
    QString CustomYear = qormod::CustomYear;
    Array<QString> CustomSubject = qormod::CustomSubject;
    QString CustomReportFont = qormod::CustomReportFont;
    QString CustomReportFontSize = qormod::CustomReportFontSize;
    QString ClassPW = qormod::ClassPW;
    Array<Stugrades> RecordDB = qormod::RecordDB;
    Array<QString> StudentCBase = qormod::StudentCBase;

    void Restore() const
    {
        qormod::QorClass = QorClass;
        qormod::CustomTerm = CustomTerm;
        qormod::Custom = Custom;
        qormod::CustomSchool = CustomSchool;
        qormod::CustomYear = CustomYear;
        qormod::CustomSubject = CustomSubject;
        qormod::CustomReportFont = CustomReportFont;
        qormod::CustomReportFontSize = CustomReportFontSize;
        qormod::ClassPW = ClassPW;
        qormod::RecordDB = RecordDB;
        qormod::StudentCBase = StudentCBase;
    }
};

QString FolderName(const QString& typed)
{
    return Left(Trim(typed), NameMaxLength);
}

bool NameTaken(const QString& name)
{
    const QDir dir(Classes().AbsolutePath());
    // Files count as well as folders, hidden and system ones included, since any of them would
    // block a folder of that name. Case is ignored: "div5" is taken when "Div5" exists.
    const QStringList names = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& n : names)
        if (SameText(Trim(name), n))
            return true;
    return false;
}

QString NameProblem(const QString& name)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9 ]+$"));
    // The characters are tested before the disk is searched, so an empty name or one with a slash
    // is refused without listing the classes folder.
    if (!allowed.match(name).hasMatch() || Len(name) > NameMaxLength || !IsSafeFileName(name))
        return QStringLiteral("A class folder name holds only letters, digits and blanks, at most 26 of them. ") +
               QStringLiteral("Please enter another name.");
    if (NameTaken(name))
        return QStringLiteral("There is already a class named ") + name + QStringLiteral(".");
    return QString();
}

QString SuggestedName(const QString& division, const QString& teacher, const QString& district, const QDate& today)
{
    // The school year turns over in July. October 2024 gives T1 and y = 24, March 2025 gives T2
    // and again y = 24, so both read "2425". Division "5" with teacher "Smith" in that October
    // becomes "Div5 T1 2425 Smith".
    const bool first = today.month() >= 7;
    const QString term = first ? QStringLiteral("T1") : QStringLiteral("T2");
    const int y = today.year() - (first ? 2000 : 2001);
    const QString years = QStringLiteral("%1%2").arg(y, 2, 10, QLatin1Char('0')).arg(y + 1, 2, 10, QLatin1Char('0'));
    QString word = SameText(district, QStringLiteral("westhaven")) ? NthField(teacher, QStringLiteral(". "), 2)
                                                                   : NthField(teacher, QStringLiteral(" "), 1);
    word = qormod::MixedCase(word);
    // Titles go only as whole words: "Williams" keeps its "ms".
    static const QRegularExpression titles(QStringLiteral("\\b(?:mrs|mr|ms)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    word.remove(titles);
    // NameProblem refuses slashes, full stops and commas. The slash turns into a blank so that two
    // joined names stay apart.
    word.replace(QLatin1Char('/'), QLatin1Char(' '));
    word.remove(QLatin1Char('.'));
    word.remove(QLatin1Char(','));
    return Trim(Left(QStringLiteral("Div") + division + QStringLiteral(" ") + term + QStringLiteral(" ") + years +
                         QStringLiteral(" ") + word,
                     NameMaxLength));
}

// ---------------------------------------------------------------- the student list

void StudentList::Fill()
{
    split = false;
    QString reference;
    bool haveReference = false;
    // The first student who is no template sets the reference grade, and one different grade is
    // enough to split the list. Grades 4, 4, 5 give rows such as "4-Lee, Ann"; with 4, 4, 4 the
    // grade is left off. Templates are passed over so their grade cannot cause a split.
    for (int i = 1; i <= qormod::StudentCount; ++i) {
        if (InStr(qormod::StudentSurname(i), QStringLiteral("Template")) > 0)
            continue;
        if (!haveReference) {
            reference = qormod::StudentGrade(i);
            haveReference = true;
        } else if (!SameText(qormod::StudentGrade(i), reference)) {
            split = true;
            break;
        }
    }
    rows.clear();
    // Templates get a row too, which keeps row r in step with student r + 1. Refilling drops all
    // ticks.
    for (int i = 1; i <= qormod::StudentCount; ++i) {
        QString text = qormod::StudentSurname(i) + QStringLiteral(", ") + qormod::StudentFirstname(i);
        if (split)
            text = qormod::StudentGrade(i) + QStringLiteral("-") + text;
        rows.append(Row{text, false});
    }
}

bool StudentList::IsTemplate(int row) const
{
    return InStr(rows.at(row).text, QStringLiteral("Template")) > 0;
}

void StudentList::CheckAll()
{
    for (int r = 0; r < Count(); ++r)
        if (!IsTemplate(r))
            rows[r].ticked = true;
}

void StudentList::Clear()
{
    for (Row& row : rows)
        row.ticked = false;
}

int StudentList::TickedCount() const
{
    int n = 0;
    for (const Row& row : rows)
        n += row.ticked ? 1 : 0;
    return n;
}

QString StudentList::CountCaption() const
{
    return QString::number(TickedCount()) + QStringLiteral(" students checked");
}

int StudentList::NextTicked(int row) const
{
    // The search includes the given row, so a loop over the ticked rows has to continue from the
    // last result plus 1. A negative row starts at 0.
    for (int r = qMax(row, 0); r < Count(); ++r)
        if (rows[r].ticked)
            return r;
    return -1;
}

// ---------------------------------------------------------------- files and settings

bool IsTemplateID(const QString& id)
{
    return SameText(Left(id, 3), QStringLiteral("Tem"));
}

bool LoadClassListFile(const QString& path)
{
    const ClassList list = ReadClassList(FolderItem(path));
    // The signature reaches the module even when the list is then refused; the students are loaded
    // only after the version test.
    qormod::anons = list.signature;
    if (!list.IsCurrent() && !list.IsPreviousVersion()) {
        MsgBox(QStringLiteral("This class was created with an earlier version of Quorlane.  It cannot be loaded into "
                              "Quorlane 4."));
        return false;
    }
    LoadClassListIntoModule(list);
    return true;
}

std::optional<int> GetCBVersion(const QString& commentBase)
{
    const FolderItem file = commentBase.isEmpty() || !IsSafeFileName(commentBase)
                                ? FolderItem()
                                : FolderItem(qormod::CommentsPath).Child(commentBase).Child(QStringLiteral("Topics.txt"));
    // An empty or unsuitable name has become a null item above, so it gets the same message as a
    // missing file. The module's signature and revision then stay as they were.
    if (file.IsNull() || !file.Exists() || file.Directory()) {
        MsgBox(kMissingTopics);
        return std::nullopt;
    }
    auto in = TextInputStream::Open(file, Encoding::WindowsANSI, SettingsFileMaxBytes);
    // The signature line is left for the caller, quotes and all.
    qormod::anons = in->ReadLine();
    qormod::CBVersion = stufile::NumberOf(in->ReadLine());
    return qormod::CBVersion;
}

void WriteEmptyHeading(const FolderItem& file)
{
    auto out = TextOutputStream::Create(file, Encoding::WindowsANSI, QStringLiteral("\r"));
    out->WriteLine(QStringLiteral("0"));
    out->WriteLine(qormod::Addquotes(QString()));
    out->Close(kCreator);
}

void ApplyClassListDefaults(const QDate& today)
{
    qormod::CustomYear = SchoolYear(today);
    // Slot 0 stays empty because subjects are numbered from 1; at most 14 of the district's
    // subjects are taken.
    for (int i = 0; i <= 14; ++i)
        qormod::CustomSubject(i).clear();
    const QStringList subjects = DistrictSubjects(qormod::District);
    for (int i = 0; i < subjects.size() && i < 14; ++i)
        qormod::CustomSubject(i + 1) = subjects[i];
    if (SameText(qormod::District, QStringLiteral("tvj")))
        qormod::CustomSchool = QStringLiteral("Tarnvale Christian Academy");
    qormod::CustomReportFont = QStringLiteral("Times");
    qormod::CustomReportFontSize = QStringLiteral("10");
    qormod::Custom = CustomByDefault();
    qormod::ClassPW.clear();
    qormod::RecordDB.redim(0);
    qormod::RecordDB.redim(qormod::StudentCount);
    // The class list must already be in the module, as the records are made from its student count
    // and IDs. Each record is keyed by the last 8 characters of the ID: "123456789" gives
    // "23456789".
    for (int i = 1; i <= qormod::StudentCount; ++i) {
        Stugrades record;
        record.GradesID = Right(qormod::StudentID(i), 8);
        for (int j = 1; j <= 14; ++j) {
            for (auto* grade : {&record.T1Grade, &record.T2Grade, &record.T3Grade, &record.FinalGrade})
                (*grade)(j) = QStringLiteral("  ");
            for (auto* effort : {&record.T1Effort, &record.T2Effort, &record.T3Effort})
                (*effort)(j) = QStringLiteral(" ");
        }
        qormod::RecordDB(i) = record;
    }
}

// ---------------------------------------------------------------- the build

Build::Build(Mode mode, Option option, const QString& name, const QString& commentBase)
    : mode(mode), option(option), name(name), commentBase(commentBase)
{
}

Build::~Build()
{
    // A build that goes away before Finish has succeeded is rolled back here. The exception is
    // held back because one leaving a destructor would end the program.
    if (Started() && !finished) {
        try {
            Abandon();
        } catch (const std::exception&) {
            // Nothing more can be done while going away.
        }
    }
}

bool Build::WritesFile(int student) const
{
    if (mode == Mode::Template)
        return false;
    // A student whose ID begins "Tem" gets a report only when a class list is built with a comment
    // base picked per student. The template mode writes no reports at all.
    return !IsTemplateID(qormod::StudentID(student)) || (mode == Mode::ClassList && option == Option::PerStudent);
}

CListStudent Build::StudentAt(int i) const
{
    return CListStudent{qormod::StudentID(i),     qormod::StudentSurname(i), qormod::StudentFirstname(i),
                        qormod::StudentUsed(i),   qormod::StudentGender(i),  qormod::StudentGrade(i),
                        qormod::StudentPEN(i),    qormod::StudentCBase(i)};
}

QStringList Build::Check(const QList<int>& students) const
{
    QStringList problems;
    const QString nameProblem = NameProblem(name);
    if (!nameProblem.isEmpty())
        problems << nameProblem;
    QList<CListStudent> taken;
    QSet<QString> takenFiles; // the CaseKey of the last 8 characters of their IDs
    QStringList missingBases;
    QSet<QString> foundBases;
    // Remembers both outcomes, so a comment base shared by thirty students is read once and, if
    // missing, reported once, with the name of the first student who needs it.
    auto checkBase = [&](const QString& base, const CListStudent* s) {
        if (foundBases.contains(base) || missingBases.contains(base, Qt::CaseInsensitive))
            return;
        if (ReadRevision(base)) {
            foundBases.insert(base);
            return;
        }
        missingBases << base;
        problems << kMissingTopics + QStringLiteral(" of the comment base \"") + base + QStringLiteral("\"") +
                        (s ? QStringLiteral(" (") + s->Used + QStringLiteral(" ") + s->Surname + QStringLiteral(").")
                           : QStringLiteral("."));
    };
    if (option == Option::OneForAll && mode != Mode::Template)
        checkBase(commentBase, nullptr);
    for (int i : students) {
        const CListStudent s = StudentAt(i);
        // The students before are compared only when one of them has a file of that name.
        const QString file = CaseKey(QStringView(s.ID).right(8));
        // IDs "100123456" and "200123456" both end in "00123456" and would share one report file,
        // so the second is compared with the students before it. Without such a match the empty
        // list spares that work, while the student's own data is still tested.
        const QString problem = newstudents::Problem(s, takenFiles.contains(file) ? taken : QList<CListStudent>());
        if (!problem.isEmpty())
            problems << problem;
        taken << s;
        takenFiles.insert(file);
        if (option == Option::Keep)
            checkBase(s.CBase, &s);
    }
    return problems;
}

QString Build::StudentProblem(int student) const
{
    // Works like the test in Check, but against the students already added to this build.
    const CListStudent s = StudentAt(student);
    // The added students are compared only when one of them has a file of that name.
    if (!addedFiles.contains(CaseKey(QStringView(s.ID).right(8))))
        return newstudents::Problem(s, {});
    return newstudents::Problem(s, addedStudents);
}

FolderItem Build::WorkFile(const QString& fileName) const
{
    return work.Child(fileName);
}

void Build::CopyIfThere(const QString& fileName)
{
    FolderItem source = SourceFolder().Child(fileName);
    // A file the source class does not have is simply left out; only a copy that fails throws, and
    // Begin then abandons the build.
    if (!source.Exists() || source.Directory())
        return;
    if (!source.CopyFileTo(WorkFile(source.Name())))
        throw IOException(QStringLiteral("Cannot copy ") + source.AbsolutePath());
}

void Build::Begin(const QList<int>& termStudents, const QDate& today)
{
    // The copy of the globals comes first because WriteClassFiles starts changing them.
    saved = std::make_unique<Saved>();
    const FolderItem classes = Classes();
    FolderItem folder;
    do {
        folder = classes.Child(NewClassWorkPrefix + QString::number(QRandomGenerator::global()->generate(), 16));
    } while (folder.Exists());
    if (!folder.CreateAsFolder())
        throw IOException(QStringLiteral("The new class folder could not be made in ") + classes.AbsolutePath());
    // Set only once the folder has been made, so Abandon can delete only a folder that this build
    // created.
    work = folder;
    try {
        WriteClassFiles(today);
        if (mode != Mode::ClassList)
            StartTermFiles(termStudents);
    } catch (...) {
        Abandon();
        throw;
    }
}

void Build::WriteClassFiles(const QDate& today)
{
    const QString source = qormod::QorClass;
    bool written = false;
    if (mode == Mode::ClassList) {
        WriteEmptyHeading(WorkFile(QStringLiteral("Heading.txt")));
        ApplyClassListDefaults(today);
        // The save routines find their folder through QorClass, so it names the working folder
        // while they run. Should one of them throw, Begin calls Abandon, which puts the old name
        // back.
        qormod::QorClass = work.Name();
        qormod::SaveCustomPrefs();
        written = WorkFile(QStringLiteral("Custom.txt")).Exists() && qormod::SaveRecordDB();
        qormod::QorClass = source;
    } else {
        CopyIfThere(QStringLiteral("Heading.txt"));
        CopyIfThere(QStringLiteral("Term1.txt"));
        // The new class is saved with the following term, "1" as "2" and "2" as "3"; any other
        // value is kept. The old term must be back in the module before StartTermFiles runs,
        // because that collects the comments of the term just ended.
        const QString term = qormod::CustomTerm;
        if (term == QLatin1String("1"))
            qormod::CustomTerm = QStringLiteral("2");
        else if (term == QLatin1String("2"))
            qormod::CustomTerm = QStringLiteral("3");
        qormod::QorClass = work.Name();
        qormod::SaveCustomPrefs();
        qormod::QorClass = source;
        qormod::CustomTerm = term;
        written = WorkFile(QStringLiteral("Custom.txt")).Exists();
        qormod::anon = 0;
        CopyIfThere(QStringLiteral("Grades.rec"));
    }
    if (!written)
        throw Reported();
    qormod::checkdiskspace(qormod::StriptoVol(qormod::ClassPath));
}

void Build::StartTermFiles(const QList<int>& termStudents)
{
    const QString term = qormod::CustomTerm;
    // A term without a comments file name gets no term files: the reader is not started and Finish
    // finds nothing to write.
    const QString commentsName = termfiles::TermCommentsName(term);
    if (commentsName.isEmpty())
        return;
    const bool codes = mode == Mode::Template && IsFenmark();
    QStringList ids;
    for (int i : termStudents)
        if (const QString id = qormod::StudentID(i); !IsTemplateID(id))
            ids << id;
    // Reading every old report costs as much as writing the new ones, and the writes spend
    // most of their time waiting on the disk: the reading goes on meanwhile, on its own thread
    // and from nothing but what is handed to it here.
    termReader.Start([term, commentsName, codes, ids, source = SourceFolder()](platform::Beside<>::Run&) {
        QList<QStringList> blocks;
        QList<termfiles::CodeLine> codeLines;
        for (const QString& id : ids) {
            const std::optional<stufile::Report> report = ReadSourceReport(source, id);
            // A student without a report in the source class is left out of both files, without an
            // error.
            if (!report)
                continue;
            blocks << termfiles::StudentBlock(id, *report);
            if (codes)
                if (const std::optional<QString> c = termfiles::PerformanceCodes(term, report->psrComment3))
                    codeLines << termfiles::CodeLine{id, *c};
        }
        // The files are only composed as bytes here; Finish writes them to the working folder.
        QList<std::pair<QString, QByteArray>> files{{commentsName, termfiles::WriteTermComments(term.toInt(), blocks)}};
        if (codes)
            files.append({termfiles::PerformanceCodesName(term), termfiles::WritePerformanceCodes(codeLines)});
        return files;
    }, [this](platform::Outcome<TermFiles> files) { termFiles.emplace(std::move(files)); });
}

void Build::AddStudent(int student, const QString& pickedBase)
{
    const CListStudent s = StudentAt(student);
    // Keep uses the comment base each student already has, OneForAll the one given to the build,
    // and PerStudent the one passed in, which the other two ignore.
    const QString base = option == Option::Keep ? s.CBase : option == Option::OneForAll ? commentBase : pickedBase;
    const QString problem = StudentProblem(student);
    if (!problem.isEmpty())
        throw TypeMismatchException(problem);
    // A comment base's revision is read once a build: most students share one.
    if (!revisions.contains(base)) {
        const std::optional<int> read = ReadRevision(base);
        if (!read)
            throw NilObjectException(kMissingTopics);
        // Only a successful read is remembered; a missing base throws before a report is written.
        revisions.insert(base, *read);
    }
    const int revision = revisions.value(base);
    stufile::Report r;
    r.nameLine = s.Used + QStringLiteral(" ") + s.Surname;
    r.cbVersion = revision;
    // A Fenmark student keeps the performance codes of the earlier terms.
    if (mode == Mode::Clone && IsFenmark())
        if (const std::optional<stufile::Report> old = ReadSourceReport(SourceFolder(), s.ID)) {
            r.psrComment3 = old->psrComment3;
            r.psrComment4 = old->psrComment4;
        }
    qormod::Student = r.nameLine;
    qormod::StFile = stufile::FileName(s.ID);
    qormod::CBVersion = revision;
    // The working folder holds no report but those this build wrote, and Check keeps their
    // names apart whatever the letter case: the name needs no lookup ignoring case.
    WriteFileAtomic(FolderItem(work.AbsolutePath() + QLatin1Char('/') + qormod::StFile), stufile::write(r), kCreator);
    // The classes folder stays on one volume for the whole build.
    if (classVolume.isNull())
        classVolume = qormod::StriptoVol(qormod::ClassPath);
    qormod::checkdiskspace(classVolume);
    // The new base goes into the module only after the report is written, and before StudentAt
    // reads the student again, so that the added student and the class list in Finish carry it.
    if (option != Option::Keep)
        qormod::StudentCBase(student) = base;
    added << student;
    addedStudents << StudentAt(student);
    addedFiles.insert(CaseKey(QStringView(s.ID).right(8)));
}

void Build::Finish()
{
    try {
        // The reader must be done before its result is used. An empty termFiles means that no term
        // files were started.
        termReader.Wait();
        if (termFiles)
            for (const auto& [fileName, bytes] : termFiles->Get())
                WriteFileAtomic(WorkFile(fileName), bytes);
        ClassList list;
        list.signature = CListSignature;
        // Templates stay out of the class list even when they were given a report.
        for (int i : added)
            if (!IsTemplateID(qormod::StudentID(i)))
                list.students << StudentAt(i);
        WriteClassList(WorkFile(QStringLiteral("CList.txt")), list);
        qormod::checkdiskspace(qormod::StriptoVol(qormod::ClassPath));
        // Check tested the name earlier, but it may have been taken while the reports were being
        // written. The rename stays the last step that can still be undone.
        if (NameTaken(name))
            throw IOException(QStringLiteral("There is already a class named ") + name + QStringLiteral("."));
        if (!work.Rename(name))
            throw IOException(QStringLiteral("The new class folder could not be named ") + name);
    } catch (...) {
        Abandon();
        throw;
    }
    // From here the destructor no longer rolls back, so a failure in SaveCList cannot delete the
    // finished class. A class list build makes the new class the open one; the other modes leave
    // the source class open.
    finished = true;
    if (mode == Mode::ClassList)
        qormod::QorClass = name;
    if (mode != Mode::Template)
        qormod::SaveCList();
}

void Build::Abandon()
{
    // Waits for the reading of the old reports: nothing may still use the build after this.
    termReader.Cancel();
    // The result may go only after the reader has stopped, since the reader's callback fills it.
    // Clearing the folder and the saved copy below makes a second call harmless, as when Begin has
    // abandoned the build and the destructor follows.
    termFiles.reset();
    if (!work.IsNull() && work.Exists())
        qormod::DeleteFolder(work.AbsolutePath());
    work = FolderItem();
    added.clear();
    addedStudents.clear();
    addedFiles.clear();
    revisions.clear();
    if (saved)
        saved->Restore();
    saved.reset();
}

} // namespace newclass
