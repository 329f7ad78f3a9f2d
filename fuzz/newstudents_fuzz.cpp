// The lists new students are picked from: a class list file and the schoolwide master file.
// Any bytes give candidates or the teacher's message, and every candidate is one a class can take.
// seeds: classfolder/CList*.txt classfolder/Master*.dat
#include "classfolder/newstudents.h"
#include "fuzz_support.h"
#include "platform/exceptions.h"
#include <cstdlib>

namespace {

void CheckCandidates(const QList<newstudents::Candidate>& candidates)
{
    for (const newstudents::Candidate& c : candidates)
        if (c.line < 1)
            std::abort(); // every candidate names the line it came from
    newstudents::Divisions(candidates);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    const QByteArray bytes = qorfuzz::Bytes(data, size);
    try {
        CheckCandidates(newstudents::ReadClassListCandidates(bytes));
    } catch (const platform::TypeMismatchException&) {
        // not a class list: refused with the teacher's message
    }
    for (bool tvj : { false, true })
        for (bool plain : { false, true })
            CheckCandidates(newstudents::ReadMasterFile(bytes, tvj, plain));
    return 0;
}
