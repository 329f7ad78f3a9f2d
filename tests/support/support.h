#pragma once
// Test harness: a sandboxed program folder and preferences folder, and a script that
// answers the program's dialogs.
#include "platform/folderitem.h"
#include "platform/messages.h"
#include <QByteArray>
#include <QDir>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QList>
#include <QPair>
#include <QTemporaryDir>
#include <condition_variable>
#include <deque>
#include <dlfcn.h>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>
#include <typeinfo>

class MenuBar;
class QComboBox;
class QAction;
class QLabel;
class QListWidget;
class QWidget;
class frmstart;

namespace qortest {

// A temporary program folder (with Graphics and the default settings files copied from
// the repository's resources) and a temporary preferences folder. The platform's
// ProgramFolder() and PreferencesFolder() point at them while the sandbox lives.
class Sandbox {
public:
    explicit Sandbox(bool completeProgramFolder = true);
    ~Sandbox();
    QString programPath() const; // no trailing "/"
    QString prefsPath() const;   // the user's preferences folder (holds Quorlane4)
    platform::FolderItem program() const { return platform::FolderItem(programPath()); }
    // Writes / reads a file relative to the program folder; folders made as needed.
    void write(const QString& relativePath, const QByteArray& bytes) const;
    QByteArray read(const QString& relativePath) const;
    bool exists(const QString& relativePath) const;
    // Copies tests/fixtures/<name> (file or folder) to relativePath in the program folder.
    void copyFixture(const QString& name, const QString& relativePath) const;
    // Makes a folder for each name beside the program folder and lets them stand for the
    // mounted volumes until the sandbox ends; returns their paths in order.
    QStringList setVolumes(const QStringList& names) const;
    // The desktop's Trash for the sandbox (XDG_DATA_HOME points beside the program folder while
    // it lives, so nothing goes to the real one): what it holds, each entry of files/ with the
    // original place its info/ file names ("Classes/Room 1" from the program folder, or the
    // full path for a place outside it), sorted.
    QString trashPath() const;
    QStringList trashed() const;
    // From now on no Trash can be made for the sandbox's volume, as on a volume without one
    // (with false, the sandbox's Trash takes what goes there again).
    void withoutTrash(bool without = true) const;

private:
    QTemporaryDir root;
    QString previousProgram;
    QString previousPrefs;
    QByteArray previousDataHome;
    bool hadDataHome = false;
};

// A folder that takes no new entries while this lives, as a folder of an install for all
// users: no write permission, and for root, who writes anywhere, the immutable attribute.
// held() is false where neither stops this account (the test then has nothing to show).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool held() const { return readOnly; }

private:
    QString folder;
    bool immutable = false;
    bool readOnly = false;
};

// A spelling dictionary of words written into sandbox's program folder and opened as the
// start-up opens the program's, with inline checking on, for as long as it lives.
class SpellingWords {
public:
    SpellingWords(const Sandbox& sandbox, const QStringList& words);
    ~SpellingWords();
    SpellingWords(const SpellingWords&) = delete;
    SpellingWords& operator=(const SpellingWords&) = delete;
};

// A C++ type name as written in the source.
QString Demangled(const QString& mangled);

// Bytes of a fixture file in tests/fixtures.
QByteArray fixture(const QString& name);

