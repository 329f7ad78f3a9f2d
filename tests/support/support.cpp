/*
 * Gives tests a closed world to run the program in: temporary folders, scripted answers to
 * dialogs, a local update server, an X server and process limits. Most of it works by changing
 * state of the whole process (platform folders, the dialog hook, update settings, environment
 * variables) in a constructor and putting it back in the destructor. Objects that change the same
 * state must therefore end in the reverse order of their making. Trouble in the set-up is mostly
 * reported as a test failure, after which the code goes on, so later checks may fail as a
 * consequence.
 */
#include "support.h"
#include "platform/desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include "services/update/versions.h"
#include "text/magicspeller.h"
#include <openssl/evp.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cxxabi.h>
#include <dirent.h>
#include <fcntl.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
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
    // A path that does not exist is no folder either: it takes this branch, the copy fails and the
    // result is false.
    if (!info.isDir()) {
        QDir().mkpath(QFileInfo(to).absolutePath());
        // QFile::copy refuses to write over an existing file, so an older one has to go first.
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
        // The call stands before && so that one failed entry does not keep the later ones from
        // being copied. leaveOut is not passed down, so it holds for the top folder only: a
        // "Graphics" deeper in the tree is still copied.
        ok = CopyTree(entry.absoluteFilePath(), to + QLatin1Char('/') + entry.fileName()) && ok;
    }
    return ok;
}

std::string Readable(const QString& text)
{
    return text.toStdString();
}

} // namespace

// Writes the words as a dictionary into the sandbox's program folder and then starts the speller
// on that file, so the order matters. The speller is reached through static members: of two such
// objects alive at once, the first to go resets it for both.
SpellingWords::SpellingWords(const Sandbox& sandbox, const QStringList& words)
{
    sandbox.write(QStringLiteral("dictionary"), MagicSpeller::BuildDatabase(words, QStringLiteral("utf-8")));
    MagicSpeller::MagicSpeller_initialize(sandbox.program().Child(QStringLiteral("dictionary")));
    MagicSpeller::gDisableInlineChecking = false;
}

SpellingWords::~SpellingWords() { MagicSpeller::ResetState(); }

// Gives the readable form of a type name: "N7qortest4HoldE" becomes "qortest::Hold". A text that
// cannot be demangled comes back as it was. The buffer is allocated with malloc, hence std::free
// as its deleter.
QString Demangled(const QString& mangled)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled.toLatin1().constData(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? QString::fromLatin1(name.get()) : mangled;
}

// ---- Sandbox ----

ReadOnlyFolder::ReadOnlyFolder(const QString& folder) : folder(folder)
{
    // Takes away the write permission. That does not stop root, so when the folder can still be
    // written to, the immutable attribute is tried as well.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    if (platform::CanWriteIn(platform::FolderItem(folder)))
        immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}) == 0;
    // Measured again rather than assumed, as chattr may be absent, not permitted or not supported
    // by the file system. A test has to look at readOnly before it counts on a write being
    // refused.
    readOnly = !platform::CanWriteIn(platform::FolderItem(folder));
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    // The attribute must go first: while a folder is immutable, the kernel refuses to change its
    // permissions.
    if (immutable)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Copies the program's resources below a temporary root and points the platform's folders there.
// The program and preferences folders in force are read before they are replaced, so that the
// destructor can bring them back.
Sandbox::Sandbox(bool completeProgramFolder)
{
    if (!root.isValid())
        ADD_FAILURE() << "Sandbox: no temporary folder: " << Readable(root.errorString());
    previousProgram = platform::ProgramFolder().AbsolutePath();
    previousPrefs = platform::PreferencesFolder().AbsolutePath();

    const QStringList leaveOut = completeProgramFolder ? QStringList() : QStringList{QStringLiteral("Graphics")};
    if (!CopyTree(QStringLiteral(QOR_PROGRAM_RESOURCES), programPath(), leaveOut))
        ADD_FAILURE() << "Sandbox: could not copy the program resources to " << Readable(programPath());
    // Makes sure the folder is there even when the resources have none; mkpath leaves an existing
    // one as it is.
    if (completeProgramFolder)
        QDir().mkpath(programPath() + QStringLiteral("/Graphics"));
    QDir().mkpath(prefsPath());

    platform::SetProgramFolder(programPath());
    platform::SetPreferencesFolder(prefsPath());
    platform::SetSchoolSettingsFolder(root.path() + QStringLiteral("/etc-quorlane"));
    // Nothing a test exports lands on the real desktop, nor anything it deletes in the real Trash.
    QDir().mkpath(root.path() + QStringLiteral("/Desktop"));
    platform::SetDesktopFolder(root.path() + QStringLiteral("/Desktop"));
    // Whether the variable was set is kept beside its value, so that the destructor can unset it
    // again instead of leaving it set to nothing.
    hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    previousDataHome = qgetenv("XDG_DATA_HOME");
    // Points XDG_DATA_HOME at the share folder below root, the place trashPath looks in.
    withoutTrash(false);
}

