/*
 * Holds the update host settings in one shared object, looks up entries in the versions list,
 * compares version numbers and checks file signatures. ReadUpdateSettings changes the very object
 * that UpdateSettings hands out, so later callers see the values from the ini file.
 * FindVersionLine passes the lines of a list through SplitVersionLine until a code matches, and
 * the version it finds is in the form VersionNewer compares. A missing file is an ordinary case
 * for the readers, answered with no change, no line or an empty string.
 */
#include "services/update/versions.h"
#include "platform/library.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "platform/windowthread.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <openssl/evp.h>

namespace update {

UpdateHost& UpdateSettings()
{
    platform::RequireWindowThread("UpdateSettings");
    // Built with the defaults of UpdateHost on the first call and kept until the program ends;
    // callers get a reference, so what they assign stays in force.
    static UpdateHost settings;
    return settings;
}

void ReadUpdateSettings()
{
    const platform::FolderItem file = qormod::SchoolFile(QStringLiteral("Update.ini"));
    if (!file.Exists() || file.Directory())
        return;
    UpdateHost& settings = UpdateSettings();
    try {
        auto in = platform::TextInputStream::Open(file, platform::Encoding::UTF8, platform::SettingsFileMaxBytes);
        while (!in->EndOfFile()) {
            const QString line = in->ReadLine();
            // Only the first "=" splits the line, so the "=" padding at the end of a base64 key
            // stays in the value. Without any "=" the index is -1 and name and value both hold the
            // whole line, which is why the check below must come before either is used.
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            const QString name = line.left(equals).trimmed();
            const QString value = line.mid(equals + 1).trimmed();
            if (equals < 0 || value.isEmpty())
                continue;
            if (platform::SameText(name, QStringLiteral("Host")))
                settings.Host = value;
            else if (platform::SameText(name, QStringLiteral("SigningKey")))
                settings.SigningKey = value;
        }
    } catch (const std::exception&) {
        // An unreadable file changes nothing: the installation keeps its defaults.
    }
}

bool AdministratorUpdates()
{
    // One folder that cannot be written is enough for true. QorPath may still be empty, and then
    // the platform's program folder stands in for it.
    const platform::FolderItem program(qormod::QorPath.isEmpty() ? platform::ProgramFolder().AbsolutePath() : qormod::QorPath);
    return !platform::CanWriteIn(program)
           || !platform::CanWriteIn(platform::FolderItem(QFileInfo(QCoreApplication::applicationFilePath()).absolutePath()));
}

QString AdministratorUpdatesText(const QString& version)
{
    const QString who = QStringLiteral("Quorlane is installed for every user of this computer, so you cannot update it "
                                       "yourself: your school's administrator updates it.");
    return version.isEmpty() ? who
                             : who + QStringLiteral("  Please tell your administrator that version ") + version
                                   + QStringLiteral(" is available.");
}

bool UpdateHost::Secure() const { return Host.startsWith(QLatin1String("https://"), Qt::CaseInsensitive); }

QString UpdateHost::URL(const QString& path) const
{
    // Works on a copy, so Host keeps its spelling. Paths bring their own leading "/", and a Host
    // entered with one or more at its end would otherwise give a double slash.
    QString host = Host;
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host + path;
}

SUGlobalsState& SUGlobals()
{
    static SUGlobalsState state;
    return state;
}

VersionLine SplitVersionLine(const QString& line)
{
    // Fields end at single spaces; the info is everything after the third.
    const QStringList parts = line.split(QLatin1Char(' '));
    VersionLine v;
    // value() gives an empty string for a field the line lacks, so a short or blank line is no
    // error. Empty parts are kept: "AB 4.1.2 x.zip Two  blanks" gives the info "Two  blanks" with
    // both spaces, but a second space after the code would leave version empty and shift the rest.
    v.code = parts.value(0);
    v.version = parts.value(1);
    v.file = parts.value(2);
    if (parts.size() > 3)
        v.info = parts.mid(3).join(QLatin1Char(' '));
    return v;
}

std::optional<VersionLine> FindVersionLine(const platform::FolderItem& list, const QString& code)
{
    if (!list.Exists() || list.Directory())
        return std::nullopt;
    auto in = platform::TextInputStream::Open(list, platform::Encoding::WindowsANSI, 1024 * 1024);
    while (!in->EndOfFile()) {
        const VersionLine line = SplitVersionLine(in->ReadLine());
        if (line.code.compare(code, Qt::CaseInsensitive) == 0)
            return line;
    }
    return std::nullopt;
}

// Compares part by part, and the first difference decides: 4.10.2 against 4.9.8 is equal at 4,
// then 10 > 9 gives true, where a text comparison would say the opposite. Equal versions give
// false.
bool VersionNewer(const QString& offered, const QString& current)
{
    // The number the leading digits of part n spell (blanks before it skipped); 0 without
    // digits; none for more digits than a version ever has, a mangled list.
    auto part = [](const QString& version, int n) -> std::optional<qint32> {
        const QString field = version.section(QLatin1Char('.'), n - 1, n - 1).trimmed();
        qint32 value = 0;
        int digits = 0;
        for (QChar c : field) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                break;
            // Nine digits reach at most 999999999, which fits a qint32, so the multiplication
            // below cannot overflow. Leading zeros count as digits too.
            if (++digits > 9)
                return std::nullopt;
            value = value * 10 + (c.unicode() - '0');
        }
        return value;
    };
    for (int n = 1; n <= 3; ++n) {
        const std::optional<qint32> a = part(offered, n);
        const std::optional<qint32> b = part(current, n);
        // A part that cannot be read, on either side, means no newer version, unless an earlier
        // part has already decided.
        if (!a || !b)
            return false;
        if (*a != *b)
            return *a > *b;
    }
    return false;
}