// Whole-file helpers for arranging and inspecting test files by absolute path.
// readAll gives "" for a missing file; writeFile makes the folders it needs and fails the
// test when the file cannot be written.
QByteArray readAll(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

// The names in folder by name, hidden ones too (and the kinds in also).
QStringList Entries(const QString& folder, QDir::Filters also = {});

// Names as bytes, for names that are not UTF-8 (no QString path reaches them). WriteRaw writes
// a file at path, making the folders it needs; RawTree gives every entry below folder by its
// path from there, sorted, a folder's with "/" after it.
void WriteRaw(const QByteArray& path, const QByteArray& bytes);
std::vector<std::string> RawTree(const QString& folder);

// While one lives, a process limit is lowered for this process and the programs it starts,
// and put back when it goes. A file written past the size limit fails to grow (EFBIG), as on
// a full disk, instead of ending the writer.
class ProcessLimit {
public:
    ProcessLimit(int resource, unsigned long long most);
    ~ProcessLimit();
    ProcessLimit(const ProcessLimit&) = delete;
    ProcessLimit& operator=(const ProcessLimit&) = delete;

private:
    int resource;
    unsigned long long before;
    void (*fileSizeSignal)(int) = nullptr;
};

// Runs a program with an argument list (never through a shell) and waits for it: the archive
// tools that read what the program writes, and that make archives as others make them.
class Shell {
public:
    // Returns the exit code; -1 when the program cannot start or times out (killed).
    // TimeoutMs -1 waits as long as the program runs.
    int Execute(const QString& program, const QStringList& arguments, const QString& workingFolder = QString());
    int ErrorCode() const { return exitCode; }
    QString Result() const { return output; }
    bool TimedOut() const { return timedOut; }
    // "Error code " + the exit code + ": " + the program's words without the line ends around them.
    QString FailureText() const;
    int TimeoutMs = 60000;
    // A file the program reads as its input; with none it reads the end of its input at once.
    QString InputFile;

private:
    int exitCode = 0;
    QString output;
    bool timedOut = false;
};

// size bytes that no packer can make smaller, the same each time.
QByteArray Incompressible(int size);

// Writes the file fileName levels folders deep below folder, each folder named name, making
// the folders it needs; by descriptors, so the path may be longer than any a program may open.
// Returns the file's path from folder.
QByteArray WriteDeep(const QString& folder, int levels, const QByteArray& name, const QByteArray& fileName,
                     const QByteArray& bytes);

// Text written as UTF-8 in the test's source.
QString S(const char* utf8);

// How long a test waits for what comes at once on an idle machine (a process starting, a
// server answering, a window closing): long enough for any busy one. A wait ends as soon as
// its condition holds, so it costs nothing when all goes well.
constexpr int kPatienceMs = 120000;

// Runs the event loop until done() holds or ms pass; done() at the end.
bool WaitUntil(const std::function<bool()>& done, int ms = kPatienceMs);

// Holds work beside the window where it passes, until the test releases it.
class Hold {
public:
    Hold() = default;
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold() { Release(); }
    // On the work's thread: waits here until released.
    void Pass();
    // Whether work came to be held; the window's events go on meanwhile.
    bool Reached();
    void Release();

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    bool released = false;
};

// The definition of symbol that follows the test program's own (in Qt, libc, OpenSSL, ...).
// A test counts the work a library is asked to do by defining one of its functions itself,
// counting, and passing each call on to this.
template <class F>
F NextDefinition(const char* symbol)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, symbol));
}

// Runs what in a child process that ends, as a kill would, just before the rename numbered
// step (from 0) of any folder put in place. True when the child was ended there, false when
// it ran to its end first. With noSwap the file system is taken to have no one-step swap.
bool KilledBeforeRename(int step, const std::function<void()>& what, bool noSwap = false);

// Thrown where the program shows yet another dialog once a script has met more unexpected
// ones than any test could need: the program is asking again and again (a retry loop that
// Cancel does not end), so it is stopped there. Not a std::exception, so the program's own
// error handling passes it by.
struct ScriptRunaway {};

// Answers the program's dialogs in order. Each expected dialog is matched against the next
// one shown; an unexpected dialog fails the test at once and is answered with Cancel/reject
// so nothing hangs, and past kMaxUnexpected of them ScriptRunaway is thrown. Every message
// text shown is recorded. On destruction, expectations that were never met fail the test.
class DialogScript : public platform::DialogHook {
public:
    using Button = platform::MessageDialog::Button;
    static constexpr int kMaxUnexpected = 10;
    DialogScript();
    ~DialogScript() override;