Sandbox::~Sandbox()
{
    platform::SetProgramFolder(previousProgram);
    platform::SetPreferencesFolder(previousPrefs);
    // Unlike the two folders above, these settings were not remembered: they go back to fixed
    // values, whatever was in force before the sandbox.
    platform::SetSchoolSettingsFolder(QString());
    platform::SetDesktopFolder(QString());
    platform::SetDataReaders(platform::DataReaders::Teacher);
    platform::SetVolumes({});
    if (hadDataHome)
        qputenv("XDG_DATA_HOME", previousDataHome);
    else
        qunsetenv("XDG_DATA_HOME");
    // Names a test wrote that are not UTF-8 are beyond the temporary folder's own removal.
    platform::RemoveTree(platform::FolderItem(root.path()));
}

// Makes a folder below Volumes for each name and hands the platform the whole list at once. The
// paths come back in the order of the names, so a test can write into them directly.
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

QString Sandbox::trashPath() const
{
    return root.path() + QStringLiteral("/share/Trash");
}

// Describes the Trash by its freedesktop.org layout: the things themselves lie in files, and info
// holds a .trashinfo for each with its old path, percent-encoded. A path in the program folder is
// cut to the part below it, so the result does not depend on the temporary folder's name:
// Data/a.txt gives "a.txt from Data/a.txt".
QStringList Sandbox::trashed() const
{
    QStringList entries;
    const QString program = programPath() + QLatin1Char('/');
    for (const QString& name : Entries(trashPath() + QStringLiteral("/files"))) {
        QString place = QStringLiteral("(no information file)");
        // readAll gives nothing for a missing information file, so no line starts with "Path=" and
        // the placeholder stays.
        for (const QString& line : QString::fromUtf8(readAll(trashPath() + QStringLiteral("/info/") + name +
                                                              QStringLiteral(".trashinfo")))
                                       .split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("Path=")))
                place = QUrl::fromPercentEncoding(line.mid(5).toUtf8());
        entries << name + QStringLiteral(" from ") + (place.startsWith(program) ? place.mid(program.size()) : place);
    }
    entries.sort();
    return entries;
}

void Sandbox::withoutTrash(bool without) const
{
    // A data folder below a plain file: nothing can be made there.
    writeFile(root.path() + QStringLiteral("/no-data-home"), "");
    // A path below a plain file fails for root too, which a folder without write permission would
    // not ensure. Calling this again with false brings the usable place back.
    qputenv("XDG_DATA_HOME", QFile::encodeName(root.path() + (without ? QStringLiteral("/no-data-home/share")
                                                                      : QStringLiteral("/share"))));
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
    // The path may name folders that do not exist yet; they are made on the way. An existing file
    // is replaced whole.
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
    // A file that cannot be opened fails the test here, while the free function readAll just gives
    // an empty array.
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
    // A folder is merged into what is already at the target: files of the same name are replaced,
    // others stay.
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

// Indexed by the numeric value of DialogScript's Kind, so the names must stand in the order of
// that enum, and a kind added there needs its name here at the same place.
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
    case platform::MessageDialog::Button::Dismissed:
        return "Dismissed";
    }
    return "?";
}

} // namespace

// Becomes the dialog hook of the whole process and remembers the one before. The expect and answer
// methods then queue steps, and each dialog the program shows uses up the front one.
DialogScript::DialogScript()
    : previous(platform::CurrentDialogHook())
{
    platform::SetDialogHook(this);
}

// Steps still queued at the end stand for dialogs that did not come, so each one left fails the
// test.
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

