/*
 * Reading and writing work as a pair: a read that finds no file has WriteHiddenList create one
 * holding the empty list, so the next read finds it.
 */
#include "classfolder/hiddenlist.h"
#include "platform/textstream.h"
#include "shared/qormod.h"

using namespace platform;

QStringList ReadHiddenList(const FolderItem& file)
{
    QStringList names;
    if (!file.Exists()) {
        WriteHiddenList(file, names);
        return names;
    }
    auto in = TextInputStream::Open(file, Encoding::WindowsANSI, SettingsFileMaxBytes);
    while (!in->EndOfFile()) {
        const QString name = qormod::StripQuotes(in->ReadLine());
        // The single line of an empty list loses its quotes, comes out empty and adds no name.
        if (!name.isEmpty())
            names.append(name);
    }
    in->Close();
    return names;
}

void WriteHiddenList(const FolderItem& file, const QStringList& names)
{
    auto out = TextOutputStream::Create(file);
    if (names.isEmpty())
        out->WriteLine(qormod::Addquotes(QString()));
    for (const QString& name : names)
        out->WriteLine(qormod::Addquotes(name));
    out->Close(QStringLiteral("Qor2"));
}