    // A plain message box whose text equals text (or, with prefix true, starts with it).
    DialogScript& expectMsgBox(const QString& text, bool prefix = false);
    // The same box, up in an event loop of its own while meanwhile runs: what a screen reader
    // does then (its presses, which a modal box does not block), before the box is answered.
    DialogScript& expectMsgBoxMeanwhile(const QString& text, std::function<void()> meanwhile);
    // A message dialog whose message equals message (or, with prefix, starts with it).
    DialogScript& expectMessageDialog(const QString& message, Button answer, bool prefix = false);
    // A modal dialog of class T: fn gets it shown (offscreen) and drives its controls; the
    // result is what the dialog ended with, or Rejected when fn left it open. Only window
    // tests (linked with the window library) show modal dialogs.
    template <typename T>
    DialogScript& onModal(std::function<void(T&)> fn)
    {
        steps.push_back(Step{Kind::Modal, QString::fromLatin1(typeid(T).name()), Button::Action, false,
                             [fn](QDialog& d) { fn(dynamic_cast<T&>(d)); }, {}, {}});
        return *this;
    }
    // The same, run as the program runs it: in the dialog's own modal loop, which ends when the
    // dialog hides and then deletes a delete-on-close dialog; fn drives it from inside the loop,
    // and a dialog fn leaves open is ended with Rejected.
    template <typename T>
    DialogScript& onModalRun(std::function<void(T&)> fn)
    {
        onModal<T>(std::move(fn));
        steps.back().ownLoop = true;
        return *this;
    }
    DialogScript& answerOpenFile(const platform::FolderItem& item);
    DialogScript& answerSaveFile(const platform::FolderItem& item);
    DialogScript& answerSelectFolder(const platform::FolderItem& item);
    // The page set-up dialog: confirmed with layout, or cancelled with none.
    DialogScript& answerPageSetup(const std::optional<QPageLayout>& layout);
    // The print dialog: confirmed with target, or cancelled with none; meanwhile, if any, runs
    // as it is shown.
    DialogScript& answerPrintDialog(const std::optional<platform::PrintTarget>& target,
                                    std::function<void()> meanwhile = nullptr);

    QStringList messages() const { return shown; }
    // The folders the folder choosers opened in, in order.
    QStringList folderChooserStarts() const { return chooserStarts; }
    // The last message dialog shown, with its icon, title and buttons; none before the first.
    const std::optional<platform::MessageDialog>& lastMessageDialog() const { return lastDialog; }
    bool done() const { return steps.empty(); }

    int modal(QDialog& dlg) override;
    void msgBox(const QString& text) override;
    Button messageDialog(const platform::MessageDialog& d, QWidget* parent) override;
    platform::FolderItem openFile(const QString& filter, const QString& title,
                                  const platform::FolderItem& initial) override;
    platform::FolderItem saveFile(const QString& filter, const QString& defaultName, const QString& title) override;
    platform::FolderItem selectFolder(const QString& prompt, const platform::FolderItem& initial,
                                      const QString& title, const QString& acceptCaption) override;
    bool pageSetup(QPageLayout& layout) override;
    bool printDialog(platform::PrintTarget& target) override;

    // Runs a scripted modal step; the window tests' harness installs it.
    using ModalRunner = int (*)(DialogScript& script, QDialog& dlg);
    static ModalRunner modalRunner;

private:
    friend int RunScriptedModal(DialogScript& script, QDialog& dlg);
    enum class Kind { MsgBox, MessageDialog, Modal, OpenFile, SaveFile, SelectFolder, PageSetup, PrintDialog };
    struct Step {
        Kind kind;
        QString text; // message, or the dialog class's type name
        Button answer;
        bool prefix;
        std::function<void(QDialog&)> drive;
        platform::FolderItem item;
        std::optional<QPageLayout> layout;
        std::optional<platform::PrintTarget> target = {};
        bool ownLoop = false;
        std::function<void()> meanwhile = {};
    };
    bool take(Kind kind, const QString& what, Step& out);
    std::deque<Step> steps;
    int unexpected = 0;
    QStringList shown;
    QStringList chooserStarts;
    std::optional<platform::MessageDialog> lastDialog;
    platform::DialogHook* previous = nullptr;
};