// The callback runs from msgBox, while the box counts as open, so a test can act on the program or
// look at it in that state.
DialogScript& DialogScript::expectMsgBoxMeanwhile(const QString& text, std::function<void()> meanwhile)
{
    steps.push_back(Step{Kind::MsgBox, text, Button::Action, false, {}, {}, {}, {}, false, std::move(meanwhile)});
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
// the script stays in line. Past kMaxUnexpected missing steps it throws ScriptRunaway.
bool DialogScript::take(Kind kind, const QString& what, Step& out)
{
    const QString shownText = kind == Kind::Modal ? Demangled(what) : what;
    if (steps.empty()) {
        // The first kMaxUnexpected surplus dialogs fail the test and are refused; the next one
        // throws, which ends a program that would ask the same thing forever.
        if (++unexpected > kMaxUnexpected) {
            // Reported at the first crossing only. Should the program catch the exception and ask
            // again, it is thrown again without another failure.
            if (unexpected == kMaxUnexpected + 1)
                ADD_FAILURE() << "Dialog script: more than " << kMaxUnexpected
                              << " unexpected dialogs; the program keeps asking and is stopped";
            throw ScriptRunaway{};
        }
        ADD_FAILURE() << "Dialog script: unexpected " << KindName(int(kind)) << ": \"" << Readable(shownText) << "\"";
        return false;
    }
    out = steps.front();
    steps.pop_front();
    // File, folder, page set-up and print dialogs match by kind alone; what they show serves only
    // the failure text. For a modal dialog both names are demangled, so a step may hold either
    // form of the type name.
    bool matches = out.kind == kind;
    if (matches && (kind == Kind::MsgBox || kind == Kind::MessageDialog))
        matches = out.prefix ? what.startsWith(out.text) : what == out.text;
    else if (matches && kind == Kind::Modal)
        matches = shownText == Demangled(out.text);
    if (!matches) {
        const QString expected = out.kind == Kind::Modal ? Demangled(out.text) : out.text;
        ADD_FAILURE() << "Dialog script: expected " << KindName(int(out.kind)) << " \"" << Readable(expected)
                      << "\" but " << KindName(int(kind)) << " \"" << Readable(shownText) << "\" was shown";
    }
    return matches;
}

// Null until something able to show windows sets it. Without it modal fails the test and leaves
// the script untouched, so a queued modal step is reported by the destructor as well.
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
    if (!take(Kind::MsgBox, text, step) || !step.meanwhile)
        return;
    // The callback needs a running event loop, as under a real message box. The timer of zero
    // milliseconds fires only once exec is turning, which matters because quit has no effect on a
    // loop that has not started.
    QEventLoop up;
    QTimer::singleShot(0, &up, [&] {
        step.meanwhile();
        up.quit();
    });
    up.exec();
}

DialogScript::Button DialogScript::messageDialog(const platform::MessageDialog& d, QWidget*)
{
    shown << d.message;
    lastDialog = d;
    Step step;
    // With no matching step the dialog counts as cancelled, whatever answer the step held.
    if (!take(Kind::MessageDialog, d.message, step))
        return Button::Cancel;
    // Checks that a user could have given this answer. Action is taken as present in any dialog,
    // Cancel and Alternate must be visible, and Dismissed needs a dialog that loses work on
    // Cancel. An answer that is not offered fails the test but is still returned.
    const bool offered = step.answer == Button::Action || (step.answer == Button::Cancel && d.cancelVisible) ||
                         (step.answer == Button::Alternate && d.alternateVisible) ||
                         (step.answer == Button::Dismissed && d.losesWork == platform::MessageDialog::Loses::OnCancel);
    if (!offered)
        ADD_FAILURE() << "Dialog script: answer " << ButtonName(step.answer) << " is not a button of \""
                      << Readable(d.message) << "\"";
    return step.answer;
}

platform::FolderItem DialogScript::openFile(const QString& filter, const QString& title, const platform::FolderItem&)
{
    Step step;
    // The title, or the filter when there is none, only names the dialog in a failure; it is not
    // compared with the script.
    return take(Kind::OpenFile, title.isEmpty() ? filter : title, step) ? step.item : platform::FolderItem();
}

platform::FolderItem DialogScript::saveFile(const QString& filter, const QString& defaultName, const QString& title)
{
    Step step;
    return take(Kind::SaveFile, defaultName, step) ? step.item : platform::FolderItem();
}

