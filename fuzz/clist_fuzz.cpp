// CList.txt: parse, compose, parse again; the second composition must equal the first.
// seeds: classfolder/CList*.txt
#include "classfolder/clist.h"
#include "fuzz_support.h"
#include "platform/exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    ClassList first;
    try {
        first = ParseClassList(qorfuzz::Bytes(data, size));
    } catch (const platform::TypeMismatchException&) {
        return 0; // a damaged count line: refused, as the reader says
    }
    for (bool quoted : { true, false }) {
        const QByteArray written = ComposeClassList(first, quoted);
        qorfuzz::CheckStable("CList.txt", written, ComposeClassList(ParseClassList(written), quoted));
    }
    return 0;
}
