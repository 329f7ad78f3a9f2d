// Term1.txt and Term2.txt: last term's texts, read by the comment chooser and by the text
// editor of the new class. Any bytes give texts or none, never a crash or a hang.
// seeds: text/Term1.txt
#include "fuzz_support.h"
#include "shared/qormod.h"
#include "studentreport/choosermodel.h"
#include "text/edittext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    qorfuzz::ResetModule();
    const QByteArray bytes = qorfuzz::Bytes(data, size);
    const platform::FolderItem file = qorfuzz::Scratch().Child(QStringLiteral("Term1.txt"));
    qorfuzz::WriteFile(file, bytes);
    for (const QString& id : {QStringLiteral("10234567"), QStringLiteral("55512345"), QString()}) {
        for (const QString& topic : {QStringLiteral("Reading"), QStringLiteral("Writing")})
            studentreport::TermComments(bytes, id, topic, [](const QString& line) {
                qormod::anons = line;
                qormod::parse_it();
                return qormod::anons;
            });
        edittext::GetTermComments(file, id);
    }
    return 0;
}