platform::FolderItem DialogScript::selectFolder(const QString& prompt, const platform::FolderItem& initial, const QString&,
                                                const QString&)
{
    // Noted before the step is taken, so the starting folder is on record even when the script
    // does not match.
    chooserStarts << initial.AbsolutePath();
    Step step;
    return take(Kind::SelectFolder, prompt, step) ? step.item : platform::FolderItem();
}

// An empty layout plays a user who cancels: pageSetup then returns false and leaves the caller's
// layout as it was.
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

DialogScript& DialogScript::answerPrintDialog(const std::optional<platform::PrintTarget>& target,
                                              std::function<void()> meanwhile)
{
    steps.push_back(
        Step{Kind::PrintDialog, QString(), Button::Action, false, {}, {}, {}, target, false, std::move(meanwhile)});
    return *this;
}

bool DialogScript::printDialog(platform::PrintTarget& target)
{
    Step step;
    if (!take(Kind::PrintDialog, QString(), step))
        return false;
    // Runs before the target is looked at, so it also happens for a dialog that is then cancelled
    // by a step without a target. It is called directly here, without the event loop msgBox sets
    // up.
    if (step.meanwhile)
        step.meanwhile();
    if (!step.target)
        return false;
    target = *step.target;
    return true;
}

// A missing file and an empty one both give an empty array; a test that must tell them apart has
// to check for existence itself.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // ASSERT_TRUE leaves this function only: the caller goes on, with the test marked as failed.
    // It also requires the function to return void.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size()) << path.toStdString();
}

QStringList Entries(const QString& folder, QDir::Filters also)
{
    // Hidden entries are listed too, and also can widen the filter further, as with QDir::System
    // for broken links.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | also, QDir::Name);
}