// A stand-in update host on this machine (a small HTTP server started for the test): the
// program's update host points at it while it lives. Files are published under
// "/Qor4MAC/Update/"; signed ones with a signature made with a key of the test's own, whose
// public half the program trusts meanwhile. An https host answers with a throw-away
// certificate for 127.0.0.1, which SSL_CERT_FILE names as the one trusted while it lives.
class UpdateHost {
public:
    enum class Scheme { Http, Https };
    explicit UpdateHost(Scheme scheme = Scheme::Http);
    ~UpdateHost();
    bool running() const { return port > 0; }
    // The full address of name on this host.
    QString url(const QString& name) const;
    void publish(const QString& name, const QByteArray& bytes, bool sign = false);
    // The next answers for name: an error status, a body cut short, a wait first, or a
    // redirect (302) to address.
    void answerStatus(const QString& name, int status);
    void truncate(const QString& name);
    void delay(const QString& name, int seconds);
    void redirect(const QString& name, const QString& address);
    void answerNormally(const QString& name);
    // The next answer for name waits, once it has been asked for, until release(name): the
    // test decides when it comes, whatever the load of the machine.
    void hold(const QString& name);
    bool asked(const QString& name) const;
    void release(const QString& name);
    // How many times name was asked for.
    int requests(const QString& name) const;

private:
    QTemporaryDir root;
    struct Server;
    Server* server = nullptr;
    int port = 0;
    QByteArray privateKey;
    QString previousHost;
    QString previousKey;
    QString base;
    std::optional<QByteArray> previousCertificates;
    QString folder() const;
};

// A real X server with the dummy video driver (several modes, XRandR, gamma ramps) started
// for the test on a free display; DISPLAY names it while it lives. Not running when this
// machine cannot start one (the test then says why and is skipped).
class XServer {
public:
    XServer();
    ~XServer();
    bool running() const { return started; }
    QString whyNot() const { return failure; }
    // What the xrandr command prints for the server (arguments added).
    QString xrandr(const QStringList& arguments = {}) const;

private:
    QString name;
    QByteArray previousDisplay;
    struct Process;
    Process* process = nullptr;
    bool started = false;
    QString failure;
    QTemporaryDir dir;
};

// A zip archive of the given files (relative path -> bytes), made with the zip command.
QByteArray ZipOf(const QList<QPair<QString, QByteArray>>& files);

// The texts of a list's rows in order (window tests only).
QStringList Rows(const QListWidget* list);

// Clicks the row that reads name, scrolled into view first, as the teacher does; fails the
// test when no row reads name (window tests only).
void ClickRow(QListWidget* list, const QString& name, Qt::KeyboardModifiers modifiers = {});

// Makes the one row that reads name the current row, without a click (window tests only).
void Pick(QListWidget* list, const QString& name);

// Moves box, whose last row names a location without Quorlane folders, there with End and chooses
// it with Return, as a teacher at the keyboard does; the question to make the folders is answered
// as Return answers it, Cancel. Fails unless that question, with Cancel its default and the
// question icon, was asked; gives back its title and captions as "title|action|cancel" (window
// tests only).
QString AnswerMakeFoldersByReturn(QComboBox* box, DialogScript& script);

// Presses key as the teacher would in window: in the control that has its keyboard focus, or
// in the window itself when none has; window is made the active window first (window tests only).
void PressInWindow(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {});

// Presses Ctrl with letter (Qt::Key_A to Qt::Key_Z, or one of @ [ \ ] ^ _) in control as the
// window system delivers it: the event carries the control character the combination types,
// Ctrl+C the code 3, Ctrl+[ the code 27 (window tests only).
void PressControlLetter(QWidget* control, Qt::Key letter);

// The name of key ("Return", "Esc", "F9"), for test messages (window tests only).
std::string KeyName(Qt::Key key);

// Shows a modal window offscreen and lets the script's step drive it (window tests only).
int RunScriptedModal(DialogScript& script, QDialog& dlg);

// Once the program shows a modal window (a real message box, say), runs act on it; a window
// act leaves open is closed, so a failing check ends the test instead of hanging it. Fails
// when none is shown (window tests only).
void WhenModalShown(std::function<void(QWidget*)> act);

