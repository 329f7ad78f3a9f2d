#include "support.h"
#include "platform/desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cxxabi.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace qortest {

namespace {

QString FixturePath(const QString& name)
{
    return QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/") + name;
}

// Copies the file or folder tree at from to the path to; hidden files (".gitkeep") stay behind.
bool CopyTree(const QString& from, const QString& to, const QStringList& leaveOut = {})
{
    const QFileInfo info(from);
    if (!info.isDir()) {
        QDir().mkpath(QFileInfo(to).absolutePath());
        QFile::remove(to);
        return QFile::copy(from, to);
    }
    if (!QDir().mkpath(to))
        return false;
    bool ok = true;
    const QFileInfoList entries = QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (leaveOut.contains(entry.fileName()))
            continue;
        ok = CopyTree(entry.absoluteFilePath(), to + QLatin1Char('/') + entry.fileName()) && ok;
    }
    return ok;
}

std::string Readable(const QString& text)
{
    return text.toStdString();
}

} // namespace

QString Demangled(const QString& mangled)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled.toLatin1().constData(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? QString::fromLatin1(name.get()) : mangled;
}

// ---- Sandbox ----

Sandbox::Sandbox(bool completeProgramFolder)
{
    if (!root.isValid())
        ADD_FAILURE() << "Sandbox: no temporary folder: " << Readable(root.errorString());
    previousProgram = platform::ProgramFolder().AbsolutePath();
    previousPrefs = platform::PreferencesFolder().AbsolutePath();

    const QStringList leaveOut = completeProgramFolder ? QStringList() : QStringList{QStringLiteral("Graphics")};
    if (!CopyTree(QStringLiteral(QOR_PROGRAM_RESOURCES), programPath(), leaveOut))
        ADD_FAILURE() << "Sandbox: could not copy the program resources to " << Readable(programPath());
    if (completeProgramFolder)
        QDir().mkpath(programPath() + QStringLiteral("/Graphics"));
    QDir().mkpath(prefsPath());

    platform::SetProgramFolder(programPath());
    platform::SetPreferencesFolder(prefsPath());
    // Nothing a test exports lands on the real desktop.
    QDir().mkpath(root.path() + QStringLiteral("/Desktop"));
    platform::SetDesktopFolder(root.path() + QStringLiteral("/Desktop"));
}

Sandbox::~Sandbox()
{
    platform::SetProgramFolder(previousProgram);
    platform::SetPreferencesFolder(previousPrefs);
    platform::SetDesktopFolder(QString());
    platform::SetVolumes({});
}

QStringList Sandbox::setVolumes(const QStringList& names) const
{
    QStringList paths;
    QList<platform::FolderItem> volumes;
    for (const QString& name : names) {
        paths << root.path() + QStringLiteral("/Volumes/") + name;
        QDir().mkpath(paths.last());
        volumes << platform::FolderItem(paths.last());
    }
    platform::SetVolumes(volumes);
    return paths;
}

QString Sandbox::programPath() const
{
    return root.path() + QStringLiteral("/Quorlane");
}

QString Sandbox::prefsPath() const
{
    return root.path() + QStringLiteral("/prefs");
}


void Sandbox::write(const QString& relativePath, const QByteArray& bytes) const
{
    const QString path = programPath() + QLatin1Char('/') + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "Sandbox: could not write " << Readable(path);
}

QByteArray Sandbox::read(const QString& relativePath) const
{
    const QString path = programPath() + QLatin1Char('/') + relativePath;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "Sandbox: could not read " << Readable(path);
        return QByteArray();
    }
    return f.readAll();
}

bool Sandbox::exists(const QString& relativePath) const
{
    return QFileInfo::exists(programPath() + QLatin1Char('/') + relativePath);
}

void Sandbox::copyFixture(const QString& name, const QString& relativePath) const
{
    const QString from = FixturePath(name);
    if (!QFileInfo::exists(from)) {
        ADD_FAILURE() << "No fixture " << Readable(from);
        return;
    }
    if (!CopyTree(from, programPath() + QLatin1Char('/') + relativePath))
        ADD_FAILURE() << "Sandbox: could not copy fixture " << Readable(name);
}

QByteArray fixture(const QString& name)
{
    QFile f(FixturePath(name));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "No fixture " << Readable(f.fileName());
        return QByteArray();
    }
    return f.readAll();
}

// ---- DialogScript ----

namespace {

const char* KindName(int kind)
{
    static const char* const names[] = {"message box",      "message dialog",   "modal dialog",
                                        "open-file dialog", "save-file dialog", "folder dialog",
                                        "page set-up dialog", "print dialog"};
    return names[kind];
}

const char* ButtonName(platform::MessageDialog::Button b)
{
    switch (b) {
    case platform::MessageDialog::Button::Action:
        return "Action";
    case platform::MessageDialog::Button::Cancel:
        return "Cancel";
    case platform::MessageDialog::Button::Alternate:
        return "Alternate";
    }
    return "?";
}

} // namespace

DialogScript::DialogScript()
    : previous(platform::CurrentDialogHook())
{
    platform::SetDialogHook(this);
}