QString S(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Keeps events flowing while it waits, so that timers and queued calls which done depends on can
// happen. done is asked at least twice, even when it is true at once, so it must not use up what
// it looks for. The last call also catches a condition that came true in the final round.
bool WaitUntil(const std::function<bool()>& done, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

// Stops the calling thread at this point until Release. released stays set, so a Release that
// comes first is not lost and later passes go straight through.
void Hold::Pass()
{
    std::unique_lock<std::mutex> lock(mutex);
    held = true;
    changed.notify_all();
    changed.wait(lock, [this] { return released; });
}

bool Hold::Reached()
{
    // Polls through WaitUntil instead of waiting on the condition variable, so the waiting thread
    // goes on handling events that the other thread may need to get here.
    return WaitUntil([this] {
        const std::lock_guard<std::mutex> lock(mutex);
        return held;
    });
}

void Hold::Release()
{
    const std::lock_guard<std::mutex> lock(mutex);
    released = true;
    changed.notify_all();
}

// Takes the path as plain bytes and uses system calls directly, so names that are not valid UTF-8
// arrive on disk unchanged.
void WriteRaw(const QByteArray& path, const QByteArray& bytes)
{
    // Makes the parent folders from the top down: for /a/b/c.txt first /a, then /a/b. The search
    // starts at 1 to pass over the root's slash. Errors are ignored, since a folder may exist
    // already; a parent that is really missing shows when the file is opened.
    for (qsizetype slash = path.indexOf('/', 1); slash > 0; slash = path.indexOf('/', slash + 1))
        ::mkdir(path.left(slash).constData(), 0777);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path.constData();
    const ssize_t written = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
    ::close(fd);
    ASSERT_EQ(written, bytes.size()) << path.constData();
}

namespace {

void rawTreeBelow(const QByteArray& folder, const std::string& prefix, std::vector<std::string>& found)
{
    // A folder that cannot be opened adds nothing below it, but its own name is already in the
    // list.
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat st;
        // lstat looks at a link itself, so a link to a folder is listed like a file and not
        // entered, and links that form a circle cannot trap the walk.
        const bool isFolder = ::lstat((folder + '/' + name).constData(), &st) == 0 && S_ISDIR(st.st_mode);
        // A trailing slash marks a folder: a folder b holding a file a gives "b/" and "b/a".
        const std::string path = prefix + name.toStdString() + (isFolder ? "/" : "");
        found.push_back(path);
        if (isFolder)
            rawTreeBelow(folder + '/' + name, path, found);
    }
    ::closedir(dir);
}

} // namespace

std::vector<std::string> RawTree(const QString& folder)
{
    std::vector<std::string> found;
    rawTreeBelow(QFile::encodeName(folder), std::string(), found);
    // readdir returns entries in no fixed order; sorting makes two trees comparable.
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace qortest

// ---- The stand-in update host

namespace qortest {

struct UpdateHost::Server {
    QProcess process;
};

// Starts the Python server on the temporary folder, learns its port and points the update settings
// at it, with a new signing key. If a step of the start fails, the constructor returns early with
// a test failure, base still empty and the settings unchanged.
UpdateHost::UpdateHost(Scheme scheme) : server(new Server)
{
    // Remembered before anything can fail, because the destructor writes both back after an early
    // return too.
    previousHost = update::UpdateSettings().Host;
    previousKey = update::UpdateSettings().SigningKey;
    QDir().mkpath(folder());
    QStringList arguments{QStringLiteral(QOR_SOURCE_DIR "/tests/support/update_host.py"), root.path()};
    const QString certificate = root.filePath(QStringLiteral("certificate.pem"));
    if (scheme == Scheme::Https) {
        const QString key = root.filePath(QStringLiteral("key.pem"));
        QProcess openssl;
        // Makes a key without a passphrase and a certificate signed by itself. The subjectAltName
        // entry is needed because TLS clients match the host against it rather than against the
        // common name.
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                       QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                       QStringLiteral("-keyout"), key, QStringLiteral("-out"), certificate});
        if (!openssl.waitForFinished(kPatienceMs) || openssl.exitCode() != 0) {
            ADD_FAILURE() << "UpdateHost: openssl made no certificate: " << openssl.readAllStandardError().toStdString();
            return;
        }
        arguments << certificate << key;
    }
    server->process.start(QStringLiteral("python3"), arguments);
    // The server prints its port as its first line. toInt gives 0 for a line that is no number,
    // which the check below takes as a failed start.
    if (server->process.waitForStarted(kPatienceMs) && server->process.waitForReadyRead(kPatienceMs))
        port = server->process.readLine().trimmed().toInt();
    if (port <= 0) {
        ADD_FAILURE() << "UpdateHost: the test server did not start: "
                      << server->process.readAllStandardError().toStdString();
        return;
    }
    const bool secure = scheme == Scheme::Https;
    base = (secure ? QStringLiteral("https") : QStringLiteral("http")) + QStringLiteral("://127.0.0.1:") + QString::number(port);
    if (secure) {
        // OpenSSL reads its root certificates from the file this variable names, so the
        // certificate made above is accepted. An earlier value is kept only if there was one,
        // which lets the destructor choose between setting and unsetting.
        if (qEnvironmentVariableIsSet("SSL_CERT_FILE"))
            previousCertificates = qgetenv("SSL_CERT_FILE");
        qputenv("SSL_CERT_FILE", QFile::encodeName(certificate));
    }
    update::UpdateSettings().Host = base;

    // A signing key of this test's own.
    EVP_PKEY* key = nullptr;
    // Each host makes its own Ed25519 pair: the public half goes into the settings as base64, the
    // private half stays here raw for publish to sign with.
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY_keygen_init(ctx);
    EVP_PKEY_keygen(ctx, &key);
    EVP_PKEY_CTX_free(ctx);
    // Both halves are 32 bytes in raw form. length is the buffer's size on the way in and the
    // bytes written on the way out, so it still fits for the second call.
    size_t length = 32;
    QByteArray publicKey(32, '\0');
    privateKey = QByteArray(32, '\0');
    EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(publicKey.data()), &length);
    EVP_PKEY_get_raw_private_key(key, reinterpret_cast<unsigned char*>(privateKey.data()), &length);
    EVP_PKEY_free(key);
    update::UpdateSettings().SigningKey = QString::fromLatin1(publicKey.toBase64());
}

UpdateHost::~UpdateHost()
{
    server->process.kill();
    // Waits for the killed server to be gone, as a QProcess should not be deleted while its
    // process runs.
    server->process.waitForFinished(kPatienceMs);
    delete server;
    update::UpdateSettings().Host = previousHost;
    update::UpdateSettings().SigningKey = previousKey;
    // With no earlier value the variable is removed only if the constructor got as far as setting
    // it, and that is when base starts with "https:". A plain HTTP host leaves it alone.
    if (previousCertificates)
        qputenv("SSL_CERT_FILE", *previousCertificates);
    else if (base.startsWith(QLatin1String("https:")))
        qunsetenv("SSL_CERT_FILE");
}

