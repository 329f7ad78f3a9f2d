#include "app/lockholder.h"
#include "app/singlecopy.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

namespace app {

namespace {

// The machine named in a lock file when it is not this one; empty when it is this one or the
// file cannot be read. The lines are the process, the program, the host name, the machine's
// id and its boot's id.
QString OtherMachine(const QString& lockPath)
{
    QFile file(lockPath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QList<QByteArray> lines = file.read(4096).split('\n');
    if (lines.size() < 3 || lines.at(2).isEmpty())
        return QString();
    const QString host = QString::fromUtf8(lines.at(2));
    // Machines copied from one image may share a name, never an id.
    const bool otherId = lines.size() > 3 && !lines.at(3).isEmpty() && lines.at(3) != QSysInfo::machineUniqueId();
    return host != QSysInfo::machineHostName() || otherId ? host : QString();
}

} // namespace

QString RunningElsewhere(const QString& settingsFolder)
{
    const QString lockPath = QDir(settingsFolder).filePath(SingleCopy::LockFileName());
    const QString host = OtherMachine(lockPath);
    if (host.isEmpty())
        return QString();
    const QDateTime since = QFileInfo(lockPath).lastModified();
    QString when = since.time().toString(QStringLiteral("h:mm"));
    if (since.date() != QDate::currentDate())
        when += QStringLiteral(" on ") + since.date().toString(Qt::ISODate);
    return QStringLiteral("Quorlane seems to be running on %1 since %2.").arg(host, when);
}

} // namespace app