platform::FolderItem VersionsListFile() { return qormod::WritableProgramFolder().Child(QStringLiteral("MACversions.txt")); }

platform::FolderItem UpdaterVersionFile()
{
    return platform::PreferencesFolder().Child(QStringLiteral("Quorlane4")).Child(QStringLiteral("Qor4Updater.ini"));
}

QString InstalledUpdaterVersion()
{
    const platform::FolderItem file = UpdaterVersionFile();
    if (!file.Exists() || file.Directory())
        return QString();
    const QString line = platform::TextInputStream::Open(file, platform::Encoding::WindowsANSI, 64 * 1024)->ReadLine();
    const int at = platform::InStr(line, QStringLiteral("version:"));
    // "version:" has 8 characters, so at + 8 is the position just after the colon; Trim then drops
    // the blank that WriteUpdaterVersion puts there.
    return at > 0 ? platform::Trim(platform::Mid(line, at + 8)) : QString();
}

bool WriteUpdaterVersion(const QString& version)
{
    // The folder is not created here; without it nothing is written and the caller gets false.
    const platform::FolderItem folder = UpdaterVersionFile().Parent();
    if (!folder.Exists() || !folder.Directory())
        return false;
    try {
        auto out = platform::TextOutputStream::Create(UpdaterVersionFile());
        out->WriteLine(QStringLiteral("Version: ") + version);
        out->Close();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool IsPlainFileName(const QString& name)
{
    // The leading dot test turns away ".." as well as hidden names, and the backslash is refused
    // on every platform.
    return platform::IsSafeFileName(name) && !name.contains(QLatin1Char('\\')) && !name.startsWith(QLatin1Char('.'));
}

bool SignatureValid(const platform::FolderItem& file, const platform::FolderItem& signature, const QString& signingKey)
{
    QFile data(file.AbsolutePath());
    QFile sig(signature.AbsolutePath());
    // The size limit is tested before readAll, so an oversized signature file is never loaded.
    if (!data.open(QIODevice::ReadOnly) || !sig.open(QIODevice::ReadOnly) || sig.size() > 1024)
        return false;
    QByteArray signatureBytes = sig.readAll();
    // Exactly 64 bytes are taken as the raw signature; any other length is decoded as base64,
    // where 64 bytes take 88 characters. Trimming first removes a line end after the text.
    if (signatureBytes.size() != 64)
        signatureBytes = QByteArray::fromBase64(signatureBytes.trimmed());
    const QByteArray key = QByteArray::fromBase64(signingKey.toLatin1());
    if (signatureBytes.size() != 64 || key.size() != 32)
        return false;
    // The whole file goes into memory because OpenSSL verifies Ed25519 in a single call, not piece
    // by piece. The digest argument below is null for the same algorithm, which does its own
    // hashing.
    const QByteArray bytes = data.readAll();
    EVP_PKEY* pkey = QOR_CRYPTO(EVP_PKEY_new_raw_public_key)(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(key.constData()), key.size());
    if (!pkey)
        return false;
    EVP_MD_CTX* ctx = QOR_CRYPTO(EVP_MD_CTX_new)();
    // The results are compared with 1 because OpenSSL can also report errors with negative values,
    // which would count as true in a plain test. A null ctx ends the chain before it is used.
    const bool valid = ctx && QOR_CRYPTO(EVP_DigestVerifyInit)(ctx, nullptr, nullptr, nullptr, pkey) == 1
                       && QOR_CRYPTO(EVP_DigestVerify)(
                              ctx, reinterpret_cast<const unsigned char*>(signatureBytes.constData()), signatureBytes.size(),
                              reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size())
                              == 1;
    QOR_CRYPTO(EVP_MD_CTX_free)(ctx);
    QOR_CRYPTO(EVP_PKEY_free)(pkey);
    return valid;
}

} // namespace update