QString UpdateHost::url(const QString& name) const
{
    // Must name the same path below the root as folder does, since root is what the server was
    // started on.
    return base + QStringLiteral("/Qor4MAC/Update/") + name;
}

QString UpdateHost::folder() const
{
    return root.path() + QStringLiteral("/Qor4MAC/Update");
}

void UpdateHost::publish(const QString& name, const QByteArray& bytes, bool sign)
{
    writeFile(folder() + QLatin1Char('/') + name, bytes);
    // Without signing, a .sig from an earlier call stays in place and then belongs to the older
    // bytes.
    if (!sign)
        return;
    EVP_PKEY* key = EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr,
                                                 reinterpret_cast<const unsigned char*>(privateKey.constData()), 32);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    QByteArray signature(64, '\0');
    size_t length = 64;
    // Ed25519 takes the whole message in one step and does its own hashing. So the digest is null
    // and EVP_DigestSign is called once, with no update calls before it. The signature is 64
    // bytes, stored in base64.
    EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key);
    EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &length,
                   reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    writeFile(folder() + QLatin1Char('/') + name + QStringLiteral(".sig"), signature.toBase64());
}

// Like the methods after it, this leaves its instruction in a file beside the published one:
// status 404 for a.zip is the text "404" in a.zip.status.
void UpdateHost::answerStatus(const QString& name, int status)
{
    writeFile(folder() + QLatin1Char('/') + name + QStringLiteral(".status"), QByteArray::number(status));
}

void UpdateHost::truncate(const QString& name)
{
    writeFile(folder() + QLatin1Char('/') + name + QStringLiteral(".truncate"), "");
}

void UpdateHost::delay(const QString& name, int seconds)
{
    writeFile(folder() + QLatin1Char('/') + name + QStringLiteral(".slow"), QByteArray::number(seconds));
}

void UpdateHost::redirect(const QString& name, const QString& address)
{
    writeFile(folder() + QLatin1Char('/') + name + QStringLiteral(".redirect"), address.toUtf8());
}

void UpdateHost::hold(const QString& name)
{
    // The mark of an earlier request goes before the hold is set, so that asked then speaks of a
    // request made since.
    QFile::remove(folder() + QLatin1Char('/') + name + QStringLiteral(".asked"));
    writeFile(folder() + QLatin1Char('/') + name + QStringLiteral(".hold"), "");
}

bool UpdateHost::asked(const QString& name) const
{
    return QFile::exists(folder() + QLatin1Char('/') + name + QStringLiteral(".asked"));
}

void UpdateHost::release(const QString& name)
{
    QFile::remove(folder() + QLatin1Char('/') + name + QStringLiteral(".hold"));
}

int UpdateHost::requests(const QString& name) const
{
    QFile log(folder() + QLatin1Char('/') + name + QStringLiteral(".requests"));
    // The log has one line per request; with no log yet the count is 0.
    return log.open(QIODevice::ReadOnly) ? int(log.readAll().count('\n')) : 0;
}

void UpdateHost::answerNormally(const QString& name)
{
    // Lifts a hold as release does. The .asked mark and the .requests log stay, so the count of
    // requests carries on.
    for (const char* how : {".status", ".truncate", ".slow", ".redirect", ".hold"})
        QFile::remove(folder() + QLatin1Char('/') + name + QLatin1String(how));
}

QByteArray ZipOf(const QList<QPair<QString, QByteArray>>& files)
{
    QTemporaryDir dir;
    QStringList names;
    for (const auto& [name, bytes] : files) {
        const QString path = dir.path() + QStringLiteral("/in/") + name;
        writeFile(path, bytes);
        // The zip program stores Unix permissions, so a script marked as executable here can be so
        // again after unpacking.
        if (bytes.startsWith("#!"))
            QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        names << name;
    }
    QProcess zip;
    // Run from inside the folder, so the archive holds the names as given and not the temporary
    // path.
    zip.setWorkingDirectory(dir.path() + QStringLiteral("/in"));
    zip.start(QStringLiteral("zip"), QStringList{QStringLiteral("-q"), QStringLiteral("-r"), dir.path() + QStringLiteral("/out.zip")} + names);
    if (!zip.waitForFinished(kPatienceMs) || zip.exitCode() != 0)
        ADD_FAILURE() << "ZipOf: zip failed";
    return readAll(dir.path() + QStringLiteral("/out.zip"));
}

} // namespace qortest

