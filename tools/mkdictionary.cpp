// Builds the spell checker's "dictionary" from a word list (UTF-8, one word a line).
// Usage: mkdictionary <word list> <dictionary> [encoding name, default utf-8]
#include "platform/folderitem.h"
#include "platform/textstream.h"
#include "text/magicspeller.h"
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    // The dictionary serves every account that runs the program.
    platform::SetDataReaders(platform::DataReaders::Everyone);
    if (argc < 3) {
        std::fprintf(stderr, "usage: mkdictionary <word list> <dictionary> [encoding]\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "mkdictionary: cannot read %s\n", argv[1]);
        return 1;
    }
    QStringList words;
    for (const QString& line : QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'))) {
        const QString word = line.trimmed();
        if (!word.isEmpty())
            words.append(word);
    }
    const QString encoding = argc > 3 ? QString::fromLatin1(argv[3]) : QStringLiteral("utf-8");
    try {
        platform::WriteFileAtomic(platform::FolderItem(QString::fromLocal8Bit(argv[2])),
                                  MagicSpeller::BuildDatabase(words, encoding));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkdictionary: %s\n", e.what());
        return 1;
    }
    return 0;
}