// While it lives the real dialogs answer the program, not the test's script (window tests only).
class RealDialogs {
public:
    RealDialogs() : script(platform::CurrentDialogHook()) { platform::SetDialogHook(nullptr); }
    ~RealDialogs() { platform::SetDialogHook(script); }
    RealDialogs(const RealDialogs&) = delete;
    RealDialogs& operator=(const RealDialogs&) = delete;

private:
    platform::DialogHook* script;
};

// Makes and shows the start window and waits until its start-up has ended, the steps that go
// online after the first paint included (window tests only).
frmstart* ShowStartWindow();

// Starts the program in sandbox with its default settings on Letter paper, so that start-up
// asks nothing and only tells, through script, that the dictionary is missing; gives the
// start window once its start-up has ended (window tests only).
frmstart* StartOnLetter(const Sandbox& sandbox, DialogScript& script);

// Clicks a preview's button for the page after, then its button for the page before: each
// turns one page its own way (pageNo reads "Page 2/ n", then "Page 1/ n" for n pages) and
// neither takes the focus (window tests only).
void ExpectPageButtonsTurn(QWidget* before, QWidget* after, QLabel* pageNo, int pages);

// Shrinks window to its minimum size and checks that the visible controls of area (its
// direct children) that lie inside it stay inside and that no two lie more on each other than
// they do now; returns how many controls were checked (window tests only).
int ExpectUsableWhenShrunk(QWidget* window, QWidget* area);

// Whether a label's text shows whole: drawn at the label's size it leaves as much ink as the
// same label given room to spare below and, when it does not wrap, beside it (window tests only).
bool TextWhole(QLabel* label);

// Checks that label shows its text whole and stands where its design (in window coordinates)
// puts it, unless there its text would be cut; returns whether it departs (window tests only).
bool ExpectDesignUnlessCut(QLabel* label, const QWidget* window, const QRect& design);

// Saves a picture of window as name.png in the folder QOR_SCREENSHOT_DIR names, when it names
// one, for looking at (window tests only).
void SaveScreenshot(QWidget* window, const QString& name);

// A menu of a bar as the teacher sees it: its name and caption, then its items top to
// bottom, each with its name, caption ("-" for a separator) and command key ("Ctrl+Z", or
// "" for none).
struct MenuItemLook {
    const char* name;
    const char* text;
    const char* keys;
};
struct MenuLook {
    const char* name;
    const char* text;
    std::vector<MenuItemLook> items;
};

// The Edit menu of the editing windows' bar, which the start window's bar holds as well.
MenuLook EditMenuLook();

// Checks that window shows bar: one menu bar across the window's top, holding the bar's own
// menus in order, and that they read exactly as looks do (window tests only).
void ExpectMenuBar(QWidget& window, const MenuBar& bar, const std::vector<MenuLook>& looks);

// The item named name in the bar window shows, found there as the teacher finds it; nullptr,
// failing the test, when the window shows no such item (window tests only).
QAction* MenuItemIn(QWidget& window, const QString& name);

// Checks that window shows the editing windows' bar, Edit alone, and that its items serve
// field (window tests only).
void ExpectEditBarServes(QWidget& window, QWidget* field);

// Makes window active, gives field (a text field, text area or editable combo box) the
// keyboard focus and chooses the Edit items of the window's bar on it. On a field that takes
// typing, Select All, Copy, Cut, Paste and Delete each do their work and Undo takes each of the
// last three back; on a read-only one
// Select All and Copy do and the others change nothing. The field's text is replaced (window
// tests only).
void ExpectEditMenuServes(QWidget& window, QWidget* field);

// Pastes " helo wrk " at the end of area through window's Edit menu and moves the caret, so
// a spell checker with a dictionary open (SpellingWords) marks the words; then Edit > Undo, and
// Ctrl+Z after a second paste, must each take the paste back whole (window tests only).
void ExpectUndoTakesBackAPaste(QWidget& window, QWidget* area);

} // namespace qortest
