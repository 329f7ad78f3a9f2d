/*
 * Runs many inputs in one headless process, giving the targets byte-exact file access and a
 * comparison that aborts on a mismatch. Init makes the temporary folder that Scratch and
 * ResetModule dereference, so it has to run first. That folder is kept between inputs, so a file
 * one input leaves is still there for the next unless the target overwrites or removes it.
 */
#include "fuzz_support.h"
#include "platform/textstream.h"
#include "platform/messages.h"
#include "shared/qormod.h"
#include <QGuiApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace qorfuzz {

namespace {

// Every message is dismissed, every question cancelled, every file dialog left empty.
class SilentDialogs : public platform::DialogHook {
public:
    int modal(QDialog&) override { return 0; }
    void msgBox(const QString&) override {}
    platform::MessageDialog::Button messageDialog(const platform::MessageDialog&, QWidget*) override
    {
        return platform::MessageDialog::Button::Cancel;
    }
    platform::FolderItem openFile(const QString&, const QString&, const platform::FolderItem&) override { return {}; }
    platform::FolderItem saveFile(const QString&, const QString&, const QString&) override { return {}; }
    platform::FolderItem selectFolder(const QString&, const platform::FolderItem&, const QString&, const QString&) override
    {
        return {};
    }
    bool pageSetup(QPageLayout&) override { return false; }
    bool printDialog(platform::PrintTarget&) override { return false; }
};

QTemporaryDir* scratchDir = nullptr;

} // namespace

void Init()
{
    // The pointer doubles as the done flag: libFuzzer calls the target again and again in one
    // process, and Qt allows one application object.
    if (scratchDir)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QGuiApplication keeps referring to argc and argv after this call returns.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = { name, nullptr };
    new QGuiApplication(argc, argv);
    static SilentDialogs dialogs;
    platform::SetDialogHook(&dialogs);
    scratchDir = new QTemporaryDir();
    if (!scratchDir->isValid())
        std::abort();
    platform::SetProgramFolder(scratchDir->path());
    platform::SetPreferencesFolder(scratchDir->path());
    platform::FolderItem(scratchDir->path()).Child(QStringLiteral("Quorlane4")).CreateAsFolder();
    platform::FolderItem(scratchDir->path()).Child(QStringLiteral("Classes")).CreateAsFolder();
    platform::FolderItem(scratchDir->path()).Child(QStringLiteral("Classes")).Child(QStringLiteral("Fuzz")).CreateAsFolder();
    platform::FolderItem(scratchDir->path()).Child(QStringLiteral("Comments")).CreateAsFolder();
    platform::FolderItem(scratchDir->path()).Child(QStringLiteral("Comments")).Child(QStringLiteral("Fuzz")).CreateAsFolder();
}

platform::FolderItem Scratch() { return platform::FolderItem(scratchDir->path()); }

void ResetModule()
{
    qormod::ResetState();
    qormod::SEP = QStringLiteral("/");
    qormod::QorPath = scratchDir->path() + QLatin1Char('/');
    qormod::ClassPath = Scratch().Child(QStringLiteral("Classes")).AbsolutePath();
    qormod::QorClass = QStringLiteral("Fuzz");
    qormod::CommentsPath = Scratch().Child(QStringLiteral("Comments")).AbsolutePath();
    qormod::CommentBase = QStringLiteral("Fuzz");
}

QByteArray Bytes(const uint8_t* data, size_t size)
{
    // Copies the bytes; with the length given, zero bytes inside the input are kept.
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

void WriteFile(const platform::FolderItem& file, const QByteArray& bytes)
{
    QFile out(file.AbsolutePath());
    // A short write aborts too, or the target would run on something other than its input.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        std::abort();
}

QByteArray ReadFile(const platform::FolderItem& file)
{
    QFile in(file.AbsolutePath());
    // A file that cannot be opened gives the same empty array as an empty file.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

void CheckStable(const char* format, const QByteArray& first, const QByteArray& second)
{
    if (first == second)
        return;
    // Percent-encoding keeps zero and control bytes printable through %s. The cut counts encoded
    // characters: where each byte becomes three, as %00 does, 2000 characters show 666 whole
    // bytes.
    std::fprintf(stderr, "%s: writing what was read back is not stable\nfirst:  %s\nsecond: %s\n", format,
                 first.toPercentEncoding().left(2000).constData(), second.toPercentEncoding().left(2000).constData());
    std::abort();
}

} // namespace qorfuzz
