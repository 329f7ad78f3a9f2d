// A text file loaded into the text editor ("Load RTF"): any bytes that fit load as text,
// and the text goes into the editor's document as the window puts it there.
// seeds: text/*.rtf text/words.txt
#include "fuzz_support.h"
#include "text/edittext.h"
#include "text/rtfform.h"
#include <QTextDocument>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    const platform::FolderItem file = qorfuzz::Scratch().Child(QStringLiteral("Comment.rtf"));
    qorfuzz::WriteFile(file, qorfuzz::Bytes(data, size));
    const edittext::Loaded loaded = edittext::ReadTextFile(file);
    if (!loaded.error.isEmpty() || loaded.text.isEmpty() != (size == 0))
        std::abort(); // a small readable file is always loaded
    for (const QString& sex : { QStringLiteral("F"), QStringLiteral("M") }) {
        const QString text = edittext::Replace_txt(loaded.text, QStringLiteral("Amy"), sex);
        QTextDocument document;
        if (edittext::IsRtf(text))
            RtfForm::Read(text.toLatin1(), document);
        else
            document.setPlainText(text);
    }
    return 0;
}