DialogScript::~DialogScript()
{
    platform::SetDialogHook(previous);
    for (const Step& s : steps) {
        const QString what = s.kind == Kind::Modal ? Demangled(s.text) : s.text;
        ADD_FAILURE() << "Dialog script: expected " << KindName(int(s.kind)) << " was never shown: \""
                      << Readable(what) << "\"";
    }
}

DialogScript& DialogScript::expectMsgBox(const QString& text, bool prefix)
{
    steps.push_back(Step{Kind::MsgBox, text, Button::Action, prefix, {}, {}, {}});
    return *this;
}

DialogScript& DialogScript::expectMessageDialog(const QString& message, Button answer, bool prefix)
{
    steps.push_back(Step{Kind::MessageDialog, message, answer, prefix, {}, {}, {}});
    return *this;
}

DialogScript& DialogScript::answerOpenFile(const platform::FolderItem& item)
{
    steps.push_back(Step{Kind::OpenFile, QString(), Button::Action, false, {}, item, {}});
    return *this;
}

DialogScript& DialogScript::answerSaveFile(const platform::FolderItem& item)
{
    steps.push_back(Step{Kind::SaveFile, QString(), Button::Action, false, {}, item, {}});
    return *this;
}

DialogScript& DialogScript::answerSelectFolder(const platform::FolderItem& item)
{
    steps.push_back(Step{Kind::SelectFolder, QString(), Button::Action, false, {}, item, {}});
    return *this;
}

// Takes the next step for a dialog of this kind showing what (a message, or a dialog's type name).
// A missing or different step fails the test; the step is used up either way so the rest of
// the script stays in line.
bool DialogScript::take(Kind kind, const QString& what, Step& out)
{
    const QString shownText = kind == Kind::Modal ? Demangled(what) : what;
    if (steps.empty()) {
        ADD_FAILURE() << "Dialog script: unexpected " << KindName(int(kind)) << ": \"" << Readable(shownText) << "\"";
        return false;
    }
    out = steps.front();
    steps.pop_front();
    bool matches = out.kind == kind;
    if (matches && (kind == Kind::MsgBox || kind == Kind::MessageDialog))
        matches = out.prefix ? what.startsWith(out.text) : what == out.text;
    else if (matches && kind == Kind::Modal)
        matches = what == out.text;
    if (!matches) {
        const QString expected = out.kind == Kind::Modal ? Demangled(out.text) : out.text;
        ADD_FAILURE() << "Dialog script: expected " << KindName(int(out.kind)) << " \"" << Readable(expected)
                      << "\" but " << KindName(int(kind)) << " \"" << Readable(shownText) << "\" was shown";
    }
    return matches;
}

DialogScript::ModalRunner DialogScript::modalRunner = nullptr;

int DialogScript::modal(QDialog& dlg)
{
    if (modalRunner)
        return modalRunner(*this, dlg);
    ADD_FAILURE() << "Dialog script: a window was shown in a test without the window library";
    return 0;
}

void DialogScript::msgBox(const QString& text)
{
    shown << text;
    Step step;
    take(Kind::MsgBox, text, step);
}

DialogScript::Button DialogScript::messageDialog(const platform::MessageDialog& d, QWidget*)
{
    shown << d.message;
    lastDialog = d;
    Step step;
    if (!take(Kind::MessageDialog, d.message, step))
        return Button::Cancel;
    const bool offered = step.answer == Button::Action || (step.answer == Button::Cancel && d.cancelVisible) ||
                         (step.answer == Button::Alternate && d.alternateVisible);
    if (!offered)
        ADD_FAILURE() << "Dialog script: answer " << ButtonName(step.answer) << " is not a button of \""
                      << Readable(d.message) << "\"";
    return step.answer;
}

platform::FolderItem DialogScript::openFile(const QString& filter, const QString& title, const platform::FolderItem&)
{
    Step step;
    return take(Kind::OpenFile, title.isEmpty() ? filter : title, step) ? step.item : platform::FolderItem();
}

platform::FolderItem DialogScript::saveFile(const QString& filter, const QString& defaultName, const QString& title)
{
    Step step;
    return take(Kind::SaveFile, defaultName, step) ? step.item : platform::FolderItem();
}

platform::FolderItem DialogScript::selectFolder(const QString& prompt, const platform::FolderItem&, const QString&,
                                                const QString&)
{
    Step step;
    return take(Kind::SelectFolder, prompt, step) ? step.item : platform::FolderItem();
}

DialogScript& DialogScript::answerPageSetup(const std::optional<QPageLayout>& layout)
{
    steps.push_back(Step{Kind::PageSetup, QString(), Button::Action, false, {}, {}, layout});
    return *this;
}

bool DialogScript::pageSetup(QPageLayout& layout)
{
    Step step;
    if (!take(Kind::PageSetup, QString(), step) || !step.layout)
        return false;
    layout = *step.layout;
    return true;
}

DialogScript& DialogScript::answerPrintDialog(const std::optional<platform::PrintTarget>& target)
{
    steps.push_back(Step{Kind::PrintDialog, QString(), Button::Action, false, {}, {}, {}, target});
    return *this;
}

bool DialogScript::printDialog(platform::PrintTarget& target)
{
    Step step;
    if (!take(Kind::PrintDialog, QString(), step) || !step.target)
        return false;
    target = *step.target;
    return true;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size()) << path.toStdString();
}

} // namespace qortest
