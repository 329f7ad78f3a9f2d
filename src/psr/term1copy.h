#pragma once
// Copying the Term 1 performance codes of another class folder's students into T1PSR.txt of
// the open class (for a Term 2 class made without it).
#include <QString>

namespace psr {

// Reads the class list and report files of class folder sourceClass (a name in
// qormod::ClassPath) and replaces T1PSR.txt of the open class with the students' Term 1
// codes, telling the teacher of each student file that is missing. Returns true only when
// the file was written: nothing is written when the class list cannot be read, when no
// student carries Term 1 codes (an earlier file is kept) or when the open class folder
// cannot be reached.
bool CopyTerm1Codes(const QString& sourceClass);

} // namespace psr