// ---- A real X server

namespace qortest {

struct XServer::Process {
    QProcess process;
};

// Starts Xorg on a free display and makes it the process's DISPLAY. A failed start adds no test
// failure: its reason goes into failure. That text can remain from an earlier attempt when a later
// one succeeds, so started tells the outcome.
XServer::XServer() : process(new Process)
{
    previousDisplay = qgetenv("DISPLAY");
    // Tests in other processes may start servers at the same time: a number taken meanwhile
    // makes Xorg end at once, and the next free one is tried.
    int number = 90 + int(QCoreApplication::applicationPid() % 20);
    // Tries up to eight numbers, beginning between 90 and 109 by process id: id 1234 leaves 14 and
    // begins at 104. Parallel tests thus mostly begin apart.
    for (int attempt = 0; attempt < 8 && !started; ++attempt, ++number) {
        // A lock file or a socket shows that a number is in use, or was left behind by a server
        // that did not tidy up.
        while (number < 160 && (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))
                                || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))))
            ++number;
        name = QStringLiteral(":") + QString::number(number);
        process->process.setProcessChannelMode(QProcess::MergedChannels);
        process->process.start(QStringLiteral("Xorg"),
                               {name, QStringLiteral("-noreset"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                QStringLiteral("-config"),
                                QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/screen/dummy.conf"),
                                QStringLiteral("-logfile"), dir.path() + QStringLiteral("/Xorg.log")});
        // A program that cannot be started would not start under another number either, so no
        // further attempt is made.
        if (!process->process.waitForStarted(kPatienceMs)) {
            failure = QStringLiteral("Xorg cannot be started here (xserver-xorg-core, xserver-xorg-video-dummy)");
            return;
        }
        const QDeadlineTimer deadline(kPatienceMs);
        // A running Xorg may not take connections yet, so xrandr asks until it gets an answer. The
        // loop also ends as soon as Xorg does, so that a number taken by another server costs
        // little time.
        while (!started && process->process.state() == QProcess::Running && !deadline.hasExpired()) {
            QProcess probe;
            probe.start(QStringLiteral("xrandr"), {QStringLiteral("-d"), name, QStringLiteral("-q")});
            started = probe.waitForFinished(kPatienceMs) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
            if (!started)
                QThread::msleep(100); // between asking again
        }
        if (!started) {
            failure = QStringLiteral("Xorg did not come up: ") + QString::fromLocal8Bit(process->process.readAll()).right(400);
            process->process.kill();
            process->process.waitForFinished(kPatienceMs);
        }
    }
    // Changed only on success, so after a failed start DISPLAY is still what it was.
    if (started)
        qputenv("DISPLAY", name.toLatin1());
}

XServer::~XServer()
{
    if (previousDisplay.isNull())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", previousDisplay);
    // Asked to end first, so that Xorg can remove its lock file and socket; killed only if it is
    // still there after five seconds.
    process->process.terminate();
    if (!process->process.waitForFinished(5000))
        process->process.kill();
    process->process.waitForFinished(kPatienceMs);
    delete process;
}

QString XServer::xrandr(const QStringList& arguments) const
{
    QProcess run;
    run.start(QStringLiteral("xrandr"), QStringList{QStringLiteral("-d"), name} + arguments);
    run.waitForFinished(kPatienceMs);
    // Only the standard output is returned; a run that fails with a message on the error output
    // may give an empty text.
    return QString::fromLocal8Bit(run.readAllStandardOutput());
}

