/*
 * Construction clears the qormod globals, points their paths into a sandbox, copies a class and a
 * comment base there, and loads the class list; destruction clears the globals again. Code under
 * test finds the files through those globals, while tests reach the same files by bare name
 * through the helpers.
 */
#pragma once
// A sandboxed program folder holding the class Room12 (three students and a template) and
// the comment base "Grade 4", entered as the class folder window enters a class.
#include "classfolder/clist.h"
#include "settings/profile.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QDir>

class ReportFixture {
public:
    qortest::Sandbox sandbox;

    ReportFixture()
    {
        // The state is global, so what an earlier test left has to go before the paths are set.
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        qormod::QorPath = sandbox.programPath() + QStringLiteral("/");
        qormod::DefClassPath = qormod::QorPath + QStringLiteral("Classes");
        qormod::ClassPath = qormod::DefClassPath;
        qormod::CommentsPath = qormod::QorPath + QStringLiteral("Comments");
        qormod::CListPath = qormod::QorPath + QStringLiteral("Clist");
        QDir().mkpath(qormod::CListPath);
        QDir().mkpath(sandbox.prefsPath() + QStringLiteral("/Quorlane4"));
        qormod::QorProfile = qormod::New<profile>();
        qormod::QorProfile->ClassListDisplay = QStringLiteral("Lastname");
        sandbox.copyFixture(QStringLiteral("studentreport/Room12"), QStringLiteral("Classes/Room12"));
        sandbox.copyFixture(QStringLiteral("commentbase/Grade 4"), QStringLiteral("Comments/Grade 4"));
        qormod::QorClass = QStringLiteral("Room12");
        qormod::DefaultClass = qormod::QorClass;
        loadClassList();
    }
    ~ReportFixture() { qormod::ResetState(); }

    // Builds its path from ClassPath and QorClass through file(), so the constructor calls it only
    // after both are set and the files copied.
    void loadClassList()
    {
        LoadClassListIntoModule(ReadClassList(file(QStringLiteral("CList.txt"))));
        qormod::MakeMasterList();
    }
    platform::FolderItem file(const QString& name) const
    {
        return platform::FolderItem(qormod::ClassPath).Child(qormod::QorClass).Child(name);
    }
    // Relative to the sandbox and fixed to Room12, whereas file() follows the current ClassPath
    // and QorClass.
    QString classFile(const QString& name) const { return QStringLiteral("Classes/Room12/") + name; }
    QByteArray read(const QString& name) const { return sandbox.read(classFile(name)); }
    void write(const QString& name, const QByteArray& bytes) const { sandbox.write(classFile(name), bytes); }
    bool exists(const QString& name) const { return sandbox.exists(classFile(name)); }
};

// Students of Room12 by class index.
enum Room12 { Amy = 1, Template = 2, Pete = 3, Zoe = 4 };