// Builds a path deeper than the system accepts in one call: 30 levels of a 200-byte name come to
// 6030 bytes, over Linux's limit of 4096. It therefore goes down level by level from an open
// folder. The path returned is relative to folder: two levels of "d" and a file "f" give "d/d/f".
QByteArray WriteDeep(const QString& folder, int levels, const QByteArray& name, const QByteArray& fileName,
                     const QByteArray& bytes)
{
    QDir().mkpath(folder);
    int at = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QByteArray path;
    for (int level = 0; level < levels; ++level) {
        ::mkdirat(at, name.constData(), 0777);
        // The next level is opened through the descriptor of the one above, which can be closed
        // only after that. One descriptor is held between levels, however deep the path goes.
        const int inside = ::openat(at, name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(at);
        at = inside;
        path += name + '/';
    }
    const int file = ::openat(at, fileName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    EXPECT_TRUE(file >= 0 && ::write(file, bytes.constData(), bytes.size()) == bytes.size()) << path.constData();
    ::close(file);
    ::close(at);
    return path + fileName;
}

// Fills the array from a linear congruential generator, so the same size gives the same bytes in
// each run. The unsigned product wraps at 32 bits by definition. The top byte is used because the
// low bits of such a generator repeat after short periods. The first two bytes are 0 and 60; a
// size of 0 gives an empty array.
QByteArray Incompressible(int size)
{
    QByteArray bytes;
    for (quint32 n = 1; bytes.size() < size; n = n * 1664525u + 1013904223u)
        bytes += static_cast<char>(n >> 24);
    return bytes;
}

// The exit code stays -1 when the program does not start, runs out of time or is ended by a
// signal; timedOut and output tell more. The results are reset first, so one Shell can run several
// programs.
int Shell::Execute(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    exitCode = -1;
    output.clear();
    timedOut = false;

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Without an input file nothing answers a prompt: a program that asks reads the end of its input at once.
    process.setStandardInputFile(InputFile.isEmpty() ? QProcess::nullDevice() : InputFile);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start();
    if (!process.waitForStarted()) {
        output = process.errorString();
        return exitCode;
    }
    if (!process.waitForFinished(TimeoutMs)) {
        // waitForFinished also returns false when the process has already ended, so the state
        // decides whether this was a time-out.
        timedOut = process.state() != QProcess::NotRunning;
        process.kill();
        // Waits for the end after the kill, so that the output written up to then is collected
        // below.
        process.waitForFinished();
        output = QString::fromLocal8Bit(process.readAll());
        return exitCode;
    }
    output = QString::fromLocal8Bit(process.readAll());
    if (process.exitStatus() == QProcess::NormalExit)
        exitCode = process.exitCode();
    return exitCode;
}

QString Shell::FailureText() const
{
    return QStringLiteral("Error code %1: %2").arg(exitCode).arg(output.trimmed());
}

ProcessLimit::ProcessLimit(int resource, unsigned long long most) : resource(resource)
{
    rlimit limit {};
    ::getrlimit(resource, &limit);
    before = limit.rlim_cur;
    // Lowers the soft limit only. The hard limit stays, which allows the destructor to raise the
    // soft one again without special rights.
    limit.rlim_cur = most;
    EXPECT_EQ(::setrlimit(resource, &limit), 0) << std::strerror(errno);
    // Writing past the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write fails with EFBIG instead and the code under test can deal with it.
    if (resource == RLIMIT_FSIZE)
        fileSizeSignal = ::signal(SIGXFSZ, SIG_IGN);
}

ProcessLimit::~ProcessLimit()
{
    rlimit limit {};
    ::getrlimit(resource, &limit);
    limit.rlim_cur = before;
    ::setrlimit(resource, &limit);
    // Put back after the limit, so the default handling of the signal does not meet the low limit.
    if (resource == RLIMIT_FSIZE)
        ::signal(SIGXFSZ, fileSizeSignal);
}

// Runs what in a forked child that ends right before rename number step, counted from 0: step 2
// lets two renames happen. It returns false when what finishes first, so a test can raise step
// until then and cover each break in turn. Files changed by the child stay for the parent to
// examine, but its memory and any test failure noted in it do not come back.
bool KilledBeforeRename(int step, const std::function<void()>& what, bool noSwap)
{
    constexpr int killed = 86;
    const pid_t child = ::fork();
    if (child == 0) {
        int renames = 0;
        platform::SetFolderPlaceHook([&](const char* name) {
            // Refuses the swap with an error and returns before the counter, so a refused swap
            // does not count as a rename.
            if (noSwap && std::strcmp(name, "swap") == 0)
                return EINVAL;
            // _exit skips destructors and the flushing of buffers, as a sudden end would. The
            // special exit code sets this end apart from a full run, which exits with 0.
            if (renames++ == step)
                ::_exit(killed);
            return 0;
        });
        what();
        ::_exit(0);
    }
    int status = 0;
    // A child ended by a signal did not reach either exit, so it counts as a failure of the test
    // and not as an answer.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        ADD_FAILURE() << "the child process did not end by itself";
        return false;
    }
    return WEXITSTATUS(status) == killed;
}

} // namespace qortest
